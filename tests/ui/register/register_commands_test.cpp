// The register's commands, driven through its buttons and menu.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "tests/ui/register/frame_fixture.h"
#include "ui/editor/transaction_editor.h"

namespace register_test {
namespace {

using VTUtils::VTNode;

// Looks only at the direct children and returns the first whose Row.Planned is set. It returns
// null when none is planned, so callers ASSERT on the result before using it.
VTNode* PlannedChild(VTNode& parent) {
  for (int i = 0; i < parent.ChildCount(); ++i)
    if (parent.Child(i).Row.Planned) return &parent.Child(i);
  return nullptr;
}

// The first planned row below a node, depth first.
VTNode* FirstPlanned(VTNode& parent) {
  // A planned child of this node wins over any deeper one. Only after that does it descend into
  // each child in order. It returns null when the whole subtree has no planned row.
  if (VTNode* row = PlannedChild(parent)) return row;
  for (int i = 0; i < parent.ChildCount(); ++i)
    if (VTNode* row = FirstPlanned(parent.Child(i))) return row;
  return nullptr;
}

// The first add is made while the loaded range is the single day kToday - 7, and its editor gets
// that day. The add after Fill gets the stored LastEntryDate instead, which is kToday - 3.
TEST_F(FrameTest, AddProposesTheSingleDayOrTheLastEntryDate) {
  Bind();
  // Three days back is chosen so it differs from the loaded day kToday - 7. That way the two
  // expected dates tell the two cases apart.
  GetSettings().LastEntryDate = dalvo::ADate(kToday - 3).ToDateTime();
  frame.LoadTransactions({wallet}, false, dalvo::ADate(kToday - 7), dalvo::ADate(kToday - 7), eur,
                         0);
  QTest::mouseClick(Control<QToolButton>("BtAdd"), Qt::LeftButton);
  Fill();
  frame.ExecuteAction(1);
  // ASSERT rather than EXPECT, because the indexed reads of calls and dates below need both
  // entries to exist.
  ASSERT_EQ(editors.calls.size(), 2u);
  EXPECT_EQ(editors.calls[0],
            "add scheduled=0 source=1 amount=0.000000 link=0 account=" + std::to_string(wallet));
  EXPECT_EQ(editors.dates[0], dalvo::ADate(kToday - 7));
  EXPECT_EQ(editors.dates[1], dalvo::ADate(kToday - 3));
  // A cancelled editor asks for no rebuild; a stored entry does.
  Settle();
  // Count is cumulative over the test. It reads 0 here and 1 after the second add, so only the add
  // whose editor returned an id asked for a rebuild.
  EXPECT_EQ(Count(Notices::kRebuild), 0);
  editors.answer = 77;
  frame.ExecuteAction(1);
  Settle();
  EXPECT_EQ(Count(Notices::kRebuild), 1);
}

// Once the split entry of the add menu has been triggered, a plain click on BtAdd repeats it. So
// both recorded calls are split editor calls carrying account 0, unlike the plain add, which names
// the wallet.
TEST_F(FrameTest, TheAddMenuChoiceIsRepeatedByTheButton) {
  Bind();
  Fill();
  frame.findChild<QAction*>(QStringLiteral("BtAddSplit"))->trigger();
  QTest::mouseClick(Control<QToolButton>("BtAdd"), Qt::LeftButton);
  EXPECT_EQ(editors.calls, (std::vector<std::string>{"split part=0 split=0 account=0",
                                                     "split part=0 split=0 account=0"}));
}

TEST_F(FrameTest, ScheduledModeAddsSchedulesAndOffersNoSplit) {
  Bind(false, true);
  frame.SetViewOptions(false, false, false, false, false, true);
  frame.LoadScheduledTransactions(false, false);
  // In scheduled mode the split entry of the add menu is hidden.
  EXPECT_FALSE(frame.findChild<QAction*>(QStringLiteral("BtMenuAddSplit"))->isVisible());
  QTest::mouseClick(Control<QToolButton>("BtAdd"), Qt::LeftButton);
  ASSERT_EQ(editors.calls.size(), 1u);
  // rfind(prefix, 0) == 0 is a starts-with test. Only the prefix is checked, and the rest of the
  // call string is left free.
  EXPECT_EQ(editors.calls[0].rfind("add scheduled=1", 0), 0u);
  // Copy of a group row makes a scheduled transaction as well.
  Store(Tx().From(wallet, 2).Category(food));
  Schedule(Tx().From(wallet, 2).Category(food).Named(u"Lunch"), kToday + 2, 7);
  frame.SetGroupOptions(true, false, false, false, false, false);
  frame.LoadScheduledTransactions(false, false);
  // A category group row has no schedule of its own to copy from. The copy therefore opens a
  // prefilled schedule with fromSchedule=0 and takes only the row's category, food.
  Select({&FrameRow(food)});
  frame.ExecuteAction(2);
  ASSERT_EQ(editors.calls.size(), 2u);
  EXPECT_EQ(editors.calls[1], "prefilled scheduled=1 fromSchedule=0");
  EXPECT_EQ(editors.prefills[0].categoryId, food);
}

TEST_F(FrameTest, CopyPrefillsFromTheFocusedRow) {
  Bind();
  const uint64_t rent = Schedule(Tx().From(wallet, 500).Payee(shop), kToday + 5, 30);
  const uint64_t tea = Store(Tx().From(wallet, 3).Payee(shop).Named(u"Tea"));
  const uint64_t split = Split(kToday, 1, {Tx().From(wallet, 1), Tx().From(wallet, 2)});
  frame.SetViewOptions(false, true, false, false, false, true);
  frame.SetGroupOptions(false, false, true, false, false, false);
  // The range kToday to kToday + 10 contains the rent occurrence at kToday + 5. Because rent's
  // payee is shop, the occurrence appears as a planned child of the shop row.
  frame.LoadTransactions({wallet}, false, dalvo::ADate(kToday), dalvo::ADate(kToday + 10), eur, 0);
  VTNode* planned = PlannedChild(FrameRow(shop));
  ASSERT_TRUE(planned);

  Select({planned});
  QTest::mouseClick(Control<QPushButton>("BtCopy"), Qt::LeftButton);
  Select({&FrameRow(tea)});
  frame.ExecuteAction(2);
  // "Add transaction" on a payee row below Expenses: that payee, paid from
  // the register's account.
  Select({&FrameRow(shop)});
  frame.findChild<QAction*>(QStringLiteral("BtMenuAdd"))->trigger();
  // Three prefills show that each of the three commands (the button, action 2 and the menu entry)
  // opened a prefilled editor, in that order.
  ASSERT_EQ(editors.prefills.size(), 3u);
  // A planned occurrence is copied from its schedule as a plain transaction.
  EXPECT_EQ(editors.calls[0], "prefilled scheduled=0 fromSchedule=1");
  EXPECT_EQ(editors.prefills[0].sourceId, rent);
  EXPECT_EQ(editors.calls[1], "prefilled scheduled=0 fromSchedule=0");
  EXPECT_EQ(editors.prefills[1].sourceId, tea);
  EXPECT_EQ(editors.prefills[2].payeeId, shop);
  EXPECT_EQ(editors.prefills[2].sourceAccountId, wallet);
  // A target account of 0 and a sourceId of 0 mark a new entry built from the payee row, not a
  // copy of an existing one.
  EXPECT_EQ(editors.prefills[2].targetAccountId, 0u);
  EXPECT_EQ(editors.prefills[2].sourceId, 0u);

  // Nothing for a split row; "Add transaction" on the totals row adds anew.
  frame.SetGroupOptions(false, false, false, false, true, false);
  frame.SetViewOptions(false, false, false, false, true, true);
  frame.LoadTransactions({wallet}, false, dalvo::ADate(kToday), dalvo::ADate(kToday + 10), eur, 0);
  Select({&FrameRow(split)});
  frame.ExecuteAction(2);
  // The count stays at 3, so action 2 on a split row opened no editor.
  EXPECT_EQ(editors.calls.size(), 3u);
  // With these options the totals row is taken to be the root's last child.
  Select({&FrameRoot().Child(FrameRoot().ChildCount() - 1)});
  frame.findChild<QAction*>(QStringLiteral("BtMenuAdd"))->trigger();
  ASSERT_EQ(editors.calls.size(), 4u);
  EXPECT_EQ(editors.calls[3].rfind("add scheduled=0", 0), 0u);
}

// The real transaction editor, driven as a person would: OK on what the copy
// prefilled.
class CopyThroughTheEditor : public FrameTest {
 protected:
  // Swaps the recording editors for the real TTransactionEditor. Each factory call builds one on
  // the test's session, owned by the given widget.
  CopyThroughTheEditor() {
    EntryEditors::SetTransactionEditorFactory([](TSession& session, QWidget* owner) {
      return std::make_unique<TTransactionEditor>(session, owner);
    });
  }
  // Presses OK in the editor that opens next.
  static void ConfirmTheEditor() {
    // The callback has to be registered before the command that opens the editor runs, so that it
    // is waiting when the modal appears. The five processEvents rounds let the dialog finish its
    // pending work before OK is clicked. A dialog with no BtOk child is left untouched.
    window_test::WhenModal([](QWidget* modal) {
      for (int i = 0; i < 5; ++i) QApplication::processEvents();
      if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("BtOk"))) ok->click();
    });
  }
  template <class T>
  std::vector<const T*> All() {
    std::vector<const T*> found;
    // Entries whose typeCode differs from T::kTypeCode are skipped, so the static_cast only ever
    // sees entries of type T. The returned pointers point into entries held by db.
    for (const auto& [id, entry] : db.EntryTable(T::kTableIndex))
      if (entry->header.typeCode == T::kTypeCode)
        found.push_back(static_cast<const T*>(entry.get()));
    return found;
  }
};

