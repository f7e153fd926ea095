#pragma once

#include <QString>
#include <QWidget>

#include "db/entries/adate.h"
#include "ui/common/posted_notice.h"
#include "ui/events/events_filter_state.h"

class QAction;
class QActionGroup;
class QMenu;
class QToolBar;
class QToolButton;
class TDateFrame;

namespace dalvo {
class TDalvoDB;
}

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
class TEventsFilterFrame : public QWidget {
  Q_OBJECT

 public:
  // The toggle of the filter side bar that the bar posts to itself.
  static constexpr uint32_t kToggleFilters = kWmUser + 1;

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

  bool IsAttached() const { return attached_; }
  const TEventsFilterState& State() const { return state_; }
  bool IsStatusFilterOn() const { return state_.IsStatusFilterOn(); }
  int GetStatusFilter() const { return state_.GetStatusFilter(); }
  dalvo::ADate Begin() const;
  dalvo::ADate End() const;
  TDateFrame* DateFrame() const { return dateFrame_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnNotice(const TNotice& notice);
  void MenuClicked();
  void ShowChoices();
  void ShowImages();
  void LayoutActionsBar();

  TEventsFilterState state_;
  TNoticeTarget owner_;
  TNoticeReceiver* self_;
  dalvo::TDalvoDB* database_ = nullptr;
  bool attached_ = false;
  bool sharedPeriod_ = false;
  int actionsBarWidth_ = 0;
  QToolBar* viewBar_;
  QToolButton* view_;
  QToolButton* group_;
  TDateFrame* dateFrame_;
  QWidget* filtersPanel_;
  QToolBar* actionsBar_;
  QToolButton* filters_;
  QToolButton* actions_;
  QMenu* viewMenu_;
  QMenu* groupMenu_;
  QMenu* filtersMenu_;
  QAction* eventsTasks_;
};
