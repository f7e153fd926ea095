#include "ui/common/row_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>

#include "tests/ui/common/list_fixture.h"
#include "ui/common/row_reaper.h"
#include "ui/common/vt_row.h"

namespace {

using list_test::ChildKeys;
using list_test::Columns;
using list_test::TRecordingObserver;
using namespace VTUtils;

class RowTreeTest : public ::testing::Test {
 protected:
  RowTreeTest() { tree.SetupHeader(Columns({{0}, {5, false}, {3, true, 100, true}}), 0); }

  VTNode& Row(uint64_t key, uint32_t kind = rkEntry) {
    return tree.FindOrAddRow(tree.Root(), key, kind);
  }

  VTRowTree tree;
};

TEST_F(RowTreeTest, CellsExistForVisibleColumnsOnly) {
  VTRow& row = Row(7).Row;
  ASSERT_EQ(row.Cells.size(), 2u);
  EXPECT_EQ(row.Cells[0].Tag, 0);
  EXPECT_EQ(row.Cells[1].Tag, 3);
  EXPECT_TRUE(row.Cells[1].RightAligned);
  EXPECT_TRUE(HasCell(row, 0));
  EXPECT_TRUE(HasCell(row, 3));
  for (int32_t tag : {5, 1, 40, -1, 1000}) {
    EXPECT_FALSE(HasCell(row, tag)) << tag;
    SetAmountCell(row, tag, 1);
    SetTextCell(row, tag, QStringLiteral("x"));
  }
  EXPECT_EQ(row.Cells[0].Type, ctText);
  EXPECT_EQ(row.Cells[1].Type, ctText);
  EXPECT_TRUE(row.Cells[0].Text.isEmpty());
}

TEST_F(RowTreeTest, SettersFillTheCellOfTheirTag) {
  VTRow& row = Row(7).Row;
  struct {
    double value;
    bool flag;
  } amounts[] = {{-0.01, true}, {0, false}, {12.5, false}};
  for (const auto& amount : amounts) {
    SetAmountCell(row, 3, amount.value);
    EXPECT_EQ(row.Cells[1].Type, ctAmount);
    EXPECT_EQ(row.Cells[1].Value, amount.value);
    EXPECT_EQ(row.Cells[1].Flag, amount.flag) << amount.value;
  }
  SetIntCell(row, 3, 42);
  EXPECT_EQ(row.Cells[1].Type, ctInteger);
  EXPECT_EQ(row.Cells[1].IntValue, 42);
  SetProgressCell(row, 3, 1.5, true);
  EXPECT_EQ(row.Cells[1].Type, ctProgress);
  EXPECT_TRUE(row.Cells[1].Flag);
  SetCellSubTexts(row, 3, QStringLiteral("a"), QStringLiteral("b"));
  EXPECT_TRUE(row.Cells[1].HasSubTexts);
  EXPECT_EQ(row.Cells[1].SubText2(), QStringLiteral("b"));
  SetIconsCell(row, 0, nullptr, {4, 9});
  SetIconsCell(row, 0, nullptr, row.Cells[0].Icons);  // its own list
  EXPECT_EQ(row.Cells[0].Icons, (std::vector<uint32_t>{4, 9}));
}

TEST_F(RowTreeTest, FindingARowAgainResetsItsCellsButNotItsFields) {
  VTNode& node = Row(7);
  SetTextCell(node.Row, 0, QStringLiteral("Rent"));
  SetNameCell(node.Row, nullptr, 3, QStringLiteral("Rent"));
  node.Row.Amount = -500;
  node.Row.Keep = false;
  VTNode& again = Row(7, rkSplit);
  EXPECT_EQ(&again, &node);
  EXPECT_TRUE(again.Row.Keep);
  EXPECT_EQ(again.Row.RowKind, uint32_t(rkSplit));
  EXPECT_EQ(again.Row.Amount, -500);
  EXPECT_TRUE(again.Row.Cells[0].Text.isEmpty());
  EXPECT_TRUE(again.Row.Cells[0].Icons.empty());
}

TEST_F(RowTreeTest, NameCellGoesToTheFirstVisibleCellAndGathersIcons) {
  VTRow& row = Row(7).Row;
  SetNameCell(row, nullptr, 3, QStringLiteral("Food"));
  SetNameCell(row, nullptr, 8, QStringLiteral("Food"));
  EXPECT_EQ(row.Cells[0].Icons, (std::vector<uint32_t>{3, 8}));
  EXPECT_EQ(row.Cells[0].Text, QStringLiteral("Food"));

  tree.SetupHeader(Columns({{0, false}, {1, false}}), 0);
  VTRow& hidden = Row(8).Row;
  EXPECT_TRUE(hidden.Cells.empty());
  SetNameCell(hidden, nullptr, 3, QStringLiteral("Food"));  // nothing to fill

  tree.SetupHeader({}, 0);
  VTRow& bare = Row(9).Row;
  ASSERT_EQ(bare.Cells.size(), 1u);
  EXPECT_TRUE(HasCell(bare, 0));
}

TEST_F(RowTreeTest, KeysFindTheirRowAmongManySiblings) {
  // Past a few children the rows are found through a hash; the result must
  // be what a walk through the children finds, key 0 included.
  std::vector<uint64_t> keys{0, 1, 2, ~uint64_t(0), 1ull << 40};
  for (uint64_t key = 100; key < 1100; ++key) keys.push_back(key * 7919);
  std::vector<VTNode*> nodes;
  for (uint64_t key : keys) nodes.push_back(&Row(key));
  ASSERT_EQ(tree.Root().ChildCount(), int(keys.size()));
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(&Row(keys[i]), nodes[i]) << keys[i];
  EXPECT_EQ(tree.Root().ChildCount(), int(keys.size()));

  // Deleting rows takes them out of the hash; finding them again adds new rows.
  tree.ClearKeepMarks(tree.Root());
  for (size_t i = 0; i < keys.size(); i += 2) Row(keys[i]);
  tree.DeleteUnmarkedRows(tree.Root());
  EXPECT_EQ(tree.Root().ChildCount(), int((keys.size() + 1) / 2));
  for (size_t i = 0; i < keys.size(); i += 2) EXPECT_EQ(&Row(keys[i]), nodes[i]);
  // (The new row may take the freed row's memory: it is told apart by its
  // place.)
  VTNode& again = Row(keys[1]);
  EXPECT_EQ(tree.Root().ChildCount(), int((keys.size() + 1) / 2) + 1);
  EXPECT_EQ(again.Row.Key, keys[1]);
  EXPECT_EQ(again.Index(), tree.Root().ChildCount() - 1);
  for (int i = 0; i < tree.Root().ChildCount(); ++i) EXPECT_EQ(tree.Root().Child(i).Index(), i);
}

TEST_F(RowTreeTest, DeletingUnmarkedRowsTakesTheirSubtreesAndKeepsTheRest) {
  VTNode& group = Row(1, rkGroup);
  tree.FindOrAddRow(group, 10, rkEntry);
  VTNode& dropped = Row(2, rkGroup);
  tree.FindOrAddRow(dropped, 20, rkEntry);
  tree.ClearKeepMarks(tree.Root());
  EXPECT_FALSE(group.Row.Keep);
  EXPECT_FALSE(group.Child(0).Row.Keep);
  Row(1, rkGroup);
  tree.DeleteUnmarkedRows(tree.Root());
  EXPECT_EQ(ChildKeys(tree.Root()), std::vector<uint64_t>{1});
  EXPECT_EQ(group.ChildCount(), 0);  // its unmarked entry went too

  // Every other row of a long list goes: the rows left know their places.
  for (uint64_t key = 100; key < 140; ++key) Row(key);
  tree.ClearKeepMarks(tree.Root());
  for (uint64_t key = 100; key < 140; key += 2) Row(key);
  tree.DeleteUnmarkedRows(tree.Root());
  ASSERT_EQ(tree.Root().ChildCount(), 20);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(tree.Root().Child(i).Row.Key, uint64_t(100 + 2 * i));
    EXPECT_EQ(tree.Root().Child(i).Index(), i);
  }
}

