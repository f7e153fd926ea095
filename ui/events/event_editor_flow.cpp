/*
 * Runs the event editor's Add, Edit and Copy operations against an IEventDialog. Each operation
 * first resets the working TEvent and TScheduledEvent, then fills them from defaults, a stored
 * entry or presets. RunDialog converts the working entries to a TEventForm, runs the dialog and,
 * on OK, writes the collected form back and updates the shared last-entry date. Only after OK is
 * an undo step opened and one entry added or updated.
 */
#include "ui/events/event_editor_flow.h"

#include <algorithm>
#include <memory>

#include "db/core/undo_step.h"
#include "db/model/dalvo_db.h"
#include "services/process_services.h"
#include "ui/events/event_store.h"

using dalvo::ADate;
using dalvo::TEvent;
using dalvo::TScheduledEvent;

TEventForm EventToForm(const TEvent& event, const dalvo::TScheduleRule& rule) {
  TEventForm form;
  form.isTask = event.isTask != 0;
  form.readOnly = event.header.readOnly != 0;
  form.hidden = event.header.hidden != 0;
  form.ownerId = event.header.ownerId;
  form.ids = {event.categoryId, event.familyMemberId, event.payeeId, event.projectId};
  form.tagIds = event.tagIds;
  form.files = QString::fromStdU16String(event.attachedFiles);
  form.rule = rule;
  form.title = QString::fromStdU16String(event.description);
  form.comment = QString::fromStdU16String(event.comment);
  form.date = event.day;
  // Stored values outside the combo lists are clamped, e.g. a status of 7 shows as 2 and priority
  // 9 as 4, so the form's indexes stay valid.
  form.status = std::clamp<int>(event.status, 0, 2);
  form.priority = std::clamp<int>(event.priority, 0, 4);
  return form;
}

void FormToEvent(const TEventForm& form, TEvent& event, dalvo::TScheduleRule& rule) {
  event.SetAccess(form.readOnly ? 1 : 0, form.hidden ? 1 : 0, form.ownerId);
  event.categoryId = form.ids[0];
  event.familyMemberId = form.ids[1];
  event.payeeId = form.ids[2];
  event.projectId = form.ids[3];
  event.tagIds = form.tagIds;
  event.attachedFiles = form.files.toStdU16String();
  rule = form.rule;
  event.description = form.title.toStdU16String();
  event.comment = form.comment.toStdU16String();
  event.isTask = form.isTask ? 1 : 0;
  event.day = form.date;
  event.secondDay = form.date;
  // Both dates are set to the one picked day, so the flag between them is reset.
  event.reservedFlag = 0;
  if (form.isTask) {
    event.status = uint8_t(std::clamp(form.status, 0, 2));
    event.priority = uint8_t(std::clamp(form.priority, 0, 4));
  } else {
    // A plain event ignores the form's status and priority lists and always gets the fixed
    // defaults.
    event.status = TEvent::kInProgress;
    event.priority = TEvent::kMedium;
  }
}

TEventEditorFlow::TEventEditorFlow(dalvo::TDalvoDB& db, IEventDialog& dialog, double& lastEntryDate)
    : db_(db), dialog_(dialog), lastEntryDate_(lastEntryDate) {}

QString TEventEditorFlow::MissingText() {
  return GetLocalizedText(62002, QStringLiteral("The event or task cannot be found: it may have "
                                                "been deleted or hidden."));
}

QString TEventEditorFlow::RefusedText() {
  return GetLocalizedText(62003, QStringLiteral("The event or task could not be stored: it is "
                                                "read-only for you or no longer exists."));
}

// New entries start neither read-only nor hidden and owned by the logged-in user.
void TEventEditorFlow::NewAccess() { event_.SetAccess(0, 0, db_.CurrentUserId()); }

bool TEventEditorFlow::RunDialog() {
  dialog_.Show(EventToForm(event_, schedule_.rule));
  // On Cancel the working entries and lastEntryDate_ keep their pre-dialog values.
  if (!dialog_.Run()) return false;
  FormToEvent(dialog_.Collect(), event_, schedule_.rule);
  // Stored as a floating date so ProposedEventDate can turn it back into an ADate.
  lastEntryDate_ = event_.day.ToDateTime();
  return true;
}

