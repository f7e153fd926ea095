// The commands' answers: button states, requests and deletion.
#include "ui/events/event_commands.h"

#include "tests/ui/events/events_fixture.h"

namespace events_test {
namespace {

using VTUtils::VTNode;

TEST_F(EventsTest, ButtonStatesFollowTheSelection) {
  // Grouping by kind puts a group row at Root().Child(0), a focused node that is neither a plain
  // entry nor a planned occurrence.
  builder.Options.groupByKind = true;
  Store(Ev(u"E").Event());
  // From tomorrow every 30 days, so within Load's default range (today−10 to today+10) the
  // schedule shows one occurrence, on kToday+1.
  Schedule(Ev(u"S").Event(), kToday + 1, 30);
  Load();
  VTNode& group = Root().Child(0);
  struct Case {
    size_t selected;
    const VTNode* focused;
    bool copy, edit, remove, applyNow;
  };
  // Each case: two selected rows allow Delete only; a group row allows Copy only; a plain entry
  // adds Edit and Delete; a planned occurrence also enables applyNow; with nothing selected the
  // focused row still counts, and no focus disables all four.
  const Case cases[] = {
      {2, &Row(u"E"), false, false, true, false}, {1, &group, true, false, false, false},
      {1, &Row(u"E"), true, true, true, false},   {1, &Row(u"S"), true, true, true, true},
      {0, &Row(u"S"), true, true, true, true},  // focused only
      {0, nullptr, false, false, false, false},
  };
  for (const Case& c : cases) {
    const TEventButtonStates s = ButtonStates(c.selected, c.focused);
    EXPECT_EQ(s.copy, c.copy);
    EXPECT_EQ(s.edit, c.edit);
    EXPECT_EQ(s.remove, c.remove);
    EXPECT_EQ(s.applyNow, c.applyNow);
  }
}

TEST_F(EventsTest, CopyAndEditRequestsByRow) {
  builder.Options.groupByKind = true;
  // Grouping by payee gives a row named "Corner shop" above E, used as a payee group row below.
  builder.Options.byPayee = true;
  const uint64_t e = Store(Ev(u"E").Event().Payee(shop));
  const uint64_t s = Schedule(Ev(u"S").Event(), kToday + 1, 30);
  Load();
  // On a payee group row the request is a copy with no source that presets only that payee; the
  // sum asserts the other three presets are all zero.
  const TEventCopyRequest onPayee = CopyRequestFor(1, &Row(u"Corner shop"));
  EXPECT_EQ(onPayee.kind, TEventCopyRequest::kCopy);
  EXPECT_EQ(onPayee.sourceId, 0u);
  EXPECT_EQ(onPayee.payeeId, shop);
  EXPECT_EQ(onPayee.categoryId + onPayee.familyMemberId + onPayee.projectId, 0u);
  // The kind group row asks for a plain Add instead of a copy.
  EXPECT_EQ(CopyRequestFor(1, &Root().Child(0)).kind, TEventCopyRequest::kAdd);
  // A planned occurrence copies from its schedule, so sourceId is the schedule id s and
  // scheduledSource is set.
  const TEventCopyRequest onPlanned = CopyRequestFor(1, &Row(u"S"));
  EXPECT_TRUE(onPlanned.scheduledSource);
  EXPECT_EQ(onPlanned.sourceId, s);
  EXPECT_EQ(CopyRequestFor(2, &Row(u"S")).kind, TEventCopyRequest::kNothing);

  // Edit requests carry the entry id and whether it is a schedule; a payee row or more than one
  // selected row gives an invalid request.
  const TEventEditRequest edit = EditRequestFor(1, &Row(u"E"));
  EXPECT_TRUE(edit.valid && !edit.scheduled && edit.id == e);
  const TEventEditRequest editPlanned = EditRequestFor(1, &Row(u"S"));
  EXPECT_TRUE(editPlanned.valid && editPlanned.scheduled && editPlanned.id == s);
  EXPECT_FALSE(EditRequestFor(1, &Row(u"Corner shop")).valid);
  EXPECT_FALSE(EditRequestFor(2, &Row(u"E")).valid);
}

TEST(EventCommands, ProposedDate) {
  const double last = dalvo::ADate(100).ToDateTime();
  // With equal second and third days the proposal is that day (50); when they differ it is the day
  // of last (100).
  EXPECT_EQ(ProposedEventDate(last, dalvo::ADate(50), dalvo::ADate(50)), dalvo::ADate(50));
  EXPECT_EQ(ProposedEventDate(last, dalvo::ADate(50), dalvo::ADate(51)), dalvo::ADate(100));
}

TEST_F(EventsTest, DeletingAnOccurrenceTakesItsScheduleInOneStep) {
  // Every two days from tomorrow, so the range today..today+6 holds occurrences on +1, +3 and +5
  // beside E on +1.
  const uint64_t s = Schedule(Ev(u"S").Event(), kToday + 1, 2);
  const uint64_t e = Store(Ev(u"E").Event().On(kToday + 1));
  Load(kToday, kToday + 6);
  std::vector<VTNode*> rows;
  // Every top-level row goes into the deletion; the events list holds E once and the schedules
  // list holds s once.
  for (int i = 0; i < Root().ChildCount(); ++i) rows.push_back(&Root().Child(i));
  const TEventDeletion deletion = DeletionFor(rows);
  EXPECT_EQ(deletion.events, std::vector<uint64_t>{e});
  EXPECT_EQ(deletion.schedules, std::vector<uint64_t>{s});
  // The question names the whole schedule only when the deletion holds a schedule.
  EXPECT_TRUE(DeletionQuestion(deletion).contains(QStringLiteral("whole schedule")));
  EXPECT_FALSE(DeletionQuestion(DeletionFor({&Row(u"E")})).contains(QStringLiteral("schedule")));
  const uint32_t before = db.CurrentUndoStep();
  // Two entries, the event and the schedule, go in one new undo step of the delete kind, so a
  // single Undo restores both.
  EXPECT_EQ(DeleteEvents(db, deletion), 2);
  EXPECT_EQ(db.CurrentUndoStep(), before + 1);
  EXPECT_EQ(db.CanUndo(), uint32_t(dalvo::kUndoDelete));
  EXPECT_EQ(Stored<dalvo::TScheduledEvent>(s), nullptr);
  EXPECT_EQ(Stored<dalvo::TEvent>(e), nullptr);
  db.Undo();
  EXPECT_NE(Stored<dalvo::TScheduledEvent>(s), nullptr);
  EXPECT_NE(Stored<dalvo::TEvent>(e), nullptr);
  // Nothing the store would remove opens no step.
  const uint32_t after = db.CurrentUndoStep();
  // The deletion names an id that is not among the entries this test stored, so DeleteEvents
  // counts 0.
  EXPECT_EQ(DeleteEvents(db, TEventDeletion{{12345}, {}}), 0);
  EXPECT_EQ(db.CurrentUndoStep(), after);
}

}  // namespace
}  // namespace events_test
