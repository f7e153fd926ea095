#pragma once

#include <QString>
#include <QWidget>

#include "ui/common/posted_notice.h"
#include "ui/events/scheduler_filter_state.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;

// The tool bar of the Scheduler page: the View menu (scheduled transactions
// or scheduled events; the register's kind groups; "Customize columns"),
// the Group by menu, the total of the selected rows, the Filters button
// (its body shows or hides the list's filter side bar, its menu chooses
// all, active or stopped schedules) and the Actions button. It has no
// period.
//
// Notices to the host's receiver, only while bound (Init to Done):
//   Notices::kColumns (+3), Notices::kRebuild (+10) after a menu choice,
//   Notices::kShowFilters (+12) and Notices::kShowActions (+13, also after
//   Activate), lParam 1 shown, 0 hidden.
class TSchedulerFiltersFrame : public QWidget {
  Q_OBJECT

 public:
  static constexpr uint32_t kToggleFilters = kWmUser + 1;

  explicit TSchedulerFiltersFrame(QWidget* parent = nullptr);

  // Binds the bar (the Scheduler page: "SchedulerView_Filters"); ignored
  // when bound.
  void Init(const TNoticeTarget& owner, const QString& section);
  // The page is shown: the choices are applied and stored again.
  void Activate();
  void Localize();
  void SetTotalText(const QString& text);
  // Main-window command 7 toggles the filter side bar; others nothing.
  void ExecuteAction(int code);
  // Stores the four switches and detaches.
  void Done();

  bool IsAttached() const { return attached_; }
  const TSchedulerFilterState& State() const { return state_; }
  bool IsFilterOn() const { return state_.IsFilterOn(); }
  bool IsActiveFilter() const { return state_.IsActiveFilter(); }

 private:
  void OnNotice(const TNotice& notice);
  void MenuClicked();
  void UpdateViewMenu();
  void ShowChoices();
  void ShowImages();
  QAction* AddCheck(QMenu* menu, const char* name, bool* field);

  TSchedulerFilterState state_;
  TNoticeTarget owner_;
  TNoticeReceiver* self_;
  bool attached_ = false;
  QToolBar* viewBar_;
  QToolButton* view_;
  QToolButton* group_;
  QLabel* total_;
  QToolBar* actionsBar_;
  QToolButton* filters_;
  QToolButton* actions_;
  QMenu* viewMenu_;
  QMenu* groupMenu_;
  QMenu* filtersMenu_;
  QAction* transactions_;
  QAction* events_;
  QAction* incomeExpense_;
  QAction* transfers_;
  QAction* loans_;
  QAction* eventsTasks_;
};
