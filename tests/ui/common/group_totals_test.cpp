/*
 * Checks the functions that total a row tree's groups and fill their cells: SumTransactionGroups
 * for the register, SumBudgetGroups and SumLoanGroups for target rows, and SumEventGroups for
 * tasks. It also checks TAmountFormatter, which writes the amounts. Each test builds rows under
 * the root with FindOrAddRow, sets the values a sum reads, calls one sum and reads the resulting
 * cells by column tag through CellOfTag.
 */
#include "ui/common/group_totals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "db/file/file.h"
#include "tests/ui/common/list_fixture.h"
#include "ui/common/amount_formatter.h"

namespace {

using list_test::ChildKeys;
using list_test::Columns;
using namespace VTUtils;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The register's columns: name, amount, debit, credit, quantity, share.
class RegisterSumsTest : public ::testing::Test {
 protected:
  // The formatter takes a comma as decimal separator and a dot as thousands separator, so 1000
  // shows as "1.000,00".
  RegisterSumsTest() : amounts(Formats()) {
    tree.SetupHeader(Columns({{0}, {3}, {12}, {13}, {15}, {23}}), 0);
  }

  static Settings::TFormatSettings Formats() {
    Settings::TFormatSettings formats;
    formats.DecimalSeparator = u',';
    formats.ThousandSeparator = u'.';
    return formats;
  }

  // Base is the entry's size without its sign, and the register's shares are worked from it.
  VTNode& Entry(VTNode& parent, uint64_t key, double amount, bool struckOut = false) {
    VTNode& node = tree.FindOrAddRow(parent, key, rkEntry);
    node.Row.Amount = amount;
    node.Row.Base = std::fabs(amount);
    node.Row.StruckOut = struckOut;
    return node;
  }
  VTNode& Group(VTNode& parent, uint64_t key, uint32_t kind = rkGroup) {
    return tree.FindOrAddRow(parent, key, kind);
  }
  // Dereferences whatever CellOfTag returns, so only tags given to SetupHeader may be asked for.
  static const VTColumn& Cell(const VTNode& node, int32_t tag) { return *CellOfTag(node.Row, tag); }
  void Sum() { SumTransactionGroups(tree.Root(), &amounts); }

