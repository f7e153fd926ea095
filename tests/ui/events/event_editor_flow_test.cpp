// Add, Edit and Copy of the event editor over a fake dialog.
#include "ui/events/event_editor_flow.h"

#include <functional>

#include "tests/ui/events/events_fixture.h"

namespace events_test {
namespace {

// Answers like a person at the dialog: changes the form, then OK or Cancel.
class TFakeDialog : public IEventDialog {
 public:
  // Records the mode flags the flow asks for, so tests can check scheduled mode, whether the date
  // is shown and whether a schedule is offered.
  void Prepare(bool scheduledMode, bool dateShown, bool scheduleOffered) override {
    this->scheduledMode = scheduledMode;
    this->dateShown = dateShown;
    this->scheduleOffered = scheduleOffered;
  }
  // Keeps the form the flow filled in, which Collect starts from; shows counts calls so a test can
  // see the dialog was never opened.
  void Show(const TEventForm& form) override {
    shown = form;
    ++shows;
  }
  // ok true stands for OK, false for Cancel.
  bool Run() override { return ok; }
  // Returns the shown form after change edits it, as a person editing fields; with no change the
  // form goes back as shown.
  TEventForm Collect() override {
    TEventForm form = shown;
    if (change) change(form);
    return form;
  }
  void ShowMessage(const QString& text) override { messages.push_back(text); }

  bool ok = true;
  std::function<void(TEventForm&)> change;
  TEventForm shown;
  int shows = 0;
  bool scheduledMode = false, dateShown = false, scheduleOffered = false;
  std::vector<QString> messages;
};

class EditorFlowTest : public EventsTest {
 protected:
  TFakeDialog dialog;
  double lastEntryDate = 0;
  // Declared after dialog and lastEntryDate, so both are built before the flow that refers to
  // them.
  TEventEditorFlow flow{db, dialog, lastEntryDate};
};

TEST_F(EditorFlowTest, AddStoresAPlainOrAScheduledEntry) {
  dialog.change = [](TEventForm& f) {
    f.title = QStringLiteral("Gym");
    f.rule.kind = dalvo::TScheduleRule::kWeekly;
  };
  // Outside scheduled mode a weekly rule still stores a scheduled event, and the returned id is
  // the schedule's.
  const uint64_t weekly = flow.ExecuteAdd(false, dalvo::ADate(kToday + 3));
  ASSERT_NE(weekly, 0u);
  EXPECT_EQ(dialog.shown.date, dalvo::ADate(kToday + 3));
  // A new entry's form starts as a task with status 1 and priority 2, dated on the day passed in.
  EXPECT_TRUE(dialog.shown.isTask);
  EXPECT_EQ(dialog.shown.status, 1);
  EXPECT_EQ(dialog.shown.priority, 2);
  EXPECT_EQ(db.CanUndo(), uint32_t(dalvo::kUndoAdd));
  const auto* schedule = Stored<dalvo::TScheduledEvent>(weekly);
  ASSERT_TRUE(schedule);
  EXPECT_EQ(schedule->rule.kind, dalvo::TScheduleRule::kWeekly);
  EXPECT_EQ(db.TextOf(schedule->descriptionId), u"Gym");
  // lastEntryDate takes the added entry's day as a date-time value.
  EXPECT_EQ(lastEntryDate, dalvo::ADate(kToday + 3).ToDateTime());

  // Turning the form into a plain event: the stored event gets status 1 and priority 2 whatever
  // the form held, and its second day equals its first.
  dialog.change = [](TEventForm& f) {
    f.title = QStringLiteral("Once");
    f.isTask = false;
    f.status = 0;
    f.priority = 4;
  };
  const uint64_t once = flow.ExecuteAdd(false, dalvo::ADate(kToday));
  const auto* event = Stored<dalvo::TEvent>(once);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->isTask, 0);
  EXPECT_EQ(event->status, 1);
  EXPECT_EQ(event->priority, 2);
  EXPECT_EQ(event->secondDay, event->day);

