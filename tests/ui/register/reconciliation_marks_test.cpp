// Reconciliation marks as the reconciliation dialog uses them.
#include "ui/register/reconciliation_marks.h"

#include "tests/ui/register/frame_fixture.h"

namespace register_test {
namespace {

using VTUtils::VTNode;

// The dialog's layout: flat, check boxes, parts under their splits.
class ReconcileTest : public FrameTest {
 protected:
  // Buttons are hidden and the view, list and group options are set the way the reconciliation
  // dialog uses them.
  void Show() {
    frame.Init(host, QStringLiteral("Reconcile"), true, false, false);
    frame.SetViewOptions(false, false, false, false, false, true);
    frame.SetListOptions(false, false, false, true, false, false);
    frame.SetGroupOptions(false, false, false, false, true, false);
    frame.show();
    dalvo::TTransactions list;
    db.GetTransactionList(list, true);
    // convertedAmount is received minus paid, so money paid out counts as negative in the checked
    // total.
    for (dalvo::TTransaction& t : list) t.convertedAmount = t.amountReceived - t.amountPaid;
    frame.ShowTransactions(list, eur);
    Settle();
  }
  uint8_t StatusOf(uint64_t id) { return Stored<dalvo::TTransaction>(id)->status; }
};

TEST_F(ReconcileTest, MarksTotalAndApply) {
  const uint64_t cleared = Store(Tx().To(wallet, 100).Status(1));
  const uint64_t unticked = Store(Tx().From(wallet, 30).Status(1));
  const uint64_t uncleared = Store(Tx().From(wallet, 5).Status(0));
  const uint64_t split = Split(kToday, 0, {Tx().From(wallet, 4), Tx().From(wallet, 6)});
  Show();
  // A cleared entry starts ticked and an uncleared one unticked. Parts of a split get no box of
  // their own.
  EXPECT_TRUE(frame.List().IsChecked(FrameRow(cleared)));
  EXPECT_FALSE(frame.List().IsChecked(FrameRow(uncleared)));
  EXPECT_FALSE(frame.List().HasCheckBox(FrameRow(split).Child(0)));
  // Only the cleared entries are ticked: 100 received minus 30 paid gives 70.
  EXPECT_DOUBLE_EQ(frame.GetCheckedTotal(), 70.0);

  // The user clears one box and ticks the uncleared split: its parts count.
  notices.clear();
  QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::NoModifier,
                    View().CheckBoxRect(FrameRow(unticked)).center());
  // The click focuses the split row so that the Space key below ticks it.
  Click(FrameRow(split));
  QTest::keyClick(&View(), Qt::Key_Space);
  Settle();
  // One notice for the box clicked off and one for the split ticked on.
  EXPECT_EQ(Count(TTransactionsFrame::kCheckChanged), 2);
  // Worked through: 70 plus the 30 now unticked, minus the split's parts 4 and 6, gives 90.
  EXPECT_DOUBLE_EQ(frame.GetCheckedTotal(), 90.0);

  // An undo step is opened first, so the single Undo below reverts every status the apply writes.
  data.Session().OpenUndoStep(dalvo::kUndoReconciliation);
  // The stamp is saved to show that an entry whose status stays the same is not written again.
  const uint64_t stamp = Stored<dalvo::TTransaction>(uncleared)->header.stamp;
  frame.ApplyReconciliation();
  EXPECT_EQ(StatusOf(cleared), dalvo::kStatusReconciled);
  // A cleared entry that was unticked goes back to uncleared.
  EXPECT_EQ(StatusOf(unticked), dalvo::kStatusUncleared);
  // Left as it was: not written again.
  EXPECT_EQ(StatusOf(uncleared), dalvo::kStatusUncleared);
  EXPECT_EQ(Stored<dalvo::TTransaction>(uncleared)->header.stamp, stamp);
  dalvo::TSplit parts(*Stored<dalvo::TSplit>(split));
  EXPECT_EQ(parts.status, dalvo::kStatusReconciled);
  // The split record alone lacks its parts, so they are loaded before checking that each part was
  // reconciled too.
  db.LoadSplits(parts);
  for (const auto& part : parts.parts) EXPECT_EQ(part.status, dalvo::kStatusReconciled);
  data.Session().Undo();
  EXPECT_EQ(StatusOf(cleared), dalvo::kStatusCleared);
  EXPECT_EQ(Stored<dalvo::TSplit>(split)->status, dalvo::kStatusUncleared);
}

TEST_F(ReconcileTest, CheckAllAndReadOnlyEntries) {
  auto user = std::make_unique<dalvo::TUser>();
  user->name = u"Ann";
  const uint64_t ann = Add(std::move(user));
  const uint64_t locked = Store(Tx().From(wallet, 3).Status(1).Access(0, true, false));
  const uint64_t mine = Store(Tx().From(wallet, 2).Status(0).Access(ann, false, false));
  db.SetCurrentUser(ann);
  Show();
  // Only the entry stored with status 1 starts ticked, giving minus 3.
  EXPECT_DOUBLE_EQ(frame.GetCheckedTotal(), -3.0);
  notices.clear();
  frame.SetAllChecked(true);
  Settle();
  // Ticking every box through SetAllChecked posts no check notices.
  EXPECT_EQ(Count(TTransactionsFrame::kCheckChanged), 0);
  // After ticking all, both entries count: minus 3 and minus 2 give minus 5.
  EXPECT_DOUBLE_EQ(frame.GetCheckedTotal(), -5.0);
  frame.ApplyReconciliation();
  // The entry made read-only through its Access settings keeps its status, while the current
  // user's entry is reconciled.
  EXPECT_EQ(StatusOf(locked), dalvo::kStatusCleared);
  EXPECT_EQ(StatusOf(mine), dalvo::kStatusReconciled);
  frame.SetAllChecked(false);
  EXPECT_DOUBLE_EQ(frame.GetCheckedTotal(), 0.0);
}

// A plain Bind sets no check-box options, so Space on a focused row neither ticks it nor posts a
// notice.
TEST_F(FrameTest, WithoutCheckBoxesNoBoxesAndNoNotices) {
  Bind();
  const uint64_t tea = Store(Tx().From(wallet, 3));
  Fill();
  EXPECT_FALSE(frame.List().HasCheckBox(FrameRow(tea)));
  notices.clear();
  Click(FrameRow(tea));
  QTest::keyClick(&View(), Qt::Key_Space);
  Settle();
  EXPECT_EQ(Count(TTransactionsFrame::kCheckChanged), 0);
  EXPECT_DOUBLE_EQ(frame.GetCheckedTotal(), 0.0);
}

}  // namespace
}  // namespace register_test
