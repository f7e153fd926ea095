#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <memory>

#include "ui/common/posted_notice.h"
#include "ui/reports/report_filter_state.h"

class QAction;
class TDateFrame;
class QHBoxLayout;
class QMenu;
class QToolBar;
class QToolButton;

namespace dalvo {
class TDalvoDB;
}

// The notices the report tool bar posts to its page beside the shared
// rebuild, column-chooser and panel notices.
namespace ReportNotices {
constexpr uint32_t kToggleLegend = kWmUser + 1;   // to the bar itself
constexpr uint32_t kToggleFilters = kWmUser + 2;  // to the bar itself
constexpr uint32_t kLevelUp = kWmUser + 15;
constexpr uint32_t kAllLegendItems = kWmUser + 16;  // last parameter 1 select, 0 clear
}  // namespace ReportNotices

// The report tool bar across the top of the Reports page: the View, Group
// by, Chart and Graph by menus, the period, the Filters button and the
// Legend button with Level up, Select all and Clear all. It keeps its
// choices in its settings section and posts to its page:
//   Notices::kRebuild       a menu choice or a period change (while bound);
//   Notices::kColumns       Customize columns (while bound);
//   Notices::kShowFilters   the Filters button or the search command,
//                           last parameter 1 shown, 0 hidden;
//   Notices::kShowActions   the Legend button, 1 shown, 0 hidden;
//   ReportNotices::kLevelUp, ReportNotices::kAllLegendItems.
class TReportFiltersFrame : public QWidget {
  Q_OBJECT

 public:
  explicit TReportFiltersFrame(QWidget* parent = nullptr);
  ~TReportFiltersFrame() override;

  // Binds the bar to its page and database, reads its choices from the
  // section and writes them back in their normal form. Posts nothing.
  void Init(const TNoticeTarget& owner, dalvo::TDalvoDB& database, const QString& section);
  // The period bar takes the database's shared period; the actions are laid
  // out again.
  void Activate();
  // Stores the four switches and unbinds the bar.
  void Done();
  void Localize();
  // 5 and 6 move the period; 7 shows or hides the filter side bar.
  void ExecuteAction(int code);
  bool IsInitialised() const { return initialised_; }

  // The choices, as the report reads them.
  const TReportFilterState& State() const { return *state_; }
  int GetReportKind() const { return state_->GetReportKind(); }
  int GetGrouping() const { return state_->GetGrouping(); }
  int GetSummaryChart() const { return state_->GetSummaryChart(); }
  int GetTrendChart() const { return state_->GetTrendChart(); }
  int GetGraphBy() const { return state_->GetGraphBy(); }
  bool IsSummary() const { return state_->IsTicked(TReportFilterState::kSummary); }
  bool IncludeTransfers() const { return state_->IsTicked(TReportFilterState::kTransfers); }
  bool IncludeLoans() const { return state_->IsTicked(TReportFilterState::kLoans); }
  bool ShowChartLegend() const { return state_->IsTicked(TReportFilterState::kShowLegend); }
  bool ShowValues() const { return state_->IsTicked(TReportFilterState::kShowValues); }
  bool LegendShown() const { return legendShown_; }
  bool FiltersShown() const { return filtersShown_; }

  TDateFrame* DateFrame() const { return dateFrame_; }
  QAction* Item(TReportFilterState::TItem item) const { return items_[item]; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void OnNotice(const TNotice& notice);
  void ChoiceClicked(TReportFilterState::TItem item);
  void NotifyOwner(uint32_t message, int64_t lParam = 0, bool onlyBound = true);
  // Ticks, enabled and visible states and button images from the state.
  void ShowState();
  void LayOutActions();

  std::unique_ptr<TReportFilterState> state_;
  TNoticeTarget owner_;
  TNoticeReceiver* self_;
  dalvo::TDalvoDB* database_ = nullptr;
  bool initialised_ = false;
  bool legendShown_ = true;
  bool filtersShown_ = false;
  int captionedWidth_ = 0;

  std::array<QAction*, TReportFilterState::kItemCount> items_{};
  QToolBar* viewToolBar_;
  QToolButton* btView_;
  QToolButton* btGroup_;
  QToolButton* btChart_;
  QToolButton* btGraphBy_;
  QMenu* viewMenu_;
  QMenu* groupMenu_;
  QMenu* chartMenu_;
  QMenu* graphByMenu_;
  QMenu* legendMenu_;
  QAction* btCustomizeColumns_;
  QAction* btLevelUp_;
  QAction* btSelectAll_;
  QAction* btClearAll_;
  TDateFrame* dateFrame_;
  QWidget* actionsPanel_;
  QToolBar* actionsToolBar_;
  QToolButton* btFilters_;
  QToolButton* btLegend_;
};