  // From the Scheduler page even "Not set" stores a schedule.
  dialog.change = nullptr;
  // Scheduled mode, as on the Scheduler page, and the dialog is told so.
  const uint64_t scheduled = flow.ExecuteAdd(true, dalvo::ADate(kToday));
  ASSERT_TRUE(Stored<dalvo::TScheduledEvent>(scheduled));
  EXPECT_EQ(Stored<dalvo::TScheduledEvent>(scheduled)->rule.kind, dalvo::TScheduleRule::kNone);
  EXPECT_TRUE(dialog.scheduledMode);
}

TEST_F(EditorFlowTest, CancelStoresNothingAndOpensNoStep) {
  dialog.ok = false;
  const uint32_t before = db.CurrentUndoStep();
  // Counted before Store(E), so the table must end exactly one larger: Cancel stored nothing.
  const size_t events = db.EntryTable(dalvo::TEvent::kTableIndex).size();
  EXPECT_EQ(flow.ExecuteAdd(false, dalvo::ADate(kToday)), 0u);
  const uint64_t e = Store(Ev(u"E").Event());
  EXPECT_EQ(flow.ExecuteEdit(false, e), 0u);
  // With Cancel each of Add, Edit and Copy returns 0, opens no undo step and leaves lastEntryDate
  // at 0.
  EXPECT_EQ(flow.ExecuteCopy(false, e, dalvo::ADate(kToday), 0, 0, 0, 0), 0u);
  EXPECT_EQ(db.CurrentUndoStep(), before);
  EXPECT_EQ(db.EntryTable(dalvo::TEvent::kTableIndex).size(), events + 1);
  EXPECT_EQ(lastEntryDate, 0.0);
}

TEST_F(EditorFlowTest, CopyOfAPlannedOccurrenceIsAPlainEntryWithItsOwnTexts) {
  const uint64_t ann = User(u"Ann");
  Ev source(u"Walk");
  // The source has a category, a tag, a comment and Ann as owner with read-only access.
  source.Event().Category(work).Tags({urgent}).Comment(u"Park").Access(ann, true, false);
  const uint64_t s = Schedule(source, kToday + 1, 7);
  dialog.change = [](TEventForm& f) { f.title = QStringLiteral("Walk copy"); };
  // The first argument marks s as a schedule id; the copy is a plain event on the given day, its
  // form shown with rule kNone and not in scheduled mode.
  const uint64_t copy = flow.ExecuteCopy(true, s, dalvo::ADate(kToday + 2), 0, 0, 0, 0);
  EXPECT_EQ(dialog.shown.rule.kind, dalvo::TScheduleRule::kNone);
  EXPECT_FALSE(dialog.scheduledMode);
  const auto* event = Stored<dalvo::TEvent>(copy);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->header.typeCode, dalvo::kTypeEvent);
  EXPECT_EQ(event->day, dalvo::ADate(kToday + 2));
  EXPECT_EQ(event->categoryId, work);
  EXPECT_EQ(event->isTask, 0);
  // The copy drops the owner and the read-only flag but keeps category, comment and tags.
  EXPECT_EQ(event->header.ownerId, 0u);
  EXPECT_EQ(event->header.readOnly, 0);
  EXPECT_EQ(db.TextOf(event->commentId), u"Park");
  const auto* schedule = Stored<dalvo::TScheduledEvent>(s);
  // The copy gets text records of its own, so renaming it to "Walk copy" leaves the schedule's
  // description "Walk".
  EXPECT_NE(event->descriptionId, schedule->descriptionId);
  EXPECT_NE(event->commentId, schedule->commentId);
  EXPECT_EQ(db.TextOf(schedule->descriptionId), u"Walk");
  // LoadTags runs on a local copy because Stored gives a const entry.
  dalvo::TEvent loaded = *event;
  loaded.LoadTags(db);
  EXPECT_EQ(loaded.tagIds, std::vector<uint64_t>{urgent});
}

