#include "ui/common/row_compare.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <limits>
#include <numeric>
#include <random>

#include "tests/ui/common/list_fixture.h"

namespace {

using list_test::ChildKeys;
using list_test::Columns;
using namespace VTUtils;

// Rows with a text cell (tag 0, index 0) and an amount cell (tag 3, index 1).
class RowCompareTest : public ::testing::Test {
 protected:
  RowCompareTest() { tree.SetupHeader(Columns({{0}, {3, true, 100, true}}), 0); }

  VTRow& Entry(uint64_t key, double amount, const QString& text = {}) {
    VTRow& row = tree.FindOrAddRow(tree.Root(), key, rkEntry).Row;
    SetAmountCell(row, 3, amount);
    SetTextCell(row, 0, text);
    return row;
  }
  VTRow& Group(uint64_t key, int32_t kind, int32_t period = 0) {
    VTRow& row = tree.FindOrAddRow(tree.Root(), key, rkGroup).Row;
    row.GroupKind = kind;
    row.Period = period;
    return row;
  }
  int Compare(const VTRow& a, const VTRow& b, int cell, bool ascending, bool daysAscending = true) {
    return CompareRows(&a, &b, cell, ascending, daysAscending, &collator);
  }
  std::vector<uint64_t> Sorted(int column, bool ascending) {
    tree.SetSort(column, ascending);
    tree.Sort();
    return ChildKeys(tree.Root());
  }

