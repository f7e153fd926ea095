#pragma once

// What the Today page and the events window need of the events and tasks
// list and of the events tool bar: the events area's frames (TEventsFrame,
// TEventsFilterFrame) behind a small interface each.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "db/entries/adate.h"
#include "ui/common/posted_notice.h"

class TListFrameBase;
class TSession;

namespace VTUtils {
class IPrintCanvas;
}

// The events list frame. It posts Notices::kRebuild to its owner after a
// change of data.
class IEventsList {
 public:
  virtual ~IEventsList() = default;

  // The frame's widget (object name "EventsFrame1") and its tree
  // ("EventsTree"), which the host focuses.
  virtual QWidget* Widget() = 0;
  virtual QWidget* Tree() = 0;
  // The frame as the shared list base: its command states and their signal.
  virtual TListFrameBase* Frame() = 0;
  // Binds the list once: buttons panel hidden or not, a Close button
  // (emitting CloseRequested through the host's hook) or not, scheduled
  // events or plain ones; its filter side bar uses section + "_Filters".
  virtual void Init(const TNoticeTarget& owner, const QString& section, bool hideButtons,
                    bool showClose, bool scheduledEvents) = 0;
  virtual void SetGrouping(bool byKind, bool byDay) = 0;
  virtual void SetDayOptions(bool allDays, bool ascending) = 0;
  virtual void SetGroupBy(bool byCategory, bool byFamily, bool byPayee, bool byProject) = 0;
  // Queries the events of the days with the list's own side-bar filters.
  virtual void Refresh(bool statusFilterOn, uint8_t status, dalvo::ADate first,
                       dalvo::ADate last) = 0;
  virtual void Done() = 0;
  virtual void Localize() = 0;
  virtual void Print(VTUtils::IPrintCanvas& canvas, int& position, int unit) = 0;
  virtual void CustomizeColumns() = 0;
  virtual void ShowFilterPanel(bool show) = 0;
  virtual void ShowButtonsPanel(bool show) = 0;
  // 1 add, 2 copy, 3 edit, 4 delete; others nothing.
  virtual void ExecuteAction(int code) = 0;
  // Called when the Close button is clicked (the window closes itself).
  virtual void SetCloseHandler(std::function<void()> handler) = 0;
};

// The events tool bar of the events window: a check item "Events and tasks"
// (grouping by kind), a grouping, a status filter, the period bar, and the
// Filters and Actions toggles. It posts Notices::kRebuild after every change,
// Notices::kShowFilters from its Filters toggle and Notices::kShowActions
// after SetDateRange and from its Actions toggle.
class IEventsToolBar {
 public:
  virtual ~IEventsToolBar() = default;

  virtual QWidget* Widget() = 0;  // object name "EventsFilterFrame1"
  virtual void Init(const TNoticeTarget& owner, const QString& section) = 0;
  virtual void Localize() = 0;
  // An explicit period, never written back to the shared one.
  virtual void SetDateRange(dalvo::ADate first, dalvo::ADate last) = 0;
  virtual void Done() = 0;
  virtual bool IsStatusFilterOn() const = 0;
  virtual int GetStatusFilter() const = 0;
  // 5 previous period, 6 next period, 7 toggles the filter side bar.
  virtual void ExecuteAction(int code) = 0;
  virtual bool GroupByKind() const = 0;
  // 0 none, 1 categories, 2 family members, 3 payee, 4 projects.
  virtual int Grouping() const = 0;
  virtual dalvo::ADate Begin() const = 0;
  virtual dalvo::ADate End() const = 0;
};

namespace EventsList {
std::unique_ptr<IEventsList> Create(TSession& session, QWidget* parent);
}  // namespace EventsList

namespace EventsToolBar {
std::unique_ptr<IEventsToolBar> Create(TSession& session, QWidget* parent);
}  // namespace EventsToolBar