// Many rows let go of are freed on the reaper's thread while the next rows
// are built from the same texts; a row's text is shared with the caller's
// copy, which is its only holder again once every row is freed.
TEST_F(RowTreeTest, RowsLetGoOfAreFreedFewOrMany) {
  const QString text = QStringLiteral("shared %1").arg(7);
  const auto build = [&](int groups, int rowsEach) {
    for (int g = 0; g < groups; ++g) {
      VTNode& parent = groups == 1 ? tree.Root() : Row(uint64_t(1 + g), rkGroup);
      for (int i = 0; i < rowsEach; ++i) {
        VTNode& row = tree.FindOrAddRow(parent, uint64_t(1000 + i), rkEntry);
        SetTextCell(row.Row, 0, text);
      }
    }
  };
  struct {
    int groups, rowsEach;
  } cases[] = {{1, 3}, {1, 3000}, {2, 1500}};
  for (const auto& each : cases) {
    for (int round = 0; round < 3; ++round) {
      build(each.groups, each.rowsEach);
      EXPECT_FALSE(text.isDetached());
      tree.Clear();
    }
    TRowReaper::Instance().Wait();
    EXPECT_EQ(tree.Root().ChildCount(), 0);
    EXPECT_TRUE(text.isDetached()) << each.groups << " x " << each.rowsEach;
  }
  // Rows deleted as unmarked go the same way.
  build(1, 3000);
  tree.ClearKeepMarks(tree.Root());
  tree.DeleteUnmarkedRows(tree.Root());
  TRowReaper::Instance().Wait();
  EXPECT_TRUE(text.isDetached());
}

