#pragma once

#include <QString>
#include <memory>

#include "db/entries/adate.h"
#include "ui/common/day_window_base.h"

class IEventsList;
class IEventsToolBar;
class TSession;

// The modal window of a day range's events and tasks: the events tool bar
// over the events list. The calendar opens it for a double-clicked day in
// its events view. The period moves with Alt+Left and Alt+Right and is never
// written back to the shared one; Insert, Ctrl+C, Enter and Delete act on
// the list while it has the focus; Ctrl+F toggles the filter side bar. Its
// size is kept in the section "EventsForm".
class TFormEvents : public TDayWindowBase {
  Q_OBJECT

 public:
  TFormEvents(TSession& session, QWidget* owner);
  ~TFormEvents() override;

  void ShowDayRange(dalvo::ADate first, dalvo::ADate last);
  void Rebuild() override;

  IEventsList& List() const { return *list_; }
  IEventsToolBar& ToolBar() const { return *toolBar_; }

 private:
  QWidget* ListTree() const override;
  void ToolBarAction(int code) override;
  void OnNotice(const TNotice& notice) override;
  void StoreSettings() override;

  std::unique_ptr<IEventsToolBar> toolBar_;
  std::unique_ptr<IEventsList> list_;
};
