#pragma once

#include <QString>

#include "ui/common/toolbar_filters_base.h"
#include "ui/events/scheduler_filter_state.h"

class QAction;
class QActionGroup;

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
class TSchedulerFiltersFrame : public TToolBarFiltersBase {
  Q_OBJECT

 public:
  explicit TSchedulerFiltersFrame(QWidget* parent = nullptr);

  // Binds the bar (the Scheduler page: "SchedulerView_Filters"); ignored
  // when bound.
  void Init(const TNoticeTarget& owner, const QString& section);
  // The page is shown: the choices are applied and stored again.
  void Activate();
  void Localize();
  using TToolBarFiltersBase::SetTotalText;
  // Main-window command 7 toggles the filter side bar; others nothing.
  void ExecuteAction(int code);
  // Stores the four switches and detaches.
  void Done();

  bool IsAttached() const { return IsBound(); }
  const TSchedulerFilterState& State() const { return state_; }
  bool IsFilterOn() const { return state_.IsFilterOn(); }
  bool IsActiveFilter() const { return state_.IsActiveFilter(); }

 protected:
  void OnNotice(const TNotice& notice) override;

 private:
  void MenuClicked();
  void UpdateViewMenu();
  void ShowChoices();
  void ShowImages();

  TSchedulerFilterState state_;
  QToolButton* filters_;
  QMenu* filtersMenu_;
  QActionGroup* views_;
  QActionGroup* grouping_;
  QActionGroup* statuses_;
  QAction* incomeExpense_;
  QAction* transfers_;
  QAction* loans_;
  QAction* eventsTasks_;
};