TEST_F(RowTreeTest, StripesAlternateAndStartBelowARowFromItsOwn) {
  VTNode& first = Row(1, rkGroup);
  VTNode& second = Row(2, rkGroup);
  Row(3, rkGroup);
  VTNode& child = tree.FindOrAddRow(second, 20, rkEntry);
  VTNode& nextChild = tree.FindOrAddRow(second, 21, rkEntry);
  tree.UpdateStripes(tree.Root(), true);
  EXPECT_FALSE(first.Row.Stripe);
  EXPECT_TRUE(second.Row.Stripe);
  EXPECT_FALSE(tree.Root().Child(2).Row.Stripe);
  EXPECT_FALSE(child.Row.Stripe);
  EXPECT_TRUE(nextChild.Row.Stripe);
}

TEST_F(RowTreeTest, DescriptionGroupsAreFoundByTheirExactTextAmongKeptRows) {
  VTNode& group = Row(1, rkGroup);
  VTNode& lunch = tree.FindOrAddRow(group, 10, rkDescription);
  lunch.Row.GroupText = QStringLiteral("Lunch");
  VTNode& old = tree.FindOrAddRow(group, 11, rkDescription);
  old.Row.GroupText = QStringLiteral("Dinner");
  old.Row.Keep = false;
  EXPECT_EQ(FindChildRowByText(&group, QStringLiteral("Lunch")), &lunch);
  EXPECT_EQ(FindChildRowByText(&group, QStringLiteral("lunch")), nullptr);
  EXPECT_EQ(FindChildRowByText(&group, QStringLiteral("Dinner")), nullptr);
  EXPECT_EQ(FindChildRowByText(nullptr, QStringLiteral("Lunch")), nullptr);
}

TEST_F(RowTreeTest, RowKeysAreCollectedDepthFirst) {
  VTNode& group = Row(1, rkGroup);
  tree.FindOrAddRow(group, 10, rkEntry);
  tree.FindOrAddRow(tree.FindOrAddRow(group, 11, rkSplit), 110, rkEntry);
  Row(2, rkGroup);
  std::vector<uint64_t> keys;
  CollectRowKeys(&tree.Root(), keys);
  EXPECT_EQ(keys, (std::vector<uint64_t>{1, 10, 11, 110, 2}));
  keys.clear();
  CollectRowKeys(&group, keys);
  CollectRowKeys(nullptr, keys);
  EXPECT_EQ(keys, (std::vector<uint64_t>{1, 10, 11, 110}));
}

TEST_F(RowTreeTest, ARefreshReportsRunsOfRowsAndNeverAReset) {
  TRecordingObserver observer;
  tree.SetObserver(&observer);
  auto refresh = [&](const std::vector<uint64_t>& keys) {
    tree.Refresh(
        [&] {
          for (uint64_t key : keys) {
            SetAmountCell(Row(key).Row, 3, double(key));
          }
        },
        nullptr);
  };
  refresh({1, 2, 3, 4, 5});
  // Rows added inside the refresh are reported once, together, and read
  // afresh: no data change.
  EXPECT_EQ(observer.notices, (std::vector<std::string>{"insert 0..4"}));
  EXPECT_EQ(observer.changed, 0);

  // Rows that went are removed before the rows that came are inserted.
  observer.notices.clear();
  refresh({1, 4, 6, 7});
  EXPECT_EQ(observer.notices,
            (std::vector<std::string>{"remove 4..4", "remove 1..2", "insert 2..3"}));
  EXPECT_EQ(ChildKeys(tree.Root()), (std::vector<uint64_t>{1, 4, 6, 7}));
  EXPECT_EQ(observer.changed, 0);

  // A sort that changes the order is one layout change; one that changes
  // nothing is none.
  observer.notices.clear();
  tree.SetSort(1, false);
  refresh({1, 4, 6, 7});
  EXPECT_EQ(observer.notices, std::vector<std::string>{"layout"});
  EXPECT_EQ(ChildKeys(tree.Root()), (std::vector<uint64_t>{7, 6, 4, 1}));
  observer.notices.clear();
  refresh({1, 4, 6, 7});
  EXPECT_TRUE(observer.notices.empty());
  tree.SetObserver(nullptr);
}

