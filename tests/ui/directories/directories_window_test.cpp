/*
 * Runs the categories window end to end. Items are added through the editor dialog, moved by
 * synthetic drag-and-drop events, deleted with buttons and undone step by step, and the stored
 * categories and tree rows are checked after each action. The fixture sets up the frame over the
 * session, shows the window at a fixed size and calls the frame's Done when the test ends. The
 * helpers press buttons by object name and click rows by their on-screen rectangles.
 */
#include "ui/directories/form_types.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "tests/ui/directories/directories_fixture.h"
#include "ui/common/row_tree_model.h"
#include "ui/directories/categories_view.h"
#include "ui/directories/category_tree.h"
#include "ui/directories/form_edit_type.h"
#include "ui/directories/frame_categories.h"

namespace {

using directories_test::DirectoriesTest;
using directories_test::TCategory;
using VTUtils::VTNode;

class DirectoriesWindow : public DirectoriesTest {
 protected:
  DirectoriesWindow() {
    window.Frame()->Init(nullptr, session);
    window.resize(764, 426);
    window.show();
  }
  ~DirectoriesWindow() override { window.Frame()->Done(); }

  TFrameCategories& Frame() { return *window.Frame(); }
  TCategoriesView& View() { return *static_cast<TCategoriesView*>(Frame().Tree()); }
  QPushButton* Button(const char* name) { return Frame().findChild<QPushButton*>(name); }
  void Press(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }

  // Fills the item editor the next press opens and confirms it.
  static void WhenEditor(const QString& name, const char* kind = nullptr) {
    window_test::WhenModal([name, kind](QWidget* modal) {
      auto* editor = dynamic_cast<TFormEditType*>(modal);
      if (!editor) {
        ADD_FAILURE() << "no item editor";
        modal->close();
        return;
      }
      // Rejects a forgotten editor after five seconds so that a failing test cannot stay blocked
      // in the dialog.
      QTimer::singleShot(5000, editor, &QDialog::reject);
      auto* edit = editor->findChild<QLineEdit*>("EdName");
      edit->clear();
      QTest::keyClicks(edit, name);
      // kind names an editor action that chooses the item's directory, such as BtExpenses; without
      // it, the editor keeps the place the press chose.
      if (kind) editor->findChild<QAction*>(kind)->trigger();
      QTest::mouseClick(editor->AccessBar().OkButton(), Qt::LeftButton);
    });
  }

