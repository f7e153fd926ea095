// Dragging transaction rows onto directory and day rows.
#include "ui/register/transaction_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWindow>
#include <functional>

#include "tests/ui/register/frame_fixture.h"

namespace register_test {
namespace {

using VTUtils::VTNode;

// DropTest applies a drop only when DropTarget resolves the row under the pointer to a target; a
// null target leaves the database alone, so tests that expect no change compare undo steps.
class DropTest : public RegisterTest {
 protected:
  void Drop(const VTNode* underDrop, const std::vector<VTNode*>& rows) {
    const VTNode* target = DropTarget(underDrop);
    if (target) DropTransactions(db, list.Options, *target, rows);
  }
  // Dereferences the stored record without a check, so the id must belong to a stored transaction.
  const dalvo::TTransaction& T(uint64_t id) { return *Stored<dalvo::TTransaction>(id); }
};

// A category row alone cannot start a drag, but one transaction row in the selection makes the
// whole selection draggable.
TEST_F(DropTest, OnlyTransactionRowsStartADrag) {
  const uint64_t tea = Store(Tx().From(wallet, 1).Category(food));
  list.Options.GroupByCategory = true;
  Load();
  EXPECT_FALSE(CanDragSelection({&Row(food)}));
  EXPECT_TRUE(CanDragSelection({&Row(food), &Row(tea)}));
}

TEST_F(DropTest, ACategoryRowGivesItsCategoryInOneStep) {
  const uint64_t tea = Store(Tx().From(wallet, 1).Category(food).Named(u"Tea"));
  const uint64_t pear = Store(Tx().From(wallet, 2).Category(salary).Named(u"Pear"));
  const uint64_t plum = Store(Tx().From(wallet, 3).Category(fruit).Named(u"Plum"));
  list.Options.ShowIncomeExpense = true;
  list.Options.GroupByCategory = true;
  Load();
  // The dragged selection mixes a category row with two transaction rows. Only tea and pear are
  // changed, and both move to fruit although their old categories differ.
  Drop(&Row(fruit), {&Row(food), &Row(tea), &Row(pear)});
  EXPECT_EQ(T(tea).categoryId, fruit);
  EXPECT_EQ(T(pear).categoryId, fruit);
  // One Undo restores both categories, which shows the whole drop was written as a single undo
  // step.
  db.Undo();
  EXPECT_EQ(T(tea).categoryId, food);
  EXPECT_EQ(T(pear).categoryId, salary);
  // A transaction row under a category row stands for that row; the
  // Expenses row clears the category; the totals row takes nothing.
  Load();
  Drop(&Row(plum), {&Row(tea)});
  EXPECT_EQ(T(tea).categoryId, fruit);
  Load();
  // The second top-level row is the one taken here for Expenses.
  Drop(&Root().Child(1), {&Row(tea)});
  EXPECT_EQ(T(tea).categoryId, 0u);
  list.Options.ShowTotal = true;
  Load();
  // The undo step is taken before dropping on the last top-level row. With ShowTotal on, that row
  // is the totals row, and an unchanged step proves nothing was written.
  const uint32_t step = db.CurrentUndoStep();
  Drop(&Root().Child(Root().ChildCount() - 1), {&Row(pear)});
  EXPECT_EQ(db.CurrentUndoStep(), step);
  EXPECT_EQ(T(pear).categoryId, salary);
}

TEST_F(DropTest, NestedGroupingsAndDescriptionGroupsKeepTheirValues) {
  const uint64_t a = Store(Tx().From(wallet, 1).Category(food).Payee(shop).Named(u"Milk"));
  const uint64_t b = Store(Tx().From(wallet, 2).Category(food).Payee(shop).Named(u"MILK"));
  const uint64_t c = Store(Tx().From(wallet, 3).Category(fruit).Named(u"Kiwi"));
  Store(Tx().From(wallet, 4).Category(fruit).Named(u"Fig"));
  list.Options.GroupByCategory = true;
  list.Options.GroupByPayee = true;
  list.Options.GroupByDescription = true;
  Load();
  // The drop target below sits in this description group, which is itself nested under the payee
  // and category rows.
  VTNode& group = *Row(a).Parent();
  ASSERT_EQ(group.Row.RowKind, VTUtils::rkDescription);
  // Under a description group under the payee under the category: both stay.
  Drop(&Row(b), {&Row(c)});
  EXPECT_EQ(T(c).categoryId, food);
  EXPECT_EQ(T(c).payeeId, shop);
  // A category row gives no payee: the payee goes.
  Load();
  // a goes from food and shop to fruit, with its payee cleared to 0.
  Drop(&Row(fruit), {&Row(a)});
  EXPECT_EQ(T(a).categoryId, fruit);
  EXPECT_EQ(T(a).payeeId, 0u);
}

// With no grouping option set there are no group rows. DropTarget returns null for a transaction
// row and for a null node, and a drop records no undo step.
TEST_F(DropTest, WithoutGroupRowsADropChangesNothing) {
  const uint64_t a = Store(Tx().From(wallet, 1).Category(food));
  const uint64_t b = Store(Tx().From(wallet, 2));
  Load();
  const uint32_t step = db.CurrentUndoStep();
  EXPECT_EQ(DropTarget(&Row(b)), nullptr);
  EXPECT_EQ(DropTarget(nullptr), nullptr);
  Drop(&Row(b), {&Row(a)});
  EXPECT_EQ(db.CurrentUndoStep(), step);
}

TEST_F(DropTest, DayRowsGiveTheirDayAndASplitMovesWhole) {
  const uint64_t tea = Store(Tx().From(wallet, 1).Category(food).On(kToday - 2));
  // A split dated kToday - 1 with two parts. The drop is expected to move the split's own date and
  // each part's date.
  const uint64_t split =
      Split(kToday - 1, 1, {Tx().From(wallet, 4).Named(u"A"), Tx().From(wallet, 6).Named(u"B")});
  const uint64_t walk = Schedule(Tx().From(wallet, 2).Category(food), kToday + 2, 30);
  list.Options.GroupByDay = true;
  list.Options.GroupByCategory = true;
  list.Options.ShowFutureTransactions = true;
  list.Options.ShowAllDays = true;
  // No stored transaction is dated kToday - 3, yet the test requires a top-level row for that day
  // in this window.
  Load(kToday - 3, kToday + 3);
  VTNode* dayRow = nullptr;
  for (int i = 0; i < Root().ChildCount(); ++i)
    if (Root().Child(i).Row.Period == kToday - 3) dayRow = &Root().Child(i);
  ASSERT_TRUE(dayRow);
  VTNode* part = nullptr;
  VTNode* planned = nullptr;
  // Walks the whole tree recursively. Any planned entry row is taken as planned, and an unplanned
  // entry other than tea (a part of the split) is taken as part. When several rows match, the last
  // one found wins.
  std::function<void(VTNode&)> walk_rows = [&](VTNode& node) {
    for (int i = 0; i < node.ChildCount(); ++i) {
      VTNode& child = node.Child(i);
      if (child.Row.RowKind == VTUtils::rkEntry) {
        if (child.Row.Planned) planned = &child;
        if (!child.Row.Planned && child.Row.Key != tea) part = &child;
      }
      walk_rows(child);
    }
  };
  walk_rows(Root());
  ASSERT_TRUE(part && planned);
  // One drop carries a plain transaction, a split part and a planned row onto the day row.
  Drop(dayRow, {&Row(tea), part, planned});
  EXPECT_EQ(T(tea).date, dalvo::ADate(kToday - 3));
  EXPECT_EQ(T(tea).categoryId, 0u);  // a day row gives no category
  EXPECT_EQ(Stored<dalvo::TSplit>(split)->date, dalvo::ADate(kToday - 3));
  // A copy of the stored split is filled by LoadSplits, so its parts can be checked one by one.
  dalvo::TSplit parts(*Stored<dalvo::TSplit>(split));
  db.LoadSplits(parts);
  ASSERT_EQ(parts.parts.size(), 2u);
  for (const auto& p : parts.parts) EXPECT_EQ(p.date, dalvo::ADate(kToday - 3));
  // The schedule loses its category but keeps its first day at kToday + 2, so the day row's date
  // is not applied to it.
  const auto* schedule = Stored<dalvo::TScheduledTransaction>(walk);
  EXPECT_EQ(schedule->categoryId, 0u);
  EXPECT_EQ(schedule->rule.firstDay, dalvo::ADate(kToday + 2));
}

// The drag as the view carries it: a drop of its own rows is taken, one from
// another register is not.
TEST_F(FrameTest, DroppingRowsOnAnotherDayThroughTheView) {
  Bind();
  const uint64_t tea = Store(Tx().From(wallet, 1).On(kToday - 1));
  Store(Tx().From(wallet, 2).On(kToday - 4));
  frame.SetViewOptions(true, false, false, false, false, false);
  Fill(kToday - 5, kToday);
  VTNode* fourDaysAgo = nullptr;
  for (int i = 0; i < FrameRoot().ChildCount(); ++i)
    if (FrameRoot().Child(i).Row.Period == kToday - 4) fourDaysAgo = &FrameRoot().Child(i);
  ASSERT_TRUE(fourDaysAgo);
  Click(FrameRow(tea));
  // The centre of the row for four days ago, in viewport coordinates.
  const QPoint at = View().visualRect(View().IndexOf(fourDaysAgo)).center();

  // Drag events reach the window, which hands them to the widget under the
  // point, as the desktop's drag does.
  QWindow* window = frame.window()->windowHandle();
  ASSERT_TRUE(window);
  // Mapped into top-level window coordinates, because the events below go to the QWindow rather
  // than to the view.
  const QPoint inWindow = View().viewport()->mapTo(frame.window(), at);
  // Sends a drag-enter at the row. When it is refused, a leave is sent so the window holds no
  // half-begun drag before the next try.
  const auto enter = [&](QMimeData* data) {
    QDragEnterEvent event(inWindow, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &event);
    QDragLeaveEvent leave;
    if (!event.isAccepted()) QApplication::sendEvent(window, &leave);
    return event.isAccepted();
  };
  // A second frame on the same session makes drag data that this view must refuse.
  TTransactionsFrame other(data.Session());
  std::unique_ptr<QMimeData> foreign(other.TreeView()->DragData());
  EXPECT_FALSE(enter(foreign.get()));

  std::unique_ptr<QMimeData> own(View().DragData());
  EXPECT_TRUE(enter(own.get()));
  QDragMoveEvent move(inWindow, Qt::MoveAction, own.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &move);
  EXPECT_TRUE(move.isAccepted());
  QDropEvent drop(inWindow, Qt::MoveAction, own.get(), Qt::LeftButton, Qt::NoModifier);
  // Notices are cleared just before the drop, so exactly one rebuild must come from it.
  notices.clear();
  QApplication::sendEvent(window, &drop);
  Settle();
  EXPECT_EQ(Stored<dalvo::TTransaction>(tea)->date, dalvo::ADate(kToday - 4));
  EXPECT_EQ(Count(Notices::kRebuild), 1);
  // A fresh fill shows tea under the row for kToday - 4.
  Fill(kToday - 5, kToday);
  EXPECT_EQ(FrameRow(tea).Parent()->Row.Period, kToday - 4);
}

}  // namespace
}  // namespace register_test