TEST_F(RowTreeTest, OnlyRowsWhoseDataChangedAreReportedAndManyAsOneLayoutChange) {
  TRecordingObserver observer;
  tree.SetObserver(&observer);
  std::map<uint64_t, QString> texts;
  auto refresh = [&] {
    tree.Refresh(
        [&] {
          VTNode& group = Row(1, rkGroup);
          for (const auto& [key, text] : texts) {
            VTRow& row = tree.FindOrAddRow(group, key, rkEntry).Row;
            SetTextCell(row, 0, text);
            SetAmountCell(row, 3, double(key));
            // Drawn from the row, not shown by the model: no change.
            row.Stripe = !row.Stripe;
          }
        },
        nullptr);
  };
  tree.SetSort(1, true);  // by the amounts: the keys' order
  for (uint64_t key = 10; key < 110; ++key) texts[key] = QString::number(key);
  refresh();
  observer.notices.clear();
  refresh();
  EXPECT_TRUE(observer.notices.empty());
  EXPECT_TRUE(observer.changedRuns.empty());

  texts[11] = texts[12] = texts[40] = QStringLiteral("changed");
  refresh();
  EXPECT_EQ(observer.changedRuns, (std::vector<std::string>{"1..2 under 1", "30..30 under 1"}));
  EXPECT_TRUE(observer.notices.empty());

  observer.changedRuns.clear();
  for (auto& [key, text] : texts) text += QStringLiteral("!");
  refresh();
  EXPECT_TRUE(observer.changedRuns.empty());
  EXPECT_EQ(observer.notices, std::vector<std::string>{"layout"});
  tree.SetObserver(nullptr);
}

TEST_F(RowTreeTest, RowsKeptAsTheyStoodAreReportedOnlyWhenTheBuilderChangedThem) {
  TRecordingObserver observer;
  tree.SetObserver(&observer);
  // A builder that keeps the rows whose text (their source) is unchanged
  // and sets the amount text of one kept row again.
  std::map<uint64_t, QString> texts{{10, "a"}, {11, "b"}, {12, "c"}};
  uint64_t setAgain = 0;
  auto refresh = [&] {
    tree.Refresh(
        [&] {
          for (const auto& [key, text] : texts) {
            const uint64_t source = uint64_t(text.at(0).unicode());
            if (VTNode* kept = tree.KeepRow(tree.Root(), key, rkEntry, source)) {
              if (key == setAgain) {
                SetTextCell(kept->Row, 3, QStringLiteral("again"));
                tree.DataChanged(*kept);
              }
              continue;
            }
            VTRow& row = tree.FindOrAddRow(tree.Root(), key, rkEntry).Row;
            SetTextCell(row, 0, text);
            SetAmountCell(row, 3, double(key));
            row.Source = source;
          }
        },
        nullptr);
  };
  auto text = [&](uint64_t key, int32_t tag) {
    for (int i = 0; i < tree.Root().ChildCount(); ++i) {
      const VTRow& row = tree.Root().Child(i).Row;
      if (row.Key == key) return CellOfTag(row, tag)->Text;
    }
    return QString();
  };
  tree.SetSort(1, true);  // by the amounts: the keys' order
  refresh();
  refresh();  // the rows' data as the observer read it is known from here
  // A mark only a row kept as it stood keeps.
  CellOfTag(tree.Root().Child(0).Row, 0)->Text = QStringLiteral("mark");
  observer.changedRuns.clear();
  texts[11] = QStringLiteral("B");
  setAgain = 12;
  refresh();
  EXPECT_EQ(text(10, 0), "mark");
  EXPECT_EQ(text(11, 0), "B");
  EXPECT_EQ(text(12, 3), "again");
  EXPECT_EQ(observer.changedRuns, std::vector<std::string>{"1..2"});

  // Rows kept as they stood keep their order, unless the sort asks for
  // another.
  setAgain = 0;
  refresh();
  EXPECT_EQ(ChildKeys(tree.Root()), (std::vector<uint64_t>{10, 11, 12}));
  tree.SetSort(1, false);
  refresh();
  EXPECT_EQ(ChildKeys(tree.Root()), (std::vector<uint64_t>{12, 11, 10}));

  // Under another header set-up no row is kept.
  tree.SetupHeader(Columns({{0}, {3, true, 100, true}}), 0);
  refresh();
  EXPECT_EQ(text(10, 0), "a");
  tree.SetObserver(nullptr);
}

