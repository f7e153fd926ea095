/*
 * Checks that every kind of list made with ticks answers a screen reader through
 * TItemViewAccessible, whose cells report their tick and whose toggle action changes it. Each
 * entry of kLists builds one view its own way, calling AnswerTicks before or after its model is
 * set or its window is shown. The test runs every entry with accessibility off and on, asks Qt for
 * the view's interface, and toggles two cells through its table interface.
 */
#include "ui/common/item_view_accessible.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "tests/ui/common/list_fixture.h"
#include "ui/common/lists.h"
#include "ui/common/row_tree_model.h"
#include "ui/support/active_accessibility.h"

namespace {

using namespace VTUtils;

// A model of three rows whose first cells carry ticks, the middle one set.
std::unique_ptr<QStandardItemModel> TickedRows() {
  // There are two columns, but only the first carries the ticks the test reads.
  auto model = std::make_unique<QStandardItemModel>(0, 2);
  for (int row = 0; row < 3; ++row) {
    auto* item = new QStandardItem(QStringLiteral("Row %1").arg(row));
    item->setCheckable(true);
    item->setCheckState(row == 1 ? Qt::Checked : Qt::Unchecked);
    model->appendRow({item, new QStandardItem(QStringLiteral("Note"))});
  }
  return model;
}

// Reads the tick through the view's model, so it sees a change made by the accessible action
// whatever the kind of view.
bool Ticked(const QAbstractItemView& view, int row) {
  return view.model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// A list as each window makes it: with its owner, given its model (in the
// constructor or after it), marked to answer ticks.
struct TMadeList {
  std::unique_ptr<QStandardItemModel> model = TickedRows();
  VTRowTree tree;
  // Key 11 is the middle of the row tree's keys 10, 11 and 12, matching row 1 being ticked in the
  // other lists.
  std::set<uint64_t> ticked{11};
  QWidget owner;  // goes first, with the view
  QAbstractItemView* view = nullptr;
};

using TMake = std::function<void(TMadeList&)>;

const std::pair<const char*, TMake> kLists[] = {
    {"list widget",
     [](TMadeList& made) {
       auto* list = new QListWidget(&made.owner);
       AnswerTicks(list);
       for (int row = 0; row < 3; ++row) {
         auto* item = new QListWidgetItem(QStringLiteral("Row %1").arg(row), list);
         item->setCheckState(row == 1 ? Qt::Checked : Qt::Unchecked);
       }
       made.view = list;
     }},
    {"list shown before it is marked",
     [](TMadeList& made) {
       auto* list = new QListWidget(&made.owner);
       for (int row = 0; row < 3; ++row) {
         auto* item = new QListWidgetItem(QStringLiteral("Row %1").arg(row), list);
         item->setCheckState(row == 1 ? Qt::Checked : Qt::Unchecked);
       }
       // Here the list is shown before AnswerTicks marks it, the reverse of the first entry.
       made.owner.show();
       AnswerTicks(list);
       made.view = list;
     }},
    {"table marked before its model",
     [](TMadeList& made) {
       auto* table = new QTableView(&made.owner);
       AnswerTicks(table);
       table->setModel(made.model.get());
       made.view = table;
     }},
    {"tree given its model first",
     [](TMadeList& made) {
       auto* tree = new QTreeView(&made.owner);
       tree->setModel(made.model.get());
       AnswerTicks(tree);
       made.view = tree;
     }},
    {"row tree",
     [](TMadeList& made) {
       made.tree.SetupHeader(list_test::Columns({{0}}), 0);
       auto* rows = new TRowTreeView(made.tree, &made.owner);
       made.tree.Refresh(
           [&made] {
             for (uint64_t key : {10, 11, 12}) {
               SetTextCell(made.tree.FindOrAddRow(made.tree.Root(), key, rkEntry).Row, 0,
                           QStringLiteral("Row %1").arg(key));
             }
           },
           nullptr);
       // The first function answers each row's tick from the set. The second changes the set and
       // calls TickChanged, so the model reports the new state that the test reads back.
       rows->RowModel().SetTicks({[&made](const VTNode& node, int) -> std::optional<bool> {
                                    return made.ticked.count(node.Row.Key) > 0;
                                  },
                                  [&made, rows](VTNode& node, int column, bool on) {
                                    if (on) made.ticked.insert(node.Row.Key);
                                    if (!on) made.ticked.erase(node.Row.Key);
                                    rows->RowModel().TickChanged(node, column);
                                  }});
       made.view = rows;
     }},
};

// Every list with ticks answers a screen reader with the interface whose
// Toggle ticks, whether accessibility was on while it was made (a desktop
// whose screen reader runs: the views then have Qt's interfaces made as
// they are built) or is switched on later.
TEST(ItemViewAccessible, ToggleTicksTheRowsOfEveryListMadeWithOrWithoutAScreenReader) {
  // The screen reader is made before the lists and dropped at the end of each pass, so passes with
  // accessibility on and off do not share it.
  for (const bool active : {false, true}) {
    for (const auto& [name, make] : kLists) {
      SCOPED_TRACE(std::string(name) + (active ? ", accessibility on" : ", accessibility off"));
      std::optional<window_test::TActiveAccessibility> screenReader;
      if (active) screenReader.emplace();
      TMadeList made;
      make(made);
      made.owner.show();

      QAccessibleInterface* list = QAccessible::queryAccessibleInterface(made.view);
      ASSERT_NE(list, nullptr);
      // Even when Qt made its own interfaces while the view was built, the one returned must be
      // TItemViewAccessible.
      EXPECT_NE(dynamic_cast<TItemViewAccessible*>(list), nullptr);
      QAccessibleTableInterface* table = list->tableInterface();
      ASSERT_NE(table, nullptr);
      // Every list has three rows, whether they come from the standard model, the list widget or
      // the keys 10 to 12.
      ASSERT_EQ(table->rowCount(), 3);
      QAccessibleInterface* first = table->cellAt(0, 0);
      ASSERT_NE(first, nullptr);
      EXPECT_TRUE(first->state().checkable);
      EXPECT_FALSE(first->state().checked);
      EXPECT_TRUE(table->cellAt(1, 0)->state().checked);

      // Row 0 starts unticked and row 1 ticked, so one toggle each must turn row 0 on and row 1
      // off.
      first->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
      EXPECT_TRUE(Ticked(*made.view, 0));
      EXPECT_TRUE(first->state().checked);
      table->cellAt(1, 0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
      EXPECT_FALSE(Ticked(*made.view, 1));
    }
  }
}

}  // namespace
