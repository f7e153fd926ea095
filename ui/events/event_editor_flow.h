#pragma once

// What the event editor loads, shows and stores, without its widgets: the
// three operations Add, Edit and Copy over a dialog interface (the dialog
// TFormEditEvent, or a test's fake). Each runs the dialog once and, on OK,
// stores one entry in one undo step: a TEvent, or a TScheduledEvent when a
// recurrence is chosen (or the list is the Scheduler page's).

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "db/entries/adate.h"
#include "db/entries/event.h"
#include "db/entries/schedule_rule.h"

namespace dalvo {
class TDalvoDB;
}

// What the form shows and collects.
struct TEventForm {
  bool isTask = true;
  bool readOnly = false;
  bool hidden = false;
  uint64_t ownerId = 0;
  std::array<uint64_t, 4> ids{};  // category, family member, payee, project
  std::vector<uint64_t> tagIds;
  QString files;
  dalvo::TScheduleRule rule;
  QString title;
  QString comment;
  dalvo::ADate date;
  int status = 1;    // the status list's index, 0..2
  int priority = 2;  // the priority list's index, 0..4
};

// The form of an entry: stored status and priority beyond the lists show as
// the nearest end.
TEventForm EventToForm(const dalvo::TEvent& event, const dalvo::TScheduleRule& rule);
// The form into the entry and the rule: both dates take the picked day, the
// flag between them is cleared; an event gets status 1 and priority 2
// whatever the lists show.
void FormToEvent(const TEventForm& form, dalvo::TEvent& event, dalvo::TScheduleRule& rule);

// The dialog as the operations see it.
class IEventDialog {
 public:
  virtual ~IEventDialog() = default;
  // Before the form is shown: scheduled mode (the right panel opens on the
  // schedule), whether the date is shown and the schedule is offered.
  virtual void Prepare(bool scheduledMode, bool dateShown, bool scheduleOffered) = 0;
  virtual void Show(const TEventForm& form) = 0;
  // Runs modally; true on OK.
  virtual bool Run() = 0;
  virtual TEventForm Collect() = 0;
  // Tells the user something went wrong.
  virtual void ShowMessage(const QString& text) = 0;
};

class TEventEditorFlow {
 public:
  // lastEntryDate: the floating date of the entry stored last in this run,
  // set on every OK.
  TEventEditorFlow(dalvo::TDalvoDB& db, IEventDialog& dialog, double& lastEntryDate);

  // A new event or task on the proposed date; a scheduled event when
  // scheduledMode is set or a recurrence is chosen. The new id, 0 on Cancel.
  uint64_t ExecuteAdd(bool scheduledMode, dalvo::ADate proposed);
  // The stored event (or, with scheduled, scheduled event) of the id; its
  // class never changes. A plain event is offered no schedule, a scheduled
  // one shows no date. The id when stored; 0 on Cancel, and, after a
  // message, when the entry is gone or hidden or the store refused it.
  uint64_t ExecuteEdit(bool scheduled, uint64_t id);
  // A new entry that starts as a copy of the stored one (texts of its own,
  // owned by the logged-in user, neither read-only nor hidden, dated on the
  // proposed day), or with no source (id 0) a new one with the four
  // classification presets. Stored as a scheduled event only when a
  // recurrence is chosen. The new id, 0 on Cancel.
  uint64_t ExecuteCopy(bool scheduledSource, uint64_t sourceId, dalvo::ADate proposed,
                       uint64_t categoryId, uint64_t familyMemberId, uint64_t payeeId,
                       uint64_t projectId);

  // The working entries, as the last operation left them.
  const dalvo::TEvent& Event() const { return event_; }
  const dalvo::TScheduledEvent& Schedule() const { return schedule_; }

  // The messages of the failures.
  static QString MissingText();
  static QString RefusedText();

 private:
  bool RunDialog();
  void NewAccess();

  dalvo::TDalvoDB& db_;
  IEventDialog& dialog_;
  double& lastEntryDate_;
  dalvo::TEvent event_;
  dalvo::TScheduledEvent schedule_;
};