  QCollator collator{QLocale(QLocale::English, QLocale::UnitedStates)};
  VTRowTree tree;
};

TEST_F(RowCompareTest, FixedGroupsKeepTheirOrderInBothDirections) {
  VTRow& income = Group(1, gkFirstFixed);
  VTRow& expenses = Group(2, gkSecondFixed);
  VTRow& total = Group(10, gkTotal);
  for (bool ascending : {true, false}) {
    const int first = ascending ? -1 : 1;
    EXPECT_EQ(Compare(income, expenses, 1, ascending), first);
    EXPECT_EQ(Compare(expenses, income, 1, ascending), -first);
    EXPECT_EQ(Compare(expenses, total, 1, ascending), first);
    EXPECT_EQ(Compare(income, income, 1, ascending), 0);
  }
  EXPECT_EQ(CompareRows(nullptr, &income, 1, true, true), 0);
}

TEST_F(RowCompareTest, PeriodGroupsFollowTheDayOrderAndBudgetIntervalsTheirKey) {
  VTRow& june = Group(1, gkPeriod, 19875);
  VTRow& may = Group(2, gkPeriod, 19844);
  VTRow& otherJune = Group(3, gkPeriod, 19875);
  for (bool ascending : {true, false}) {
    const int first = ascending ? -1 : 1;
    EXPECT_EQ(Compare(may, june, 1, ascending, true), first);
    EXPECT_EQ(Compare(may, june, 1, ascending, false), -first);
    EXPECT_EQ(Compare(june, otherJune, 1, ascending, false), 0);
  }
  VTRow& later = Group(20, gkBudgetInterval);
  VTRow& earlier = Group(5, gkBudgetInterval);
  EXPECT_EQ(Compare(earlier, later, 1, false), 1);
}

TEST_F(RowCompareTest, CellsDecideBetweenEntriesAndDirectoriesComeFirst) {
  VTRow& small = Entry(5, 1);
  VTRow& large = Entry(4, 2);
  VTRow& directory = tree.FindOrAddRow(tree.Root(), 9, rkDirectory).Row;
  EXPECT_EQ(Compare(small, large, 1, true), -1);
  EXPECT_EQ(Compare(large, small, 1, false), 1);  // the tree reverses it
  for (bool ascending : {true, false}) {
    EXPECT_EQ(Compare(directory, small, 1, ascending), ascending ? -1 : 1);
  }
  EXPECT_EQ(Compare(small, large, 7, true), 0);  // no such cell

  // Integers tie by key, texts by collation with the empty text first, and
  // two empty texts by their icons.
  SetIntCell(small, 3, 7);
  SetIntCell(large, 3, 7);
  EXPECT_EQ(Compare(large, small, 1, true), -1);  // key 4 before key 5
  EXPECT_EQ(Compare(small, large, 1, true), 1);
  SetTextCell(large, 0, QStringLiteral("b"));
  EXPECT_EQ(Compare(small, large, 0, true), -1);
  SetTextCell(small, 0, QStringLiteral("A"));
  EXPECT_EQ(Compare(small, large, 0, true), -1);
  SetTextCell(small, 0, QString());
  SetTextCell(large, 0, QString());
  SetIconsCell(small, 0, nullptr, {3, 4});
  SetIconsCell(large, 0, nullptr, {3, 4});
  EXPECT_EQ(Compare(small, large, 0, true), 0);
  SetIconsCell(large, 0, nullptr, {3, 2});
  EXPECT_EQ(Compare(small, large, 0, true), 1);
  SetIconsCell(large, 0, nullptr, {3});
  EXPECT_EQ(Compare(small, large, 0, true), 1);
}

TEST_F(RowCompareTest, TheTreeSortKeepsGroupsInPlaceAndEntriesByTheirCells) {
  // Income and expenses groups with entries, a total, sorted by amount.
  VTNode& income = tree.FindOrAddRow(tree.Root(), 2, rkGroup);
  income.Row.GroupKind = gkFirstFixed;
  VTNode& expenses = tree.FindOrAddRow(tree.Root(), 1, rkGroup);
  expenses.Row.GroupKind = gkSecondFixed;
  Group(3, gkTotal);
  for (uint64_t key = 10; key < 15; ++key) {
    SetAmountCell(tree.FindOrAddRow(income, key, rkEntry).Row, 3, double(key % 3));
  }
  tree.FindOrAddRow(income, 20, rkDirectory);
  EXPECT_EQ(Sorted(1, false), (std::vector<uint64_t>{2, 1, 3}));
  EXPECT_EQ(ChildKeys(income), (std::vector<uint64_t>{20, 14, 11, 13, 10, 12}));
  EXPECT_EQ(Sorted(1, true), (std::vector<uint64_t>{2, 1, 3}));
  EXPECT_EQ(ChildKeys(income), (std::vector<uint64_t>{20, 12, 10, 13, 11, 14}));
}

// Neighbours in order: groups by kind, the rest by CompareRows, ties by key.
void ExpectOrdered(const VTNode& root, int column, bool ascending) {
  for (int i = 1; i < root.ChildCount(); ++i) {
    const VTRow& a = root.Child(i - 1).Row;
    const VTRow& b = root.Child(i).Row;
    ASSERT_LE(uint32_t(a.GroupKind), uint32_t(b.GroupKind)) << i;
    if (a.RowKind == rkGroup || b.RowKind == rkGroup || a.GroupKind != b.GroupKind) continue;
    const int result = CompareRows(&a, &b, column, ascending, true);
    ASSERT_TRUE(ascending ? result <= 0 : result >= 0) << i;
    if (result == 0) {
      ASSERT_TRUE(ascending ? a.Key < b.Key : a.Key > b.Key) << i;
    }
  }
}

std::vector<uint64_t> GroupsOfKind3(const VTNode& root) {
  std::vector<uint64_t> keys;
  for (int i = 0; i < root.ChildCount(); ++i) {
    const VTRow& row = root.Child(i).Row;
    if (row.RowKind == rkGroup && row.GroupKind == 3) keys.push_back(row.Key);
  }
  return keys;
}

TEST_F(RowCompareTest, SortingManyTiedRowsIsAStrictWeakOrdering) {
  // 10 000 siblings of every kind with few distinct values, some of them not
  // finite: each direction gives an order in which every neighbour pair is
  // in order, ties go by key, and groups of one kind keep their order.
  std::mt19937 random(7);
  const double odd[] = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(), 0.0, -1.0, 2.0};
  auto fill = [&](VTRow& row) {
    row.GroupKind = int32_t(random() % 4);
    SetAmountCell(row, 3, odd[random() % 5]);
    SetTextCell(row, 0,
                random() % 4 == 0 ? QString() : QString(QChar(char16_t(u'a' + random() % 3))));
    if (random() % 10 == 0) SetIntCell(row, 3, int32_t(random() % 2));
  };
  for (uint64_t key = 1; key <= 10000; ++key) {
    fill(tree.FindOrAddRow(tree.Root(), key * 7 % 10007, random() % 5).Row);
  }
  for (int column : {0, 1}) {
    for (bool ascending : {true, false}) {
      SCOPED_TRACE(testing::Message() << "column " << column << " ascending " << ascending);
      const std::vector<uint64_t> groups = GroupsOfKind3(tree.Root());
      Sorted(column, ascending);
      ASSERT_EQ(tree.Root().ChildCount(), 10000);
      ExpectOrdered(tree.Root(), column, ascending);
      EXPECT_EQ(GroupsOfKind3(tree.Root()), groups);
    }
  }
}

