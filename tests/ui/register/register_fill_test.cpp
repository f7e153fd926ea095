// Filling the register: group rows, parent rows, totals, balances, search.
#include "tests/ui/register/register_fixture.h"
#include "ui/register/register_selection.h"

namespace register_test {
namespace {

namespace Col = RegisterColumn;
using VTUtils::VTNode;

constexpr int32_t kDec1 = kToday - 14;  // today is 15 December 2026

// A month in two accounts and two currencies (1 USD = 0.5 EUR), viewed in
// euros: every figure below is worked out by hand.
class MonthTest : public RegisterTest {
 protected:
  MonthTest() {
    Columns({Col::kName, Col::kDate, Col::kAmount, Col::kBalance, Col::kCategory});
    salaryId = Store(Tx().To(bank, 2000).On(kDec1).Named(u"Salary").Category(salary));
    groceries = Store(Tx().From(wallet, 45.5).On(kDec1 + 2).Named(u"Groceries").Category(food));
    transfer = Store(Tx().From(bank, 200).To(wallet, 100).On(kDec1 + 4).Named(u"Cash"));
    apples = Store(Tx().From(bank, 30).On(kDec1 + 9).Named(u"Apples").Category(fruit));
    pending = Store(Tx().From(wallet, 20).On(kDec1 + 13).Named(u"Pending").Status(0));
    future = Store(Tx().From(wallet, 10).On(kDec1 + 19).Named(u"Later"));
    list.Options.ShowIncomeExpense = true;
    list.Options.ShowTransfers = true;
    list.Options.ShowTotal = true;
  }
  void LoadMonth() { Load(kDec1, kDec1 + 30); }

