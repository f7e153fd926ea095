/*
 * Tests GetEvents and GetPlannedEvents. GetEvents fills a query's result with stored events in a
 * day range followed by planned occurrences of scheduled events, and GetPlannedEvents appends one
 * row per schedule. The helpers store events and schedules with a chosen day, task flag, status,
 * priority, category and access. Events runs a range query with optional extra settings and
 * expects success. Days are offsets from kToday, so expectations about overdue tasks and planned
 * copies depend on it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

#include "tests/db/model/query_fixture.h"

namespace dalvo {
namespace {

using testing::Access;
using testing::IdsOf;

class EventQueryTest : public testing::QueryTest {
 protected:
  // Sets day and secondDay to the same date. Stored events get the description "Event" so they can
  // be told apart from planned rows, which say "Planned".
  uint64_t AddEvent(int32_t day, bool task, uint8_t status = TEvent::kInProgress,
                    uint8_t priority = TEvent::kMedium, uint64_t category = 0, Access access = {}) {
    auto e = std::make_unique<TEvent>();
    e->day = e->secondDay = ADate(day);
    e->isTask = task ? 1 : 0;
    e->status = status;
    e->priority = priority;
    e->categoryId = category;
    e->description = u"Event";
    return build.Add(std::move(e), access);
  }

  uint64_t AddScheduledEvent(TScheduleRule rule, bool task = false) {
    auto s = std::make_unique<TScheduledEvent>();
    s->rule = rule;
    s->isTask = task ? 1 : 0;
    s->description = u"Planned";
    return build.Add(std::move(s));
  }

  // Runs GetEvents for the range after set has adjusted the query. A failed call is reported as a
  // test failure, but the result is still returned.
  TEvents Events(int32_t first, int32_t last, const std::function<void(TEventQuery&)>& set = {}) {
    TEvents result(1);  // replaced
    TEventQuery query;
    query.result = &result;
    query.firstDay = ADate(first);
    query.lastDay = ADate(last);
    if (set) set(query);
    EXPECT_TRUE(db.GetEvents(query));
    return result;
  }
};

// The schedule repeats every 3 days from kToday - 1. The occurrence at -1 is expected as an
// entered event, +2 as a planned copy, and +5 falls outside the range. Stored events at -5 and +4
// lie inside the swapped range, while +9 lies outside.
TEST_F(EventQueryTest, StoredEventsOfTheRangeThenPlannedOccurrences) {
  const uint64_t schedule = AddScheduledEvent(EveryDays(kToday - 1, 3));  // -1, +2, +5
  const uint64_t onFirst = AddEvent(kToday - 5, false);
  const uint64_t onLast = AddEvent(kToday + 4, false);
  AddEvent(kToday + 9, false);

  const TEvents events = Events(kToday + 4, kToday - 5);  // swapped
  // The expected id that OccurrenceId gives the occurrence of this schedule at kToday - 1.
  const uint64_t entered = TDalvoDB::OccurrenceId(ADate(kToday - 1), schedule, 2);
  ASSERT_EQ(events.size(), 4u);
  const std::vector<uint64_t> ids = IdsOf(events);
  EXPECT_EQ(std::vector<uint64_t>(ids.begin(), ids.begin() + 3),
            (std::vector<uint64_t>{entered, onFirst, onLast}));  // ascending id
  // The last row is the planned copy at +2, carrying the schedule's id and description.
  EXPECT_EQ(events.back().plannedCopy, 1);
  EXPECT_EQ(events.back().scheduleId, schedule);
  EXPECT_EQ(events.back().day, ADate(kToday + 2));
  EXPECT_EQ(events.back().description, u"Planned");
  EXPECT_EQ(std::next(events.begin())->description, u"Event");

  // A range in the past gets no planned copies.
  EXPECT_EQ(IdsOf(Events(kToday - 5, kToday - 1)), (std::vector<uint64_t>{entered, onFirst}));
}

// The range runs from -10 to 0. Tasks at -20 appear only with withOverdueTasks and only while in
// progress; completed, failed and non-task entries never do.
TEST_F(EventQueryTest, OverdueTasksAndTaskFilters) {
  const uint64_t overdue = AddEvent(kToday - 20, true, TEvent::kInProgress, TEvent::kHigh);
  AddEvent(kToday - 20, true, TEvent::kCompleted);
  AddEvent(kToday - 20, true, TEvent::kFailed);
  AddEvent(kToday - 20, false);
  const uint64_t task = AddEvent(kToday - 1, true, TEvent::kInProgress, TEvent::kLow);
  const uint64_t event = AddEvent(kToday - 1, false, TEvent::kCompleted, TEvent::kVeryLow);
  const uint64_t done = AddEvent(kToday - 2, true, TEvent::kCompleted, TEvent::kLow);
  AddEvent(kToday + 30, true);  // in progress, but after the range

  struct Case {
    const char* label;
    std::function<void(TEventQuery&)> set;
    std::vector<uint64_t> ids;
  };
  const std::vector<Case> cases = {
      {"the range", {}, {task, event, done}},
      {"with overdue tasks",
       [](TEventQuery& q) { q.withOverdueTasks = true; },
       {overdue, task, event, done}},
      {"low priority",
       [](TEventQuery& q) {
         q.filterPriority = true;
         q.priority = TEvent::kLow;
       },
       {task, event, done}},
      {"a priority no task has",
       [](TEventQuery& q) {
         q.filterPriority = true;
         q.priority = 5;
       },
       {event}},
      {"completed",
       [](TEventQuery& q) {
         q.filterStatus = true;
         q.status = TEvent::kCompleted;
       },
       {event, done}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IdsOf(Events(kToday - 10, kToday, c.set)), c.ids) << c.label;
  }
  // A range after today: the in-progress tasks up to today are the overdue
  // ones.
  EXPECT_EQ(
      IdsOf(Events(kToday + 1, kToday + 10, [](TEventQuery& q) { q.withOverdueTasks = true; })),
      (std::vector<uint64_t>{overdue, task}));
}

// A parent category also matches events in its child, and the tag filter must work whether or not
// texts are loaded. User 5 does not see the event added with Access{7, 1, 0}.
TEST_F(EventQueryTest, ClassificationTagsAndVisibility) {
  const uint64_t parent = build.Category(u"Parent", TCategory::kRootEventCategories);
  const uint64_t child = build.Category(u"Child", parent);
  const uint64_t tag = build.Category(u"Tag", TCategory::kRootTags);
  const uint64_t inChild = AddEvent(kToday, false, 1, 2, child);
  auto tagged = std::make_unique<TEvent>();
  tagged->day = ADate(kToday);
  tagged->tagIds = {tag};
  const uint64_t withTag = build.Add(std::move(tagged));
  AddEvent(kToday, false, 1, 2, 0, Access{7, 1, 0});  // hidden from user 5

  EXPECT_EQ(IdsOf(Events(kToday, kToday, [&](TEventQuery& q) { q.categories = {parent}; })),
            std::vector<uint64_t>{inChild});
  for (bool withoutTexts : {false, true}) {
    EXPECT_EQ(IdsOf(Events(kToday, kToday,
                           [&](TEventQuery& q) {
                             q.tags = {tag};
                             q.withoutTexts = withoutTexts;
                           })),
              std::vector<uint64_t>{withTag});
  }
  db.LogIn(5);
  EXPECT_EQ(IdsOf(Events(kToday, kToday)), (std::vector<uint64_t>{inChild, withTag}));
}

// Schedule rows: the stopped schedule gets an empty day, and the due one shows its next day +2
// after its past days -4 and -1 were entered. The virtual one keeps kToday - 40 with
// occurrenceMark 1. The activity filter splits these rows 2 to 1.
TEST_F(EventQueryTest, PlannedEventsAppendOneRowPerScheduleWithTheActivityFilter) {
  TScheduleRule none = EveryDays(kToday, 1);
  none.kind = TScheduleRule::kNone;
  const uint64_t stopped = AddScheduledEvent(none);
  const uint64_t due = AddScheduledEvent(EveryDays(kToday - 4, 3));  // -4, -1 due, +2 next
  TScheduleRule virtualRule = EveryDays(kToday - 40, 7);
  virtualRule.isVirtual = 1;
  const uint64_t virtualOne = AddScheduledEvent(virtualRule);

  auto planned = [&](bool filter, bool active) {
    // The extra first element shows that the call appends, and pop_front removes it before
    // checking.
    TEvents result(1);  // appended to
    TPlannedEventQuery query;
    query.result = &result;
    query.filterActivity = filter;
    query.active = active;
    EXPECT_TRUE(db.GetPlannedEvents(query));
    result.pop_front();
    return result;
  };
  const TEvents all = planned(false, false);
  std::vector<uint64_t> schedules;
  for (const TEvent& e : all) schedules.push_back(e.scheduleId);
  EXPECT_EQ(schedules, (std::vector<uint64_t>{stopped, due, virtualOne}));
  auto it = all.begin();
  EXPECT_EQ(it->day, ADate());
  EXPECT_EQ((++it)->day, ADate(kToday + 2));
  EXPECT_EQ((++it)->day, ADate(kToday - 40));  // never moved on
  EXPECT_EQ(it->occurrenceMark, 1);
  // Only the due schedule's two past days were entered, and none of the virtual schedule's past
  // weeks.
  EXPECT_EQ(db.EntryTable(kTableEvents).size(), 2u);  // the due days were entered

  EXPECT_EQ(planned(true, true).size(), 2u);
  const TEvents inactive = planned(true, false);
  ASSERT_EQ(inactive.size(), 1u);
  EXPECT_EQ(inactive.front().scheduleId, stopped);
  // A second call is expected to give the stopped schedule's row a new id.
  EXPECT_NE(planned(false, false).front().header.id, all.front().header.id);
}

}  // namespace
}  // namespace dalvo