TEST_F(CopyThroughTheEditor, TheSchedulerPageCopiesASchedulePlannedRowsElsewhereAPlainOne) {
  const uint64_t rent = Schedule(Tx().From(wallet, 500).Named(u"Rent"), kToday + 5, 30);
  Bind(false, true);
  frame.SetViewOptions(false, false, false, false, false, true);
  frame.LoadScheduledTransactions(false, false);
  VTNode* schedule = FirstPlanned(FrameRoot());
  ASSERT_TRUE(schedule);
  Select({schedule});
  ConfirmTheEditor();
  QTest::mouseClick(Control<QPushButton>("BtCopy"), Qt::LeftButton);
  const auto schedules = All<dalvo::TScheduledTransaction>();
  ASSERT_EQ(schedules.size(), 2u);
  // The table's order is not relied on. The copy is whichever of the two entries does not have
  // rent's id.
  const dalvo::TScheduledTransaction* copy =
      schedules[0]->header.id == rent ? schedules[1] : schedules[0];
  EXPECT_EQ(copy->amountPaid, 500.0);
  EXPECT_EQ(copy->rule.kind, dalvo::TScheduleRule::kEveryNDays);
  EXPECT_EQ(copy->rule.interval, 30);
  EXPECT_TRUE(All<dalvo::TTransaction>().empty());

  // In the register the same planned row is copied as a plain transaction.
  TTransactionsFrame transactions{data.Session()};
  transactions.Init(host, QStringLiteral("TestHost2"), false, false, false);
  transactions.Localize();
  transactions.SetViewOptions(false, true, false, false, false, true);
  transactions.LoadTransactions({wallet}, false, dalvo::ADate(kToday), dalvo::ADate(kToday + 10),
                                eur, 0);
  transactions.show();
  VTNode* planned = FirstPlanned(transactions.List().Tree().Root());
  ASSERT_TRUE(planned);
  auto* view = transactions.TreeView();
  view->selectionModel()->setCurrentIndex(
      view->IndexOf(planned), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ConfirmTheEditor();
  transactions.ExecuteAction(2);
  // Still two schedules, so copying a planned row in the register adds no schedule.
  EXPECT_EQ(All<dalvo::TScheduledTransaction>().size(), 2u);
  const auto plain = All<dalvo::TTransaction>();
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0]->amountPaid, 500.0);
  // The copy's date is kToday, not the occurrence day kToday + 5.
  EXPECT_EQ(plain[0]->date, dalvo::ADate(kToday));
}