  uint64_t salaryId, groceries, transfer, apples, pending, future;
};

TEST_F(MonthTest, GroupsTotalsAndRunningBalance) {
  LoadMonth();
  EXPECT_EQ(Names(Root()), (std::vector<QString>{"Income", "Expenses", "Transfers", "Total"}));
  VTNode& income = Root().Child(0);
  VTNode& expenses = Root().Child(1);
  VTNode& transfers = Root().Child(2);
  EXPECT_EQ(Cell(income, Col::kAmount), "1,000.00");
  // The uncleared expense dated before today is struck out and left out.
  EXPECT_EQ(Cell(expenses, Col::kAmount), "-60.50");
  EXPECT_EQ(Cell(transfers, Col::kAmount), "0.00");
  EXPECT_EQ(Cell(Root().Child(3), Col::kAmount), "€939.50");
  EXPECT_EQ(Names(expenses), (std::vector<QString>{"Groceries", "Apples", "Pending"}));

  EXPECT_EQ(Cell(Row(salaryId), Col::kBalance), "1,000.00");
  EXPECT_EQ(Cell(Row(groceries), Col::kBalance), "954.50");
  EXPECT_EQ(Cell(Row(transfer), Col::kBalance), "954.50");
  EXPECT_EQ(Cell(Row(apples), Col::kAmount), "-15.00");
  EXPECT_EQ(Cell(Row(apples), Col::kBalance), "939.50");
  EXPECT_TRUE(Row(pending).Row.StruckOut);
  EXPECT_TRUE(Row(pending).Row.Gray);
  EXPECT_EQ(Cell(Row(pending), Col::kBalance), "");
  EXPECT_EQ(Find(Root(), future), nullptr);  // after today, not shown

  // Selected rows add up once each; a selected group header adds nothing.
  EXPECT_DOUBLE_EQ(SelectionTotal({&Row(groceries), &Row(apples)}), -60.5);
  EXPECT_DOUBLE_EQ(SelectionTotal({&expenses, &Row(groceries)}), -45.5);
}

TEST_F(MonthTest, ARefillKeepsTheRowsOfUnchangedTransactionsAndFollowsEveryChange) {
  LoadMonth();
  // A mark in rows' names: a row kept as it stands keeps it, a row
  // built again shows its name.
  const auto mark = [this](uint64_t id) {
    VTUtils::CellOfTag(Row(id).Row, Col::kName)->Text = QStringLiteral("mark");
  };
  mark(salaryId);
  mark(apples);
  mark(groceries);

  // An edit: its row is built again; the rows of the other transactions
  // stay as they stood, with the balances after it moved.
  auto edited = std::make_unique<dalvo::TTransaction>(*Stored<dalvo::TTransaction>(groceries));
  edited->LoadTexts(db);
  edited->amountPaid = 50;
  db.UpdateEntry(std::move(edited));
  LoadMonth();
  EXPECT_EQ(Cell(Row(salaryId), Col::kName), "mark");
  EXPECT_EQ(Cell(Row(groceries), Col::kAmount), "-50.00");
  EXPECT_EQ(Cell(Row(groceries), Col::kBalance), "950.00");
  EXPECT_EQ(Cell(Row(apples), Col::kBalance), "935.00");
  EXPECT_EQ(Cell(Row(apples), Col::kName), "mark");
  EXPECT_EQ(Cell(Row(groceries), Col::kName), "Groceries");

  // A name the rows look up: the row of an unchanged transaction shows the
  // new one.
  auto renamed = std::make_unique<dalvo::TCategory>(*Stored<dalvo::TCategory>(fruit));
  renamed->LoadTexts(db);
  renamed->name = u"Orchard";
  db.UpdateEntry(std::move(renamed));
  LoadMonth();
  EXPECT_EQ(Cell(Row(apples), Col::kCategory), "Orchard");

  // The fill's settings reach every row.
  list.Formats.DecimalSeparator = u',';
  list.Formats.ThousandSeparator = u'.';
  LoadMonth();
  EXPECT_EQ(Cell(Row(salaryId), Col::kBalance), "1.000,00");
  EXPECT_EQ(Cell(Row(apples), Col::kBalance), "935,00");
  EXPECT_EQ(Cell(Row(salaryId), Col::kName), "Salary");

  // Another set of columns: the rows take its cells.
  Columns({Col::kName, Col::kDate, Col::kAmount, Col::kPayee});
  LoadMonth();
  EXPECT_EQ(Cell(Row(salaryId), Col::kBalance), "-");
  EXPECT_EQ(Cell(Row(salaryId), Col::kPayee), "");
}

TEST_F(MonthTest, AnotherGroupingMovesTheRowsOfUnchangedTransactions) {
  // Enough transactions for the rows to move rather than be built again.
  std::vector<uint64_t> more;
  for (int i = 0; i < 30; ++i) {
    more.push_back(Store(Tx().From(bank, 1 + i).On(kDec1 + 1).Named(u"More").Category(fruit)));
  }
  list.Options.GroupByCategory = true;
  LoadMonth();
  ASSERT_EQ(Row(more.back()).Parent(), &Row(fruit));
  // A mark in rows' names: a row that moves keeps it.
  for (uint64_t id : more) VTUtils::CellOfTag(Row(id).Row, Col::kName)->Text = QStringLiteral("m");
  list.Options.GroupByCategory = false;
  LoadMonth();
  VTNode& expenses = Root().Child(1);
  ASSERT_EQ(Row(more.back()).Parent(), &expenses);
  int marked = 0;
  for (uint64_t id : more) marked += Cell(Row(id), Col::kName) == "m" ? 1 : 0;
  EXPECT_GT(marked, 0);
  EXPECT_EQ(Cell(Row(more.back()), Col::kCategory), "Fruit");
  EXPECT_EQ(Names(expenses).size(), 3u + more.size());
  EXPECT_EQ(list.Tree().RowCount(), size_t(Root().ChildCount()) + 5 + more.size());
  // Settings the cells show build every row again, whatever the grouping.
  list.Options.GroupByCategory = true;
  list.Formats.DecimalSeparator = u',';
  list.Formats.ThousandSeparator = u'.';
  LoadMonth();
  for (uint64_t id : more) EXPECT_EQ(Cell(Row(id), Col::kName), "More");
}

// A fill that asks what the last one asked (another grouping, the same
// accounts chosen again) may take the transactions it got: a text changed
// in place and another day still show.
TEST_F(MonthTest, ARefillOfTheSameRangeFollowsATextChangedInPlaceAndTheDay) {
  LoadMonth();
  list.Options.GroupByCategory = true;
  LoadMonth();
  EXPECT_EQ(Row(apples).Parent(), &Row(fruit));
  EXPECT_EQ(Cell(Row(apples), Col::kName), "Apples");

  db.StoreText(Stored<dalvo::TTransaction>(apples)->descriptionId, u"Pears");
  list.Options.GroupByCategory = false;
  LoadMonth();
  EXPECT_EQ(Cell(Row(apples), Col::kName), "Pears");

  // On an earlier day the uncleared transaction is not overdue yet: it
  // counts in the balances after it.
  list.Options.ShowFutureTransactions = true;
  LoadMonth();
  EXPECT_EQ(Cell(Row(future), Col::kBalance), "929.50");
  world.Environment().today = kDec1 + 12;
  LoadMonth();
  EXPECT_EQ(Cell(Row(future), Col::kBalance), "909.50");
}

TEST_F(MonthTest, FutureTransactionsAreGrayWhenShown) {
  list.Options.ShowFutureTransactions = true;
  LoadMonth();
  VTNode& later = Row(future);
  EXPECT_TRUE(later.Row.Gray);
  EXPECT_FALSE(later.Row.StruckOut);
  EXPECT_EQ(Cell(later, Col::kBalance), "929.50");
  EXPECT_EQ(Cell(Root().Child(1), Col::kAmount), "-70.50");
}

TEST_F(MonthTest, SelectionCountsADirectoryRowAndItsSelectedChildOnce) {
  list.Options.GroupByCategory = true;
  LoadMonth();
  VTNode& foodRow = Row(food);
  ASSERT_EQ(Row(apples).Parent(), &Row(fruit));
  EXPECT_EQ(Cell(foodRow, Col::kAmount), "-60.50");
  EXPECT_DOUBLE_EQ(SelectionTotal({&foodRow, &Row(fruit), &Row(apples)}), -60.5);
  EXPECT_DOUBLE_EQ(SelectionTotal({&Row(fruit), &Row(groceries)}), -60.5);
}

TEST_F(MonthTest, DayGroupsWithAwaitingApprovalAndBalances) {
  list.Options = {};
  list.Options.GroupByDay = true;
  list.Options.ShowAllDays = true;
  Load(kDec1 + 9, kDec1 + 13);
  // Five days, newest first, after the uncleared transactions.
  EXPECT_EQ(Names(Root()),
            (std::vector<QString>{"Awaiting approval", "December, 14", "December, 13",
                                  "December, 12", "December, 11", "December, 10"}));
  EXPECT_EQ(Names(Root().Child(0)), (std::vector<QString>{"Pending"}));
  VTNode& tenth = Root().Child(5);
  EXPECT_EQ(Cell(tenth, Col::kBalance), "€939.50");
  EXPECT_FALSE(tenth.Row.Gray);
  // Days without transactions show their end-of-day balance in gray.
  VTNode& twelfth = Root().Child(3);
  EXPECT_EQ(twelfth.ChildCount(), 0);
  EXPECT_EQ(Cell(twelfth, Col::kBalance), "€939.50");
  EXPECT_TRUE(twelfth.Row.Gray);
}

TEST_F(RegisterTest, GroupRowsByKindOfTransaction) {
  const uint64_t loanId = [&] {
    auto loan = std::make_unique<dalvo::TLoan>();
    loan->name = u"Car";
    return Add(std::move(loan));
  }();
  const uint64_t even = Store(Tx().From(wallet, 10).To(wallet, 10).Named(u"Even"));
  const uint64_t loan = Store(Tx().From(wallet, 30).Loan(loanId).Named(u"Rate"));
  const uint64_t spent = Store(Tx().From(wallet, 5).Named(u"Spent"));
  struct TCase {
    bool incomeExpense, transfers, loans;
    std::vector<QString> top;
    QString evenUnder, loanUnder, spentUnder;
  } cases[] = {
      // A transfer of 0 in the view goes under Income.
      {true, false, false, {"Income", "Expenses"}, "Income", "Expenses", "Expenses"},
      {false,
       true,
       false,
       {"Income and expenses", "Transfers"},
       "Transfers",
       "Income and expenses",
       "Income and expenses"},
      {false,
       false,
       true,
       {"Income and expenses", "Loans"},
       "Income and expenses",
       "Loans",
       "Income and expenses"},
      {false, false, false, {"Even", "Rate", "Spent"}, "", "", ""},
  };
  for (const TCase& c : cases) {
    list.Options.ShowIncomeExpense = c.incomeExpense;
    list.Options.ShowTransfers = c.transfers;
    list.Options.ShowLoans = c.loans;
    Load();
    EXPECT_EQ(Names(Root()), c.top);
    const auto under = [&](uint64_t key) {
      const VTNode* parent = Row(key).Parent();
      return parent->IsRoot() ? QString() : parent->Row.Cells.front().Text;
    };
    EXPECT_EQ(under(even), c.evenUnder);
    EXPECT_EQ(under(loan), c.loanUnder);
    EXPECT_EQ(under(spent), c.spentUnder);
  }
}

TEST_F(RegisterTest, EmptyGroupRowsStayAndTheTotalShowsZero) {
  list.Options.ShowIncomeExpense = true;
  list.Options.ShowTotal = true;
  Store(Tx().From(wallet, 12).Named(u"Tea"));
  Load();
  ASSERT_EQ(Names(Root()), (std::vector<QString>{"Income", "Expenses", "Total"}));
  EXPECT_EQ(Root().Child(0).ChildCount(), 0);
  EXPECT_EQ(Cell(Root().Child(0), Col::kAmount), "");
  // A fill after the income went keeps no sums of the earlier one.
  const uint64_t pay = Store(Tx().To(wallet, 100).Named(u"Pay"));
  Load();
  EXPECT_EQ(Cell(Root().Child(2), Col::kAmount), "€88.00");
  db.DeleteEntry(dalvo::kTableTransactions, pay, true);
  Load();
  EXPECT_EQ(Cell(Root().Child(2), Col::kAmount), "€-12.00");
  std::vector<uint64_t> ids;
  for (const auto& [id, entry] : db.EntryTable(dalvo::kTableTransactions)) ids.push_back(id);
  for (uint64_t id : ids) db.DeleteEntry(dalvo::kTableTransactions, id, true);
  Load();
  EXPECT_EQ(Cell(Root().Child(2), Col::kAmount), "€0.00");
}

TEST_F(RegisterTest, FillRefreshesInPlace) {
  list.Options.ShowIncomeExpense = true;
  const uint64_t tea = Store(Tx().From(wallet, 3).Named(u"Tea"));
  const uint64_t bread = Store(Tx().From(wallet, 2).Named(u"Bread"));
  Load();
  const VTNode* teaNode = &Row(tea);
  const VTNode* group = &Root().Child(1);
  db.DeleteEntry(dalvo::kTableTransactions, bread, true);
  Load();
  EXPECT_EQ(&Row(tea), teaNode);
  EXPECT_EQ(&Root().Child(1), group);
  EXPECT_EQ(Find(Root(), bread), nullptr);
}

// A long list's entry rows are built in threads while the rows are still
// being added: every row, its place and its cells come out as when the rows
// are built after all were added (as a search builds them).
TEST_F(RegisterTest, RowsBuiltWhileTheListIsAddedAreThoseBuiltAfter) {
  Columns({Col::kName, Col::kDate, Col::kAmount, Col::kBalance, Col::kCategory, Col::kPayee});
  list.Options.ShowIncomeExpense = true;
  list.Options.GroupByCategory = true;
  const uint64_t categories[] = {food, fruit, salary, 0};
  for (int i = 0; i < 5000; ++i) {
    Tx tx;
    if (i % 3 == 0) {
      tx.To(i % 2 ? wallet : bank, 10 + i);
    } else {
      tx.From(i % 2 ? wallet : bank, 1 + i % 97);
    }
    tx.On(kToday - i % 30).Category(categories[i % 4]).Named(i % 5 ? u"Item" : u"Item two");
    if (i % 7 == 0) tx.Payee(shop);
    Store(tx);
  }
  const auto snapshot = [this] {
    std::vector<QString> rows;
    std::vector<const VTNode*> stack{&Root()};
    while (!stack.empty()) {
      const VTNode* node = stack.back();
      stack.pop_back();
      QString row = QString::number(node->Row.Key) + u'/' + QString::number(node->Row.RowKind) +
                    u'/' + QString::number(node->Row.Amount) + u'/' +
                    QString::number(node->Index());
      for (const VTUtils::VTColumn& cell : node->Row.Cells)
        row += u'|' + cell.Text + u'=' + QString::number(cell.Value);
      rows.push_back(row);
      for (int i = node->ChildCount() - 1; i >= 0; --i) stack.push_back(&node->Child(i));
    }
    return rows;
  };
  Load(kToday - 40, kToday);
  const std::vector<QString> whileAdded = snapshot();
  ASSERT_GT(whileAdded.size(), 5000u);
  TRegisterFilterChoice everyRow;
  everyRow.searchText = QStringLiteral("item");
  list.LoadTransactions({}, false, dalvo::ADate(kToday - 40), dalvo::ADate(kToday), eur, 0,
                        &everyRow);
  EXPECT_EQ(snapshot(), whileAdded);

  // A transaction listed twice under one parent has one row, built from the
  // later copy, as when the rows are built after adding.
  Load(kToday - 40, kToday);
  dalvo::TTransactions listed;
  dalvo::TTransactionQuery query;
  query.result = &listed;
  query.currency = eur;
  query.firstDay = dalvo::ADate(kToday - 40);
  query.lastDay = dalvo::ADate(kToday);
  db.GetTransactions(query);
  ASSERT_EQ(listed.size(), 5000u);
  dalvo::TTransaction again = listed.front();
  again.description = u"Item again";
  listed.push_back(again);
  list.ClearRows();
  list.ShowTransactions(listed, eur);
  const VTNode& twice = Row(again.header.id);
  EXPECT_EQ(Cell(twice, Col::kName), "Item again");
  const VTNode& parent = *twice.Parent();
  int rows = 0;
  for (int i = 0; i < parent.ChildCount(); ++i) rows += parent.Child(i).Row.Key == again.header.id;
  EXPECT_EQ(rows, 1);
}

TEST_F(RegisterTest, DirectoryAndSplitRows) {
  Columns({Col::kName, Col::kAmount, Col::kStatus});
  const uint64_t split = Split(kToday, 1,
                               {Tx().From(wallet, 4).Category(fruit).Named(u"Pears"),
                                Tx().From(wallet, 6).Category(salary).Named(u"Fee")});
  Store(Tx().From(wallet, 1).Category(fruit).Named(u"Plum"));
  list.Options.GroupByCategory = true;
  Load();
  // Subcategories under their parents; the parts apart, each under its category.
  EXPECT_EQ(Names(Root()), (std::vector<QString>{"Food", "Salary"}));
  EXPECT_EQ(Names(Row(fruit)), (std::vector<QString>{"Pears", "Plum"}));
  EXPECT_EQ(Cell(Row(food), Col::kAmount), "-5.00");

  // With split rows there are no directory rows at all.
  list.Options.GroupBySplit = true;
  list.Options.CheckBoxes = true;
  Load();
  EXPECT_EQ(Find(Root(), food), nullptr);
  VTNode& splitRow = Row(split);
  EXPECT_EQ(splitRow.Row.RowKind, VTUtils::rkSplit);
  EXPECT_EQ(Cell(splitRow, Col::kName), "Split");
  EXPECT_EQ(Cell(splitRow, Col::kAmount), "-10.00");
  EXPECT_EQ(splitRow.ChildCount(), 2);
  EXPECT_TRUE(list.HasCheckBox(splitRow));
  EXPECT_TRUE(list.IsChecked(splitRow));
  EXPECT_FALSE(list.HasCheckBox(splitRow.Child(0)));
}

TEST_F(RegisterTest, DescriptionGroupsByUpperCaseUnderOneParent) {
  list.Options.ShowIncomeExpense = true;
  list.Options.GroupByDescription = true;
  const uint64_t first = Store(Tx().From(wallet, 3).Named(u"Coffee"));
  const uint64_t second = Store(Tx().From(wallet, 4).Named(u"COFFEE"));
  const uint64_t income = Store(Tx().To(wallet, 5).Named(u"coffee"));
  Store(Tx().From(wallet, 1).Named(u"Tea"));
  Load();
  VTNode& expenses = Root().Child(1);
  ASSERT_EQ(expenses.ChildCount(), 2);
  VTNode& group = *Row(first).Parent();
  ASSERT_EQ(group.Row.RowKind, VTUtils::rkDescription);
  EXPECT_EQ(group.Parent(), &expenses);
  EXPECT_EQ(Row(second).Parent(), &group);
  EXPECT_EQ(Cell(group, Col::kAmount), "-7.00");
  EXPECT_EQ(Row(income).Parent(), &Root().Child(0));  // another parent, no group
}

TEST_F(RegisterTest, SearchTextKeepsMatchingRowsAndGroupRows) {
  Columns({Col::kName, Col::kAmount, Col::kComment});
  list.Options.ShowIncomeExpense = true;
  list.Options.GroupByCategory = true;
  Tx hidden;
  hidden.From(wallet, 2).Named(u"Milk").Category(food);
  hidden.t.customField1 = u"apple juice";  // a hidden column is not searched
  const uint64_t milk = Store(hidden);
  const uint64_t pie = Store(Tx().From(wallet, 3).Named(u"Apple pie").Category(fruit));
  TRegisterFilterChoice search;
  search.searchText = QStringLiteral("aPPle");
  list.LoadTransactions({}, false, dalvo::ADate(kToday), dalvo::ADate(kToday), eur, 0, &search);
  EXPECT_EQ(Find(Root(), milk), nullptr);
  EXPECT_NE(Find(Root(), pie), nullptr);
  search.searchText = QStringLiteral("nothing");
  list.LoadTransactions({}, false, dalvo::ADate(kToday), dalvo::ADate(kToday), eur, 0, &search);
  EXPECT_EQ(Find(Root(), food), nullptr);  // an empty category row goes
  EXPECT_EQ(Names(Root()), (std::vector<QString>{"Income", "Expenses"}));
}

TEST_F(RegisterTest, LoadTakesTheVisibleAccountsAndSwapsTheDays) {
  const uint64_t closed = Account(u"Closed", eur, false);
  Store(Tx().From(closed, 9).On(kToday - 1));
  const uint64_t tea = Store(Tx().From(wallet, 3).On(kToday - 1));
  list.LoadTransactions({}, false, dalvo::ADate(kToday), dalvo::ADate(kToday - 5), eur, 0, nullptr);
  EXPECT_EQ(list.FirstDay(), dalvo::ADate(kToday - 5));
  EXPECT_EQ(list.LastDay(), dalvo::ADate(kToday));
  EXPECT_EQ(list.DefaultAccount(), 0u);
  EXPECT_EQ(list.Accounts().count(wallet) + list.Accounts().count(bank), 2u);
  EXPECT_EQ(list.Accounts().count(closed), 0u);
  EXPECT_EQ(Root().ChildCount(), 1);
  EXPECT_NE(Find(Root(), tea), nullptr);
  list.LoadTransactions({bank, wallet}, false, dalvo::ADate(kToday), dalvo::ADate(kToday), eur, 0,
                        nullptr);
  EXPECT_EQ(list.DefaultAccount(), std::min(bank, wallet));
}

}  // namespace
}  // namespace register_test
