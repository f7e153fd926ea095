// Rule evaluation and occurrence ids as operations of the model.
#include "db/model/dalvo_db.h"
#include "db/scheduler/recurrence.h"

namespace dalvo {

namespace {

constexpr uint64_t kSecondsPerDay = 86400;

}  // namespace

ADate TDalvoDB::GetOccurrences(TScheduleRule& rule, ADate limitDay, TDays& due, TDays& upcoming,
                               bool firstOnly) const {
  const TRecurrence recurrence(ADate::Today());
  if (firstOnly) return TRecurrence::FirstOccurrence(rule, limitDay);
  recurrence.CollectOccurrences(rule, limitDay, due, upcoming);
  return ADate();
}

// The day scaled like a time in seconds, plus the schedule's own offset: the
// same schedule, day and kind give the same id in every copy of a database.
// Formed in unsigned arithmetic, so it wraps rather than overflows.
uint64_t TDalvoDB::OccurrenceId(ADate day, uint64_t scheduleId, uint8_t kind) {
  const uint64_t dayPart = static_cast<uint64_t>(int64_t{day.DayNumber()} * int64_t{86400});
  return dayPart + scheduleId % kSecondsPerDay + kind;
}

}  // namespace dalvo
