// Entering the next occurrence of one schedule at once ("Apply now").
#include <cstdint>
#include <memory>

#include "db/model/dalvo_db.h"
#include "db/scheduler/occurrence_kinds.h"

namespace dalvo {

namespace {

// How far ahead apply now looks for the next occurrence.
constexpr int32_t kApplyNowHorizonDays = 10000;

ADate DaysAfter(ADate day, int64_t days) {
  const int64_t next = int64_t{day.DayNumber()} + days;
  return ADate(static_cast<int32_t>(next > INT32_MAX ? INT32_MAX : next));
}

template <class Kind>
uint64_t ApplyNow(TDalvoDB& db, uint64_t scheduleId) {
  using Schedule = typename Kind::Schedule;
  using Entry = typename Kind::Entry;

  const TBaseEntry* found = db.GetEntry(scheduleId, Schedule::kTableIndex);
  if (!found || found->header.typeCode != Schedule::kTypeCode) return 0;
  const auto* stored = dynamic_cast<const Schedule*>(found);
  // A schedule the user may not change cannot be moved past the occurrence,
  // so entering it would enter it again at the next apply now.
  if (!stored || db.IsReadOnlyForCurrentUser(*stored)) return 0;

  Schedule working(*stored);
  working.LoadTexts(db);
  const ADate today = ADate::Today();
  db.NewUndoStep(kUndoAdd);  // kept: apply now can be undone

  TDays unusedDue;
  TDays unusedUpcoming;
  const ADate next = db.GetOccurrences(working.rule, DaysAfter(today, kApplyNowHorizonDays),
                                       unusedDue, unusedUpcoming, true);
  uint64_t id = TCoreDB::NewId();
  if (next.DayNumber() > 0) {
    const int64_t step =
        working.rule.kind == TScheduleRule::kEveryNDays ? working.rule.interval : 1;
    working.rule.firstDay = DaysAfter(next, step);
    db.UpdateEntry(std::make_unique<Schedule>(working));
    id = TDalvoDB::OccurrenceId(next, scheduleId, working.rule.kind);
  }

  Entry entry;
  working.CopyTo(entry);
  Kind::SetDay(entry, today);
  entry.plannedCopy = 0;
  entry.scheduleId = 0;
  if (!Kind::KeepExistingAccounts(db, entry)) return 0;
  if (db.EntryExists(id, Entry::kTableIndex)) id = TCoreDB::NewId();
  const uint64_t added = db.AddEntry(std::make_unique<Entry>(entry), id);

  // Stored a second time so that it carries a current stamp rather than its
  // id, unlike an occurrence entered automatically.
  const TBaseEntry* placed = db.GetEntry(added, Entry::kTableIndex);
  if (placed && placed->header.typeCode == Entry::kTypeCode) {
    if (const auto* typed = dynamic_cast<const Entry*>(placed)) {
      auto again = std::make_unique<Entry>(*typed);
      again->LoadTexts(db);
      db.UpdateEntry(std::move(again));
    }
  }
  return added;
}

}  // namespace

uint64_t TDalvoDB::ApplyNowTransaction(uint64_t scheduleId) {
  return ApplyNow<TTransactionOccurrences>(*this, scheduleId);
}

uint64_t TDalvoDB::ApplyNowEvent(uint64_t scheduleId) {
  return ApplyNow<TEventOccurrences>(*this, scheduleId);
}

}  // namespace dalvo
