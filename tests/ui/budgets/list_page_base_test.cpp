/*
 * Tests TListPageBase through TTestListPage, a minimal subclass that groups budgets under one row
 * per interval and records calls to its overrides in public counters. The ListPage fixture stores
 * two monthly budgets and one weekly one, shows the page and calls Init then Activate, after which
 * the tree holds two groups. Helpers select rows by key, read the page's database settings with
 * -100 for a missing key, and click header sections by column tag. The tests cover default columns
 * and sort, the settings written by header clicks and column drags, and buttons, delete and edit
 * by selection. They also cover printing and how columns follow the opened database.
 */
#include "ui/common/list_page_base.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include "db/model/dalvo_db.h"
#include "services/process_services.h"
#include "services/settings_storage.h"
#include "tests/ui/budgets/budget_fixture.h"
#include "ui/common/row_tree_model.h"
#include "ui/common/row_tree_view.h"

namespace {

using VTUtils::VTNode;

// The least list page: the budgets under one group row per interval, three
// columns (Name, Comment, Target).
class TTestListPage : public TListPageBase {
 public:
  // Builds the layout in the constructor, so the page exists with its view before the fixture
  // shows it and calls Init.
  explicit TTestListPage(TSession& session)
      : TListPageBase(session,
                      {QStringLiteral("TestView"), QStringLiteral("_Settings"), "TestTree",
                       "TestMenu", "TestPanel", 3, 150, 9},
                      nullptr) {
    BuildLayout(nullptr, nullptr);
  }

  // Counters read by the tests: Refresh calls, ids passed to EditEntry, AddEntry calls and
  // PrintSelection calls.
  int refreshes = 0;
  std::vector<uint64_t> edited;
  int added = 0;
  int selectionsPrinted = 0;

 protected:
  // The column number indexes the three captions directly, so it must lie in 0..2, matching the
  // three columns the page declares.
  QString ColumnCaption(int32_t column) const override {
    const char* captions[] = {"Name", "Comment", "Target"};
    return QString::fromLatin1(captions[column]);
  }
  // Only Target is right-aligned, as DefaultColumnsAndSort checks.
  bool IsRightAlignedColumn(int32_t column) const override { return column == 2; }
  // Rebuilds the whole tree on each call and counts the calls, so tests can tell whether an action
  // asked for a rebuild.
  void Refresh() override {
    ++refreshes;
    EnsureColumnsLoaded();
    dalvo::TBudgets budgets;
    Session().Database().GetBudgetList(budgets, true);
    Tree().Refresh(
        [&] {
          for (const dalvo::TBudget& budget : budgets) {
            // Group rows are keyed by the interval value and found or added, so both monthly
            // budgets share one group; this is why tests select kIntervalMonth as a row key.
            VTNode& group =
                Tree().FindOrAddRow(Tree().Root(), uint64_t(budget.interval), VTUtils::rkGroup);
            group.Row.GroupKind = VTUtils::gkBudgetInterval;
            VTUtils::SetNameCell(group.Row, nullptr, 0, QString::number(budget.interval));
            // Entry rows are keyed by budget id; column 1 (Comment) is never filled.
            VTNode& row = Tree().FindOrAddRow(group, budget.header.id, VTUtils::rkEntry);
            VTUtils::SetTextCell(row.Row, 0, QString::fromStdU16String(budget.name));
            VTUtils::SetTextCell(row.Row, 2, QString::number(budget.amount));
          }
        },
        [] {});
    // Expanding everything gives entry rows valid indexes, which Select needs to pick them.
    View()->expandAll();
    RefreshEnded();
  }
  void AddEntry() override { ++added; }
  void EditEntry(uint64_t id) override { edited.push_back(id); }
  void ApplyAction(int) override {}
  void PrintSelection(VTUtils::IPrintCanvas&, VTUtils::TListPrinter&,
                      const std::vector<Settings::TColumn>&, const VTUtils::VTRow&) override {
    ++selectionsPrinted;
  }
};

class ListPage : public ::testing::Test, public budget_test::BudgetWorld {
 protected:
  ListPage() {
    food = AddBudget("Food");
    rent = AddBudget("Rent");
    // The weekly interval gives the tree a second group row.
    fuel =
        AddBudget("Fuel", 0, false, [](dalvo::TBudget& b) { b.interval = dalvo::kIntervalWeek; });
    page = std::make_unique<TTestListPage>(data.Session());
    page->resize(900, 700);
    page->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    page->Init();
    page->Activate();
  }

