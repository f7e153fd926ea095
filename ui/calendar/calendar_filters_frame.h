#pragma once

#include <QString>
#include <QWidget>

#include "db/entries/adate.h"
#include "ui/calendar/calendar_filters_state.h"
#include "ui/common/posted_notice.h"

class QAction;
class QActionGroup;
class QMenu;
class QToolBar;
class QToolButton;
class TDateFrame;

namespace dalvo {
class TDalvoDB;
}

// The tool bar above the calendar grid on the Calendar page: View (the
// transactions or the events view, the cash-flow and running-balance strips,
// the cell height), Group by (the per-day sums), the period bar, and the two
// Filters buttons (a status filter each; their face opens or closes the
// grid's filter side bar). Its choices live in TCalendarFiltersState under
// the owner's section.
//
// Notices to the owner while bound: Notices::kRebuild after every choice and
// period change, Notices::kShowFilters (lParam 1 open, 0 closed) from a
// Filters button or the search command. Once the page has been shown
// (Activate) every period change is written to the database's shared period
// before the owner hears of it.
class TCalendarFiltersFrame : public QWidget {
  Q_OBJECT

 public:
  static constexpr uint32_t kToggleFilters = kWmUser + 1;

  explicit TCalendarFiltersFrame(QWidget* parent = nullptr);

  void Init(const TNoticeTarget& owner, dalvo::TDalvoDB& database, const QString& section);
  void Activate();
  void Done();
  void Localize();
  // 5 previous period, 6 next period, 7 toggles the filter side bar.
  void ExecuteAction(int code);

  const TCalendarFiltersState& State() const { return state_; }
  bool ShowsTransactions() const { return state_.view == TCalendarFiltersState::kViewTransactions; }
  bool ShowsEvents() const { return state_.view == TCalendarFiltersState::kViewEvents; }
  int GetCellHeight() const { return state_.GetCellHeight(); }
  bool IsStatusFilterOn() const { return state_.IsStatusFilterOn(); }
  int GetStatusFilter() const { return state_.GetStatusFilter(); }
  bool IsEventStatusFilterOn() const { return state_.IsEventStatusFilterOn(); }
  int GetEventStatusFilter() const { return state_.GetEventStatusFilter(); }
  dalvo::ADate Begin() const;
  dalvo::ADate End() const;
  TDateFrame* DateFrame() const { return dateFrame_; }
  bool IsBound() const { return initialized_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnNotice(const TNotice& notice);
  void ToggleFilterPanel();
  void MenuClicked();
  void ReadMenus();
  void ShowChoices();
  void ShowImages();
  void ApplyAll();
  void RequestRefresh();
  void FiltersPanelResize();

  TCalendarFiltersState state_;
  TNoticeTarget owner_;
  TNoticeReceiver* self_;
  dalvo::TDalvoDB* database_ = nullptr;
  bool initialized_ = false;
  bool shown_ = false;
  int captionedWidth_ = 0;

  QToolBar* viewBar_;
  QToolButton* view_;
  QToolButton* group_;
  TDateFrame* dateFrame_;
  QWidget* filtersPanel_;
  QToolBar* actionsBar_;
  QToolButton* eventFilters_;
  QToolButton* filters_;
  QMenu* viewMenu_;
  QMenu* cellHeightMenu_;
  QMenu* groupMenu_;
  QMenu* filtersMenu_;
  QMenu* eventFiltersMenu_;
};
