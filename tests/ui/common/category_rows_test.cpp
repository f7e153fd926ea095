/*
 * Checks AddCategoryRow, which places a category in a row tree under one row for each of its
 * ancestors. The fixture fills a database with categories through Add and builds rows through
 * AddRow. The tests cover a chain built from its top, siblings sharing the rows above them, ids
 * that yield no row, and chains that loop or run too deep.
 */
#include "ui/common/category_rows.h"

#include <gtest/gtest.h>

#include "db/file/file.h"
#include "tests/ui/common/list_fixture.h"

namespace {

using list_test::ChildKeys;
using list_test::Columns;
using namespace VTUtils;

class CategoryRowsTest : public ::testing::Test {
 protected:
  CategoryRowsTest() {
    tree.SetupHeader(Columns({{0}, {1}}), 0);
    db.NewUndoStep(dalvo::kUndoAdd);
  }

  uint64_t Add(uint64_t id, uint64_t parent, const std::u16string& name, uint32_t icon = 0) {
    auto item = std::make_unique<dalvo::TCategory>();
    item->parentId = parent;
    item->name = name;
    item->comment = name + u" note";
    item->iconIndex = icon;
    EXPECT_EQ(db.AddEntry(std::move(item), id), id);
    return id;
  }

  VTNode& AddRow(uint64_t id) {
    return AddCategoryRow(tree, tree.Root(), db, id, nullptr, gkSecondFixed);
  }

  dalvo::FixedEnvironment env;
  dalvo::ScopedEnvironment scoped{env};
  dalvo::TDataBase db;
  VTRowTree tree;
};

TEST_F(CategoryRowsTest, AChainIsBuiltFromTheTopAndSharedBySiblings) {
  Add(100, dalvo::TCategory::kRootExpense, u"Home", 12);
  Add(101, 100, u"Energy");
  Add(102, 101, u"Power");
  Add(103, 101, u"Gas");

  // Asking for Power alone makes Home and Energy as directory rows above it, each with the group
  // kind passed to AddRow.
  VTNode& power = AddRow(102);
  EXPECT_EQ(power.Row.Key, 102u);
  ASSERT_EQ(ChildKeys(tree.Root()), std::vector<uint64_t>{100});
  VTNode& home = tree.Root().Child(0);
  EXPECT_EQ(home.Row.RowKind, uint32_t(rkDirectory));
  EXPECT_EQ(home.Row.GroupKind, gkSecondFixed);
  EXPECT_EQ(home.Row.Level, 1);
  EXPECT_EQ(home.Row.Cells[0].Text, QStringLiteral("Home"));
  EXPECT_EQ(home.Row.Cells[0].Icons, std::vector<uint32_t>{12});
  EXPECT_EQ(home.Row.Cells[1].Text, QStringLiteral("Home note"));
  ASSERT_EQ(ChildKeys(home), std::vector<uint64_t>{101});
  EXPECT_EQ(power.Parent(), &home.Child(0));

  VTNode& gas = AddRow(103);
  EXPECT_EQ(gas.Parent(), power.Parent());
  // The four rows are Home, Energy, Power and Gas: Energy was found again for Gas, not made twice.
  EXPECT_EQ(tree.RowCount(), 4u);
}

TEST_F(CategoryRowsTest, UnknownHiddenAndForeignIdsLeaveTheEntryUnderTheParent) {
  auto account = std::make_unique<dalvo::TAccount>();
  db.AddEntry(std::move(account), 300);
  Add(301, dalvo::TCategory::kRootPayees, u"Secret");
  auto* secret = db.FindEntry(301, dalvo::kTableGeneral);
  secret->header.hidden = 1;
  secret->header.ownerId = 5;
  db.SetCurrentUser(7);

  // 0 and 999 name no entry, 300 is an account, and 301 is hidden and owned by user 5 while user 7
  // is current; each gives back the parent it was offered, the root, and adds no row.
  for (uint64_t id : {uint64_t(0), uint64_t(999), uint64_t(300), uint64_t(301)}) {
    EXPECT_EQ(&AddRow(id), &tree.Root()) << id;
  }
  EXPECT_EQ(tree.RowCount(), 0u);
}

TEST_F(CategoryRowsTest, DamagedChainsStop) {
  // Its own parent: one row.
  Add(200, 200, u"Self");
  EXPECT_EQ(AddRow(200).Parent(), &tree.Root());

  // A cycle of two: each item once, the chain ending where it closes.
  Add(201, 202, u"A");
  Add(202, 201, u"B");
  VTNode& a = AddRow(201);
  EXPECT_EQ(a.Row.Key, 201u);
  EXPECT_EQ(a.Parent()->Row.Key, 202u);
  EXPECT_TRUE(a.Parent()->Parent()->IsRoot());

  // A chain deeper than the limit hangs under the highest item reached.
  uint64_t parent = dalvo::TCategory::kRootExpense;
  // The chain runs ten levels past kMaxCategoryDepth, so walking up from the deepest row counts
  // only the limit's number of rows.
  for (uint64_t id = 1000; id < 1000 + kMaxCategoryDepth + 10; ++id) parent = Add(id, parent, u"x");
  VTNode* node = &AddRow(parent);
  int depth = 0;
  for (; !node->IsRoot(); node = node->Parent()) ++depth;
  EXPECT_EQ(depth, kMaxCategoryDepth);
}

}  // namespace