TEST_F(EditorFlowTest, CopyWithoutSourceTakesThePresets) {
  // With source id 0 the presets fill the form; the third one is the payee, the others stay zero.
  const uint64_t id = flow.ExecuteCopy(false, 0, dalvo::ADate(kToday), 0, 0, shop, 0);
  const auto* event = Stored<dalvo::TEvent>(id);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->payeeId, shop);
  EXPECT_EQ(event->categoryId, 0u);
}

TEST_F(EditorFlowTest, EditKeepsTheClassAndTheId) {
  const uint64_t s = Schedule(Ev(u"S").Task(), kToday + 1, 7);
  dialog.change = [](TEventForm& f) {
    f.rule.kind = dalvo::TScheduleRule::kNone;
    f.title = QStringLiteral("S2");
  };
  // Edit keeps a schedule a schedule even when its rule becomes kNone, and returns the same id
  // with an edit undo step.
  EXPECT_EQ(flow.ExecuteEdit(true, s), s);
  // Editing a schedule hides the date and offers the schedule panel; editing a plain event does
  // the opposite.
  EXPECT_FALSE(dialog.dateShown);
  EXPECT_TRUE(dialog.scheduleOffered);
  EXPECT_EQ(db.CanUndo(), uint32_t(dalvo::kUndoEdit));
  const auto* schedule = Stored<dalvo::TScheduledEvent>(s);
  ASSERT_TRUE(schedule);
  EXPECT_EQ(schedule->rule.kind, dalvo::TScheduleRule::kNone);
  EXPECT_EQ(db.TextOf(schedule->descriptionId), u"S2");

  const uint64_t e = Store(Ev(u"E").Event());
  EXPECT_EQ(flow.ExecuteEdit(false, e), e);
  EXPECT_TRUE(dialog.dateShown);
  EXPECT_FALSE(dialog.scheduleOffered);
}

TEST_F(EditorFlowTest, EditOfAMissingOrRefusedEntryReportsAndReturnsZero) {
  // A missing id shows one message and never opens the dialog.
  EXPECT_EQ(flow.ExecuteEdit(false, 424242), 0u);
  EXPECT_EQ(dialog.shows, 0);
  ASSERT_EQ(dialog.messages.size(), 1u);

  const uint64_t ann = User(u"Ann");
  const uint64_t bob = User(u"Bob");
  const uint64_t locked = Store(Ev(u"Locked").Event().Access(bob, true, false));
  const uint64_t hidden = Store(Ev(u"Hidden").Event().Access(bob, false, true));
  // Logged in as Ann, Bob's hidden and read-only entries both refuse editing, each adding a
  // message and returning 0.
  ASSERT_TRUE(data.Session().Login(ann, QString()));
  EXPECT_EQ(flow.ExecuteEdit(false, hidden), 0u);
  EXPECT_EQ(dialog.messages.size(), 2u);
  dialog.change = [](TEventForm& f) { f.title = QStringLiteral("Changed"); };
  EXPECT_EQ(flow.ExecuteEdit(false, locked), 0u);
  EXPECT_EQ(dialog.messages.size(), 3u);
  // Even with a change ready at the dialog, the read-only entry keeps its stored title.
  EXPECT_EQ(db.TextOf(Stored<dalvo::TEvent>(locked)->descriptionId), u"Locked");
}

TEST(EventForm, StoredValuesOutsideTheListsShowAsTheNearestEnd) {
  dalvo::TEvent e;
  e.status = 7;
  e.priority = 200;
  // Stored status 7 shows as 2 and priority 200 as 4, the last items of the form's lists.
  const TEventForm form = EventToForm(e, dalvo::TScheduleRule());
  EXPECT_EQ(form.status, 2);
  EXPECT_EQ(form.priority, 4);
}

}  // namespace
}  // namespace events_test