  void Click(const VTNode* node) {
    // Clicks the centre of the row's rectangle in the viewport, as a user click would.
    const QRect box = View().visualRect(View().IndexOf(node));
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, box.center());
  }
  // A drop of the selected rows at a viewport point, as the user's drag ends.
  void DropAt(const QPoint& point) {
    // Uses the view's own drag data for the selected rows; enter and move events are sent before
    // the drop, in the order a real drag delivers them.
    std::unique_ptr<QMimeData> data = View().DragData();
    QDragEnterEvent enter(point, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(View().viewport(), &enter);
    QDragMoveEvent move(point, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(View().viewport(), &move);
    QDropEvent drop(point, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(View().viewport(), &drop);
  }
  VTNode* Row(uint64_t id) { return Frame().Logic()->FindNode(id); }
  // Searches all stored categories one by one and returns 0 when no item has that name.
  uint64_t IdOf(const QString& name) {
    for (const TCategory& item : Items()) {
      if (QString::fromStdU16String(item.name) == name) return item.header.id;
    }
    return 0;
  }
  dalvo::TCategories Items() {
    dalvo::TCategories items;
    db.GetCategoryList(items, true);
    return items;
  }

  TFormTypes window{session, nullptr};
};

TEST_F(DirectoriesWindow, ATreeIsBuiltMovedAndDeletedAndUndoneStepByStep) {
  // With the fixture's step discarded, each action below forms its own undo step, which the list
  // of kinds at the end counts exactly.
  db.DiscardUndoStep();  // the fixture's open step
  window.ShowDirectory(4);
  // Three levels: Car > Fuel > Diesel, and Rent beside Car.
  WhenEditor("Car", "BtExpenses");
  Press("BtAdd");
  const uint64_t car = IdOf("Car");
  ASSERT_NE(car, 0u);
  EXPECT_EQ(StoredItem(car)->parentId, TCategory::kRootExpense);
  EXPECT_EQ(Frame().GetFocusedId(), car);  // the new item is focused
  WhenEditor("Fuel");
  Press("BtAddSub");
  const uint64_t fuel = IdOf("Fuel");
  WhenEditor("Diesel");
  Press("BtAddSub");
  const uint64_t diesel = IdOf("Diesel");
  EXPECT_EQ(StoredItem(diesel)->parentId, fuel);
  Click(Row(car));
  WhenEditor("Rent");
  Press("BtAdd");  // a sibling of the focused Car
  const uint64_t rent = IdOf("Rent");
  EXPECT_EQ(StoredItem(rent)->parentId, TCategory::kRootExpense);
  // Adding Diesel under Fuel left Fuel expanded.
  EXPECT_TRUE(View().IsExpanded(*Row(fuel)));

  // Diesel is dragged onto Rent.
  Click(Row(diesel));
  DropAt(View().visualRect(View().IndexOf(Row(rent))).center());
  EXPECT_EQ(StoredItem(diesel)->parentId, rent);
  EXPECT_EQ(Row(diesel)->Parent(), Row(rent));

  // Rent goes, with a transaction of Diesel's.
  session.OpenUndoStep(dalvo::kUndoAdd);
  const uint64_t cash = Account(u"Cash", 0, 0);
  auto t = dalvo::testing::NewTransaction(cash, 0, 5, 0, kToday);
  t->categoryId = rent;
  const uint64_t spent = build.Add(std::move(t));
  session.NotifyChanged();
  Click(Row(rent));
  Press("BtDelete");
  // Deleting Rent moves Diesel to the expense root, clears the transaction's category and moves
  // Diesel's row to the tree's root.
  EXPECT_EQ(StoredItem(rent), nullptr);
  EXPECT_EQ(StoredItem(diesel)->parentId, TCategory::kRootExpense);
  EXPECT_EQ(dalvo::testing::Stored<dalvo::TTransaction>(db, spent)->categoryId, 0u);
  EXPECT_EQ(Row(diesel)->Parent(), &Frame().Logic()->Rows().Root());

  // Undo, step by step, while the window shows it.
  const std::vector<uint32_t> kinds{dalvo::kUndoDelete, dalvo::kUndoAdd, dalvo::kUndoEdit,
                                    dalvo::kUndoAdd,    dalvo::kUndoAdd, dalvo::kUndoAdd,
                                    dalvo::kUndoAdd};
  // The steps are undone newest first: the delete, the test's add step, the drop as an edit, then
  // the adds of Rent, Diesel, Fuel and Car.
  for (uint32_t kind : kinds) {
    ASSERT_EQ(session.CanUndo(), kind);
    session.Undo();
    if (kind == dalvo::kUndoDelete) {
      EXPECT_EQ(dalvo::testing::Stored<dalvo::TTransaction>(db, spent)->categoryId, rent);
      EXPECT_EQ(Row(diesel)->Parent(), Row(rent));
    }
    if (kind == dalvo::kUndoEdit) {
      EXPECT_EQ(Row(diesel)->Parent(), Row(fuel));
    }
  }
  // After the last undo, nothing is left to undo, no item is stored and the tree is empty.
  EXPECT_EQ(session.CanUndo(), 0u);
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(Frame().Logic()->Rows().RowCount(), 0u);
}

TEST_F(DirectoriesWindow, ButtonsSwitchDirectoriesAndTheSearchStays) {
  Item(u"Fuel", TCategory::kRootExpense);
  Item(u"Fred", TCategory::kRootPayees);
  Item(u"Frida", TCategory::kRootTags);
  Item(u"Anna", TCategory::kRootTags);
  window.ShowDirectory(5);
  auto checked = [this] {
    QStringList names;
    for (QAction* action : window.ToolBar()->actions()) {
      if (action->isChecked()) names << action->objectName();
    }
    return names;
  };
  // Directory 5 is expected to open with the Tags button checked, showing Frida and Anna.
  EXPECT_EQ(checked(), QStringList{"BtTags"});
  EXPECT_EQ(Frame().Logic()->Rows().RowCount(), 2u);
  // Typing fr keeps only Frida, so the filter ignores case.
  QTest::keyClicks(Frame().SearchBox(), "fr");
  EXPECT_EQ(Frame().Logic()->Rows().RowCount(), 1u);
  // Switching to payees keeps the search text, so only Fred shows; Fuel belongs to expenses and
  // stays out.
  window.ToolBar()->findChild<QAction*>("BtPayee")->trigger();
  EXPECT_EQ(checked(), QStringList{"BtPayee"});
  EXPECT_EQ(Frame().SearchBox()->text(), "fr");
  EXPECT_EQ(Frame().Logic()->Rows().RowCount(), 1u);
  EXPECT_EQ(Frame().Logic()->Data(Frame().Logic()->Rows().Root().Child(0))->name, "Fred");
  EXPECT_EQ(Button("BtCancel")->text(), "Close");
  EXPECT_FALSE(Button("BtOK")->isVisible());
}

TEST_F(DirectoriesWindow, DropsOnTheDraggedRowOrBelowItAreRefused) {
  const uint64_t car = Item(u"Car", TCategory::kRootIncome);
  const uint64_t fuel = Item(u"Fuel", car);
  window.ShowDirectory(4);
  Frame().FocusItem(fuel);
  Click(Row(car));
  // Dropping Car onto its own child is refused, and Car's parent stays the income root.
  DropAt(View().visualRect(View().IndexOf(Row(fuel))).center());
  EXPECT_EQ(StoredItem(car)->parentId, TCategory::kRootIncome);
  // Below the rows: the top of the categories, for income and expenses alike.
  DropAt(QPoint(10, View().viewport()->height() - 3));
  EXPECT_EQ(StoredItem(car)->parentId, TCategory::kRootIncomeAndExpense);
  // From elsewhere: refused.
  Click(Row(fuel));
  // This data has the tree's MIME type but did not come from the view's own drag, and only a drop
  // event is sent; the view refuses it, so Fuel stays under Car.
  QMimeData foreign;
  foreign.setData(TDragTreeView::kMimeType, "1");
  QDropEvent drop(QPoint(10, View().viewport()->height() - 3), Qt::MoveAction, &foreign,
                  Qt::LeftButton, {});
  QApplication::sendEvent(View().viewport(), &drop);
  EXPECT_EQ(StoredItem(fuel)->parentId, car);
}

}  // namespace
