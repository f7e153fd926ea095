// The events list, the Events and Scheduler pages and the event editor,
// driven as a person would.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "tests/ui/events/events_fixture.h"
#include "ui/common/frame_schedule.h"
#include "ui/common/message_box.h"
#include "ui/events/event_form_sizes.h"
#include "ui/events/event_side_panel.h"
#include "ui/events/events_filter_frame.h"
#include "ui/events/events_frame.h"
#include "ui/events/events_print.h"
#include "ui/events/events_tree_view.h"
#include "ui/events/events_view_frame.h"
#include "ui/events/form_edit_event.h"
#include "ui/events/scheduler_filters_frame.h"
#include "ui/events/scheduler_view_frame.h"
#include "ui/register/transactions_frame.h"

namespace events_test {
namespace {

using VTUtils::VTNode;
using window_test::FindChild;
using window_test::WhenModal;

void Settle() {
  // Three passes let events posted during one pass, such as deferred layout or refreshes, run
  // before the test checks.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void Press(QWidget* root, const char* name) {
  // A missing button fails the test with its object name.
  auto* button = root->findChild<QAbstractButton*>(QString::fromLatin1(name));
  ASSERT_TRUE(button) << name;
  QTest::mouseClick(button, Qt::LeftButton);
}

// Runs step on the event editor once it is open, then presses OK (or Cancel).
void WhenEditorOpen(std::function<void(TFormEditEvent*)> step, bool ok = true) {
  WhenModal([step, ok](QWidget* modal) {
    // Any other modal widget that appears is left alone.
    auto* dialog = qobject_cast<TFormEditEvent*>(modal);
    if (!dialog) return;
    // Settling before the step lets the dialog finish opening; settling after lets the step's
    // changes apply before OK or Cancel.
    Settle();
    step(dialog);
    Settle();
    Press(dialog, ok ? "BtOk" : "BtCancel");
  });
}

QString PdfText(const QString& path) {
  QProcess pdftotext;
  // Raw text order on standard output; an empty result means pdftotext did not finish within 30
  // seconds.
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
  if (!pdftotext.waitForFinished(30000)) return {};
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

void PrintTo(const QString& path) {
  // The print dialog is replaced by one that accepts and sends output to a PDF at path.
  EventsPrinting::SetPrintDialog([path](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  });
}

class EventsPageTest : public EventsTest {
 protected:
  EventsPageTest() {
    // The page's shared period starts as today−10..today+10, which the tool bar commands move.
    db.periodFirstDay = dalvo::ADate(kToday - 10);
    db.periodLastDay = dalvo::ADate(kToday + 10);
    page.resize(1100, 800);
  }
  ~EventsPageTest() override {
    // The print hook and message box state are reset so later tests start with defaults.
    EventsPrinting::SetPrintDialog({});
    TMessageBox::Reset();
  }
  void Open() {
    page.Init();
    page.Localize();
    page.show();
    page.Activate();
    Settle();
  }
  VTUtils::VTRowTree& ListTree() { return page.List()->Tree(); }
  VTNode* Listed(const char16_t* name) { return Find(ListTree().Root(), QString::fromUtf16(name)); }
  void Select(VTNode* node) { page.List()->TreeView()->RevealRow(node); }

  TEventsViewFrame page{data.Session()};
};

TEST_F(EventsPageTest, AFreshDatabaseShowsTheDefaultColumnsByNameDescending) {
  Open();
  const VTUtils::VTHeader& header = ListTree().Header();
  std::vector<QString> shown;
  for (const auto& column : header.Columns()) {
    if (column.Visible) shown.push_back(column.Caption);
  }
  EXPECT_EQ(shown,
            (std::vector<QString>{QStringLiteral("Name"), QStringLiteral("Date"),
                                  QStringLiteral("Status"), QStringLiteral("Priority"),
                                  QStringLiteral("Category"), QStringLiteral("Family member"),
                                  QStringLiteral("Payee"), QStringLiteral("Project")}));
  // No stored widths: the columns fit their rows.
  EXPECT_TRUE(header.Columns()[0].Fitted);
  EXPECT_TRUE(header.Columns()[1].Fitted);
  // A fresh list sorts by the Name column with a descending indicator.
  EXPECT_EQ(header.SortTag(), EventColumn::kName);
  EXPECT_EQ(page.List()->TreeView()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
  // An empty database still shows the kind groups.
  EXPECT_EQ(Names(ListTree().Root()),
            (std::vector<QString>{QStringLiteral("Tasks"), QStringLiteral("Events")}));
}

// The occurrences of a weekly event share its name: sorted by Name they
// follow their days (30, 23, 16 in the newest-first day order of a fresh
// list), in either direction of the Name column, whatever their row keys.
TEST_F(EventsPageTest, OccurrencesOfOneNameFollowTheirDays) {
  // Widened to today+20 so a weekly series from tomorrow shows three occurrences: +1, +8 and +15.
  db.periodLastDay = dalvo::ADate(kToday + 20);
  db.NewUndoStep(dalvo::kUndoAdd);
  Schedule(Ev(u"Yoga").Event(), kToday + 1, 7);
  db.DiscardUndoStep();
  Open();
  // Walks the tree depth first in display order and collects the date cell of each Yoga entry row.
  const auto days = [&] {
    std::vector<int32_t> found;
    const std::function<void(const VTNode&)> walk = [&](const VTNode& node) {
      for (int i = 0; i < node.ChildCount(); ++i) {
        const VTUtils::VTRow& row = node.Child(i).Row;
        if (row.RowKind == VTUtils::rkEntry && row.Cells.front().Text == u"Yoga")
          found.push_back(VTUtils::CellOfTag(row, EventColumn::kDate)->IntValue);
        walk(node.Child(i));
      }
    };
    walk(ListTree().Root());
    return found;
  };
  const std::vector<int32_t> newestFirst{kToday + 15, kToday + 8, kToday + 1};
  EXPECT_EQ(days(), newestFirst);
  // The same day order is expected after switching Name to ascending, since all three rows share
  // one name.
  page.List()->TreeView()->header()->setSortIndicator(0, Qt::AscendingOrder);
  Settle();
  EXPECT_EQ(days(), newestFirst);
}

TEST_F(EventsPageTest, ToolBarCommandsMoveTheSharedPeriodAndToggleTheFilterPanel) {
  Store(Ev(u"Soon").Task().On(kToday + 12));
  Open();
  EXPECT_FALSE(Listed(u"Soon"));
  // Action 6 moves the period forward: the first day goes from today−10 to today+11, so Soon on
  // today+12 enters the range.
  page.ExecuteAction(6);  // next period
  Settle();
  EXPECT_EQ(db.periodFirstDay, dalvo::ADate(kToday + 11));
  EXPECT_TRUE(Listed(u"Soon"));

  // A status chosen on the tool bar filters tasks until the filter panel
  // takes over.
  window_test::FindAction(page.ToolBar(), QStringLiteral("BtCompleted"))->trigger();
  Settle();
  EXPECT_FALSE(Listed(u"Soon"));
  // Action 7 shows the filter panel, which replaces the tool bar status and shows Soon again; a
  // second press hides it and the Completed filter returns.
  page.ExecuteAction(7);
  Settle();
  EXPECT_TRUE(FindChild<QWidget>(page.List(), QStringLiteral("FilterPanel"))->isVisible());
  EXPECT_TRUE(Listed(u"Soon"));
  page.ExecuteAction(7);
  Settle();
  EXPECT_FALSE(Listed(u"Soon"));
}

TEST_F(EventsPageTest, AddWithAWeeklyRuleStoresASchedule) {
  Open();
  WhenEditorOpen([](TFormEditEvent* dialog) {
    EXPECT_TRUE(FindChild<QToolButton>(dialog, QStringLiteral("BtTask"))->isChecked());
    QTest::keyClicks(FindChild<QLineEdit>(dialog, QStringLiteral("EdName")), QStringLiteral("Gym"));
    // Index 1 of CBType gives a weekly rule, which disables the date field and captions the panel
    // "Schedule: Weekly"; after OK one scheduled event is stored.
    FindChild<QComboBox>(dialog->Schedule(), QStringLiteral("CBType"))->setCurrentIndex(1);
    Settle();
    EXPECT_FALSE(FindChild<QWidget>(dialog, QStringLiteral("EdDate"))->isEnabled());
    EXPECT_EQ(dialog->SchedulePanel()->Caption(), QStringLiteral("Schedule: Weekly"));
  });
  Press(page.List(), "BtAdd");
  Settle();
  EXPECT_EQ(db.CanUndo(), uint32_t(dalvo::kUndoAdd));
  const auto& general = db.EntryTable(dalvo::kTableGeneral);
  const auto stored = std::count_if(general.begin(), general.end(), [](const auto& entry) {
    return entry.second->header.typeCode == dalvo::kTypeScheduledEvent;
  });
  EXPECT_EQ(stored, 1);
}

TEST_F(EventsPageTest, AnEventStoresStatusOneAndPriorityTwoAndCancelStoresNothing) {
  Open();
  WhenEditorOpen([](TFormEditEvent* dialog) {
    QTest::keyClicks(FindChild<QLineEdit>(dialog, QStringLiteral("EdName")),
                     QStringLiteral("Party"));
    // Status 0 and priority 4 are chosen while still a task; switching to BtEvent hides the status
    // panel, and the stored event still gets status 1 and priority 2.
    FindChild<QComboBox>(dialog, QStringLiteral("CBStatus"))->setCurrentIndex(0);
    FindChild<QComboBox>(dialog, QStringLiteral("CBPriority"))->setCurrentIndex(4);
    Press(dialog, "BtEvent");
    EXPECT_FALSE(FindChild<QWidget>(dialog, QStringLiteral("StatusPanel"))->isVisible());
  });
  Press(page.List(), "BtAdd");
  Settle();
  const auto& events = db.EntryTable(dalvo::TEvent::kTableIndex);
  ASSERT_EQ(events.size(), 1u);
  const auto& party = static_cast<const dalvo::TEvent&>(*events.begin()->second);
  EXPECT_EQ(party.isTask, 0);
  EXPECT_EQ(party.status, 1);
  EXPECT_EQ(party.priority, 2);
  EXPECT_TRUE(Listed(u"Party"));

  const uint32_t step = db.CurrentUndoStep();
  // A cancelled second Add leaves the undo step and the single event as they were.
  WhenEditorOpen([](TFormEditEvent*) {}, false);
  Press(page.List(), "BtAdd");
  Settle();
  EXPECT_EQ(db.CurrentUndoStep(), step);
  EXPECT_EQ(db.EntryTable(dalvo::TEvent::kTableIndex).size(), 1u);
}

// The priorities read in full in the editor's choice and in the filter
// bar's Priority menu.
TEST_F(EventsPageTest, PrioritiesReadInFull) {
  Open();
  const QStringList expected = {QStringLiteral("Very low"), QStringLiteral("Low"),
                                QStringLiteral("Medium"), QStringLiteral("High"),
                                QStringLiteral("Very high")};
  QStringList offered;
  WhenEditorOpen(
      [&](TFormEditEvent* dialog) {
        auto* priority = FindChild<QComboBox>(dialog, QStringLiteral("CBPriority"));
        for (int i = 0; i < priority->count(); ++i) offered << priority->itemText(i);
      },
      false);
  Press(page.List(), "BtAdd");
  Settle();
  EXPECT_EQ(offered, expected);
  // Each priority action can exist more than once under one object name; every one must read the
  // full text.
  const char* const names[] = {"BtVeryLow", "BtLow", "BtMedium", "BtHi", "BtVeryHi"};
  for (int i = 0; i < 5; ++i) {
    const QList<QAction*> actions = page.findChildren<QAction*>(QString::fromLatin1(names[i]));
    ASSERT_FALSE(actions.isEmpty()) << names[i];
    for (QAction* action : actions) EXPECT_EQ(action->text(), expected[i]) << names[i];
  }
}

TEST_F(EventsPageTest, DeleteAsksFirstAndNamesTheWholeSchedule) {
  Schedule(Ev(u"Walk").Event(), kToday + 1, 30);
  Store(Ev(u"Call").Event());
  Open();
  VTNode* walk = Listed(u"Walk");
  ASSERT_TRUE(walk);
  Select(walk);
  Settle();
  // In test mode the boxes are recorded for TakeShown and answered from the queued answers.
  TMessageBox::SetTestMode(true);
  window_test::AnswerMessageBoxes({QMessageBox::No});
  // Walk is a planned occurrence, so the question names the whole schedule; answering No keeps
  // everything.
  Press(page.List(), "BtDelete");
  Settle();
  std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].text.contains(QStringLiteral("whole schedule")));
  EXPECT_EQ(db.EntryTable(dalvo::kTableGeneral).size() > 0, true);
  EXPECT_TRUE(Listed(u"Walk"));

  window_test::AnswerMessageBoxes({QMessageBox::Yes});
  // Yes removes Walk's schedule but leaves Call, in one delete undo step.
  Press(page.List(), "BtDelete");
  Settle();
  EXPECT_FALSE(Listed(u"Walk"));
  EXPECT_TRUE(Listed(u"Call"));
  EXPECT_EQ(db.CanUndo(), uint32_t(dalvo::kUndoDelete));
}

TEST_F(EventsPageTest, EditOfARowThatWentAwayTellsTheUser) {
  const uint64_t call = Store(Ev(u"Call").Event());
  Open();
  Select(Listed(u"Call"));
  Settle();
  // The entry disappears behind the list's back, so Edit on the still selected row finds nothing
  // and shows exactly one warning.
  db.DeleteEntry(dalvo::TEvent::kTableIndex, call, true);
  TMessageBox::SetTestMode(true);
  Press(page.List(), "BtEdit");
  Settle();
  const std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, TMessageBox::kWarning);
}

TEST_F(EventsPageTest, PrintsWithoutATitleLineAndAFooterOnEveryPage) {
  for (int i = 0; i < 120; ++i) {
    // Zero-padded titles Item 000 to Item 119; the temporary QString lives until the end of this
    // full expression, through Store.
    Store(Ev(reinterpret_cast<const char16_t*>(
                 QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0')).utf16()))
              .Event());
  }
  Open();
  const QString path = world.FilePath(QStringLiteral("events.pdf"));
  // A refusing dialog first, so Print writes no file; PrintTo then accepts and the PDF is written.
  EventsPrinting::SetPrintDialog([](QPrinter&, QWidget*) { return false; });
  page.Print();
  EXPECT_FALSE(QFile::exists(path));
  PrintTo(path);
  page.Print();
  const QString text = PdfText(path);
  ASSERT_FALSE(text.isEmpty());
  // 120 rows fill more than one page: the text starts with the Name header, has no report title
  // and shows page footers "- 1 -" and "- 2 -".
  EXPECT_TRUE(text.startsWith(QStringLiteral("Name"))) << text.left(200).toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Orvella report")));
  EXPECT_TRUE(text.contains(QStringLiteral("- 1 -")));
  EXPECT_TRUE(text.contains(QStringLiteral("- 2 -")));
}

// --- The list as the Today page embeds it: grouped by day ---

class DayListTest : public EventsTest {
 protected:
  DayListTest() {
    // The receiver is parented to host and records each notice's message.
    receiver =
        new TNoticeReceiver(&host, [this](const TNotice& n) { notices.push_back(n.message); });
    list.Init(receiver, QStringLiteral("TodayView_Events"), false, false, false);
    list.Localize();
    list.SetGrouping(false, true);
    list.SetDayOptions(true, true);
    list.resize(900, 600);
    list.show();
  }
  void Refresh() {
    // The range yesterday..tomorrow gives the day groups the checks below count.
    list.Refresh(false, 0, dalvo::ADate(kToday - 1), dalvo::ADate(kToday + 1));
    Settle();
  }

  QWidget host;
  TNoticeReceiver* receiver;
  std::vector<uint32_t> notices;
  TEventsFrame list{data.Session()};
};

TEST_F(DayListTest, ARefreshKeepsExpansionAndSelection) {
  list.SetGroupBy(true, false, false, false);
  Store(Ev(u"Pending").Task().On(kToday - 1));
  Store(Ev(u"Done").Task(dalvo::TEvent::kCompleted).On(kToday - 1));
  Store(Ev(u"Party").Event().On(kToday + 1).Category(home));
  Store(Ev(u"Report").Event().On(kToday + 1).Category(work));
  Refresh();
  VTUtils::VTRowTree& tree = list.Tree();
  // Four top-level rows: the first is the awaiting-approval group, and the third, today, is gray
  // because no entry falls on it.
  ASSERT_EQ(tree.Root().ChildCount(), 4);
  EXPECT_EQ(tree.Root().Child(0).Row.GroupKind, EventGroup::kAwaitingApproval);
  EXPECT_TRUE(tree.Root().Child(2).Row.Gray) << "today has nothing";
  TEventsTreeView* view = list.TreeView();
  VTNode* report = Find(tree.Root(), QStringLiteral("Report"));
  VTNode* homeRow = Find(tree.Root(), QStringLiteral("Home"));
  ASSERT_TRUE(report && homeRow);
  // Report selected and Home collapsed; after another entry and a refresh, selection, focus and
  // Home's collapsed state are kept and the last day stays expanded.
  view->RevealRow(report);
  view->collapse(view->IndexOf(homeRow));
  Settle();
  Store(Ev(u"Later").Event().On(kToday + 1).Category(work));
  Refresh();
  EXPECT_TRUE(view->IsSelected(*report));
  EXPECT_EQ(view->FocusedNode(), report);
  EXPECT_FALSE(view->IsExpanded(*homeRow));
  EXPECT_TRUE(view->IsExpanded(tree.Root().Child(3)));
  EXPECT_TRUE(Find(tree.Root(), QStringLiteral("Later")));
  // Edit and Delete follow the focused entry row; a day row allows Copy only.
  EXPECT_TRUE(FindChild<QPushButton>(&list, QStringLiteral("BtEdit"))->isEnabled());
  // Focusing today's day row leaves Copy as the only one of the three enabled.
  view->RevealRow(&tree.Root().Child(2));
  Settle();
  EXPECT_TRUE(FindChild<QPushButton>(&list, QStringLiteral("BtCopy"))->isEnabled());
  EXPECT_FALSE(FindChild<QPushButton>(&list, QStringLiteral("BtEdit"))->isEnabled());
  EXPECT_FALSE(FindChild<QPushButton>(&list, QStringLiteral("BtDelete"))->isEnabled());
}

TEST_F(DayListTest, TypingFindsARowBelowACollapsedDay) {
  Store(Ev(u"Dentist").Event().On(kToday + 1));
  Refresh();
  TEventsTreeView* view = list.TreeView();
  VTNode& tomorrow = list.Tree().Root().Child(list.Tree().Root().ChildCount() - 1);
  view->collapse(view->IndexOf(&tomorrow));
  view->setFocus();
  // Typing "den" finds Dentist below tomorrow even while that day is collapsed, focuses it and
  // expands the day.
  QTest::keyClicks(view, QStringLiteral("den"));
  Settle();
  ASSERT_TRUE(view->FocusedNode());
  EXPECT_EQ(view->FocusedNode()->Row.Cells[0].Text, QStringLiteral("Dentist"));
  EXPECT_TRUE(view->IsExpanded(tomorrow));
}

// --- The event editor's own rules ---

TEST(EventFormSizes, StoredSizesAreLimited) {
  const QSize minimum(600, 340);
  const QSize screen(1920, 1080);
  struct Case {
    int width, height, right;
    QSize dialog;
    int rightPanel;
  };
  // Each case: stored width, height and right panel, then the expected results; sizes below
  // 600x340 rise to it, huge ones fall to the 1920x1080 screen, and the right panel stays at least
  // 100 and at most the dialog width minus 250 (1920−250 = 1670, 800−250 = 550).
  const Case cases[] = {
      {600, 340, 300, {600, 340}, 300},
      {-5, 0, -20, {600, 340}, 100},
      {99999, 99999, 99999, {1920, 1080}, 1670},
      {800, 500, 700, {800, 500}, 550},
  };
  for (const Case& c : cases) {
    const TEventFormSizes sizes = ClampEventFormSizes(c.width, c.height, c.right, minimum, screen);
    EXPECT_EQ(sizes.dialog, c.dialog);
    EXPECT_EQ(sizes.rightPanel, c.rightPanel);
  }
}

TEST_F(EventsTest, EditorPanelsOpenOneAtATimeAndCountFiles) {
  TFormEditEvent dialog(data.Session(), nullptr);
  // Scheduled mode opens with the right panel and the schedule panel expanded; clicking the Files
  // header expands Files and closes the other two.
  WhenModal([](QWidget* modal) {
    auto* form = qobject_cast<TFormEditEvent*>(modal);
    ASSERT_TRUE(form);
    Settle();
    EXPECT_TRUE(form->RightPanelVisible()) << "scheduled mode shows the right panel";
    EXPECT_TRUE(form->SchedulePanel()->IsExpanded());
    EXPECT_FALSE(form->CategoriesPanel()->IsExpanded());
    EXPECT_EQ(form->FilesPanel()->Caption(), QStringLiteral("Files (0)"));
    QTest::mouseClick(form->FilesPanel()->Header(), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(form->FilesPanel()->IsExpanded());
    EXPECT_FALSE(form->SchedulePanel()->IsExpanded());
    EXPECT_FALSE(form->CategoriesPanel()->IsExpanded());
    Press(form, "BtCancel");
  });
  // Cancel returns 0, yet the right panel's visibility is written to the settings as 1.
  EXPECT_EQ(dialog.ExecuteAdd(true, dalvo::ADate(kToday)), 0u);
  // The default −1 tells a missing setting apart from a stored 0.
  EXPECT_EQ(
      GetSettings().ReadInteger(TFormEditEvent::kSection, QStringLiteral("RightPanelVisible"), -1),
      1);
}

// --- The Scheduler page ---

class SchedulerPageTest : public EventsTest {
 protected:
  SchedulerPageTest() { page.resize(1100, 800); }
  ~SchedulerPageTest() override { EventsPrinting::SetPrintDialog({}); }
  void Open() {
    page.Init();
    page.show();
    page.Activate();
    Settle();
  }
  void ChooseView(const char* name) {
    QAction* action = window_test::FindAction(page.ToolBar(), QString::fromLatin1(name));
    ASSERT_TRUE(action) << name;
    action->trigger();
    Settle();
  }

  TSchedulerViewFrame page{data.Session()};
};

TEST_F(SchedulerPageTest, ShowingThePageEntersYesterdaysOccurrence) {
  // A scheduled transaction from yesterday every 7 days: opening the page shows the transactions
  // view and stores one transaction, yesterday's occurrence.
  auto account = std::make_unique<dalvo::TAccount>();
  account->name = u"Wallet";
  const uint64_t wallet = Add(std::move(account));
  auto rent = std::make_unique<dalvo::TScheduledTransaction>();
  rent->description = u"Rent";
  rent->sourceAccountId = wallet;
  rent->amountPaid = 10;
  rent->rule.kind = dalvo::TScheduleRule::kEveryNDays;
  rent->rule.firstDay = dalvo::ADate(kToday - 1);
  rent->rule.interval = 7;
  Add(std::move(rent));
  Open();
  EXPECT_TRUE(page.ShowsTransactions());
  EXPECT_TRUE(page.Transactions()->isVisible());
  EXPECT_FALSE(page.Events()->isVisible());
  EXPECT_EQ(db.EntryTable(dalvo::kTableTransactions).size(), 1u);
}

TEST_F(SchedulerPageTest, StoppedListsEndedAndUnsetSchedulesOnly) {
  Ev ended(u"Ended");
  auto old = std::make_unique<dalvo::TScheduledEvent>();
  old->Assign(ended.Event().e);
  old->rule.kind = dalvo::TScheduleRule::kEveryNDays;
  old->rule.interval = 1;
  old->rule.firstDay = dalvo::ADate(kToday - 40);
  old->rule.lastDay = dalvo::ADate(kToday - 30);
  old->rule.hasEnd = 1;
  Add(std::move(old));
  // Interval 0 with kNone: a schedule with no rule set.
  Schedule(Ev(u"Unset").Task(), kToday, 0, dalvo::TScheduleRule::kNone);
  Schedule(Ev(u"Weekly").Event(), kToday + 1, 7, dalvo::TScheduleRule::kWeekly);
  Open();
  ChooseView("BtEvents");
  EXPECT_FALSE(page.ShowsTransactions());
  EXPECT_TRUE(page.Events()->isVisible());
  // While the events view is chosen the loans action is disabled.
  EXPECT_FALSE(window_test::FindAction(page.ToolBar(), QStringLiteral("BtLoans"))->isEnabled());
  // Stopped lists the ended and the unset schedules but not the weekly one; Active shows the
  // weekly one but not the ended one.
  ChooseView("BtStopped");
  VTUtils::VTRowTree& tree = page.Events()->Tree();
  EXPECT_TRUE(Find(tree.Root(), QStringLiteral("Ended")));
  EXPECT_TRUE(Find(tree.Root(), QStringLiteral("Unset")));
  EXPECT_FALSE(Find(tree.Root(), QStringLiteral("Weekly")));
  ChooseView("BtActive");
  EXPECT_FALSE(Find(tree.Root(), QStringLiteral("Ended")));
  EXPECT_TRUE(Find(tree.Root(), QStringLiteral("Weekly")));
  // Grouped under "Events" and "Tasks".
  EXPECT_EQ(Names(tree.Root()),
            (std::vector<QString>{QStringLiteral("Tasks"), QStringLiteral("Events")}));
}

TEST_F(SchedulerPageTest, PrintsATitleLineAboveTheEventsList) {
  Schedule(Ev(u"Weekly").Event(), kToday + 1, 7, dalvo::TScheduleRule::kWeekly);
  Open();
  page.Localize();
  ChooseView("BtEvents");
  const QString path = world.FilePath(QStringLiteral("scheduler.pdf"));
  PrintTo(path);
  page.Print();
  const QString text = PdfText(path);
  // The Scheduler printout starts with the report title line.
  EXPECT_TRUE(text.startsWith(QStringLiteral("Orvella report"))) << text.toStdString();
  qsizetype from = 0;
  // from moves to each match, so Name, Events, Weekly and the page number must appear in this
  // order.
  for (const char* word : {"Name", "Events", "Weekly", "- 1 -"}) {
    const qsizetype at = text.indexOf(QString::fromLatin1(word), from);
    ASSERT_GE(at, 0) << word << " in\n" << text.toStdString();
    from = at;
  }
}

}  // namespace
}  // namespace events_test