TEST_F(CopyThroughTheEditor, AddTransactionOnACategoryRowOfTheSchedulerPageAddsASchedule) {
  Schedule(Tx().From(wallet, 9).Category(food).Named(u"Lunch"), kToday + 2, 7);
  Bind(false, true);
  frame.SetViewOptions(false, false, false, false, false, true);
  frame.SetGroupOptions(true, false, false, false, false, false);
  frame.LoadScheduledTransactions(false, false);
  Select({&FrameRow(food)});
  ConfirmTheEditor();
  frame.findChild<QAction*>(QStringLiteral("BtMenuAdd"))->trigger();
  const auto schedules = All<dalvo::TScheduledTransaction>();
  ASSERT_EQ(schedules.size(), 2u);
  // Both entries are checked, so the test holds whichever order the table yields the original and
  // the new schedule in.
  EXPECT_EQ(schedules[0]->categoryId, food);
  EXPECT_EQ(schedules[1]->categoryId, food);
  EXPECT_TRUE(All<dalvo::TTransaction>().empty());
}

TEST_F(FrameTest, EditOpensTheRightEditor) {
  Bind();
  const uint64_t split = Split(kToday, 1, {Tx().From(wallet, 1), Tx().From(wallet, 2)});
  const uint64_t tea = Store(Tx().From(wallet, 3));
  frame.SetGroupOptions(false, false, false, false, true, false);
  Fill();
  // The part's key is read before any command runs. The expected split editor call names both this
  // part and its split.
  const uint64_t part = FrameRow(split).Child(0).Row.Key;
  Select({&FrameRow(split).Child(0)});
  QTest::mouseClick(Control<QPushButton>("BtEdit"), Qt::LeftButton);
  Select({&FrameRow(split)});
  frame.ExecuteAction(3);  // a split row itself: nothing
  Select({&FrameRow(tea)});
  DoubleClick(FrameRow(tea));
  // Two calls in all: the edit button on the part and the double click on tea. Action 3 on the
  // split row added none.
  ASSERT_EQ(editors.calls.size(), 2u);
  EXPECT_EQ(editors.calls[0], "split part=" + std::to_string(part) +
                                  " split=" + std::to_string(split) + " account=0");
  EXPECT_EQ(editors.calls[1], "edit scheduled=0 id=" + std::to_string(tea));
}