TEST_F(RowCompareTest, LongListsWithoutGroupsSortAsTheirRowsCompare) {
  // Siblings without group headers sorted by texts (short ones with repeats
  // and empty texts; longer ones, none empty, many sharing their first eight
  // units), amounts (not finite, -0 and 0) and integers, with days in both
  // directions: each neighbour pair in order, ties by day, then by key.
  // Lists this long are read and sorted in threads.
  std::mt19937 random(5);
  const double amounts[] = {std::numeric_limits<double>::quiet_NaN(), -0.0, 0.0, -1.5, 2.0};
  // (Directory rows come before entries: the last list mixes them.)
  const struct {
    uint32_t kind;
    bool longTexts;
    bool someDirectories;
  } lists[] = {{rkEntry, false, false},
               {rkDirectory, false, false},
               {rkEntry, true, false},
               {rkEntry, true, true}};
  for (const auto& [kind, longTexts, someDirectories] : lists) {
    tree.Clear();
    for (uint64_t key = 1; key <= 20000; ++key) {
      const uint32_t rowKind = someDirectories && key % 3 == 0 ? uint32_t(rkDirectory) : kind;
      VTRow& row = tree.FindOrAddRow(tree.Root(), key * 7919 % 20011, rowKind).Row;
      row.Period = int32_t(random() % 5) - 2;
      const int length = longTexts ? 1 + int(random() % 10) : int(random() % 4);
      QString text;
      for (int i = 0; i < length; ++i) text += QChar(char16_t(u'a' + random() % 3));
      SetTextCell(row, 0, text);
      SetIconCell(row, 0, nullptr, 1);
      SetAmountCell(row, 3, amounts[random() % 5]);
    }
    for (int column : {0, 1, 2}) {
      if (column == 2) {  // integers in the amount cells
        for (int i = 0; i < tree.Root().ChildCount(); ++i)
          SetIntCell(tree.Root().Child(i).Row, 3, int32_t(random() % 3));
      }
      for (bool ascending : {true, false}) {
        for (bool daysAscending : {true, false}) {
          SCOPED_TRACE(testing::Message()
                       << "kind " << kind << " long texts " << longTexts << " directories "
                       << someDirectories << " column " << column << " ascending " << ascending
                       << " days " << daysAscending);
          const int cell = std::min(column, 1);
          tree.DaysAscending = daysAscending;
          Sorted(cell, ascending);
          for (int i = 1; i < tree.Root().ChildCount(); ++i) {
            const VTRow& a = tree.Root().Child(i - 1).Row;
            const VTRow& b = tree.Root().Child(i).Row;
            const int result = CompareRows(&a, &b, cell, ascending, daysAscending);
            ASSERT_TRUE(ascending ? result <= 0 : result >= 0) << i;
            if (result != 0) continue;
            if (a.Period != b.Period) {
              ASSERT_EQ(a.Period < b.Period, daysAscending) << i;
            } else {
              ASSERT_TRUE(ascending ? a.Key < b.Key : a.Key > b.Key) << i;
            }
          }
        }
      }
    }
  }
}

TEST_F(RowCompareTest, ManyListsSortedTogetherEachEndInOrder) {
  // Many parents whose children are enough between them to be sorted in
  // threads, a long one among them sorted in threads of its own: each
  // list ends in order and keeps its rows, in the C locale (texts compared
  // as they are) and in another (texts ranked by their collation keys;
  // these texts collate as in the C locale).
  std::mt19937 random(3);
  for (uint64_t parentKey = 1; parentKey <= 60; ++parentKey) {
    VTNode& parent = tree.FindOrAddRow(tree.Root(), parentKey, rkDirectory);
    const uint64_t rows = parentKey == 30 ? 12000 : 1 + random() % 600;
    for (uint64_t key = 1; key <= rows; ++key) {
      VTRow& row = tree.FindOrAddRow(parent, key, rkEntry).Row;
      QString text;
      for (int i = 0, length = 1 + int(random() % 12); i < length; ++i)
        text += QChar(char16_t(u'a' + random() % 2));
      SetTextCell(row, 0, text);
      SetAmountCell(row, 3, double(random() % 50));
    }
  }
  struct TDefaultLocale {
    QLocale saved;
    ~TDefaultLocale() { QLocale::setDefault(saved); }
  } restore;
  for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
    QLocale::setDefault(locale);
    for (int column : {0, 1}) {
      for (bool ascending : {true, false}) {
        SCOPED_TRACE(testing::Message() << locale.name().toStdString() << " column " << column
                                        << " ascending " << ascending);
        tree.SetSort(column, ascending);
        tree.Sort();
        for (int p = 0; p < tree.Root().ChildCount(); ++p) {
          const VTNode& parent = tree.Root().Child(p);
          std::vector<uint64_t> keys = ChildKeys(parent);
          std::sort(keys.begin(), keys.end());
          std::vector<uint64_t> every(keys.size());
          std::iota(every.begin(), every.end(), 1);
          ASSERT_EQ(keys, every) << parent.Row.Key;
          ExpectOrdered(parent, column, ascending);
        }
      }
    }
  }
}

