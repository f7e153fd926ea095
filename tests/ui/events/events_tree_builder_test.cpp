// Filling the events tree: groups, rows, marks, cells and progress.
#include "ui/events/events_tree_builder.h"

#include "tests/ui/events/events_fixture.h"
#include "ui/common/group_totals.h"

namespace events_test {
namespace {

using VTUtils::VTNode;

// Progress on a category counts only its tasks. Three of the four tasks (T2, T3, T4) are
// completed, so the cell reads 3/4 = 0.75. E1 shares category X but sits under the Events group,
// so it does not enter that count.
TEST_F(EventsTest, KindGroupsWithCategoryProgress) {
  builder.Options.groupByKind = true;
  builder.Options.byCategories = true;
  const uint64_t x = Category(u"X", dalvo::TCategory::kRootEventCategories);
  Store(Ev(u"T1").Task().Category(x));
  Store(Ev(u"T2").Task(dalvo::TEvent::kCompleted).Category(x));
  Store(Ev(u"T3").Task(dalvo::TEvent::kCompleted).Category(x));
  Store(Ev(u"T4").Task(dalvo::TEvent::kCompleted).Category(x));
  Store(Ev(u"E1").Event().Category(x));
  Load();

  // With grouping by kind, the root holds exactly two groups: tasks come first, then events.
  EXPECT_EQ(Names(Root()),
            (std::vector<QString>{QStringLiteral("Tasks"), QStringLiteral("Events")}));
  VTNode& tasks = Root().Child(0);
  ASSERT_EQ(tasks.ChildCount(), 1);
  VTNode& category = tasks.Child(0);
  EXPECT_EQ(Cell(category, EventColumn::kName), QStringLiteral("X"));
  // The cell is looked up by its column tag, not by its position in the row.
  const VTUtils::VTColumn* progress = VTUtils::CellOfTag(category.Row, EventColumn::kStatus);
  ASSERT_TRUE(progress);
  EXPECT_EQ(progress->Type, VTUtils::ctProgress);
  EXPECT_DOUBLE_EQ(progress->Value, 0.75);
  // A category of events only shows no progress.
  VTNode& eventsCategory = Root().Child(1).Child(0);
  EXPECT_NE(VTUtils::CellOfTag(eventsCategory.Row, EventColumn::kStatus)->Type,
            VTUtils::ctProgress);

  // A completed task row is both struck out and gray, and its status text is "Completed". A
  // pending task is neither. An event has no status, so its status cell is empty.
  EXPECT_TRUE(Row(u"T2").Row.StruckOut);
  EXPECT_TRUE(Row(u"T2").Row.Gray);
  EXPECT_EQ(Cell(Row(u"T2"), EventColumn::kStatus), QStringLiteral("Completed"));
  EXPECT_FALSE(Row(u"T1").Row.StruckOut);
  EXPECT_FALSE(Row(u"T1").Row.Gray);
  EXPECT_FALSE(Row(u"E1").Row.StruckOut);
  EXPECT_EQ(Cell(Row(u"E1"), EventColumn::kStatus), QString());
}

// Grouping by kind alone shows both kind groups even in an empty database.
TEST_F(EventsTest, EmptyDatabaseStillShowsTheKindGroups) {
  builder.Options.groupByKind = true;
  Load();
  EXPECT_EQ(Names(Root()),
            (std::vector<QString>{QStringLiteral("Tasks"), QStringLiteral("Events")}));
  // With the day grouping as well only days show.
  builder.Options.groupByDay = true;
  // Day grouping without allDays makes groups only for days that have items. The database is
  // empty, so the root has no children and the kind groups vanish too.
  Load();
  EXPECT_EQ(Root().ChildCount(), 0);
}

// The range runs from yesterday to tomorrow, every day is shown, and days ascend. Pending tasks
// gather in the awaiting-approval group ahead of the days, from inside or outside the range, as
// "Old" shows. A completed task stays in its own day.
TEST_F(EventsTest, DayGroupingPlacesPendingTasksAndGraysEmptyDays) {
  builder.Options.groupByDay = true;
  builder.Options.allDays = true;
  builder.Options.ascendingDays = true;
  Store(Ev(u"Pending").Task().On(kToday - 1));
  Store(Ev(u"Done").Task(dalvo::TEvent::kCompleted).On(kToday - 1));
  Store(Ev(u"Tomorrow").Task().On(kToday + 1));
  Store(Ev(u"Old").Task().On(kToday - 30));  // before the range, still pending
  Load(kToday - 1, kToday + 1);

  // Four children: the awaiting-approval group plus one group each for yesterday, today and
  // tomorrow.
  ASSERT_EQ(Root().ChildCount(), 4);
  VTNode& pending = Root().Child(0);
  EXPECT_EQ(pending.Row.GroupKind, EventGroup::kAwaitingApproval);
  EXPECT_EQ(Names(pending),
            (std::vector<QString>{QStringLiteral("Old"), QStringLiteral("Pending")}));
  VTNode& yesterday = Root().Child(1);
  EXPECT_EQ(yesterday.Row.Period, kToday - 1);
  // The day group's caption is written as month and day, here "December, 14".
  EXPECT_EQ(Cell(yesterday, EventColumn::kName), QStringLiteral("December, 14"));
  EXPECT_EQ(Names(yesterday), std::vector<QString>{QStringLiteral("Done")});
  EXPECT_TRUE(yesterday.Child(0).Row.StruckOut && yesterday.Child(0).Row.Gray);
  VTNode& today = Root().Child(2);
  // Today has no items left once "Pending" moves to the awaiting group. Its group is therefore
  // empty and gray, while tomorrow's group, which holds a row, is not gray.
  EXPECT_FALSE(today.HasChildren());
  EXPECT_TRUE(today.Row.Gray);
  EXPECT_TRUE(Row(u"Tomorrow").Row.Gray);
  EXPECT_FALSE(Root().Child(3).Row.Gray);

  // Without all days, only days with items have groups.
  builder.Options.allDays = false;
  Load(kToday - 1, kToday + 1);
  // Only yesterday and tomorrow have items, so there are three children: two days plus the
  // awaiting-approval group.
  EXPECT_EQ(Root().ChildCount(), 3);
}

TEST_F(EventsTest, RefreshKeepsTheNodesOfRowsThatStay) {
  builder.Options.groupByKind = true;
  const uint64_t keep = Store(Ev(u"Keep").Event());
  const uint64_t gone = Store(Ev(u"Gone").Event());
  Load();
  VTNode* group = &Root().Child(1);
  VTNode* row = &Row(u"Keep");
  // "Gone" is deleted between two loads. The group node and the surviving row must be the same
  // objects afterwards, not rebuilt copies, so pointers taken before the refresh still compare
  // equal.
  db.DeleteEntry(dalvo::TEvent::kTableIndex, gone, true);
  Load();
  EXPECT_EQ(&Root().Child(1), group);
  EXPECT_EQ(&Row(u"Keep"), row);
  EXPECT_EQ(row->Row.Key, keep);
  EXPECT_EQ(Find(Root(), QStringLiteral("Gone")), nullptr);
}

// With no grouping, each planned occurrence inside the week becomes a top-level row. Each row is
// flagged planned, carries its schedule's id, is gray and has the planned icon in its date cell.
TEST_F(EventsTest, PlannedOccurrencesAreGrayWithStableRows) {
  Schedule(Ev(u"Walk").Event(), kToday + 1, 3);
  Load(kToday, kToday + 7);
  ASSERT_EQ(Root().ChildCount(), 3);
  VTNode* first = &Root().Child(0);
  EXPECT_TRUE(first->Row.Planned);
  EXPECT_NE(first->Row.ScheduleId, 0u);
  EXPECT_TRUE(first->Row.Gray);
  const VTUtils::VTColumn* date = VTUtils::CellOfTag(first->Row, EventColumn::kDate);
  EXPECT_EQ(date->Icons, std::vector<uint32_t>{EventIcon::kPlanned});
  // The occurrences get fresh ids at every query; their rows stay.
  std::vector<VTNode*> before;
  for (int i = 0; i < 3; ++i) before.push_back(&Root().Child(i));
  Load(kToday, kToday + 7);
  // Node identity is compared, not content. Occurrence ids change on every query, so the rows must
  // be matched by something else for this to hold.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(&Root().Child(i), before[size_t(i)]);
}

// The Weekly row shows its next date with the active icon. Never has rule kNone, so its date is
// empty and it gets the stopped icon.
TEST_F(EventsTest, SchedulerRowsShowTheNextDateOrTheStoppedMark) {
  builder.Options.groupByKind = true;
  const uint64_t weekly = Schedule(Ev(u"Weekly").Event(), kToday + 2, 7);
  Schedule(Ev(u"Never").Event(), kToday, 0, dalvo::TScheduleRule::kNone);
  // Ghost is built by hand with isVirtual set and passed straight to Add, rather than through
  // Schedule.
  auto ghost = std::make_unique<dalvo::TScheduledEvent>();
  ghost->Assign(Ev(u"Ghost").Event().e);
  ghost->rule.kind = dalvo::TScheduleRule::kEveryNDays;
  ghost->rule.interval = 2;
  ghost->rule.isVirtual = 1;
  Add(std::move(ghost));
  LoadScheduled();

  VTNode& next = Row(u"Weekly");
  EXPECT_EQ(next.Row.Key, weekly);
  // The expected date text is the day number in decimal.
  EXPECT_EQ(Cell(next, EventColumn::kDate), QString::number(kToday + 2));
  EXPECT_EQ(VTUtils::CellOfTag(next.Row, EventColumn::kDate)->Icons,
            std::vector<uint32_t>{EventIcon::kScheduleActive});
  EXPECT_FALSE(next.Row.Gray);
  VTNode& never = Row(u"Never");
  EXPECT_EQ(Cell(never, EventColumn::kDate), QString());
  EXPECT_EQ(VTUtils::CellOfTag(never.Row, EventColumn::kDate)->Icons,
            std::vector<uint32_t>{EventIcon::kScheduleStopped});
  EXPECT_TRUE(Row(u"Ghost").Row.Gray);
  // Rows are keyed by their schedules, so a refresh keeps them.
  VTNode* kept = &Row(u"Weekly");
  LoadScheduled();
  EXPECT_EQ(&Row(u"Weekly"), kept);
}

// The search "MILK" matches "Buy milk" despite the case. Only Home keeps a category group on the
// first day. The second day loses its one row and its Work category, but its day group stays,
// empty and gray.
TEST_F(EventsTest, SearchDropsRowsAndEmptyCategoriesButKeepsDays) {
  builder.Options.groupByDay = true;
  builder.Options.allDays = true;
  builder.Options.ascendingDays = true;
  builder.Options.byCategories = true;
  Store(Ev(u"Buy milk").Event().On(kToday + 1).Category(home));
  Store(Ev(u"Report").Event().On(kToday + 2).Category(work));
  Load(kToday + 1, kToday + 2, QStringLiteral("MILK"));
  ASSERT_EQ(Root().ChildCount(), 2);
  EXPECT_EQ(Names(Root().Child(0)), std::vector<QString>{QStringLiteral("Home")});
  EXPECT_FALSE(Root().Child(1).HasChildren());
  EXPECT_TRUE(Root().Child(1).Row.Gray);
  EXPECT_EQ(Find(Root(), QStringLiteral("Work")), nullptr);
}

TEST_F(EventsTest, OwnerTagsAndAccessCells) {
  Columns({EventColumn::kName, EventColumn::kTags, EventColumn::kAccess, EventColumn::kOwner,
           EventColumn::kFiles});
  // The event owned by Bob is stored before Bob is deleted further down.
  const uint64_t ann = User(u"Ann");
  const uint64_t bob = User(u"Bob");
  Ev withFiles(u"Files");
  withFiles.e.attachedFiles = u"/tmp/a.txt;";
  Store(withFiles.Event());
  Store(Ev(u"Ann's").Event().Access(ann, true, true).Tags({urgent}));
  Store(Ev(u"Bob's").Event().Access(bob, false, false).Tags({urgent, later}));
  Store(Ev(u"Admin's").Event().Access(0, false, false));
  db.DeleteEntry(dalvo::TUser::kTableIndex, bob, true);
  Load();

  EXPECT_EQ(Cell(Row(u"Ann's"), EventColumn::kOwner), QStringLiteral("Ann"));
  // A deleted owner shows as "Administrator", as does owner id 0.
  EXPECT_EQ(Cell(Row(u"Bob's"), EventColumn::kOwner), QStringLiteral("Administrator"));
  EXPECT_EQ(Cell(Row(u"Admin's"), EventColumn::kOwner), QStringLiteral("Administrator"));
  EXPECT_EQ(Cell(Row(u"Ann's"), EventColumn::kTags), QStringLiteral("Urgent"));
  EXPECT_EQ(VTUtils::CellOfTag(Row(u"Ann's").Row, EventColumn::kTags)->Icons,
            std::vector<uint32_t>{7});
  // With two tags the text is left empty and the cell carries one icon per tag instead. A single
  // tag shows both its name and its icon.
  EXPECT_EQ(Cell(Row(u"Bob's"), EventColumn::kTags), QString());
  EXPECT_EQ(VTUtils::CellOfTag(Row(u"Bob's").Row, EventColumn::kTags)->Icons,
            (std::vector<uint32_t>{7, 8}));
  // Access(ann, true, true) yields the hidden icon and then the read-only icon, in that order.
  EXPECT_EQ(VTUtils::CellOfTag(Row(u"Ann's").Row, EventColumn::kAccess)->Icons,
            (std::vector<uint32_t>{EventIcon::kHidden, EventIcon::kReadOnly}));
  EXPECT_EQ(VTUtils::CellOfTag(Row(u"Files").Row, EventColumn::kFiles)->Icons,
            std::vector<uint32_t>{EventIcon::kFiles});
  // Without the kind grouping the first cell carries the kind icon.
  EXPECT_EQ(Row(u"Files").Row.Cells[0].Icons, std::vector<uint32_t>{EventIcon::kEvent});
}

TEST(EventGroupKeys, DaysNeverTakeTheFixedGroupsKeys) {
  // The days include zero, negative and large values. None may map onto a fixed group's key, and
  // two different days must get different keys.
  for (int32_t day : {0, 1, 2, -1, 20802}) {
    const uint64_t key = EventGroup::DayKey(dalvo::ADate(day));
    EXPECT_NE(key, EventGroup::kAwaitingApprovalKey);
    EXPECT_NE(key, EventGroup::kTasksKey);
    EXPECT_NE(key, EventGroup::kEventsKey);
  }
  EXPECT_NE(EventGroup::DayKey(dalvo::ADate(1)), EventGroup::DayKey(dalvo::ADate(2)));
}

}  // namespace
}  // namespace events_test