TEST_F(RowTreeTest, RowsRegroupedMoveWithTheirCellsAndLeaveNothingBehind) {
  TRecordingObserver observer;
  tree.SetObserver(&observer);
  // Forty rows built from their keys under one group, then regrouped under
  // another: the rows the builder missed first are built again, the rest
  // move as they stood (a mark in their text stays); a row whose source
  // changed is built again.
  std::map<uint64_t, uint64_t> sources;
  for (uint64_t key = 1; key <= 40; ++key) sources[key] = key;
  auto build = [&](VTNode& parent) {
    for (const auto& [key, source] : sources) {
      if (tree.KeepRow(parent, key, rkEntry, source)) continue;
      VTRow& row = tree.FindOrAddRow(parent, key, rkEntry).Row;
      SetTextCell(row, 0, QString::number(source));
      row.Source = source;
    }
  };
  auto group = [&](uint64_t key) -> VTNode& { return Row(key, rkGroup); };
  auto child = [](const VTNode& parent, uint64_t key) -> VTRow& {
    for (int i = 0; i < parent.ChildCount(); ++i) {
      if (parent.Child(i).Row.Key == key) return parent.Child(i).Row;
    }
    throw std::out_of_range("no such row");
  };
  auto text = [&](const VTNode& parent, uint64_t key) {
    return CellOfTag(child(parent, key), 0)->Text;
  };
  tree.Refresh([&] { build(group(100)); }, nullptr);
  VTNode& first = tree.Root().Child(0);
  const auto mark = [&](uint64_t key) { CellOfTag(child(first, key), 0)->Text = "m"; };
  mark(2);
  mark(30);
  mark(31);
  sources[31] = 131;
  observer.notices.clear();
  tree.Refresh([&] { build(group(200)); }, nullptr);
  ASSERT_EQ(ChildKeys(tree.Root()), std::vector<uint64_t>{200});
  const VTNode& second = tree.Root().Child(0);
  ASSERT_EQ(second.ChildCount(), 40);
  EXPECT_EQ(text(second, 2), "2");  // among the first missed: built again
  EXPECT_EQ(text(second, 30), "m");
  EXPECT_EQ(text(second, 31), "131");
  for (int i = 0; i < second.ChildCount(); ++i) {
    EXPECT_EQ(second.Child(i).Row.Node, &second.Child(i));
    EXPECT_EQ(second.Child(i).Parent(), &second);
  }
  EXPECT_EQ(observer.notices, (std::vector<std::string>{"remove 0..0", "insert 0..0", "layout"}));

  // Rows moved to a new parent while the old one stays: the old parent's
  // key finds a fresh row, and the moved one's old node is gone.
  const uint64_t movedKey = 36;
  CellOfTag(child(second, movedKey), 0)->Text = "moved";
  tree.Refresh(
      [&] {
        VTNode& kept = group(200);
        build(group(300));
        tree.FindOrAddRow(kept, movedKey, rkEntry);
      },
      nullptr);
  ASSERT_EQ(tree.Root().ChildCount(), 2);
  const VTNode& old = tree.Root().Child(0);
  EXPECT_EQ(ChildKeys(old), std::vector<uint64_t>{movedKey});
  EXPECT_EQ(CellOfTag(old.Child(0).Row, 0)->Text, "");
  EXPECT_EQ(text(tree.Root().Child(1), movedKey), "moved");
  EXPECT_EQ(tree.RowCount(), 2u + 40u + 1u);
  tree.SetObserver(nullptr);
}

