#include "ui/common/lists.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <set>

#include "db/entries/environment.h"
#include "services/settings_storage.h"
#include "tests/ui/common/list_fixture.h"
#include "ui/common/row_delegate.h"
#include "ui/common/row_tree_model.h"

namespace {

using list_test::ChildKeys;
using list_test::Columns;
using namespace VTUtils;

// A register-like list: an income and an expenses group of entries keyed
// by id, with a name and an amount column.
class RowTreeViewTest : public ::testing::Test {
 protected:
  struct TEntry {
    bool income;
    QString name;
    double amount;
  };

  RowTreeViewTest() {
    tree.SetupHeader(Columns({{0, true, 200}, {3, true, 100, true}}), 3);
    view.resize(400, 300);
    view.show();
  }

  void Refresh() {
    tree.Refresh(
        [&] {
          for (uint64_t group : {uint64_t(1), uint64_t(2)}) {
            VTNode& node = tree.FindOrAddRow(tree.Root(), group, rkGroup);
            node.Row.GroupKind = int32_t(group);
            SetNameCell(node.Row, nullptr, 0,
                        group == 1 ? QStringLiteral("Income") : QStringLiteral("Expenses"));
          }
          for (const auto& [id, entry] : entries) {
            VTNode& group = tree.FindOrAddRow(tree.Root(), entry.income ? 1 : 2, rkGroup);
            VTRow& row = tree.FindOrAddRow(group, id, rkEntry).Row;
            SetTextCell(row, 0, entry.name);
            SetAmountCell(row, 3, entry.amount);
            SetTextCell(row, 3, QString::number(entry.amount, 'f', 2));
          }
        },
        nullptr);
  }
  VTNode& Group(int index) { return tree.Root().Child(index); }
  VTNode* NodeOf(const QModelIndex& index) { return TRowTreeModel::NodeOf(index); }
  std::set<uint64_t> SelectedKeys() {
    std::set<uint64_t> keys;
    for (VTNode* node : view.SelectedNodes()) keys.insert(node->Row.Key);
    return keys;
  }

