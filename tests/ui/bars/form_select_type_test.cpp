/*
 * Exercises the directory picker in single and many modes over a small tree: Car with its child
 * Fuel, and Rent, all under the expense root. WhenOpen hands the open picker and its
 * CategoriesTree to a test lambda through window_test::WhenModal. It also arms a five-second
 * reject, so a lambda that leaves the dialog open makes the blocking SelectOne or SelectMany
 * return instead of hanging. SelectOne returns the current id on cancel and the confirmed row's id
 * otherwise. SelectMany reports whether OK was pressed and rewrites the list only in that case.
 */
#include "ui/common/form_select_type.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "tests/ui/bars/bars_fixture.h"
#include "ui/common/frame_categories.h"

namespace {

using bars_test::TCategory;

class DirectoryPicker : public bars_test::BarsTest {
 protected:
  DirectoryPicker() {
    car = Entry(u"Car", TCategory::kRootExpense);
    fuel = Entry(u"Fuel", car);
    rent = Entry(u"Rent", TCategory::kRootExpense);
  }

  // Runs `act` on the picker once it is open; a picker that `act` leaves
  // open is cancelled after a while, so that a fault fails instead of hanging.
  static void WhenOpen(const std::function<void(TFormSelectType&, QTreeWidget&)>& act) {
    // Any other modal widget is closed and counted as a failure, so a wrong dialog cannot block
    // the test.
    window_test::WhenModal([act](QWidget* modal) {
      auto* form = qobject_cast<TFormSelectType*>(modal);
      if (!form) {
        ADD_FAILURE() << "no directory picker open";
        modal->close();
        return;
      }
      // The reject timer has the form as its context, so it is dropped if the form is destroyed
      // first.
      QTimer::singleShot(5000, form, &QDialog::reject);
      act(*form, *form->findChild<QTreeWidget*>("CategoriesTree"));
    });
  }
  static QTreeWidgetItem* Row(QTreeWidget& tree, const QString& name) {
    // value(0) yields null when no row, nested ones included, has exactly this name.
    return tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive).value(0);
  }
  static void Press(TFormSelectType& form, const char* name) {
    QTest::mouseClick(form.findChild<QPushButton*>(name), Qt::LeftButton);
  }

  uint64_t car = 0, fuel = 0, rent = 0;
};

TEST_F(DirectoryPicker, CancelKeepsTheCurrentIdAndADoubleClickConfirmsARow) {
  TFormSelectType cancelled(nullptr, db);
  WhenOpen([](TFormSelectType& form, QTreeWidget& tree) {
    EXPECT_EQ(tree.currentItem()->text(0), "Rent");  // the current entry is focused
    tree.setCurrentItem(Row(tree, "Car"));
    Press(form, "BtCancel");
  });
  EXPECT_EQ(cancelled.SelectOne(rent, TCategory::kRootIncomeAndExpense), rent);

  TFormSelectType confirmed(nullptr, db);
  WhenOpen([](TFormSelectType&, QTreeWidget& tree) {
    QTreeWidgetItem* leaf = Row(tree, "Fuel");
    const QRect box = tree.visualItemRect(leaf);
    // A single click first selects Fuel; a double click at the same point then confirms it without
    // pressing OK.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box.center());
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, box.center());
  });
  EXPECT_EQ(confirmed.SelectOne(rent, TCategory::kRootIncomeAndExpense), fuel);
}

TEST_F(DirectoryPicker, ManyAreTickedAndCancelLeavesTheListAlone) {
  std::list<uint64_t> ids{car, rent};
  TFormSelectType cancelled(nullptr, db);
  WhenOpen([](TFormSelectType& form, QTreeWidget& tree) {
    EXPECT_EQ(Row(tree, "Car")->checkState(0), Qt::Checked);
    EXPECT_EQ(Row(tree, "Fuel")->checkState(0), Qt::Unchecked);
    Row(tree, "Car")->setCheckState(0, Qt::Unchecked);
    Press(form, "BtCancel");
  });
  EXPECT_FALSE(cancelled.SelectMany(ids, TCategory::kRootIncomeAndExpense));
  EXPECT_EQ(ids, (std::list<uint64_t>{car, rent}));

  TFormSelectType emptied(nullptr, db);
  WhenOpen([](TFormSelectType& form, QTreeWidget& tree) {
    Row(tree, "Car")->setCheckState(0, Qt::Unchecked);
    Row(tree, "Rent")->setCheckState(0, Qt::Unchecked);
    // Only ticks count: Rent is the current row but is unticked, so OK leaves an empty list.
    tree.setCurrentItem(Row(tree, "Rent"));
    Press(form, "BtOK");
  });
  EXPECT_TRUE(emptied.SelectMany(ids, TCategory::kRootIncomeAndExpense));
  EXPECT_TRUE(ids.empty());
}

TEST_F(DirectoryPicker, CaptionsAndTheStoredSize) {
  EXPECT_EQ(TFormSelectType::Caption(9), "Categories");
  EXPECT_EQ(TFormSelectType::Caption(10), "Categories");
  EXPECT_EQ(TFormSelectType::Caption(6), "Family members");
  GetSettings().WriteInteger("Main", "CategoriesWindowWidth", 100);
  GetSettings().WriteInteger("Main", "CategoriesWindowHeight", 2000);
  TFormSelectType form(nullptr, db);
  form.StartOne(0, TCategory::kRootPayees);
  // A stored width of 100 is raised to 333 while a height of 2000 is kept, and the raised width is
  // written back on reject.
  EXPECT_EQ(form.width(), 333);
  EXPECT_EQ(form.height(), 2000);
  EXPECT_EQ(form.windowTitle(), "Payee");
  form.reject();
  EXPECT_EQ(GetSettings().ReadInteger("Main", "CategoriesWindowWidth", 0), 333);
}

}  // namespace
