/*
 * Tests TFormSelectType, the modal picker over the category tree. SelectOne(current, root) returns
 * the chosen id, or current on cancel; SelectMany replaces a list of ids and reports whether OK
 * was pressed. The fixture installs the directory tree factory, builds Car with its child Fuel and
 * Rent under the expense root, and clears the factory again on teardown. Rows are found by name by
 * walking the TCategoryTree behind the form's frame and then mapped to view indexes, so tests need
 * no row positions.
 */
#include "ui/common/form_select_type.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/ui/bars/bars_fixture.h"
#include "ui/common/row_tree_view.h"
#include "ui/directories/category_tree.h"
#include "ui/directories/frame_categories.h"
#include "ui/directories/picker_tree.h"

namespace {

using bars_test::TCategory;
using VTUtils::TRowTreeView;
using VTUtils::VTNode;

class DirectoryPicker : public bars_test::BarsTest {
 protected:
  // Row relies on the form's tree widget being a TFrameCategories, which the installed directory
  // tree provides.
  DirectoryPicker() {
    InstallDirectoryTree();
    car = Entry(u"Car", TCategory::kRootExpense);
    fuel = Entry(u"Fuel", car);
    rent = Entry(u"Rent", TCategory::kRootExpense);
  }
  // Clearing the factory keeps the directory tree from reaching later tests.
  ~DirectoryPicker() override { DirectoryTree::SetFactory({}); }

  // Runs `act` on the picker once it is open; a picker that `act` leaves
  // open is cancelled after a while, so that a fault fails instead of hanging.
  static void WhenOpen(const std::function<void(TFormSelectType&, TRowTreeView&)>& act) {
    window_test::WhenModal([act](QWidget* modal) {
      auto* form = qobject_cast<TFormSelectType*>(modal);
      if (!form) {
        ADD_FAILURE() << "no directory picker open";
        modal->close();
        return;
      }
      QTimer::singleShot(5000, form, &QDialog::reject);
      // The view is looked up by its object name CategoriesTree and handed to act with the form.
      act(*form, *form->findChild<TRowTreeView*>("CategoriesTree"));
    });
  }
  // The row of a name, or null.
  static VTNode* Row(TFormSelectType& form, const QString& name) {
    TCategoryTree& logic = *qobject_cast<TFrameCategories*>(form.Tree()->Widget())->Logic();
    std::vector<VTNode*> stack{&logic.Rows().Root()};
    while (!stack.empty()) {
      VTNode* node = stack.back();
      stack.pop_back();
      for (int i = 0; i < node->ChildCount(); ++i) stack.push_back(&node->Child(i));
      if (!node->IsRoot() && logic.Data(*node)->name == name) return node;
    }
    return nullptr;
  }
  static QModelIndex Index(TFormSelectType& form, TRowTreeView& tree, const QString& name) {
    // Maps the named row to the index the view and its selection model use.
    return tree.IndexOf(Row(form, name));
  }
  static void Press(TFormSelectType& form, const char* name) {
    QTest::mouseClick(form.findChild<QPushButton*>(name), Qt::LeftButton);
  }

  uint64_t car = 0, fuel = 0, rent = 0;
};

// The picker focuses the current entry, and cancel returns it even after focus moved to Car; a
// double click on Fuel confirms it without OK; the first top-level row is the none row, and OK on
// it gives 0.
TEST_F(DirectoryPicker, CancelKeepsTheCurrentIdAndADoubleClickConfirmsARow) {
  TFormSelectType cancelled(nullptr, db);
  WhenOpen([](TFormSelectType& form, TRowTreeView& tree) {
    EXPECT_EQ(tree.FocusedNode(), Row(form, "Rent"));  // the current entry is focused
    tree.setCurrentIndex(Index(form, tree, "Car"));
    Press(form, "BtCancel");
  });
  EXPECT_EQ(cancelled.SelectOne(rent, TCategory::kRootIncomeAndExpense), rent);

  TFormSelectType confirmed(nullptr, db);
  WhenOpen([](TFormSelectType& form, TRowTreeView& tree) {
    tree.expandAll();
    // visualRect is empty for a row inside a collapsed parent, hence expandAll first.
    const QRect box = tree.visualRect(Index(form, tree, "Fuel"));
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box.center());
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, box.center());
  });
  EXPECT_EQ(confirmed.SelectOne(rent, TCategory::kRootIncomeAndExpense), fuel);

  // The "none" row stands for no entry.
  TFormSelectType none(nullptr, db);
  WhenOpen([](TFormSelectType& form, TRowTreeView& tree) {
    tree.setCurrentIndex(tree.model()->index(0, 0));
    Press(form, "BtOK");
  });
  EXPECT_EQ(none.SelectOne(rent, TCategory::kRootIncomeAndExpense), 0u);
}