  std::map<uint64_t, TEntry> entries;
  VTRowTree tree;
  TRowTreeView view{tree};
};

TEST_F(RowTreeViewTest, TheModelKeepsQtsRulesThroughRefreshesSortsAndHeaderChanges) {
  QAbstractItemModelTester tester(&view.RowModel(),
                                  QAbstractItemModelTester::FailureReportingMode::Fatal);
  for (uint64_t id = 10; id < 60; ++id) {
    entries[id] = {id % 3 == 0, QStringLiteral("Entry %1").arg(id), double(id % 7)};
  }
  Refresh();
  view.expandAll();
  for (uint64_t id = 20; id < 40; ++id) entries.erase(id);
  for (uint64_t id = 100; id < 110; ++id) entries[id] = {true, QStringLiteral("New"), 1};
  Refresh();
  view.sortByColumn(1, Qt::DescendingOrder);
  view.SetupHeader(Columns({{3, true, 100, true}, {0}, {5}}), 0);
  Refresh();
  view.SetupHeader(Columns({{0}}), 0);
  entries.clear();
  Refresh();
  EXPECT_EQ(tree.RowCount(), 2u);
  EXPECT_EQ(view.RowModel().rowCount(view.RowModel().index(0, 0)), 0);
  // Changes outside a refresh.
  tree.FindOrAddRow(Group(1), 5, rkEntry);
  tree.RowChanged(Group(1).Child(0));
  tree.DeleteRow(Group(0));
  tree.Clear();
  EXPECT_EQ(view.RowModel().rowCount(), 0);
}

TEST_F(RowTreeViewTest, ARefreshKeepsExpansionSelectionFocusAndScroll) {
  for (uint64_t id = 1000; id < 1100; ++id) {
    entries[id] = {true, QStringLiteral("Income %1").arg(id), double(id)};
  }
  for (uint64_t id = 2000; id < 2010; ++id) {
    entries[id] = {false, QStringLiteral("Expense %1").arg(id), -double(id)};
  }
  Refresh();
  view.expand(view.IndexOf(&Group(0)));
  QTest::qWait(0);

  // Select 1040 to 1042 with the focus on 1041, and scroll 1030 to the top.
  VTNode& income = Group(0);
  auto node = [&](uint64_t id) -> VTNode* {
    for (int i = 0; i < income.ChildCount(); ++i) {
      if (income.Child(i).Row.Key == id) return &income.Child(i);
    }
    return nullptr;
  };
  view.selectionModel()->select(QItemSelection(view.IndexOf(node(1040)), view.IndexOf(node(1042))),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view.selectionModel()->setCurrentIndex(view.IndexOf(node(1041)), QItemSelectionModel::NoUpdate);
  view.scrollTo(view.IndexOf(node(1030)), QAbstractItemView::PositionAtTop);
  ASSERT_EQ(NodeOf(view.indexAt(QPoint(0, 0))), node(1030));

  // Entries above the top row and a selected one go, others come.
  for (uint64_t id = 1000; id < 1010; ++id) entries.erase(id);
  entries.erase(1042);
  entries[1500] = {true, QStringLiteral("Income 1500"), 1500};
  entries[999] = {true, QStringLiteral("Income 999"), 999};
  entries[2000].name = QStringLiteral("Renamed");
  Refresh();
  QTest::qWait(0);

  EXPECT_TRUE(view.isExpanded(view.IndexOf(&Group(0))));
  EXPECT_FALSE(view.isExpanded(view.IndexOf(&Group(1))));
  EXPECT_EQ(SelectedKeys(), (std::set<uint64_t>{1040, 1041}));
  ASSERT_TRUE(view.FocusedNode());
  EXPECT_EQ(view.FocusedNode()->Row.Key, 1041u);
  EXPECT_EQ(NodeOf(view.indexAt(QPoint(0, 0)))->Row.Key, 1030u);
  EXPECT_EQ(Group(0).Child(0).Row.Key, 999u);  // sorted in by amount
  EXPECT_EQ(view.RowModel().data(view.IndexOf(&Group(1).Child(0))).toString(),
            QStringLiteral("Expense 2009"));
}

TEST_F(RowTreeViewTest, AListAtItsTopStaysAtItsTop) {
  for (uint64_t id = 1000; id < 1100; ++id) entries[id] = {true, QStringLiteral("x"), double(id)};
  Refresh();
  view.expandAll();
  entries[1] = {true, QStringLiteral("first"), -1};
  Refresh();
  QTest::qWait(0);
  EXPECT_EQ(view.verticalScrollBar()->value(), 0);
  EXPECT_EQ(NodeOf(view.indexAt(QPoint(0, 0))), &Group(0));
}

TEST_F(RowTreeViewTest, AHeaderClickSortsAndKeepsTheFixedGroupsInOrder) {
  for (uint64_t id = 1; id <= 10000; ++id) {
    entries[id] = {id % 2 == 0, QStringLiteral("Entry"), double(id % 5)};
  }
  Refresh();
  QSignalSpy sorted(&view, &TRowTreeView::SortChanged);
  EXPECT_EQ(view.header()->sortIndicatorSection(), 1);
  auto clickSection = [&](int section) {
    const int x = view.header()->sectionViewportPosition(section) + 5;
    QTest::mouseClick(view.header()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
  };
  clickSection(1);  // the sort column again: descending
  ASSERT_EQ(sorted.count(), 1);
  EXPECT_EQ(sorted[0][0].toInt(), 3);
  EXPECT_FALSE(sorted[0][1].toBool());
  for (bool ascending : {false, true}) {
    EXPECT_EQ(ChildKeys(tree.Root()), (std::vector<uint64_t>{1, 2}));
    for (int g = 0; g < 2; ++g) {
      const VTNode& group = Group(g);
      ASSERT_EQ(group.ChildCount(), 5000);
      for (int i = 1; i < group.ChildCount(); ++i) {
        const VTRow& a = group.Child(i - 1).Row;
        const VTRow& b = group.Child(i).Row;
        const double x = a.Cells[1].Value;
        const double y = b.Cells[1].Value;
        ASSERT_TRUE(ascending ? (x < y || (x == y && a.Key < b.Key))
                              : (x > y || (x == y && a.Key > b.Key)))
            << i;
      }
    }
    clickSection(1);
  }
  clickSection(0);  // another column: keeps the direction (descending now)
  EXPECT_EQ(sorted.last()[0].toInt(), 0);
  EXPECT_EQ(tree.Header().SortColumn(), 0);
}

TEST_F(RowTreeViewTest, TheHeaderFollowsTheStoredColumnsAndWritesWidthsBack) {
  dalvo::FixedEnvironment env;
  dalvo::ScopedEnvironment scoped{env};
  QTemporaryDir dir;
  Settings::CSettingsStorage settings(dir.filePath(QStringLiteral("orvella.ini")));
  const QString section = QStringLiteral("LoansView");
  settings.WriteInteger(section, QStringLiteral("ShowColumns_1"), 1);
  settings.WriteInteger(section, QStringLiteral("ShowColumns_2"), 0);
  settings.WriteInteger(section, QStringLiteral("ColumnWidth_1"), 5);
  settings.WriteInteger(section, QStringLiteral("ColumnsOrder_0"), 9);
  std::vector<Settings::TColumn> columns;
  settings.ReadColumns(section, columns, 4);  // 1, 2, 3, 0 by position
  for (Settings::TColumn& column : columns) {
    column.Caption = QStringLiteral("Column %1").arg(column.Column);
  }
  view.SetupHeader(columns, 2);

  QHeaderView& header = *view.header();
  ASSERT_EQ(view.RowModel().columnCount(), 3);  // column 2 is hidden: not in the model
  EXPECT_EQ(header.count(), 3);
  EXPECT_EQ(view.RowModel().headerData(0, Qt::Horizontal).toString(), QStringLiteral("Column 1"));
  EXPECT_EQ(header.sectionSize(0), 150);  // 5 stored, first column's minimum
  EXPECT_EQ(header.sectionSize(1), 110);
  EXPECT_EQ(header.sectionSize(2), 150);
  EXPECT_EQ(header.sortIndicatorSection(), 0);  // column 2 is hidden

  header.resizeSection(1, 10);  // below the minimum
  EXPECT_EQ(header.sectionSize(1), 24);
  header.resizeSection(1, 77);
  view.StoreColumnWidths(settings, section);
  settings.ReadColumns(section, columns, 4);
  auto widthOf = [&](uint32_t number) {
    for (const Settings::TColumn& column : columns) {
      if (column.Column == number) return column.Width;
    }
    return -1;
  };
  EXPECT_EQ(widthOf(3), 77);
  EXPECT_EQ(widthOf(1), 150);
  EXPECT_EQ(settings.ReadInteger(section, QStringLiteral("ColumnWidth_2"), -1), -1);
}

TEST_F(RowTreeViewTest, ColumnsFitTheirRowsTheNameTakesTheRestAndStoredWidthsWin) {
  const QString longName = QStringLiteral("A rather long name of an entry that needs its room");
  entries[10] = {true, longName, 1.5};
  entries[11] = {false, QStringLiteral("Short"), -1234567.25};
  Refresh();
  view.expandAll();
  view.resize(900, 300);
  QApplication::processEvents();
  view.FitColumns();
  QHeaderView& header = *view.header();
  const QFontMetrics metrics(view.font());
  EXPECT_GE(header.sectionSize(0), metrics.horizontalAdvance(longName));
  EXPECT_GE(header.sectionSize(1), metrics.horizontalAdvance(QStringLiteral("-1234567.25")));
  // The name column takes what is left: no empty strip at the right.
  EXPECT_EQ(header.sectionSize(0) + header.sectionSize(1), view.viewport()->width());
  view.resize(1100, 300);
  QApplication::processEvents();
  EXPECT_EQ(header.sectionSize(0) + header.sectionSize(1), view.viewport()->width());

  // A width the person drags is theirs and is written back; the fitted
  // name column writes nothing.
  dalvo::FixedEnvironment env;
  dalvo::ScopedEnvironment scoped{env};
  QTemporaryDir dir;
  Settings::CSettingsStorage settings(dir.filePath(QStringLiteral("orvella.ini")));
  header.resizeSection(1, 140);
  view.FitColumns();
  EXPECT_EQ(header.sectionSize(1), 140);
  view.StoreColumnWidths(settings, QStringLiteral("Fitted"));
  EXPECT_EQ(settings.ReadInteger(QStringLiteral("Fitted"), QStringLiteral("ColumnWidth_3"), -1),
            140);
  EXPECT_EQ(settings.ReadInteger(QStringLiteral("Fitted"), QStringLiteral("ColumnWidth_0"), -1),
            -1);

  // Stored widths win over the rows.
  std::vector<Settings::TColumn> stored = Columns({{0, true, 180}, {3, true, 60, true}});
  for (Settings::TColumn& column : stored) column.WidthStored = true;
  view.SetupHeader(stored, 3);
  QApplication::processEvents();
  EXPECT_EQ(header.sectionSize(0), 180);
  EXPECT_EQ(header.sectionSize(1), 60);
}

// A refresh that widens a fitted column shows the rows at their new widths
// in one paint: the columns are fitted before the rows are painted, not
// after, which would paint them twice and show the old widths in between.
TEST_F(RowTreeViewTest, ARefreshThatWidensAColumnPaintsItsRowsOnceAtTheNewWidths) {
  entries[10] = {true, QStringLiteral("Rent"), 1.5};
  Refresh();
  view.expandAll();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  QHeaderView& header = *view.header();
  const int before = header.sectionSize(1);

  struct TPaints : QObject {
    QHeaderView* header = nullptr;
    std::vector<int> widths;  // of the amount column, at each paint
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint) widths.push_back(header->sectionSize(1));
      return QObject::eventFilter(watched, event);
    }
  } paints;
  paints.header = &header;
  view.viewport()->installEventFilter(&paints);
  const QString wide = QStringLiteral("123456789012.50");
  entries[10].amount = 123456789012.5;
  // Refreshed from a posted call, as a page does on a notice, while the
  // window already waits to be painted (the clicked tool button asked to).
  view.header()->viewport()->update();
  QMetaObject::invokeMethod(
      &view, [this] { Refresh(); }, Qt::QueuedConnection);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  view.viewport()->removeEventFilter(&paints);

  const int needed = QFontMetrics(view.font()).horizontalAdvance(wide);
  EXPECT_GT(header.sectionSize(1), before);
  EXPECT_GE(header.sectionSize(1), needed);
  ASSERT_EQ(paints.widths.size(), 1u);
  EXPECT_EQ(paints.widths[0], header.sectionSize(1));
  // The fitted width is the tree's shown width, not one the person chose.
  EXPECT_EQ(tree.Header().Columns()[1].Width, header.sectionSize(1));
  EXPECT_TRUE(tree.Header().Columns()[1].Fitted);
  // The name column gave up the room: the columns still fill the view.
  EXPECT_EQ(header.sectionSize(0) + header.sectionSize(1), view.viewport()->width());
}

// Typing searches every row, also below a collapsed group, and shows the
// row it finds; the text is kept over a pause and forgotten by Escape or a
// move of the focus.
TEST_F(RowTreeViewTest, TypingFindsAndShowsARowOfTheWholeTree) {
  entries[10] = {true, QStringLiteral("Salary"), 1};
  entries[11] = {true, QString(), 2};
  entries[12] = {false, QStringLiteral("Savings"), 3};
  entries[13] = {false, QStringLiteral("Rent"), 4};
  Refresh();
  view.collapseAll();
  view.setFocus();
  QTest::keyClicks(&view, QStringLiteral("sav"));
  ASSERT_TRUE(view.FocusedNode());
  EXPECT_EQ(view.FocusedNode()->Row.Key, 12u);
  EXPECT_EQ(SelectedKeys(), std::set<uint64_t>{12});
  EXPECT_TRUE(view.IsExpanded(Group(1)));

  // No time-out: after a pause the typed text goes on; a letter that finds
  // nothing is not kept.
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  QTest::keyClicks(&view, QStringLiteral("iq"));
  EXPECT_EQ(view.TypedText(), QStringLiteral("savi"));
  EXPECT_EQ(view.FocusedNode()->Row.Key, 12u);
  QTest::keyClick(&view, Qt::Key_Backspace);
  EXPECT_EQ(view.TypedText(), QStringLiteral("sav"));

  // Escape forgets it; the same letter again moves on to the next row.
  QTest::keyClick(&view, Qt::Key_Escape);
  EXPECT_TRUE(view.TypedText().isEmpty());
  QTest::keyClicks(&view, QStringLiteral("s"));
  EXPECT_EQ(view.FocusedNode()->Row.Key, 10u);
  QTest::keyClicks(&view, QStringLiteral("s"));
  EXPECT_EQ(view.FocusedNode()->Row.Key, 12u);
  EXPECT_EQ(view.TypedText(), QStringLiteral("s"));

  // A move of the focus by the keys forgets the typed text.
  QTest::keyClicks(&view, QStringLiteral("a"));
  QTest::keyClick(&view, Qt::Key_Up);
  EXPECT_TRUE(view.TypedText().isEmpty());
  QTest::keyClicks(&view, QStringLiteral("r"));
  EXPECT_EQ(view.FocusedNode()->Row.Key, 13u);
}

TEST_F(RowTreeViewTest, CollapseAllKeepsTheFocusedGroupOpen) {
  for (uint64_t id = 10; id < 13; ++id) entries[id] = {true, QStringLiteral("x"), 1};
  Refresh();
  VTNode& split = tree.FindOrAddRow(Group(0), 77, rkSplit);
  tree.FindOrAddRow(split, 770, rkEntry);
  view.expandAll();
  view.SetFocusedNode(&Group(0));
  view.CollapseAll();
  EXPECT_TRUE(view.IsExpanded(Group(0)));
  EXPECT_FALSE(view.IsExpanded(split));

  view.SetFocusedNode(&Group(0).Child(0));  // no children: every subtree
  view.ExpandAll();
  EXPECT_TRUE(view.IsExpanded(split));
}

// A screen reader walks the rows as the view shows them and the visible
// columns alone, numbered as the view numbers them in its focus events; a
// row's tick reads as the owner tells and Toggle sets it through the
// owner, while Toggle on a cell without a tick selects its row.
TEST_F(RowTreeViewTest, AScreenReaderWalksWhatIsShownAndTicksThroughTheOwner) {
  view.SetupHeader(Columns({{0}, {7, false}, {3, true, 100, true}}), 0);
  entries[10] = {true, QStringLiteral("Ten"), 1};
  entries[11] = {true, QStringLiteral("Eleven"), 2};
  entries[20] = {false, QStringLiteral("Twenty"), 3};
  Refresh();
  std::set<uint64_t> ticked{10};
  int set = 0;
  view.RowModel().SetTicks({[&](const VTNode& node, int column) -> std::optional<bool> {
                              if (column != 0 || node.Row.RowKind != rkEntry) return std::nullopt;
                              return ticked.count(node.Row.Key) > 0;
                            },
                            [&](VTNode& node, int column, bool on) {
                              ++set;
                              if (on) ticked.insert(node.Row.Key);
                              if (!on) ticked.erase(node.Row.Key);
                              view.RowModel().TickChanged(node, column);
                            }});
  view.expandAll();

  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
  ASSERT_NE(list, nullptr);
  QAccessibleTableInterface* table = list->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(list->role(), QAccessible::Tree);
  EXPECT_EQ(table->columnCount(), 2);  // column 7 is hidden
  EXPECT_EQ(table->columnDescription(1), QStringLiteral("Column 3"));
  const auto names = [&] {
    QStringList shown;
    for (int row = 0; row < table->rowCount(); ++row)
      shown << table->cellAt(row, 0)->text(QAccessible::Name);
    return shown.join(u'|').toStdString();
  };
  // The groups (nameless here), each followed by its entries when open.
  EXPECT_EQ(names(), "|Eleven|Ten||Twenty");
  view.collapse(view.IndexOf(&Group(0)));
  EXPECT_EQ(names(), "||Twenty");
  view.expandAll();  // opens the rows without a signal
  EXPECT_EQ(table->rowCount(), 5);
  // The children: a row of column headers, then each row's cells.
  EXPECT_EQ(list->childCount(), 6 * 2);
  EXPECT_EQ(list->child(0)->role(), QAccessible::ColumnHeader);
  EXPECT_EQ(list->child(1)->text(QAccessible::Name), QStringLiteral("Column 3"));
  view.SetFocusedNode(&Group(1).Child(0));
  ASSERT_NE(list->focusChild(), nullptr);
  EXPECT_EQ(list->focusChild()->text(QAccessible::Name), QStringLiteral("Twenty"));
  EXPECT_EQ(list->indexOfChild(list->focusChild()), 5 * 2);

  QAccessibleInterface* ten = table->cellAt(2, 0);
  EXPECT_TRUE(ten->state().checkable);
  EXPECT_TRUE(ten->state().checked);
  EXPECT_FALSE(table->cellAt(0, 0)->state().checkable);  // a group
  EXPECT_FALSE(table->cellAt(2, 1)->state().checkable);
  ten->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(set, 1);
  EXPECT_EQ(ticked, std::set<uint64_t>{});
  EXPECT_FALSE(ten->state().checked);
  EXPECT_EQ(view.RowModel().data(view.IndexOf(&Group(0).Child(1)), Qt::CheckStateRole).toInt(),
            Qt::Unchecked);
  table->cellAt(1, 0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(ticked, std::set<uint64_t>{11});

  // Toggle on a cell without a tick selects its row, and again unselects it.
  view.clearSelection();
  QAccessibleInterface* amount = table->cellAt(2, 1);
  amount->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(view.IsSelected(Group(0).Child(1)));
  EXPECT_EQ(table->selectedRows(), QList<int>{2});
  EXPECT_EQ(set, 2);
  view.selectionModel()->select(view.IndexOf(&Group(1).Child(0)),
                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
  amount->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_FALSE(view.IsSelected(Group(0).Child(1)));
}

// A cell says what its pictures say: the names its image list gives them,
// each once and not when its text says it, before its text; a group
// header's text alone names it; a spoken text the builder gives stands for
// the cell. What is drawn stays the cell's text.
TEST_F(RowTreeViewTest, CellsSayWhatTheirPicturesSay) {
  TImageList images(QSize(16, 16));
  for (int i = 0; i < 3; ++i) images.Add(QImage());
  images.SetSpokenNames([](uint32_t icon) {
    return icon == 0 ? QStringLiteral("Cleared") : icon == 1 ? QStringLiteral("Income") : QString();
  });
  tree.Refresh(
      [&] {
        VTNode& group = tree.FindOrAddRow(tree.Root(), 1, rkGroup);
        SetNameCell(group.Row, &images, 1, QStringLiteral("Earnings"));
        VTRow& salary = tree.FindOrAddRow(group, 10, rkEntry).Row;
        SetNameCell(salary, &images, 1, QStringLiteral("Salary"));
        SetIconsCell(salary, 3, &images, {0, 0, 2});
        VTRow& other = tree.FindOrAddRow(group, 11, rkEntry).Row;
        SetNameCell(other, &images, 1, QStringLiteral("income"));
        SetIconsCell(other, 3, &images, {2, 2});
        SetCellSpokenText(other, 3, QStringLiteral("Food, Travel"));
      },
      nullptr);
  view.expandAll();
  QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&view)->tableInterface();
  QStringList said;
  for (int row = 0; row < table->rowCount(); ++row) {
    said << table->cellAt(row, 0)->text(QAccessible::Name) + u'/' +
                table->cellAt(row, 1)->text(QAccessible::Name);
  }
  EXPECT_EQ(said.join(u'|').toStdString(), "Earnings/|income/Food, Travel|Income, Salary/Cleared");
  EXPECT_EQ(view.RowModel().data(view.IndexOf(&Group(0).Child(0), 1)).toString(), QString());
}

TEST_F(RowTreeViewTest, PaintingTouchesTheVisibleRowsOnly) {
  for (uint64_t id = 1; id <= 100000; ++id) {
    entries[id] = {true, QStringLiteral("Entry"), double(id)};
  }
  Refresh();
  view.expandAll();
  view.scrollTo(view.IndexOf(&Group(0).Child(50000)), QAbstractItemView::PositionAtTop);
  QTest::qWait(0);
  view.RowDelegate().ResetPaintedCells();
  QImage image(view.viewport()->size(), QImage::Format_ARGB32);
  view.viewport()->render(&image);
  const int rowHeight = view.RowDelegate().RowHeight(view.font());
  const int visibleRows = view.viewport()->height() / rowHeight + 2;
  EXPECT_GT(view.RowDelegate().PaintedCells(), 0u);
  EXPECT_LE(view.RowDelegate().PaintedCells(), uint64_t(visibleRows * 2));
}

// The list's scroll bar is drawn in bands to keep the painter on one
// thread; it must come out as the application's style draws it, whatever
// clips the style sets itself, at the top, in the middle and pressed.
TEST_F(RowTreeViewTest, ScrollBarsLookAsTheApplicationStyleDrawsThem) {
  for (uint64_t id = 1; id <= 2000; ++id) entries[id] = {id % 2 == 0, QStringLiteral("Entry"), 1.0};
  view.resize(250, 300);
  Refresh();
  view.expandAll();
  QTest::qWait(0);
  ASSERT_GT(view.verticalScrollBar()->height(), 100);
  for (QScrollBar* bar : {view.verticalScrollBar(), view.horizontalScrollBar()}) {
    ASSERT_GT(bar->maximum(), 0);
    QStyle& listStyle = *bar->style();
    ASSERT_NE(&listStyle, QApplication::style());
    // Each look twice: drawn the first time, copied from its picture after.
    for (int pass = 0; pass < 2; ++pass) {
      for (const int value : {0, bar->maximum() / 2}) {
        for (const bool pressed : {false, true}) {
          bar->setValue(value);
          bar->setSliderDown(pressed);
          const QImage listLook = bar->grab().toImage();
          bar->setStyle(QApplication::style());
          const QImage applicationLook = bar->grab().toImage();
          bar->setStyle(&listStyle);
          EXPECT_EQ(listLook, applicationLook)
              << bar->orientation() << " " << value << " " << pressed << " " << pass;
        }
      }
    }
  }
}

}  // namespace
