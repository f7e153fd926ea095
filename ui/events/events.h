#pragma once

// The events area: events and tasks, scheduled events, the Events and
// Scheduler pages. Include this header, or the few it names that a file
// needs.
//
// Pages (TPageFrame, made by the page factory):
//   TSchedulerViewFrame   page 6 (scheduler_view_frame.h)
//   TEventsViewFrame      page 7 (events_view_frame.h)
//
// Frames other windows embed:
//   TEventsFrame          the events list (events_frame.h): the Today page
//                         and the window of a calendar selection embed it;
//                         its header says how a host binds and fills it.
//   TEventsFilterFrame    the events tool bar (events_filter_frame.h), for
//                         the window of a calendar selection.
//
// The event editor: TFormEditEvent (form_edit_event.h), run by the list's
// commands; what it loads and stores is TEventEditorFlow's
// (event_editor_flow.h).
//
// Plain logic, tested without a screen:
//   TEventsTreeBuilder    the rows of a fill (events_tree_builder.h)
//   ApplyEventAction      the actions side bar's changes (event_actions.h)
//   ApplyEventDrop        drops on a directory or day row (event_drop.h)
//   ButtonStates, CopyRequestFor, EditRequestFor, DeleteEvents
//                         the commands' answers (event_commands.h)
//   TEventsFilterState, TSchedulerFilterState   the tool bars' choices

#include "ui/events/event_commands.h"
#include "ui/events/events_filter_frame.h"
#include "ui/events/events_frame.h"
#include "ui/events/events_view_frame.h"
#include "ui/events/form_edit_event.h"
#include "ui/events/scheduler_view_frame.h"