TEST_F(FrameTest, DeleteIsOneUndoStep) {
  Bind();
  const uint64_t rent = Schedule(Tx().From(wallet, 500), kToday + 5, 30);
  const uint64_t tea = Store(Tx().From(wallet, 3));
  const uint64_t bread = Store(Tx().From(wallet, 2));
  frame.SetViewOptions(false, true, false, false, false, true);
  Fill();
  VTNode& expenses = FrameRoot().Child(1);
  VTNode* planned = PlannedChild(expenses);
  ASSERT_TRUE(planned);
  // The mixed selection holds two transactions, the Expenses group row and the planned occurrence
  // of rent. Edit goes off for it while Delete stays on, and deleting the occurrence removes the
  // rent schedule itself.
  Select({&FrameRow(tea), &expenses, &FrameRow(bread), planned});
  EXPECT_FALSE(Control<QPushButton>("BtEdit")->isEnabled());
  EXPECT_TRUE(Control<QPushButton>("BtDelete")->isEnabled());
  notices.clear();
  QTest::mouseClick(Control<QPushButton>("BtDelete"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(Count(Notices::kRebuild), 1);
  EXPECT_EQ(Stored<dalvo::TTransaction>(tea), nullptr);
  EXPECT_EQ(Stored<dalvo::TTransaction>(bread), nullptr);
  EXPECT_EQ(Stored<dalvo::TScheduledTransaction>(rent), nullptr);
  // CanUndo reports the kind of the pending step. One step of kind kUndoDelete covers all three
  // deletions, so a single Undo brings all three back.
  EXPECT_EQ(data.Session().CanUndo(), uint32_t(dalvo::kUndoDelete));
  data.Session().Undo();
  EXPECT_NE(Stored<dalvo::TTransaction>(tea), nullptr);
  EXPECT_NE(Stored<dalvo::TTransaction>(bread), nullptr);
  EXPECT_NE(Stored<dalvo::TScheduledTransaction>(rent), nullptr);

  // Group rows alone: no step, but a rebuild all the same.
  Fill();
  const uint32_t steps = db.CurrentUndoStep();
  Select({&FrameRoot().Child(0), &FrameRoot().Child(1)});
  notices.clear();
  frame.ExecuteAction(4);
  Settle();
  // An unchanged undo step counter shows that deleting only group rows stored nothing.
  EXPECT_EQ(db.CurrentUndoStep(), steps);
  EXPECT_EQ(Count(Notices::kRebuild), 1);
}

TEST_F(FrameTest, DeletingTheLastPartsDeletesTheSplit) {
  Bind();
  const uint64_t split = Split(kToday, 1, {Tx().From(wallet, 1), Tx().From(wallet, 2)});
  frame.SetGroupOptions(false, false, false, false, true, false);
  Fill();
  Select({&FrameRow(split).Child(0)});
  frame.ExecuteAction(4);
  // With one part left the split survives. After refilling, that part is Child(0) again.
  EXPECT_NE(Stored<dalvo::TSplit>(split), nullptr);
  Fill();
  Select({&FrameRow(split).Child(0)});
  frame.ExecuteAction(4);
  EXPECT_EQ(Stored<dalvo::TSplit>(split), nullptr);
  data.Session().Undo();
  // One Undo brings back the split that deleting its last part removed.
  EXPECT_NE(Stored<dalvo::TSplit>(split), nullptr);
}

TEST_F(FrameTest, SelectionStatesAndTotal) {
  Bind();
  const uint64_t rent = Schedule(Tx().From(wallet, 500), kToday + 5, 30);
  const uint64_t a = Store(Tx().To(wallet, 10.5));
  const uint64_t b = Store(Tx().To(wallet, 3));
  frame.SetViewOptions(false, true, false, false, false, true);
  Fill();
  // Every fill tells the host once, also when the selection stays.
  notices.clear();
  Fill();
  EXPECT_EQ(Count(Notices::kSelectionChanged), 1);
  Click(FrameRow(a));
  Settle();
  // A single selected row gives an empty total text. Two rows give 10.5 + 3 = 13.50.
  EXPECT_EQ(frame.GetSelectionTotalText(), "");
  EXPECT_FALSE(frame.findChild<QAction*>(QStringLiteral("BtApply"))->isVisible());
  Click(FrameRow(b), Qt::ControlModifier);
  EXPECT_EQ(frame.GetSelectionTotalText(), "13.50");
  // Copy is off for two transaction rows but on for a single group row, where Edit is off.
  EXPECT_FALSE(Control<QPushButton>("BtCopy")->isEnabled());
  Click(FrameRoot().Child(0));
  EXPECT_TRUE(Control<QPushButton>("BtCopy")->isEnabled());
  EXPECT_FALSE(Control<QPushButton>("BtEdit")->isEnabled());
  VTNode* planned = PlannedChild(FrameRoot().Child(1));
  ASSERT_TRUE(planned);
  Click(*planned);
  QAction* apply = frame.findChild<QAction*>(QStringLiteral("BtApply"));
  EXPECT_TRUE(apply->isVisible());
  apply->trigger();
  // Applying a planned occurrence moves the schedule's first day past the occurrence date kToday +
  // 5.
  EXPECT_GT(Stored<dalvo::TScheduledTransaction>(rent)->rule.firstDay, dalvo::ADate(kToday + 5));
}

TEST_F(FrameTest, TypingFindsARowByItsFirstCell) {
  Bind();
  const uint64_t tea = Store(Tx().From(wallet, 3).Named(u"Tea time"));
  // The row with an empty name lies between the two matches and must not stop the search.
  Store(Tx().From(wallet, 1).Named(u""));
  const uint64_t toast = Store(Tx().From(wallet, 2).Named(u"Toast"));
  Fill();
  View().setFocus();
  // "toa" finds "Toast" and skips "Tea time", so matching runs on the whole typed prefix.
  QTest::keyClicks(&View(), QStringLiteral("toa"));
  EXPECT_EQ(View().FocusedNode(), &FrameRow(toast));
  // The typed text is kept over a pause; Escape forgets it.
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  QTest::keyClicks(&View(), QStringLiteral("st"));
  EXPECT_EQ(View().TypedText(), QStringLiteral("toast"));
  EXPECT_EQ(View().FocusedNode(), &FrameRow(toast));
  QTest::keyClick(&View(), Qt::Key_Escape);
  // After Escape, the upper-case "TEA" starts afresh and finds "Tea time", so matching ignores
  // case.
  QTest::keyClicks(&View(), QStringLiteral("TEA"));
  EXPECT_EQ(View().FocusedNode(), &FrameRow(tea));
}

}  // namespace
}  // namespace register_test
