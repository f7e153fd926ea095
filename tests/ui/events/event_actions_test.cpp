// Bulk changes of the actions side bar and drops over the selected rows.
#include "ui/events/event_actions.h"

#include <functional>

#include "tests/ui/events/events_fixture.h"
#include "ui/events/event_drop.h"

namespace events_test {
namespace {

using VTUtils::VTNode;

class ActionsTest : public EventsTest {
 protected:
  // Runs an action code over the given rows with the fixture's values and returns how many entries
  // it stored.
  int Apply(int code, const std::vector<VTNode*>& rows) {
    return ApplyEventAction(db, code, values, rows);
  }
  // Collects the top-level rows marked Planned; the first test uses them for the occurrences of a
  // schedule.
  std::vector<VTNode*> PlannedRows() {
    std::vector<VTNode*> rows;
    for (int i = 0; i < Root().ChildCount(); ++i) {
      if (Root().Child(i).Row.Planned) rows.push_back(&Root().Child(i));
    }
    return rows;
  }
  TEventActionValues values;
};

TEST_F(ActionsTest, PriorityOnOccurrencesStoresTheScheduleOnce) {
  // Schedule S starts tomorrow with interval 2 and shows as three planned rows between kToday and
  // kToday + 6. E is a plain task on the same first day.
  const uint64_t s = Schedule(Ev(u"S").Task(), kToday + 1, 2);
  const uint64_t e = Store(Ev(u"E").Task().On(kToday + 1));
  Load(kToday, kToday + 6);
  std::vector<VTNode*> rows = PlannedRows();
  ASSERT_EQ(rows.size(), 3u);
  rows.push_back(&Row(u"E"));
  const uint32_t before = db.CurrentUndoStep();
  values.priority = 3;
  // Four rows but two entries: the three occurrences store their schedule once and E is stored
  // once, all in one undo step.
  EXPECT_EQ(Apply(EventAction::kPriority, rows), 2);
  EXPECT_EQ(db.CurrentUndoStep(), before + 1);
  EXPECT_EQ(db.CanUndo(), uint32_t(dalvo::kUndoEdit));
  EXPECT_EQ(Saved(dalvo::kTypeScheduledEvent), 1);
  EXPECT_EQ(Saved(dalvo::kTypeEvent), 1);
  EXPECT_EQ(Stored<dalvo::TScheduledEvent>(s)->priority, 3);
  EXPECT_EQ(Stored<dalvo::TEvent>(e)->priority, 3);
  // Texts and the rule survive the change.
  EXPECT_EQ(db.TextOf(Stored<dalvo::TScheduledEvent>(s)->descriptionId), u"S");
  EXPECT_EQ(Stored<dalvo::TScheduledEvent>(s)->rule.interval, 2);
  // Undo puts both priorities back to 2.
  db.Undo();
  EXPECT_EQ(Stored<dalvo::TScheduledEvent>(s)->priority, 2);
  EXPECT_EQ(Stored<dalvo::TEvent>(e)->priority, 2);
}

TEST_F(ActionsTest, AccessRulesOfAUserWhoIsNotTheAdministrator) {
  const uint64_t ann = User(u"Ann");
  const uint64_t bob = User(u"Bob");
  const uint64_t bobs = Store(Ev(u"Bob's").Event().Access(bob, false, false));
  const uint64_t anns = Store(Ev(u"Ann's").Event().Access(ann, false, false));
  const uint64_t locked = Store(Ev(u"Locked").Event().Access(bob, true, false));
  // Ann logs in as a user other than the administrator. Bob's and Locked belong to Bob, and Locked
  // is read-only.
  ASSERT_TRUE(data.Session().Login(ann, QString()));
  Load();
  const uint32_t before = db.CurrentUndoStep();

  values.hidden = true;
  // She may not hide another user's entry or change any owner, her own entry included. Since
  // nothing is stored, no undo step opens.
  EXPECT_EQ(Apply(EventAction::kHidden, {&Row(u"Bob's")}), 0);
  EXPECT_EQ(Stored<dalvo::TEvent>(bobs)->header.hidden, 0);
  values.ownerId = ann;
  EXPECT_EQ(Apply(EventAction::kOwner, {&Row(u"Bob's"), &Row(u"Ann's")}), 0);
  EXPECT_EQ(db.CurrentUndoStep(), before) << "nothing stored, no step";

  // Her own entry takes the flag; another's read-only entry keeps its title.
  EXPECT_EQ(Apply(EventAction::kHidden, {&Row(u"Ann's")}), 1);
  EXPECT_EQ(Stored<dalvo::TEvent>(anns)->header.hidden, 1);
  values.renameText = QStringLiteral("Renamed");
  // Bob's entry is not read-only, so renaming it is the one change counted.
  EXPECT_EQ(Apply(EventAction::kTitle, {&Row(u"Bob's"), &Row(u"Locked")}), 1);
  EXPECT_EQ(db.TextOf(Stored<dalvo::TEvent>(bobs)->descriptionId), u"Renamed");
  EXPECT_EQ(db.TextOf(Stored<dalvo::TEvent>(locked)->descriptionId), u"Locked");
}

TEST_F(ActionsTest, GroupRowsAndUnchangedEntriesOpenNoStep) {
  // Grouped by kind, the first two top-level rows are groups rather than entries.
  builder.Options.groupByKind = true;
  const uint64_t e = Store(Ev(u"E").Event().Category(work));
  Load();
  const uint32_t before = db.CurrentUndoStep();
  const uint64_t stamp = Stored<dalvo::TEvent>(e)->header.stamp;
  // No rows, only group rows, a category the entry already has, and an unknown code each store
  // nothing. No undo step opens and the entry's stamp is unchanged.
  EXPECT_EQ(Apply(EventAction::kCategory, {}), 0);
  EXPECT_EQ(Apply(EventAction::kCategory, {&Root().Child(0), &Root().Child(1)}), 0);
  values.categoryId = work;
  EXPECT_EQ(Apply(EventAction::kCategory, {&Row(u"E")}), 0);
  EXPECT_EQ(Apply(99, {&Row(u"E")}), 0);
  EXPECT_EQ(db.CurrentUndoStep(), before);
  EXPECT_EQ(Stored<dalvo::TEvent>(e)->header.stamp, stamp);
}

TEST(EventActionValues, EachCodeWritesItsField) {
  struct Case {
    int code;
    bool changes;
    std::function<bool(const dalvo::TEvent&)> check;
  };
  TEventActionValues v;
  v.categoryId = 11;
  v.familyMemberId = 12;
  v.payeeId = 13;
  v.projectId = 14;
  v.renameText = QStringLiteral("New");
  v.readOnly = true;
  v.status = 2;
  v.priority = 0;
  v.ownerId = 5;
  const Case cases[] = {
      {EventAction::kCategory, true, [](const auto& e) { return e.categoryId == 11; }},
      {EventAction::kFamilyMember, true, [](const auto& e) { return e.familyMemberId == 12; }},
      {EventAction::kPayee, true, [](const auto& e) { return e.payeeId == 13; }},
      {EventAction::kProject, true, [](const auto& e) { return e.projectId == 14; }},
      {EventAction::kTitle, true, [](const auto& e) { return e.description == u"New"; }},
      {EventAction::kComment, true,
       [](const auto& e) { return e.comment == u"New" && e.description == u"Old"; }},
      {EventAction::kReadOnly, true, [](const auto& e) { return e.header.readOnly == 1; }},
      {EventAction::kOwner, true, [](const auto& e) { return e.header.ownerId == 5; }},
      // The status applies to an event as well; its kind stays.
      {EventAction::kStatus, true, [](const auto& e) { return e.status == 2 && e.isTask == 0; }},
      {EventAction::kPriority, true, [](const auto& e) { return e.priority == 0; }},
      {5, false, [](const auto&) { return true; }},
      {9, false, [](const auto&) { return true; }},
  };
  // Each case starts from a fresh non-task event titled Old, and the return value tells whether
  // the action changed it. Codes 5 and 9 change nothing.
  for (const Case& c : cases) {
    dalvo::TEvent e;
    e.isTask = 0;
    e.description = u"Old";
    EXPECT_EQ(ApplyActionToEvent(c.code, v, 0, e), c.changes) << c.code;
    EXPECT_TRUE(c.check(e)) << c.code;
  }
}

TEST(EventActionValues, TagsAreAddedOnceOrAllRemoved) {
  dalvo::TEvent e;
  e.tagIds = {7, 8};
  TEventActionValues v;
  v.tagIds = {8, 9};
  // Applying 8 and 9 to 7 and 8 keeps the order and adds only 9. A second pass adds nothing and
  // reports no change.
  EXPECT_TRUE(ApplyActionToEvent(EventAction::kTags, v, 0, e));
  EXPECT_EQ(e.tagIds, (std::vector<uint64_t>{7, 8, 9}));
  EXPECT_FALSE(ApplyActionToEvent(EventAction::kTags, v, 0, e));
  v.tagIds.clear();
  // An empty tag list removes every tag.
  EXPECT_TRUE(ApplyActionToEvent(EventAction::kTags, v, 0, e));
  EXPECT_TRUE(e.tagIds.empty());
}

// --- Drops ---

class DropTest : public ActionsTest {
 protected:
  // Resolves the drop target from the row under the pointer. -1 marks a missing target, apart from
  // 0 entries changed.
  int Drop(const VTNode& underDrop, const std::vector<VTNode*>& rows) {
    const VTNode* target = EventDropTarget(&underDrop);
    return target ? ApplyEventDrop(db, builder.Options, *target, rows) : -1;
  }
};

TEST_F(DropTest, EventsAndATaskTakeTheCategoryOfTheRowInOneStep) {
  builder.Options.groupByKind = true;
  builder.Options.byCategories = true;
  const uint64_t b = Category(u"B", dalvo::TCategory::kRootEventCategories);
  std::vector<uint64_t> ids = {Store(Ev(u"E1").Event().Category(work)),
                               Store(Ev(u"E2").Event().Category(work)),
                               Store(Ev(u"E3").Event().Category(work)), Store(Ev(u"T").Task())};
  Store(Ev(u"In B").Event().Category(b));
  Load();
  std::vector<VTNode*> rows = {&Row(u"E1"), &Row(u"E2"), &Row(u"E3"), &Row(u"T")};
  const uint32_t before = db.CurrentUndoStep();
  // Dropped on B's row, the three events and the task all take B in one undo step. Undo gives back
  // work and the task's empty category.
  EXPECT_EQ(Drop(Row(u"B"), rows), 4);
  EXPECT_EQ(db.CurrentUndoStep(), before + 1);
  for (uint64_t id : ids) EXPECT_EQ(Stored<dalvo::TEvent>(id)->categoryId, b);
  db.Undo();
  EXPECT_EQ(Stored<dalvo::TEvent>(ids[0])->categoryId, work);
  EXPECT_EQ(Stored<dalvo::TEvent>(ids[3])->categoryId, 0u);

  // On an entry row under B: the same as on B's row.
  Load();
  // A drop on an entry row inside B resolves to B's row.
  EXPECT_EQ(Drop(Row(u"In B"), {&Row(u"E1")}), 1);
  EXPECT_EQ(Stored<dalvo::TEvent>(ids[0])->categoryId, b);

  // On "Events": no category, and the task stays a task.
  Load();
  // The Events group clears E1's category. T has none already, so only one entry counts, and T
  // stays a task.
  EXPECT_EQ(Drop(Root().Child(1), {&Row(u"E1"), &Row(u"T")}), 1);
  EXPECT_EQ(Stored<dalvo::TEvent>(ids[0])->categoryId, 0u);
  EXPECT_EQ(Stored<dalvo::TEvent>(ids[3])->isTask, 1);
}

TEST_F(DropTest, DayGroupsGiveTheirDayToPlainEntriesOnly) {
  builder.Options.groupByDay = true;
  builder.Options.allDays = true;
  builder.Options.ascendingDays = true;
  const uint64_t e = Store(Ev(u"Move me").Event().On(kToday + 1));
  const uint64_t t = Store(Ev(u"Pending").Task().On(kToday - 2));
  const uint64_t s = Schedule(Ev(u"Walk").Event(), kToday + 1, 5);
  Load(kToday - 2, kToday + 3);
  // Days ascend and every day shows, so the last top-level row is the range's end, kToday + 3.
  VTNode& day = Root().Child(Root().ChildCount() - 1);
  ASSERT_EQ(day.Row.Period, kToday + 3);
  VTNode* walk = Find(Root(), QStringLiteral("Walk"));
  ASSERT_TRUE(walk);
  // The plain event takes the new day for both of its day fields. The occurrence of Walk leaves
  // its schedule's first day at kToday + 1.
  Drop(day, {&Row(u"Move me"), walk});
  EXPECT_EQ(Stored<dalvo::TEvent>(e)->day, dalvo::ADate(kToday + 3));
  EXPECT_EQ(Stored<dalvo::TEvent>(e)->secondDay, dalvo::ADate(kToday + 3));
  EXPECT_EQ(Stored<dalvo::TScheduledEvent>(s)->rule.firstDay, dalvo::ADate(kToday + 1));
  // "Awaiting approval" changes no date.
  Load(kToday - 2, kToday + 3);
  // The first group holds the pending task. Dropping there changes no date and opens no step.
  VTNode& pending = Root().Child(0);
  ASSERT_EQ(pending.Row.GroupKind, EventGroup::kAwaitingApproval);
  const uint32_t before = db.CurrentUndoStep();
  EXPECT_EQ(Drop(pending, {&Row(u"Pending")}), 0);
  EXPECT_EQ(Stored<dalvo::TEvent>(t)->day, dalvo::ADate(kToday - 2));
  EXPECT_EQ(db.CurrentUndoStep(), before);
}

TEST_F(DropTest, TargetsAndDragStart) {
  builder.Options.groupByKind = true;
  Store(Ev(u"E").Event());
  Load();
  // An entry row resolves to its group and a group row to itself. A drag needs at least one entry
  // row in the selection.
  EXPECT_EQ(EventDropTarget(nullptr), nullptr);
  EXPECT_EQ(EventDropTarget(&Row(u"E")), &Root().Child(1));
  EXPECT_EQ(EventDropTarget(&Root().Child(0)), &Root().Child(0));
  EXPECT_FALSE(CanDragEvents({&Root().Child(0)}));
  EXPECT_TRUE(CanDragEvents({&Root().Child(0), &Row(u"E")}));
  // A flat list: an entry row at the top level takes no drop.
  builder.Options.groupByKind = false;
  Load();
  EXPECT_EQ(EventDropTarget(&Row(u"E")), nullptr);
}

}  // namespace
}  // namespace events_test
