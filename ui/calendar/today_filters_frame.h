#pragma once

#include <QString>
#include <QWidget>

#include "db/entries/adate.h"
#include "ui/calendar/today_filters_state.h"
#include "ui/common/posted_notice.h"

class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class TDateFrame;

namespace dalvo {
class TDalvoDB;
}

// The tool bar of the Today page: View (transactions or events and tasks,
// every day of the period, the date order, the column chooser), Group by,
// the period bar, the selection total, the two Filters buttons (the
// register's and the events list's status filter and side bar) and Actions
// (the lists' buttons panels). Its choices live in TTodayFiltersState.
//
// Notices to the owner while bound: Notices::kRebuild after every choice and
// period change (the period is first written to the database's shared
// period), Notices::kColumns from "Customize columns", Notices::kShowFilters
// (lParam 1 open, 0 closed) when a side bar is toggled, Notices::kShowActions
// (lParam 1 when Actions is down) at every Activate and from Actions. The
// owner toggles a side bar by posting kToggleFilters with lParam 1 (the
// register's) or 0 (the events list's) to Receiver().
class TTodayFiltersFrame : public QWidget {
  Q_OBJECT

 public:
  static constexpr uint32_t kToggleFilters = kWmUser + 1;

  explicit TTodayFiltersFrame(QWidget* parent = nullptr);

  void Init(const TNoticeTarget& owner, dalvo::TDalvoDB& database, const QString& section);
  void Activate();
  void Done();
  void Localize();
  // 5 previous period, 6 next period; others nothing here.
  void ExecuteAction(int code);
  void SetTotalText(const QString& text);

  TNoticeTarget Receiver() const { return self_; }
  const TTodayFiltersState& State() const { return state_; }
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
  void MenuClicked();
  void ReadMenus();
  void ShowChoices();
  void ShowImages();
  void ApplyAll();
  void RequestRefresh();
  void FiltersPanelResize();

  TTodayFiltersState state_;
  TNoticeTarget owner_;
  TNoticeReceiver* self_;
  dalvo::TDalvoDB* database_ = nullptr;
  bool initialized_ = false;
  int captionedWidth_ = 0;

  QToolBar* viewBar_;
  QToolButton* view_;
  QToolButton* group_;
  TDateFrame* dateFrame_;
  QWidget* filtersPanel_;
  QLabel* total_;
  QToolBar* actionsBar_;
  QToolButton* eventFilters_;
  QToolButton* filters_;
  QToolButton* actions_;
  QMenu* viewMenu_;
  QMenu* dateSortMenu_;
  QMenu* groupMenu_;
  QMenu* filtersMenu_;
  QMenu* eventFiltersMenu_;
};