// Listed ids start selected and only their parents are expanded; cancel returns false and leaves
// ids as they were. On OK selecting Car and none and deselecting Rent turns the list into {car,
// fuel}.
TEST_F(DirectoryPicker, ManyAreSelectedAndCancelLeavesTheListAlone) {
  std::list<uint64_t> ids{fuel, rent};
  TFormSelectType cancelled(nullptr, db);
  WhenOpen([](TFormSelectType& form, TRowTreeView& tree) {
    EXPECT_TRUE(tree.IsSelected(*Row(form, "Fuel")));
    EXPECT_FALSE(tree.IsExpanded(*Row(form, "Car")));  // only listed rows are open
    EXPECT_FALSE(tree.IsSelected(*Row(form, "Car")));
    tree.clearSelection();
    Press(form, "BtCancel");
  });
  EXPECT_FALSE(cancelled.SelectMany(ids, TCategory::kRootIncomeAndExpense));
  EXPECT_EQ(ids, (std::list<uint64_t>{fuel, rent}));

  TFormSelectType chosen(nullptr, db);
  WhenOpen([](TFormSelectType& form, TRowTreeView& tree) {
    tree.selectionModel()->select(Index(form, tree, "Car"),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    tree.selectionModel()->select(Index(form, tree, "<none>"),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    tree.selectionModel()->select(Index(form, tree, "Rent"),
                                  QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    // NoUpdate moves the current index to Car without changing the selection.
    tree.selectionModel()->setCurrentIndex(Index(form, tree, "Car"), QItemSelectionModel::NoUpdate);
    Press(form, "BtOK");
  });
  EXPECT_TRUE(chosen.SelectMany(ids, TCategory::kRootIncomeAndExpense));
  EXPECT_EQ(ids, (std::list<uint64_t>{car, fuel}));  // tree order, "none" left out
}

// Typing fue keeps Fuel and expands Car, and the nonempty visualRect proves the match itself is on
// screen.
TEST_F(DirectoryPicker, ASearchOpensTheParentsOfItsMatches) {
  TFormSelectType picker(nullptr, db);
  WhenOpen([](TFormSelectType& form, TRowTreeView& tree) {
    auto* search = form.findChild<QLineEdit*>("EdSearch");
    ASSERT_TRUE(search);
    QTest::keyClicks(search, "fue");
    ASSERT_TRUE(Row(form, "Fuel"));
    EXPECT_TRUE(tree.IsExpanded(*Row(form, "Car")));  // the match shows, not only its parent
    EXPECT_FALSE(tree.visualRect(Index(form, tree, "Fuel")).isEmpty());
    Press(form, "BtCancel");
  });
  // The result is not checked; the picker is opened only so the queued checks run.
  picker.SelectOne(rent, TCategory::kRootIncomeAndExpense);
}

// The name column must fit icon, indent, gap and the text width of each name in the tree's font,
// including the long name under the income root.
TEST_F(DirectoryPicker, TheNameColumnFitsTheNamesShown) {
  Entry(u"Loan interest", TCategory::kRootExpense, 3);
  Entry(u"Interest on the savings account", TCategory::kRootIncome, 4);
  TFormSelectType picker(nullptr, db);
  WhenOpen([](TFormSelectType& form, TRowTreeView& tree) {
    const QFontMetrics metrics(tree.font());
    // Before a name: its icon, a top category's indent and a gap.
    constexpr int kBeforeName = 24 + 10 + 12;
    for (const char* name : {"Loan interest", "Interest on the savings account", "Rent"}) {
      const QRect box = tree.visualRect(Index(form, tree, name));
      EXPECT_GE(box.width(), kBeforeName + metrics.horizontalAdvance(name)) << name;
    }
    Press(form, "BtCancel");
  });
  picker.SelectOne(rent, TCategory::kRootIncomeAndExpense);
}

// Caption maps 9 and 10 to Categories and 6 to Family members. A stored width of 100 comes out as
// 333 while the stored height 2000 is kept, the caption follows the payees root, and reject writes
// the width shown back to the settings.
TEST_F(DirectoryPicker, CaptionsAndTheStoredSize) {
  EXPECT_EQ(TFormSelectType::Caption(9), "Categories");
  EXPECT_EQ(TFormSelectType::Caption(10), "Categories");
  EXPECT_EQ(TFormSelectType::Caption(6), "Family members");
  GetSettings().WriteInteger("Main", "CategoriesWindowWidth", 100);
  GetSettings().WriteInteger("Main", "CategoriesWindowHeight", 2000);
  TFormSelectType form(nullptr, db);
  form.StartOne(0, TCategory::kRootPayees);
  EXPECT_EQ(form.width(), 333);
  EXPECT_EQ(form.height(), 2000);
  EXPECT_EQ(form.windowTitle(), "Payee");
  form.reject();
  EXPECT_EQ(GetSettings().ReadInteger("Main", "CategoriesWindowWidth", 0), 333);
}

}  // namespace
