// Entering the due occurrences of scheduled transactions and events.
#include <cstdint>
#include <list>
#include <memory>

#include "db/core/id_generator.h"
#include "db/model/dalvo_db.h"
#include "db/scheduler/occurrence_kinds.h"

namespace dalvo {

namespace {

constexpr uint64_t kSecondsPerDay = 86400;

bool ProducesOccurrences(uint8_t kind) {
  return kind == TScheduleRule::kEveryNDays || kind == TScheduleRule::kWeekly ||
         kind == TScheduleRule::kMonthly;
}

// What a schedule adds to the day part of its occurrence ids. Two schedules
// with equal offsets produce equal ids whenever both fall on one day (or, for
// offsets that reach into the next day's range, on neighbouring days).
uint64_t IdOffset(uint64_t scheduleId, uint8_t kind) {
  return (scheduleId % kSecondsPerDay + kind) % kSecondsPerDay;
}

// Chooses the id each due occurrence of one schedule is entered under.
//
// The occurrence id is kept unless an entry already holds it. When that entry
// can only be this schedule's own occurrence (entered before, entered by
// apply now, or merged in from another copy of the database), the occurrence
// is not entered again. When another schedule shares the schedule's id offset,
// the entry may be that schedule's payment instead: unless it carries this
// occurrence's content, the occurrence is entered under a fresh id so that
// neither payment is lost.
template <class Kind>
class TOccurrenceIds {
 public:
  using Schedule = typename Kind::Schedule;
  using Entry = typename Kind::Entry;

  TOccurrenceIds(const TDalvoDB& db, const Schedule& schedule) : db_(db), schedule_(schedule) {}

  // The id to enter the occurrence under, or 0 when it is entered already.
  uint64_t IdFor(ADate day, const Entry& occurrence) {
    const uint64_t id = TDalvoDB::OccurrenceId(day, schedule_.header.id, schedule_.rule.kind);
    const TBaseEntry* holder = db_.FindEntry(id, Entry::kTableIndex);
    if (!holder) return id;
    if (!HasRival()) return 0;
    const auto* existing = dynamic_cast<const Entry*>(holder);
    if (existing && existing->header.typeCode == Entry::kTypeCode &&
        Kind::SameContent(db_, *existing, occurrence)) {
      return 0;
    }
    return TCoreDB::NewId();
  }

 private:
  bool HasRival() {
    if (!rivalKnown_) {
      hasRival_ = FindRival();
      rivalKnown_ = true;
    }
    return hasRival_;
  }

  // Whether another stored schedule of the class, whoever sees it, shares the
  // schedule's id offset.
  bool FindRival() const {
    const uint64_t offset = IdOffset(schedule_.header.id, schedule_.rule.kind);
    for (const auto& [id, entry] : db_.EntryTable(Schedule::kTableIndex)) {
      if (id == schedule_.header.id || entry->header.typeCode != Schedule::kTypeCode) continue;
      const auto* other = dynamic_cast<const Schedule*>(entry.get());
      if (other && ProducesOccurrences(other->rule.kind) &&
          IdOffset(id, other->rule.kind) == offset) {
        return true;
      }
    }
    return false;
  }

  const TDalvoDB& db_;
  const Schedule& schedule_;
  bool rivalKnown_ = false;  // looked up once, when first needed
  bool hasRival_ = false;
};

// Moves the stored schedule to the walked copy's start day, in place: no
// undo record and no stamp from the clock, but one stamp step per due day, so
// two copies of a database that entered the same days agree on it.
template <class Kind>
void MoveStoredSchedule(TDalvoDB& db, const typename Kind::Schedule& walked, size_t dueDays) {
  using Schedule = typename Kind::Schedule;
  TBaseEntry* stored = db.FindEntry(walked.header.id, Schedule::kTableIndex);
  if (!stored || stored->header.typeCode != Schedule::kTypeCode) return;
  auto* schedule = dynamic_cast<Schedule*>(stored);
  if (!schedule) return;
  schedule->rule.firstDay = walked.rule.firstDay;
  schedule->header.stamp = SaturatingAdd(schedule->header.stamp, static_cast<uint64_t>(dueDays));
  db.MarkEntryChanged(Schedule::kTableIndex, schedule->header.id);
}

template <class Kind>
void EnterDue(TDalvoDB& db, ADate limitDay, typename Kind::List& planned) {
  using Schedule = typename Kind::Schedule;
  using Entry = typename Kind::Entry;

  // The copies drive the walk; the stored schedules are only written to.
  std::list<Schedule> schedules;
  Kind::GetSchedules(db, schedules);
  for (Schedule& schedule : schedules) {
    schedule.LoadTexts(db);
    TDays due;
    TDays upcoming;
    db.GetOccurrences(schedule.rule, limitDay, due, upcoming, false);

    // Entered occurrences cannot be undone: the step is discarded below.
    const bool stepOpened = !due.empty();
    if (stepOpened) {
      db.NewUndoStep(kUndoAdd);
      MoveStoredSchedule<Kind>(db, schedule, due.size());
    }

    Entry occurrence;
    schedule.CopyTo(occurrence);
    if (Kind::KeepExistingAccounts(db, occurrence)) {
      TOccurrenceIds<Kind> ids(db, schedule);
      for (ADate day : due) {
        Kind::SetDay(occurrence, day);
        occurrence.plannedCopy = 0;
        occurrence.scheduleId = 0;
        const uint64_t id = ids.IdFor(day, occurrence);
        if (id != 0) db.AddEntry(std::make_unique<Entry>(occurrence), id);
      }
      for (ADate day : upcoming) {
        Kind::SetDay(occurrence, day);
        occurrence.header.id = TCoreDB::NewId();
        occurrence.header.stamp = 0;
        occurrence.plannedCopy = 1;
        occurrence.scheduleId = schedule.header.id;
        planned.push_back(occurrence);
      }
    }

    if (stepOpened) db.DiscardUndoStep();
  }
}

}  // namespace

void TDalvoDB::EnterDueTransactions(ADate limitDay, TTransactions& planned) {
  EnterDue<TTransactionOccurrences>(*this, limitDay, planned);
}

void TDalvoDB::EnterDueEvents(ADate limitDay, TEvents& planned) {
  EnterDue<TEventOccurrences>(*this, limitDay, planned);
}

}  // namespace dalvo
