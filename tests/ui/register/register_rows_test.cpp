// The row of one transaction: its cells, marks and money columns.
#include <cmath>
#include <limits>

#include "tests/ui/register/register_fixture.h"

namespace register_test {
namespace {

namespace Col = RegisterColumn;
using VTUtils::VTNode;

// The icons of the row's cell for a column tag, or an empty list when the row has no such cell.
std::vector<uint32_t> Icons(const VTNode& node, int32_t column) {
  const VTUtils::VTColumn* cell = VTUtils::CellOfTag(node.Row, column);
  return cell ? std::vector<uint32_t>(cell->Icons.begin(), cell->Icons.end())
              : std::vector<uint32_t>{};
}

QString SubText(const VTNode& node, int32_t column) {
  const VTUtils::VTColumn* cell = VTUtils::CellOfTag(node.Row, column);
  // "-" when there is no cell or no sub-texts, which keeps that case apart from an empty sub-text.
  return cell && cell->HasSubTexts ? cell->SubText1() : QStringLiteral("-");
}

TEST_F(RegisterTest, TransferSeenFromEitherSide) {
  Columns({Col::kName, Col::kAmount, Col::kAccount, Col::kWithdrawAccount, Col::kTargetAccount,
           Col::kDebit, Col::kCredit, Col::kTax});
  Tx cash;
  // 200 dollars leave the bank and 100 euros reach the wallet. At 1 USD = 0.5 EUR both legs are
  // worth 100 euros.
  cash.From(bank, 200).To(wallet, 100).Named(u"Cash").Tax(4);
  const uint64_t id = Store(cash);
  struct TCase {
    std::set<uint64_t> accounts;
    QString amount, legs, debit, credit, tax;
  } cases[] = {
      {{bank, wallet}, "0.00", "-$200.00 / +€100.00", "$200.00", "€100.00", "4.00"},
      {{wallet}, "100.00", "-$200.00", "", "€100.00", "4.00"},
      {{bank}, "-100.00", "+€100.00", "$200.00", "", "0.00"},
  };
  for (const TCase& c : cases) {
    // Each case reloads the same day with a different set of accounts.
    list.LoadTransactions(c.accounts, false, dalvo::ADate(kToday), dalvo::ADate(kToday), eur, 0,
                          nullptr);
    const VTNode& row = Row(id);
    EXPECT_EQ(Cell(row, Col::kAmount), c.amount);
    EXPECT_EQ(SubText(row, Col::kAmount), c.legs);
    EXPECT_EQ(Cell(row, Col::kDebit), c.debit);
    EXPECT_EQ(Cell(row, Col::kCredit), c.credit);
    EXPECT_EQ(Cell(row, Col::kTax), c.tax);
    // The account, withdraw, target and kind columns are the same from every side.
    EXPECT_EQ(Cell(row, Col::kAccount), "Bank > Wallet");
    EXPECT_EQ(Cell(row, Col::kWithdrawAccount), "Bank");
    EXPECT_EQ(Cell(row, Col::kTargetAccount), "Wallet");
    EXPECT_EQ(Icons(row, Col::kName), std::vector<uint32_t>{RegisterRows::kTransferIcon});
  }
}

TEST_F(RegisterTest, TaxPriceQuantityAndForeignAmounts) {
  Columns({Col::kName, Col::kAmount, Col::kDebit, Col::kCredit, Col::kTax, Col::kNetAmount,
           Col::kPrice, Col::kQuantity});
  // Net amount is 110 - 10 = 100, shown as -100.00 for an expense. Price is 110 / 2.5 = 44.00.
  const uint64_t expense = Store(Tx().From(wallet, 110).Tax(10).Quantity(2.5));
  const uint64_t income = Store(Tx().To(wallet, 110).Tax(10));
  Tx foreign;
  foreign.From(wallet, 20);
  foreign.t.currencyId = usd;
  // Paid as 20 euros but entered as 40 dollars.
  foreign.t.currencyAmount = 40;
  const uint64_t abroad = Store(foreign);
  // Moves 5 euros out of the wallet and 10 into the bank.
  const uint64_t move = Store(Tx().From(wallet, 5).To(bank, 10));
  // The total row is appended last, where it is read below.
  list.Options.ShowTotal = true;
  Load();
  EXPECT_EQ(Cell(Row(expense), Col::kAmount), "-110.00");
  EXPECT_EQ(Cell(Row(expense), Col::kDebit), "€110.00");
  EXPECT_EQ(Cell(Row(expense), Col::kCredit), "");
  EXPECT_EQ(Cell(Row(expense), Col::kTax), "10.00");
  EXPECT_EQ(Cell(Row(expense), Col::kNetAmount), "-100.00");
  EXPECT_EQ(Cell(Row(expense), Col::kPrice), "44.00");
  EXPECT_EQ(Cell(Row(expense), Col::kQuantity), "2.5");
  EXPECT_EQ(Cell(Row(income), Col::kCredit), "€110.00");
  EXPECT_EQ(Cell(Row(income), Col::kNetAmount), "100.00");
  // Entered in dollars: the text in dollars, the number in euros.
  EXPECT_EQ(Cell(Row(abroad), Col::kDebit), "$40.00");
  EXPECT_DOUBLE_EQ(Row(abroad).Row.Debit, 20.0);
  // A transfer has no price or quantity of its own but counts 1 in the total.
  EXPECT_EQ(Cell(Row(move), Col::kQuantity), "");
  const VTNode& total = Root().Child(Root().ChildCount() - 1);
  // 2.5 from the expense plus 1 for each of the other three rows gives 5.5.
  EXPECT_EQ(Cell(total, Col::kQuantity), "5.5");
  // The wallet's outgoing amounts in euros: 110 + 20 + 5 = 135.
  EXPECT_EQ(Cell(total, Col::kDebit), "€135.00");
}

TEST_F(RegisterTest, LookupAndAccessColumns) {
  Columns({Col::kName, Col::kCategory, Col::kPayee, Col::kTags, Col::kOwner, Col::kAccess,
           Col::kStatus, Col::kFiles, Col::kLoan});
  // The third argument comes back below as the tag's icon index.
  const uint64_t red = Category(u"Red", dalvo::TCategory::kRootTags, 7);
  const uint64_t blue = Category(u"Blue", dalvo::TCategory::kRootTags, 8);
  auto user = std::make_unique<dalvo::TUser>();
  user->name = u"Ann";
  user->iconIndex = 9;
  const uint64_t ann = Add(std::move(user));
  Tx tagged;
  // Read-only and hidden, with Ann as owner.
  tagged.From(wallet, 1).Category(fruit).Payee(shop).Tags({red, blue}).Access(ann, true, true);
  tagged.t.attachedFiles = u"bill.pdf;";
  const uint64_t two = Store(tagged);
  const uint64_t one = Store(Tx().From(wallet, 1).Tags({blue}).Status(2));
  Load();
  const VTNode& row = Row(two);
  EXPECT_EQ(Cell(row, Col::kCategory), "Fruit");  // its own name, no path
  EXPECT_EQ(Cell(row, Col::kPayee), "Corner shop");
  // With two tags the cell shows only their icons; with one tag (below) it shows the name.
  EXPECT_EQ(Cell(row, Col::kTags), "");
  EXPECT_EQ(Icons(row, Col::kTags), (std::vector<uint32_t>{7, 8}));
  EXPECT_EQ(Cell(row, Col::kOwner), "Ann");
  EXPECT_EQ(Icons(row, Col::kOwner), std::vector<uint32_t>{9});
  // The hidden icon comes before the read-only icon.
  EXPECT_EQ(Icons(row, Col::kAccess),
            (std::vector<uint32_t>{RegisterRows::kHiddenIcon, RegisterRows::kReadOnlyIcon}));
  EXPECT_EQ(Icons(row, Col::kFiles), std::vector<uint32_t>{RegisterRows::kFilesIcon});
  EXPECT_EQ(Cell(Row(one), Col::kTags), "Blue");
  // A transaction with no owner set shows Administrator, with no icon.
  EXPECT_EQ(Cell(Row(one), Col::kOwner), "Administrator");
  EXPECT_TRUE(Icons(Row(one), Col::kOwner).empty());
  // The status icon is kUnclearedIcon offset by the status value, here 2.
  EXPECT_EQ(Icons(Row(one), Col::kStatus), std::vector<uint32_t>{RegisterRows::kUnclearedIcon + 2});
  EXPECT_TRUE(Icons(Row(one), Col::kFiles).empty());
}

TEST_F(RegisterTest, PlannedOccurrencesAndScheduledMode) {
  Columns({Col::kDate, Col::kName, Col::kAmount});
  // Every 30 days from kToday + 3, so the window kToday..kToday + 10 holds one occurrence.
  const uint64_t rent = Schedule(Tx().From(wallet, 500).Named(u"Rent"), kToday + 3, 30);
  list.Options.ShowFutureTransactions = true;
  Load(kToday, kToday + 10);
  ASSERT_EQ(Root().ChildCount(), 1);
  const VTNode& planned = Root().Child(0);
  EXPECT_TRUE(planned.Row.Planned);
  EXPECT_TRUE(planned.Row.Gray);
  EXPECT_EQ(planned.Row.ScheduleId, rent);
  // The date column stands first: its planned icon replaces the row's kind.
  EXPECT_EQ(Icons(planned, Col::kDate), std::vector<uint32_t>{RegisterRows::kPlannedIcon});
  EXPECT_EQ(Cell(planned, Col::kName), "Rent");

  // Scheduled mode: one row per schedule at its next day; one that ended
  // shows no date and is never struck out.
  Tx once;
  // This schedule runs every 100 days from kToday - 50 and ends at kToday - 40, so it has already
  // ended.
  once.From(wallet, 1).Named(u"Once").Status(0);
  dalvo::TScheduledTransaction ended;
  ended.Assign(once.t);
  ended.rule.kind = dalvo::TScheduleRule::kEveryNDays;
  ended.rule.firstDay = dalvo::ADate(kToday - 50);
  ended.rule.lastDay = dalvo::ADate(kToday - 40);
  ended.rule.hasEnd = 1;
  ended.rule.interval = 100;
  Add(std::make_unique<dalvo::TScheduledTransaction>(ended));
  // Options are reset so that scheduled mode starts from defaults.
  list.Options = {};
  list.Options.ScheduledMode = true;
  list.Options.ShowFutureTransactions = true;  // as the scheduler page sets it
  list.LoadScheduledTransactions(false, false, nullptr);
  // One row per schedule: Rent and the ended Once.
  ASSERT_EQ(Root().ChildCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const VTNode& row = Root().Child(i);
    EXPECT_FALSE(row.Row.StruckOut);
    if (Cell(row, Col::kName) == "Once") {
      EXPECT_EQ(Cell(row, Col::kDate), "");
      EXPECT_EQ(Icons(row, Col::kDate), std::vector<uint32_t>{RegisterRows::kScheduleEndedIcon});
    } else {
      EXPECT_EQ(Icons(row, Col::kDate), std::vector<uint32_t>{RegisterRows::kScheduleActiveIcon});
    }
  }
}

// Entries that point at nothing, hold no number or carry markup still show.
TEST_F(RegisterTest, BadEntriesStillShow) {
  Columns({Col::kName, Col::kAmount, Col::kCategory, Col::kAccount, Col::kBalance, Col::kOwner,
           Col::kStatus});
  Tx odd;
  // Unknown account and category ids, a NaN amount and markup in the name.
  odd.From(987654321, std::nan("")).Category(123456789).Named(u"<b>bold</b>");
  odd.t.header.ownerId = 55;
  // The owner id and the status value both match nothing known.
  odd.t.status = 7;
  const uint64_t id = Store(odd);
  Tx infinite;
  infinite.From(wallet, std::numeric_limits<double>::infinity());
  const uint64_t big = Store(infinite);
  list.Options.ShowTotal = true;
  // The unknown account id is included in the query alongside the wallet.
  list.LoadTransactions({987654321, wallet}, false, dalvo::ADate(kToday), dalvo::ADate(kToday), eur,
                        0, nullptr);
  // The markup shows as plain text.
  EXPECT_EQ(Cell(Row(id), Col::kName), "<b>bold</b>");
  EXPECT_EQ(Cell(Row(id), Col::kCategory), "");
  EXPECT_EQ(Cell(Row(id), Col::kAccount), "");
  EXPECT_EQ(Cell(Row(id), Col::kOwner), "Administrator");
  EXPECT_TRUE(Icons(Row(id), Col::kStatus).empty());
  // The infinite amount shows as 0.00, and the total counts both non-finite amounts as zero.
  EXPECT_EQ(Cell(Row(big), Col::kAmount), "0.00");
  EXPECT_EQ(Cell(Root().Child(Root().ChildCount() - 1), Col::kAmount), "€0.00");
}

}  // namespace
}  // namespace register_test