  VTUtils::TRowTreeView* View() { return page->View(); }
  QModelIndex IndexOf(const VTNode* node) { return View()->IndexOf(node); }
  // Searches only group rows and their direct children; a group matching the key by kind is
  // returned before its own children are examined.
  VTNode* RowOf(uint64_t key) {
    for (int g = 0; g < page->Tree().Root().ChildCount(); ++g) {
      VTNode& group = page->Tree().Root().Child(g);
      if (group.Row.Key == key && group.Row.RowKind == VTUtils::rkGroup) return &group;
      for (int i = 0; i < group.ChildCount(); ++i) {
        if (group.Child(i).Row.Key == key) return &group.Child(i);
      }
    }
    return nullptr;
  }
  // Keys must not be empty, since the first key becomes the current index; NoUpdate moves the
  // current row without changing the selection just built.
  void Select(std::initializer_list<uint64_t> keys) {
    View()->clearSelection();
    for (uint64_t key : keys) {
      View()->selectionModel()->select(IndexOf(RowOf(key)),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    View()->selectionModel()->setCurrentIndex(IndexOf(RowOf(*keys.begin())),
                                              QItemSelectionModel::NoUpdate);
  }
  QPushButton* Button(const char* name) { return page->findChild<QPushButton*>(name); }
  int Setting(const QString& key) {
    return GetSettings().ReadInteger(page->DatabaseSection(), key, -100);
  }
  // Maps the tag to its current section, so the click lands on the right column even after columns
  // are moved or hidden, then clicks the middle of that section.
  void ClickHeader(int32_t tag) {
    QHeaderView* header = View()->header();
    const int section = page->Tree().Header().IndexOfTag(tag);
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  }

  uint64_t food = 0, rent = 0, fuel = 0;
  std::unique_ptr<TTestListPage> page;
};

// No stored settings: the default columns (the Comment hidden), sorted by
// Name descending.
TEST_F(ListPage, DefaultColumnsAndSort) {
  const VTUtils::VTHeader& header = page->Tree().Header();
  // Comment is hidden by default, leaving two visible columns.
  ASSERT_EQ(header.VisibleCount(), 2);
  EXPECT_EQ(header.Columns()[0].Caption, "Name");
  EXPECT_EQ(header.Columns()[1].Caption, "Target");
  EXPECT_TRUE(header.Columns()[1].RightAligned);
  EXPECT_EQ(header.SortTag(), 0);
  EXPECT_FALSE(header.SortAscending());
  EXPECT_EQ(View()->model()->headerData(0, Qt::Horizontal).toString(), "Name");
}

// Another column keeps the direction and stores its number, not its
// position; the same column again flips the direction.
TEST_F(ListPage, HeaderClicksStoreTheSortColumnByNumber) {
  // Tag 2 is Target; the new column keeps the descending order, stored as SortOrder 0, and each
  // further click flips it.
  ClickHeader(2);
  EXPECT_EQ(Setting("SortIndex"), 2);
  EXPECT_EQ(Setting("SortOrder"), 0);
  EXPECT_FALSE(page->Tree().Header().SortAscending());
  ClickHeader(2);
  EXPECT_EQ(Setting("SortOrder"), 1);
  ClickHeader(2);
  EXPECT_EQ(Setting("SortOrder"), 0);
}

TEST_F(ListPage, DraggingAColumnStoresEveryOrderAndRebuilds) {
  const int before = page->refreshes;
  // Moving Target before Name stores each column's position by its number: Target 0, Name 1, and
  // the hidden Comment 2. The move triggers exactly one rebuild, and qWait lets that rebuild run
  // before the checks.
  View()->header()->moveSection(1, 0);
  QTest::qWait(20);
  EXPECT_EQ(Setting("ColumnsOrder_0"), 1);
  EXPECT_EQ(Setting("ColumnsOrder_2"), 0);
  EXPECT_EQ(Setting("ColumnsOrder_1"), 2);
  EXPECT_EQ(page->refreshes, before + 1);
  EXPECT_EQ(page->Tree().Header().Columns()[0].Tag, 2);
}

// Buttons by selection; Delete on group rows alone opens no step but
// rebuilds; Delete of entry rows and a group row is one delete step.
TEST_F(ListPage, ButtonsAndDelete) {
  const uint64_t monthGroup = dalvo::kIntervalMonth;
  const uint64_t weekGroup = dalvo::kIntervalWeek;
  Select({monthGroup});
  EXPECT_FALSE(Button("BtEdit")->isEnabled());
  EXPECT_FALSE(Button("BtDelete")->isEnabled());
  Select({food});
  EXPECT_TRUE(Button("BtEdit")->isEnabled());
  EXPECT_TRUE(Button("BtDelete")->isEnabled());
  Select({monthGroup, weekGroup});
  EXPECT_FALSE(Button("BtEdit")->isEnabled());
  EXPECT_TRUE(Button("BtDelete")->isEnabled());
  const int before = page->refreshes;
  // Deleting group rows alone stores nothing, so no undo step exists, yet the page still rebuilds
  // once.
  QTest::mouseClick(Button("BtDelete"), Qt::LeftButton);
  EXPECT_EQ(page->refreshes, before + 1);
  EXPECT_EQ(db.CanUndo(), 0u);

  // Entries plus a group row are deleted in one step, and one undo restores them all.
  Select({food, rent, fuel, weekGroup});
  page->ExecuteAction(TPageFrame::kActionDelete);
  EXPECT_EQ(page->Tree().RowCount(), 0u);
  ASSERT_EQ(db.CanUndo(), uint32_t{dalvo::kUndoDelete});
  db.Undo();
  EXPECT_NE(Stored(food), nullptr);
  EXPECT_NE(Stored(fuel), nullptr);
  EXPECT_EQ(db.CanUndo(), 0u);
}

// Edit needs one selected entry row; a double click on a group row edits
// nothing.
TEST_F(ListPage, EditOnlyOneEntryRow) {
  // Edit is refused for a group row and for two rows; only the single entry rent reaches
  // EditEntry.
  Select({dalvo::kIntervalMonth});
  page->ExecuteAction(TPageFrame::kActionEdit);
  Select({food, rent});
  page->ExecuteAction(TPageFrame::kActionEdit);
  EXPECT_TRUE(page->edited.empty());
  Select({rent});
  page->ExecuteAction(TPageFrame::kActionEdit);
  page->ExecuteAction(TPageFrame::kActionAdd);
  EXPECT_EQ(page->edited, std::vector<uint64_t>{rent});
  EXPECT_EQ(page->added, 1);
}

// The selection range is offered for an entry row and printed by the page.
TEST_F(ListPage, PrintsAllRowsOrTheSelection) {
  const QString pdf = world.FilePath(QStringLiteral("list.pdf"));
  bool offered = false;
  bool selection = false;
  TListPageBase::SetPrintDialog([&](QPrinter& printer, bool selectionOffered, QWidget*) {
    offered = selectionOffered;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    if (selection) printer.setPrintRange(QPrinter::Selection);
    return true;
  });
  // With a group row selected, the selection range is not offered and the whole list is printed to
  // the file.
  Select({dalvo::kIntervalMonth});
  page->Print();
  EXPECT_FALSE(offered);
  EXPECT_TRUE(QFile::exists(pdf));
  Select({food});
  selection = true;
  page->Print();
  EXPECT_TRUE(offered);
  EXPECT_EQ(page->selectionsPrinted, 1);
  TListPageBase::SetPrintDialog({});
}

}  // namespace

namespace {

// Another database brings its own columns at the next showing; the widths
// of the first stay with the first.
TEST_F(ListPage, ColumnsFollowTheOpenDatabase) {
  // Opening another database changes DatabaseSection, so settings written after the switch belong
  // to the new database only.
  const QString first = page->DatabaseSection();
  const QString path = world.FilePath(QStringLiteral("other.ovd"));
  ASSERT_TRUE(window_test::WriteEmptyDatabase(path));
  ASSERT_EQ(data.Session().Open(path), dalvo::kStatusOk);
  ASSERT_NE(page->DatabaseSection(), first);
  // Showing column 1 (Comment) in the new section makes all three columns visible at the next
  // Activate.
  GetSettings().WriteInteger(page->DatabaseSection(), "ShowColumns_1", 1);
  page->Activate();
  EXPECT_EQ(page->Tree().Header().VisibleCount(), 3);
  // The name column of the first was fitted to its rows: no width stored.
  EXPECT_EQ(GetSettings().ReadInteger(first, "ColumnWidth_0", -1), -1);
}

}  // namespace