TEST_F(RowTreeTest, RowsMovedInAreFoundByTheirKeysInTheirBatchAndAfter) {
  // Forty rows move from one group to another that holds rows of its own
  // (kept where they stand) or none, the rows that may move gathered at
  // once or after the first misses. Within the batch, finding a moved key
  // again gives the moved row, whether or not a deletion in between
  // dropped what the tree knows of the moves; a row added there is found
  // again, and a key held by rows of two groups, or by a row of a third
  // group that may not move, finds the row of each group there. In the next batch the moved rows
  // are kept where they now stand.
  for (const bool gather : {false, true}) {
    for (const bool deleteBetween : {false, true}) {
      for (const uint64_t ownRows : {uint64_t(0), uint64_t(3), uint64_t(20)}) {
        SCOPED_TRACE(testing::Message() << "gather " << gather << ", delete " << deleteBetween
                                        << ", own rows " << ownRows);
        VTRowTree rows;
        rows.SetupHeader(Columns({{0}}), 0);
        auto keep = [&](VTNode& parent, uint64_t key) {
          if (VTNode* kept = rows.KeepRow(parent, key, rkEntry, key)) return kept;
          VTNode& node = rows.FindOrAddRow(parent, key, rkEntry);
          node.Row.Source = key;
          return &node;
        };
        rows.Refresh(
            [&] {
              VTNode& from = rows.FindOrAddRow(rows.Root(), 100, rkGroup);
              for (uint64_t key = 1; key <= 41; ++key) keep(from, key);
              VTNode& to = rows.FindOrAddRow(rows.Root(), 200, rkGroup);
              for (uint64_t key = 1001; key <= 1000 + ownRows; ++key) keep(to, key);
              VTNode& third = rows.FindOrAddRow(rows.Root(), 300, rkGroup);
              rows.FindOrAddRow(third, 40, rkEntry);  // not built from a source
              keep(third, 41);
              rows.FindOrAddRow(rows.Root(), 400, rkGroup);
            },
            nullptr);
        std::map<uint64_t, VTNode*> moved;
        rows.Refresh(
            [&] {
              if (gather) rows.GatherMovableRows();
              VTNode& to = rows.FindOrAddRow(rows.Root(), 200, rkGroup);
              for (uint64_t key = 1; key <= 40; ++key) moved[key] = keep(to, key);
              for (uint64_t key = 1001; key <= 1000 + ownRows; ++key) keep(to, key);
              VTNode& added = rows.FindOrAddRow(to, 5000, rkEntry);
              if (deleteBetween) rows.DeleteRow(rows.Root().Child(3));
              EXPECT_EQ(&rows.FindOrAddRow(to, 5000, rkEntry), &added);
              VTNode& third = rows.FindOrAddRow(rows.Root(), 300, rkGroup);
              EXPECT_EQ(rows.FindOrAddRow(third, 40, rkEntry).Parent(), &third);
              EXPECT_EQ(rows.FindOrAddRow(third, 41, rkEntry).Parent(), &third);
              EXPECT_EQ(third.ChildCount(), 2);
              VTNode& from = rows.Root().Child(0);
              EXPECT_EQ(rows.FindOrAddRow(from, 41, rkEntry).Parent(), &from);
              EXPECT_EQ(from.ChildCount(), 41);
              const int count = to.ChildCount();
              for (uint64_t key = 1; key <= 40; ++key) {
                EXPECT_EQ(rows.KeepRow(to, key, rkEntry, key), nullptr) << key;
                EXPECT_EQ(&rows.FindOrAddRow(to, key, rkEntry), moved[key]) << key;
              }
              for (uint64_t key = 1001; key <= 1000 + ownRows; ++key)
                EXPECT_EQ(rows.FindOrAddRow(to, key, rkEntry).Row.Key, key);
              EXPECT_EQ(to.ChildCount(), count);
              for (auto& [key, node] : moved) node->Row.Source = key;
            },
            nullptr);
        ASSERT_EQ(ChildKeys(rows.Root()), (std::vector<uint64_t>{200, 300}));
        const VTNode& to = rows.Root().Child(0);
        EXPECT_EQ(to.ChildCount(), int(40 + ownRows + 1));
        rows.Refresh(
            [&] {
              VTNode& group = rows.FindOrAddRow(rows.Root(), 200, rkGroup);
              for (uint64_t key = 1; key <= 40; ++key)
                EXPECT_EQ(rows.KeepRow(group, key, rkEntry, key), moved[key]) << key;
            },
            nullptr);
        EXPECT_EQ(to.ChildCount(), 40);
      }
    }
  }
}

