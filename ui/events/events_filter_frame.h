#pragma once

#include <QString>

#include "ui/common/period_filters_base.h"
#include "ui/events/events_filter_state.h"

class QAction;
class QActionGroup;

// The tool bar above the events list (the Events page and the window that
// lists the events of a calendar selection): the View menu ("Events and
// tasks", "Customize columns"), the Group by menu, the period bar, the
// Filters button (its body shows or hides the list's filter side bar, its
// menu chooses a task status) and the Actions button.
//
// Notices to the host's receiver, only while bound (Init to Done):
//   Notices::kColumns (+3)      "Customize columns"
//   Notices::kRebuild (+10)     a menu choice or a period change
//   Notices::kShowFilters (+12) lParam 1 shown, 0 hidden
//   Notices::kShowActions (+13) lParam 1 or 0; also after Activate and
//                               SetDateRange
//
// The shared period: Activate sets the period bar from the database's
// periodFirstDay / periodLastDay and writes every change back there before
// the host hears of it; SetDateRange gives the window's own period, never
// written back.
//
// When the host rebuilds it reads State() (grouping and "Events and tasks"),
// Begin() and End(), IsStatusFilterOn() and GetStatusFilter().
class TEventsFilterFrame : public TPeriodFiltersBase {
  Q_OBJECT

 public:
  explicit TEventsFilterFrame(QWidget* parent = nullptr);

  // Binds the tool bar to its host and its settings section (the Events
  // page "EventsFrame_View", the selection window "EventsForm_Settings");
  // ignored when bound.
  void Init(const TNoticeTarget& owner, dalvo::TDalvoDB& database, const QString& section);
  void Activate();
  void SetDateRange(dalvo::ADate first, dalvo::ADate last);
  void Localize();
  // Main-window commands: 5 and 6 move the period, 7 toggles the filter
  // side bar; others nothing.
  void ExecuteAction(int code);
  // Stores "ShowEventsTasks" and detaches the bar and its period bar.
  void Done();

  bool IsAttached() const { return IsBound(); }
  const TEventsFilterState& State() const { return state_; }
  bool IsStatusFilterOn() const { return state_.IsStatusFilterOn(); }
  int GetStatusFilter() const { return state_.GetStatusFilter(); }

 protected:
  void ToggleFilters(const TNotice& notice) override;

 private:
  void MenuClicked();
  void ShowChoices();
  void ShowImages();

  TEventsFilterState state_;
  QToolButton* filters_;
  QMenu* filtersMenu_;
  QActionGroup* grouping_;
  QActionGroup* statuses_;
  QAction* eventsTasks_;
};
