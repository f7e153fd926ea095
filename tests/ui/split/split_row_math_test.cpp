/*
 * Checks the pure row arithmetic of the split editor on plain TTransaction values, with no window
 * involved. Covered: which of price, quantity and amount (or withdrawn, rate and received) a typed
 * value makes Recalculate recompute; taking tax out of a stored part and putting it back; totals
 * and tax rates over the split account's parts; changing a row's kind or account; and new and
 * template rows. Part builds every row, and kA is the split's own account in every test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/split/split_row_math.h"

using namespace SplitMath;
using dalvo::TTransaction;

namespace {

constexpr uint64_t kA = 1001;  // the split's account
constexpr uint64_t kB = 1002;
constexpr uint64_t kC = 1003;

// An account id of 0 leaves that side empty, so Part(kA, 0, ...) is an expense of kA and Part(0,
// kA, ...) an income to it.
TTransaction Part(uint64_t source, uint64_t target, double out, double in, double tax = 0) {
  TTransaction part;
  part.sourceAccountId = source;
  part.targetAccountId = target;
  part.amountPaid = out;
  part.amountReceived = in;
  part.taxOrDiscount = tax;
  return part;
}

// One row of the "least recently edited" table: the edits typed in turn,
// each a value code and a number, and what the row holds afterwards.
struct PriceCase {
  const char* name;
  std::vector<std::pair<int, double>> edits;
  std::vector<int> recomputed;  // the code each edit recomputed
  double price;
  double quantity;
  double amount;
  // Only the "quantity emptied" case expects true, and then the price is not compared.
  bool priceEmpty;
};

// Worked example: quantity 3 recomputes the price to 30 / 3 = 10; price 12 then recomputes the
// amount to 12 * 3 = 36; amount 24 then recomputes the quantity to 24 / 12 = 2. With a price of 0
// or -5, or an amount of 0, the quantity is expected to end at 1.
TEST(SplitRowMath, PriceQuantityAndAmountFollowTheLeastRecentlyEdited) {
  const PriceCase cases[] = {
      {"amount", {{kAmount, 30}}, {kPrice}, 30, 1, 30, false},
      {"quantity", {{kQuantity, 3}}, {kPrice}, 10, 3, 30, false},
      {"price", {{kPrice, 12}}, {kAmount}, 12, 1, 12, false},
      {"price then quantity", {{kPrice, 12}, {kQuantity, 3}}, {kAmount, kAmount}, 12, 3, 36, false},
      {"price then amount", {{kPrice, 12}, {kAmount, 24}}, {kAmount, kQuantity}, 12, 2, 24, false},
      // The worked example: quantity 3, then price 12, then amount 24.
      {"quantity, price, amount",
       {{kQuantity, 3}, {kPrice, 12}, {kAmount, 24}},
       {kPrice, kAmount, kQuantity},
       12,
       2,
       24,
       false},
      {"price 0 with the quantity to recompute",
       {{kPrice, 0}, {kAmount, 50}},
       {kAmount, kQuantity},
       0,
       1,
       50,
       false},
      {"negative price", {{kPrice, -5}, {kAmount, 50}}, {kAmount, kQuantity}, -5, 1, 50, false},
      {"amount 0 over a price", {{kPrice, 4}, {kAmount, 0}}, {kAmount, kQuantity}, 4, 1, 0, false},
      {"quantity emptied", {{kQuantity, 0}}, {kPrice}, 0, 0, 30, true},
  };
  for (const PriceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh order for each case, so one case's edits never decide which value the next case
    // recomputes.
    TEditOrder order(kPriceOrderStart);
    TPriceValues values{30, 1, 30, false};  // a row of amount 30, quantity 1
    std::vector<int> recomputed;
    // The typed value is written into the row before Recalculate runs, and Recalculate returns the
    // code of the value it recomputed.
    for (auto [code, value] : c.edits) {
      if (code == kPrice) values.price = value;
      if (code == kQuantity) values.quantity = value;
      if (code == kAmount) values.amount = value;
      recomputed.push_back(Recalculate(order, code, values));
    }
    EXPECT_EQ(recomputed, c.recomputed);
    if (!c.priceEmpty) {
      EXPECT_DOUBLE_EQ(values.price, c.price);
    }
    EXPECT_DOUBLE_EQ(values.quantity, c.quantity);
    EXPECT_DOUBLE_EQ(values.amount, c.amount);
    EXPECT_EQ(values.priceEmpty, c.priceEmpty);
  }
}

TEST(SplitRowMath, TransferValuesFollowTheLeastRecentlyEdited) {
  TEditOrder order(kTransferOrderStart);
  // Traced: 100 * 1.5 gives 150 received; then 300 received / 1.5 gives 200 withdrawn; then 300 /
  // 3 gives 100 withdrawn.
  TTransferValues v{100, 1.5, 0};
  // A fresh dialog recomputes the amount received from the other two.
  EXPECT_EQ(Recalculate(order, kWithdrawn, v), kReceived);
  EXPECT_DOUBLE_EQ(v.received, 150);
  EXPECT_EQ(Recalculate(order, kRate, v), kReceived);
  // Typing the amount received recomputes the amount withdrawn ...
  v.received = 300;
  EXPECT_EQ(Recalculate(order, kReceived, v), kWithdrawn);
  EXPECT_DOUBLE_EQ(v.withdrawn, 200);
  // ... and after that a changed rate recomputes the amount withdrawn too.
  v.rate = 3;
  EXPECT_EQ(Recalculate(order, kRate, v), kWithdrawn);
  EXPECT_DOUBLE_EQ(v.withdrawn, 100);
  v.withdrawn = 0;
  EXPECT_EQ(Recalculate(order, kWithdrawn, v), kReceived);
  // Fallbacks: a rate of 0 gives nothing withdrawn, nothing withdrawn rate 1.
  TEditOrder second({kWithdrawn, kRate, kReceived});
  TTransferValues w{50, 0, 10};
  EXPECT_EQ(Recalculate(second, kReceived, w), kWithdrawn);
  EXPECT_EQ(w.withdrawn, 0);
  EXPECT_EQ(Recalculate(second, kWithdrawn, w), kRate);
  EXPECT_EQ(w.rate, 1);
}

TEST(SplitRowMath, TaxIsTakenOutOnLoadAndPutBackOnStore) {
  struct Case {
    const char* name;
    TTransaction stored;
    double shownOut, shownIn;
  };
  // Expense and income show 105 - 5 = 100; a discount of -10 shows 90 + 10 = 100. A tax of 0.0001
  // is left alone. Each case must store back exactly what it loaded.
  const Case cases[] = {
      {"expense", Part(kA, 0, 105, 0, 5), 100, 0},
      {"income", Part(0, kA, 0, 105, 5), 0, 100},
      {"transfer carries it in the amount in", Part(kA, kB, 105, 105, 5), 105, 100},
      {"discount", Part(kA, 0, 90, 0, -10), 100, 0},
      {"0.0001 is no tax", Part(kA, 0, 50, 0, 0.0001), 50, 0},
      {"no account at all", Part(0, 0, 20, 0, 2), 18, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTransaction part = c.stored;
    TakeOutTax(part);
    EXPECT_DOUBLE_EQ(part.amountPaid, c.shownOut);
    EXPECT_DOUBLE_EQ(part.amountReceived, c.shownIn);
    PutBackTax(part);
    EXPECT_DOUBLE_EQ(part.amountPaid, c.stored.amountPaid);
    EXPECT_DOUBLE_EQ(part.amountReceived, c.stored.amountReceived);
  }
}

TEST(SplitRowMath, TotalsCountTheSplitAccountsSides) {
  const std::vector<TTransaction> parts{
      Part(kA, 0, 40, 0, 4), Part(0, kA, 0, 15, 1.5),
      Part(kA, kB, 25, 30),  Part(kA, kA, 10, 10),  // both sides: adds nothing
      Part(kB, 0, 99, 0),                           // another account's expense: not counted
  };
  // Amount: -40 (expense) + 15 (income) - 25 (transfer out) = -50. The A-to-A row and the expense
  // of kB add nothing. Tax: 4 + 1.5 = 5.5.
  const TTotals totals = Totals(parts, kA);
  EXPECT_DOUBLE_EQ(totals.amount, -50);
  EXPECT_DOUBLE_EQ(totals.tax, 5.5);
  EXPECT_EQ(Totals({}, kA).amount, 0);
}

TEST(SplitRowMath, TaxRateIsAShareOfEachPartsBasis) {
  std::vector<TTransaction> parts{Part(kA, 0, 100, 0), Part(kA, 0, 50, 0), Part(0, kA, 0, 20),
                                  Part(kA, kB, 10, 40)};
  // The basis is the amount out for an expense and the amount in for income and transfers: 0.18 *
  // 40 = 7.2 for the transfer. A rate of 1.5 would give 150, which is held to the basis of 100.
  ApplyTaxRate(parts, 0.18);
  EXPECT_DOUBLE_EQ(parts[0].taxOrDiscount, 18);
  EXPECT_DOUBLE_EQ(parts[1].taxOrDiscount, 9);
  EXPECT_DOUBLE_EQ(parts[2].taxOrDiscount, 3.6);
  EXPECT_DOUBLE_EQ(parts[3].taxOrDiscount, 7.2);  // a transfer: of its amount in
  ApplyTaxRate(parts, 1.5);                       // limited to the whole basis
  EXPECT_DOUBLE_EQ(parts[0].taxOrDiscount, 100);
  ApplyTaxRate(parts, -0.05);
  EXPECT_DOUBLE_EQ(parts[0].taxOrDiscount, -5);
  // The results show the second argument as the upper bound and the third as the lower.
  EXPECT_EQ(ClampDouble(5, 3, -3), 3);
  EXPECT_EQ(ClampDouble(-5, 3, -3), -3);
  EXPECT_EQ(ClampDouble(1, 3, -3), 1);
}

TEST(SplitRowMath, ChangingTheSplitAccountMovesEveryKindOfRow) {
  std::vector<TTransaction> parts{Part(kA, 0, 1, 0), Part(0, kA, 0, 1), Part(kA, kC, 1, 1),
                                  Part(kC, kA, 1, 1), Part(kA, kA, 1, 1)};
  // Every side that holds kA moves to kB, except on the A-to-A row, where only the target moves.
  ChangeSplitAccount(parts, kA, kB);
  const std::vector<std::pair<uint64_t, uint64_t>> expected{
      {kB, 0}, {0, kB}, {kB, kC}, {kC, kB}, {kA, kB}};
  for (size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(parts[i].sourceAccountId, expected[i].first);
    EXPECT_EQ(parts[i].targetAccountId, expected[i].second);
  }
}

TEST(SplitRowMath, TheKindCellCyclesExpenseIncomeTransferAndKeepsTheAmount) {
  TTransaction part = Part(kA, 0, 20, 0);
  // Each switch keeps the amount of 20 while moving it between amount paid and amount received.
  SwitchKind(part, kA);
  EXPECT_EQ(KindOf(part), kIncome);
  EXPECT_EQ(RowAmount(part), 20);
  EXPECT_EQ(part.amountPaid, 0);
  SwitchKind(part, kA);
  EXPECT_EQ(KindOf(part), kTransfer);
  EXPECT_EQ(part.sourceAccountId, kA);
  EXPECT_EQ(part.targetAccountId, kA);
  EXPECT_EQ(RowAmount(part), 20);
  SwitchKind(part, kA);
  EXPECT_EQ(KindOf(part), kExpense);
  EXPECT_EQ(part.amountPaid, 20);
  EXPECT_EQ(part.amountReceived, 0);
  // A row without accounts is drawn as an expense; its amount is the amount in.
  EXPECT_EQ(KindOf(Part(0, 0, 0, 7)), kExpense);
  EXPECT_EQ(RowAmount(Part(0, 0, 0, 7)), 7);
}

TEST(SplitRowMath, NewRowsTakeTheLastRowsAccounts) {
  EXPECT_EQ(NewRow({}, kA).sourceAccountId, kA);
  EXPECT_EQ(NewRow({}, kA).targetAccountId, 0u);
  const TTransaction afterTransfer = NewRow({Part(kA, 0, 1, 0), Part(kA, kB, 5, 5)}, kA);
  EXPECT_EQ(afterTransfer.sourceAccountId, kA);
  EXPECT_EQ(afterTransfer.targetAccountId, kB);
  EXPECT_EQ(afterTransfer.amountPaid, 0);
  EXPECT_EQ(afterTransfer.quantity, 1);
  EXPECT_EQ(KindOf(NewRow({Part(0, kA, 0, 3)}, kA)), kIncome);
}

TEST(SplitRowMath, ATemplateBecomesARowOfTheSplitsAccount) {
  TTransaction t = Part(kB, 0, 118, 0, 18);
  t.header.id = 77;
  t.parentId = 5;
  t.loanId = 6;
  t.currencyId = 7;
  t.descriptionId = 8;
  t.description = u"Groceries";
  t.attachedFiles = u"a.pdf;";
  t.quantity = 2;
  t.tagIds = {9};
  // The expense of 118 becomes 100 with its tax of 18 kept. Parent, loan, currency and description
  // ids are cleared, but the description text, quantity and tags stay. A transfer becomes kA to
  // kA.
  PrepareTemplateRow(t, kA);
  EXPECT_EQ(t.sourceAccountId, kA);
  EXPECT_EQ(t.targetAccountId, 0u);
  EXPECT_EQ(t.amountPaid, 100);
  EXPECT_EQ(t.taxOrDiscount, 18);
  EXPECT_EQ(t.parentId + t.loanId + t.currencyId + t.descriptionId, 0u);
  EXPECT_EQ(t.description, u"Groceries");
  EXPECT_TRUE(t.attachedFiles.empty());
  EXPECT_EQ(t.quantity, 2);
  EXPECT_EQ(t.tagIds, std::vector<uint64_t>{9});
  TTransaction transfer = Part(kB, kC, 5, 5);
  PrepareTemplateRow(transfer, kA);
  EXPECT_EQ(transfer.sourceAccountId, kA);
  EXPECT_EQ(transfer.targetAccountId, kA);
}

}  // namespace
