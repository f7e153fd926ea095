// The event queries: events of a day range, and one row per scheduled event.
#include <utility>

#include "db/model/dalvo_db.h"
#include "db/model/query_filters.h"

namespace dalvo {

namespace {

// The priority and status filters apply to tasks only.
template <class Query>
bool PassesTaskFilters(const Query& query, const TEvent& e) {
  // A non-task event passes whatever priority or status the query asks for.
  if (e.isTask == 0) return true;
  if (query.filterPriority && e.priority != query.priority) return false;
  if (query.filterStatus && e.status != query.status) return false;
  return true;
}

// An event passes if it lies inside the inclusive range, or if it is an overdue task: in progress,
// not after today and before the range's first day. For example, with range 10..20 and today 15,
// an in-progress task on day 5 passes only with withOverdueTasks, while one on day 12 always
// passes.
bool PassesDay(const TEventQuery& query, ADate today, const TEvent& e) {
  if (query.firstDay <= e.day && e.day <= query.lastDay) return true;
  return query.withOverdueTasks && e.isTask != 0 && e.status == TEvent::kInProgress &&
         e.day <= today && e.day < query.firstDay;
}

}  // namespace

bool TDalvoDB::GetEvents(TEventQuery query) {
  // A null result asks for nothing, and the call still succeeds.
  if (!query.result) return true;
  const ADate today = ADate::Today();
  // A reversed range is swapped, so 20..10 is read as 10..20.
  if (query.lastDay < query.firstDay) std::swap(query.firstDay, query.lastDay);
  TEvents planned;
  // Planned occurrences up to the range's last day are gathered here, and the same filters as
  // stored events then judge them.
  EnterDueEvents(query.lastDay, planned);

  TEvents& result = *query.result;
  result.clear();
  const TClassificationFilter ids = TClassificationFilter::Of(*this, query);
  auto passes = [&](const TEvent& e) {
    return PassesDay(query, today, e) && PassesTaskFilters(query, e) && ids.PassesIds(e);
  };
  // Stored events in ascending id, then the planned occurrences.
  ForEachVisible<TEvent>(*this, [&](const TEvent& e) {
    if (passes(e)) result.push_back(e);
  });
  for (TEvent& p : planned) {
    if (passes(p)) result.push_back(std::move(p));
  }

  // Texts are loaded only for stored events (plannedCopy 0). When tags are filtered but texts were
  // skipped, only tags are loaded so that the tag test can see them. Events failing the tag test
  // are erased here, after the id pass.
  for (auto it = result.begin(); it != result.end();) {
    const bool stored = it->plannedCopy == 0;
    if (stored && !query.withoutTexts) it->LoadTexts(*this);
    if (ids.FiltersTags()) {
      if (stored && query.withoutTexts) it->LoadTags(*this);
      if (!ids.PassesTags(*it)) {
        it = result.erase(it);
        continue;
      }
    }
    ++it;
  }
  return true;
}

bool TDalvoDB::GetPlannedEvents(TPlannedEventQuery query) {
  if (!query.result) return true;
  const ADate today = ADate::Today();
  {
    TEvents none;
    // This is called with today and a list that is thrown away, before the schedules are read.
    EnterDueEvents(today, none);
  }

  TScheduledEvents schedules;
  GetScheduledEventList(schedules);
  const TClassificationFilter ids = TClassificationFilter::Of(*this, query);
  for (TScheduledEvent& schedule : schedules) {
    if (!PassesTaskFilters(query, schedule) || !ids.PassesIds(schedule)) continue;
    schedule.LoadTexts(*this);
    if (!ids.PassesTags(schedule)) continue;

    const std::optional<ADate> next =
        PlannedListDay(*this, schedule.rule, today, query.filterActivity, query.active);
    // A schedule with no next day under the activity filter gives no row.
    if (!next) continue;

    TEvent& row = query.result->emplace_back();
    schedule.CopyTo(row);
    row.day = *next;
    // Each row gets a fresh id and plannedCopy 1, which is how later code tells it from a stored
    // event.
    row.header.id = NewId();
    row.plannedCopy = 1;
  }
  return true;
}

}  // namespace dalvo