TEST_F(RowCompareTest, ARefreshedListSortsByMergingItsOrderedRuns) {
  // A sorted list in which a few rows changed and a few were added at the
  // end, as a refresh leaves it, ends in the same order as a full sort.
  std::mt19937 random(11);
  for (uint64_t key = 1; key <= 5000; ++key) Entry(key, double(random() % 100));
  Sorted(1, false);
  for (int i = 0; i < 7; ++i) {
    VTRow& row = tree.Root().Child(int(random() % 5000)).Row;
    SetAmountCell(row, 3, double(random() % 100));
  }
  for (uint64_t key = 6000; key < 6020; ++key) Entry(key, double(random() % 100));
  Sorted(1, false);
  ASSERT_EQ(tree.Root().ChildCount(), 5020);
  ExpectOrdered(tree.Root(), 1, false);
}

TEST_F(RowCompareTest, SearchTextIsFoundInVisibleCellsOnly) {
  tree.SetupHeader(Columns({{0}, {1}, {2, false}}), 0);
  VTRow& row = tree.FindOrAddRow(tree.Root(), 1, rkEntry).Row;
  SetTextCell(row, 1, QStringLiteral("paid the plumber"));
  row.Cells.push_back(VTColumn{});  // a cell of a hidden column
  row.Cells.back().Text = QStringLiteral("secret");
  EXPECT_TRUE(RowContainsText(row, QStringLiteral("PLUMB")));
  EXPECT_FALSE(RowContainsText(row, QStringLiteral("SECRET")));
  EXPECT_FALSE(RowContainsText(row, QString()));
}

TEST(TypedSearch, MatchesOverTheShorterLengthAndNeverAnEmptyText) {
  struct Case {
    const char* row;
    const char* typed;
    bool matches;
  };
  const Case cases[] = {
      {"Dentist", "den", true}, {"Dentist", "DENTIST", true}, {"Dentist", "dentistry", true},
      {"Dentist", "x", false},  {"Dentist", "dentx", false},  {"", "anything", false},
      {"Dentist", "", false},   {"Ärzte", "ä", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypedTextMatches(QString::fromUtf8(c.row), QString::fromUtf8(c.typed)), c.matches)
        << c.row << " / " << c.typed;
  }
}

// Every row is searched in tree order, also below collapsed rows, from the
// row after the focused one, wrapping around.
TEST_F(RowCompareTest, TypingFindsTheNextRowOfTheWholeTree) {
  VTNode& group = tree.FindOrAddRow(tree.Root(), 1, rkGroup);
  SetTextCell(group.Row, 0, QStringLiteral("Income"));
  VTNode& salary = tree.FindOrAddRow(group, 10, rkEntry);
  SetTextCell(salary.Row, 0, QStringLiteral("Salary"));
  VTNode& amountOnly = tree.FindOrAddRow(group, 11, rkEntry);
  SetTextCell(amountOnly.Row, 3, QStringLiteral("Savings"));  // only its amount cell has text
  VTNode& savings = tree.FindOrAddRow(tree.Root(), 2, rkEntry);
  SetTextCell(savings.Row, 0, QStringLiteral("savings plan"));
  tree.FindOrAddRow(tree.Root(), 3, rkEntry);  // no cells at all

  EXPECT_EQ(FindTypedRow(tree.Root(), nullptr, false, QStringLiteral("s")), &salary);
  EXPECT_EQ(FindTypedRow(tree.Root(), &salary, false, QStringLiteral("s")), &savings);
  EXPECT_EQ(FindTypedRow(tree.Root(), &savings, false, QStringLiteral("s")), &salary);
  EXPECT_EQ(FindTypedRow(tree.Root(), &salary, true, QStringLiteral("SA")), &salary);
  EXPECT_EQ(FindTypedRow(tree.Root(), &savings, true, QStringLiteral("savings plans")), &savings);
  EXPECT_EQ(FindTypedRow(tree.Root(), &salary, false, QString()), nullptr);
  EXPECT_EQ(FindTypedRow(tree.Root(), &salary, false, QStringLiteral("x")), nullptr);
  EXPECT_NE(FindTypedRow(tree.Root(), &salary, false, QStringLiteral("sav")), &amountOnly);
  // Only one row begins with it: from that row the search comes back to it.
  EXPECT_EQ(FindTypedRow(tree.Root(), &group, false, QStringLiteral("i")), &group);
  // Another text of a row.
  auto key = [](const VTNode& node) { return QString::number(node.Row.Key); };
  EXPECT_EQ(FindTypedRow(tree.Root(), nullptr, false, QStringLiteral("2"), key), &savings);
}

}  // namespace