TEST_F(RowTreeTest, ManyRunsOfDeletedRowsGoAsOne) {
  TRecordingObserver observer;
  tree.SetObserver(&observer);
  tree.SetSort(1, true);  // by the amounts: the keys' order
  auto refresh = [&](const std::function<bool(uint64_t)>& keep) {
    tree.Refresh(
        [&] {
          for (uint64_t key = 1; key <= 100; ++key) {
            if (keep(key)) SetAmountCell(Row(key).Row, 3, double(key));
          }
        },
        nullptr);
  };
  refresh([](uint64_t) { return true; });
  // Every third row goes: the rows that stay move before them in one layout
  // change, and one run goes.
  observer.notices.clear();
  refresh([](uint64_t key) { return key % 3 != 0; });
  EXPECT_EQ(observer.notices, (std::vector<std::string>{"layout", "remove 67..99"}));
  std::vector<uint64_t> kept;
  for (uint64_t key = 1; key <= 100; ++key) {
    if (key % 3 != 0) kept.push_back(key);
  }
  EXPECT_EQ(ChildKeys(tree.Root()), kept);
  for (int i = 0; i < tree.Root().ChildCount(); ++i) EXPECT_EQ(tree.Root().Child(i).Index(), i);
  // A few runs go one by one, from the last.
  observer.notices.clear();
  refresh([](uint64_t key) { return key % 3 != 0 && key != 2 && key != 50; });
  EXPECT_EQ(observer.notices, (std::vector<std::string>{"remove 33..33", "remove 1..1"}));
  tree.SetObserver(nullptr);
}

TEST_F(RowTreeTest, RowsAddedAndDeletedInOneBatchAreNeverReported) {
  TRecordingObserver observer;
  tree.SetObserver(&observer);
  Row(1, rkGroup);
  observer.notices.clear();
  tree.BeginUpdate();
  tree.ClearKeepMarks(tree.Root());
  VTNode& group = Row(2, rkGroup);
  tree.FindOrAddRow(group, 20, rkEntry);
  Row(1, rkGroup);
  group.Row.Keep = false;
  tree.DeleteUnmarkedRows(tree.Root());
  tree.EndUpdate();
  EXPECT_TRUE(observer.notices.empty());
  EXPECT_EQ(ChildKeys(tree.Root()), std::vector<uint64_t>{1});
  tree.SetObserver(nullptr);
}

TEST_F(RowTreeTest, ChildrenOfARowAddedInARefreshComeWithIt) {
  TRecordingObserver observer;
  tree.SetObserver(&observer);
  tree.Refresh(
      [&] {
        VTNode& group = Row(1, rkGroup);
        tree.FindOrAddRow(group, 10, rkEntry);
      },
      nullptr);
  tree.Refresh(
      [&] {
        VTNode& group = Row(1, rkGroup);
        tree.FindOrAddRow(group, 10, rkEntry);
        tree.FindOrAddRow(group, 11, rkEntry);
        tree.FindOrAddRow(Row(2, rkGroup), 20, rkEntry);
      },
      nullptr);
  EXPECT_EQ(observer.notices,
            (std::vector<std::string>{"insert 0..0", "insert 1..1 under 1", "insert 1..1"}));
  EXPECT_EQ(tree.Root().Child(1).PublishedChildCount(), 1);
  EXPECT_EQ(tree.RowCount(), 5u);
  tree.SetObserver(nullptr);
}

TEST_F(RowTreeTest, AHeaderChangeIsReportedAndRowsTakeItAtTheirNextFinding) {
  TRecordingObserver observer;
  tree.SetObserver(&observer);
  VTNode& node = Row(7);
  observer.notices.clear();
  tree.SetupHeader(Columns({{3, true, 100, true}, {4}}), 4);
  EXPECT_EQ(observer.notices, std::vector<std::string>{"header"});
  EXPECT_EQ(tree.Header().SortColumn(), 1);
  EXPECT_EQ(node.Row.Cells[0].Tag, 0);  // built under the old header
  Row(7);
  EXPECT_EQ(node.Row.Cells[0].Tag, 3);
  EXPECT_EQ(node.Row.CellIndexOfTag(4), 1u);
  EXPECT_EQ(node.Row.CellIndexOfTag(0), kNoCell);
  tree.SetObserver(nullptr);
}

}  // namespace