  VTRowTree tree;
  TAmountFormatter amounts;
};

TEST_F(RegisterSumsTest, AGroupAddsItsChildrenAndGivesThemShares) {
  VTNode& group = Group(tree.Root(), 1);
  VTNode& income = Entry(group, 10, 1000);
  VTNode& expense = Entry(group, 11, -400);
  income.Row.Debit = 1000;
  income.Row.Quantity = 2.5;
  Sum();
  // The amount nets 1000 - 400 = 600, while the base adds the sizes, 1000 + 400 = 1400. The shares
  // are 1000 / 1400 ≈ 71.4 % and 400 / 1400 ≈ 28.6 %, shown rounded as 71 and 29.
  EXPECT_EQ(group.Row.Amount, 600);
  EXPECT_EQ(group.Row.Base, 1400);
  EXPECT_EQ(group.Row.KeptChildren, 2);
  EXPECT_EQ(Cell(group, 3).Type, ctAmount);
  EXPECT_EQ(Cell(group, 3).Text, QStringLiteral("600,00"));
  EXPECT_EQ(Cell(group, 12).Text, QStringLiteral("1.000,00"));
  EXPECT_EQ(Cell(group, 13).Text, QString());  // no credit: no text
  EXPECT_EQ(Cell(group, 15).Text, QStringLiteral("2,5"));
  EXPECT_EQ(Cell(income, 23).IntValue, 71);
  EXPECT_EQ(Cell(income, 23).Text, QStringLiteral("71%"));
  EXPECT_EQ(Cell(expense, 23).IntValue, 29);
  EXPECT_EQ(Cell(expense, 23).Text, QStringLiteral("29%"));
  // The root gets nothing; top-level rows get no share.
  EXPECT_TRUE(Cell(group, 23).Text.isEmpty());
}

TEST_F(RegisterSumsTest, StruckOutRowsCountAsKeptButAddNothing) {
  VTNode& group = Group(tree.Root(), 1);
  VTNode& directory = Group(group, 5, rkDirectory);
  VTNode& cancelled = Entry(directory, 10, -70, true);
  VTNode& paid = Entry(group, 11, -30);
  // The cancelled -70 keeps the directory but adds nothing, so the group's total is the -30 alone
  // and that entry's share is 100.
  Sum();
  EXPECT_TRUE(directory.Row.Keep);
  EXPECT_EQ(directory.Row.KeptChildren, 1);
  EXPECT_EQ(directory.Row.Amount, 0);
  EXPECT_EQ(group.Row.Amount, -30);
  EXPECT_EQ(Cell(cancelled, 23).IntValue, 0);
  EXPECT_EQ(Cell(paid, 23).IntValue, 100);
}

TEST_F(RegisterSumsTest, EmptyDirectoriesAreUnmarkedButGroupHeadersStay) {
  VTNode& group = Group(tree.Root(), 1);
  VTNode& directory = Group(group, 5, rkDirectory);
  VTNode& split = Group(directory, 6, rkSplit);
  Entry(split, 60, 5).Row.Keep = false;
  VTNode& emptyGroup = Group(tree.Root(), 2);
  Entry(emptyGroup, 20, 5).Row.Keep = false;
  // The split's only entry is unmarked, so the split and then the directory above it are unmarked
  // too. The second group keeps its header although its entry is unmarked, and it shows a zero
  // total.
  Sum();
  EXPECT_FALSE(split.Row.Keep);
  EXPECT_FALSE(directory.Row.Keep);
  EXPECT_TRUE(emptyGroup.Row.Keep);
  EXPECT_EQ(Cell(emptyGroup, 3).Text, QStringLiteral("0,00"));
  // Only unmarked rows go: group 1 loses its directory, but both groups remain at the top.
  tree.DeleteUnmarkedRows(tree.Root());
  EXPECT_EQ(group.ChildCount(), 0);
  EXPECT_EQ(ChildKeys(tree.Root()), (std::vector<uint64_t>{1, 2}));
}

TEST_F(RegisterSumsTest, SharesStayWithinZeroAndAHundred) {
  // A child group of +50 and -50 nets to 0: under a parent whose only other
  // child is a cent, its share (100 / 0.01) is limited to 100 %, not wrapped.
  VTNode& parent = Group(tree.Root(), 1);
  VTNode& offsetting = Group(parent, 2);
  Entry(offsetting, 20, 50);
  Entry(offsetting, 21, -50);
  VTNode& cent = Entry(parent, 3, 0.01);
  Sum();
  // The parent's base is 0.01, not 100.01: the offsetting group gives the parent its net 0, not
  // its own base of 100.
  EXPECT_EQ(parent.Row.Base, 0.01);
  EXPECT_EQ(Cell(offsetting, 23).IntValue, 100);
  EXPECT_EQ(Cell(offsetting, 23).Text, QStringLiteral("100%"));
  EXPECT_EQ(Cell(cent, 23).IntValue, 100);

  // Alone under its parent the same group has a base of 0: share 0.
  tree.DeleteRow(cent);
  Sum();
  EXPECT_EQ(Cell(offsetting, 23).IntValue, 0);
}

TEST_F(RegisterSumsTest, AmountsThatAreNotFiniteCountAsZero) {
  VTNode& group = Group(tree.Root(), 1);
  VTNode& nan = Entry(group, 10, kNaN);
  nan.Row.Base = kNaN;
  VTNode& inf = Entry(group, 11, kInf);
  inf.Row.Base = kInf;
  VTNode& normal = Entry(group, 12, 25);
  // The NaN and infinite entries add nothing, so the group's total is the 25 alone, and that entry
  // takes the whole share.
  Sum();
  EXPECT_EQ(group.Row.Amount, 25);
  EXPECT_EQ(Cell(group, 3).Text, QStringLiteral("25,00"));
  EXPECT_EQ(Cell(nan, 23).IntValue, 0);
  EXPECT_EQ(Cell(inf, 23).IntValue, 0);
  EXPECT_EQ(Cell(normal, 23).IntValue, 100);

  // Sums that overflow show as 0 and give no share above 100.
  VTNode& huge = Group(tree.Root(), 2);
  Entry(huge, 20, 1.7e308);
  VTNode& second = Entry(huge, 21, 1.7e308);
  // Twice 1.7e308 is beyond the largest double, so the sum overflows to infinity and counts as
  // zero, like the entries above.
  Sum();
  EXPECT_EQ(Cell(huge, 3).Text, QStringLiteral("0,00"));
  EXPECT_EQ(Cell(second, 23).IntValue, 0);
}

TEST_F(RegisterSumsTest, NothingHappensWithoutAFormatter) {
  VTNode& group = Group(tree.Root(), 1);
  Entry(group, 10, 5);
  // With a null formatter the tree is left as it was: no total and no kept children.
  SumTransactionGroups(tree.Root(), nullptr);
  EXPECT_EQ(group.Row.Amount, 0);
  EXPECT_EQ(group.Row.KeptChildren, 0);
}

TEST(TargetSumsTest, BudgetsAndLoansShowProgress) {
  const TAmountFormatter amounts{Settings::TFormatSettings{}};
  // Budgets show actual over target, 100 / 200 = 0.5 and 300 / 200 = 1.5, with 0 when there is no
  // target. Loans show the part repaid, -25 of -100 = 0.25. Among the loans the flag is set only
  // for the one taken, whose target is negative.
  struct {
    const char* name;
    bool loans;
    double target;
    double actual;
    double progress;
    bool flag;
  } cases[] = {
      {"budget on target", false, 200, 100, 0.5, true},
      {"budget over target", false, 200, 300, 1.5, true},
      {"budget without target", false, 0, 300, 0, true},
      {"loan taken", true, -100, -25, 0.25, true},
      {"loan given", true, 100, 25, 0.25, false},
      {"loan without repayment", true, 0, 25, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VTRowTree tree;
    tree.SetupHeader(Columns({{0}, {2}, {3}, {4}, {5}, {6}}), 0);
    VTNode& group = tree.FindOrAddRow(tree.Root(), 1, rkGroup);
    group.Row.ProgressFlag = true;
    VTNode& child = tree.FindOrAddRow(group, 10, rkEntry);
    child.Row.Base = c.target;
    child.Row.Amount = c.actual;
    child.Row.Rest = c.target - c.actual;
    child.Row.StruckOut = true;  // still counted
    if (c.loans) {
      SumLoanGroups(tree.Root(), &amounts);
    } else {
      SumBudgetGroups(tree.Root(), &amounts);
    }
    EXPECT_EQ(group.Row.Amount, c.actual);
    EXPECT_EQ(group.Row.Base, c.target);
    EXPECT_TRUE(child.Row.ProgressFlag);  // handed down
    // Progress sits in column tag 6 for budgets and 5 for loans, and the target in 3 and 2; the
    // header carries all of them.
    const VTColumn& progress = *CellOfTag(group.Row, c.loans ? 5 : 6);
    EXPECT_EQ(progress.Type, ctProgress);
    EXPECT_DOUBLE_EQ(progress.Value, c.progress);
    EXPECT_EQ(progress.Flag, c.flag);
    const VTColumn& target = *CellOfTag(group.Row, c.loans ? 2 : 3);
    EXPECT_EQ(target.Value, c.target);
  }
}

TEST(EventSumsTest, GroupsWithTasksShowTheShareDone) {
  VTRowTree tree;
  tree.SetupHeader(Columns({{0}, {3}}), 0);
  VTNode& tasks = tree.FindOrAddRow(tree.Root(), 2, rkGroup);
  tasks.Row.GroupKind = gkSecondFixed;
  // There are four tasks of one each and only key 20 is done, so the group shows 1 / 4 = 0.25 as
  // progress.
  for (uint64_t key = 20; key < 24; ++key) {
    VTNode& task = tree.FindOrAddRow(tasks, key, rkEntry);
    task.Row.Tasks = 1;
    task.Row.DoneTasks = key == 20 ? 1 : 0;
  }
  VTNode& events = tree.FindOrAddRow(tree.Root(), 1, rkGroup);
  events.Row.GroupKind = gkFirstFixed;
  tree.FindOrAddRow(events, 10, rkEntry);
  VTNode& day = tree.FindOrAddRow(tree.Root(), 3, rkDirectory);
  day.Row.GroupKind = gkPeriod;
  tree.FindOrAddRow(day, 30, rkEntry).Row.Keep = false;
  SumEventGroups(tree.Root());
  EXPECT_EQ(tasks.Row.Tasks, 4u);
  EXPECT_EQ(CellOfTag(tasks.Row, 3)->Type, ctProgress);
  EXPECT_DOUBLE_EQ(CellOfTag(tasks.Row, 3)->Value, 0.25);
  EXPECT_EQ(CellOfTag(events.Row, 3)->Type, ctText);  // no tasks, no progress
  EXPECT_TRUE(day.Row.Keep);                          // a period row is never unmarked
}

TEST(AmountFormatterTest, TakesTheCurrencyFromTheDatabaseAndTheSeparatorsFromTheSettings) {
  dalvo::FixedEnvironment env;
  dalvo::ScopedEnvironment scoped{env};
  dalvo::TDataBase db;
  db.NewUndoStep(dalvo::kUndoAdd);
  auto yen = std::make_unique<dalvo::TCurrency>();
  yen->decimalPlaces = 0;
  yen->symbol = u"¥";
  db.AddEntry(std::move(yen), 50);
  auto euro = std::make_unique<dalvo::TCurrency>();
  euro->symbol = u" €";
  euro->symbolAfterAmount = 1;
  db.AddEntry(std::move(euro), 51);
  Settings::TFormatSettings formats;
  formats.DecimalSeparator = u',';
  formats.ThousandSeparator = u' ';

  // Currency 50 has no decimals, so -1234567.4 rounds to -1234567, with the symbol before the
  // amount and the sign after the symbol. Currency 51 puts its symbol, leading space included,
  // after the amount with two decimals; passing false leaves the symbol out.
  EXPECT_EQ(TAmountFormatter(db, 50, formats).Format(-1234567.4, true),
            QStringLiteral("¥-1 234 567"));
  EXPECT_EQ(TAmountFormatter(db, 51, formats).Format(1234.5, true), QStringLiteral("1 234,50 €"));
  EXPECT_EQ(TAmountFormatter(db, 51, formats).Format(1234.5, false), QStringLiteral("1 234,50"));
  // No currency 99 exists, yet the result has two decimals, and NaN shows as zero.
  EXPECT_EQ(TAmountFormatter(db, 99, formats).Format(kNaN, true), QStringLiteral("0,00"));
}

}  // namespace