uint64_t TEventEditorFlow::ExecuteAdd(bool scheduledMode, ADate proposed) {
  // Clearing both working entries keeps values from a previous operation out of this one.
  event_ = TEvent();
  schedule_ = TScheduledEvent();
  NewAccess();
  event_.day = event_.secondDay = proposed;
  // Add shows the date and offers a schedule.
  dialog_.Prepare(scheduledMode, true, true);
  if (!RunDialog()) return 0;
  // The undo step is opened only after OK, so a cancelled Add leaves no step.
  db_.NewUndoStep(dalvo::kUndoAdd);
  // The Scheduler page always adds a scheduled event; elsewhere choosing any recurrence makes one
  // from the form's event via Assign.
  if (scheduledMode || schedule_.rule.kind != dalvo::TScheduleRule::kNone) {
    schedule_.Assign(event_);
    return db_.AddScheduledEventCopy(schedule_);
  }
  return db_.AddEventCopy(event_);
}

uint64_t TEventEditorFlow::ExecuteEdit(bool scheduled, uint64_t id) {
  event_ = TEvent();
  schedule_ = TScheduledEvent();
  if (scheduled) {
    std::unique_ptr<TScheduledEvent> stored = LoadScheduledEvent(db_, id);
    // A missing or hidden entry is reported through the dialog and returns 0 without opening the
    // dialog.
    if (!stored) {
      dialog_.ShowMessage(MissingText());
      return 0;
    }
    schedule_ = *stored;
    // The schedule's values are copied into the working event, which is what the form edits.
    schedule_.CopyTo(event_);
  } else {
    std::unique_ptr<TEvent> stored = LoadEvent(db_, id);
    if (!stored) {
      dialog_.ShowMessage(MissingText());
      return 0;
    }
    event_ = *stored;
  }
  // A plain event shows its date and is offered no schedule; a scheduled event hides the date and
  // offers its schedule, so the entry's class stays the same.
  dialog_.Prepare(scheduled, !scheduled, scheduled);
  if (!RunDialog()) return 0;
  db_.NewUndoStep(dalvo::kUndoEdit);
  bool stored = false;
  if (scheduled) {
    // The schedule keeps its own texts, changed in place.
    const uint64_t texts[] = {schedule_.descriptionId, schedule_.commentId,
                              schedule_.attachedFilesId};
    schedule_.Assign(event_);
    schedule_.descriptionId = texts[0];
    schedule_.commentId = texts[1];
    schedule_.attachedFilesId = texts[2];
    // UpdateEntry receives a clone; the working schedule stays readable through Schedule().
    stored = db_.UpdateEntry(schedule_.Clone());
  } else {
    stored = db_.UpdateEntry(event_.Clone());
  }
  if (!stored) {
    // A refused update still leaves the undo step opened above.
    dialog_.ShowMessage(RefusedText());
    return 0;
  }
  return id;
}

uint64_t TEventEditorFlow::ExecuteCopy(bool scheduledSource, uint64_t sourceId, ADate proposed,
                                       uint64_t categoryId, uint64_t familyMemberId,
                                       uint64_t payeeId, uint64_t projectId) {
  event_ = TEvent();
  schedule_ = TScheduledEvent();
  if (sourceId != 0) {
    if (scheduledSource) {
      // If the source schedule cannot be loaded, the copy starts from a blank entry; the links and
      // rule below are cleared either way.
      if (std::unique_ptr<TScheduledEvent> stored = LoadScheduledEvent(db_, sourceId)) {
        schedule_ = *stored;
        schedule_.CopyTo(event_);
      }
      event_.scheduleId = 0;
      event_.occurrenceMark = 0;
      // The copy starts without recurrence; it becomes scheduled only if the user picks one in the
      // dialog.
      schedule_.rule.kind = dalvo::TScheduleRule::kNone;
    } else if (std::unique_ptr<TEvent> stored = LoadEvent(db_, sourceId)) {
      event_ = *stored;
    }
    // The copy gets texts of its own when it is stored.
    event_.descriptionId = event_.commentId = event_.attachedFilesId = 0;
  } else {
    // No source: only the presets given by CopyRequestFor apply, e.g. a project directory's id.
    event_.categoryId = categoryId;
    event_.familyMemberId = familyMemberId;
    event_.payeeId = payeeId;
    event_.projectId = projectId;
  }
  // Id 0 makes the store add a new entry instead of replacing the source.
  event_.header.id = 0;
  event_.day = event_.secondDay = proposed;
  NewAccess();
  // Copy is always prepared like a plain Add: date shown, schedule offered.
  dialog_.Prepare(false, true, true);
  if (!RunDialog()) return 0;
  db_.NewUndoStep(dalvo::kUndoAdd);
  if (schedule_.rule.kind != dalvo::TScheduleRule::kNone) {
    schedule_.header.id = 0;
    // A fresh scheduled copy must not share the source schedule's id or text entries.
    schedule_.descriptionId = schedule_.commentId = schedule_.attachedFilesId = 0;
    schedule_.Assign(event_);
    return db_.AddScheduledEventCopy(schedule_);
  }
  return db_.AddEventCopy(event_);
}
