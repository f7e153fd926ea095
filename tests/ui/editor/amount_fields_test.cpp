/*
 * Tests TAmountFields, the linked amount, price, quantity and tax fields of the transaction
 * editor. Of amount, price and quantity, the one edited longest ago is recomputed from the other
 * two; for a transfer the same fields carry the withdrawn and received amounts and the rate. Write
 * acts as typing and fires onAmountChanged, SetAmount does not, and Collect parses only the shown
 * fields into the values to store. Load takes the outgoing amount, the incoming amount, the
 * quantity and the tax.
 */
#include <gtest/gtest.h>

#include "ui/editor/amount_fields.h"
#include "ui/support/window_test_support.h"

using namespace window_test;
using F = TAmountFields;

namespace {

class AmountFields : public testing::Test {
 protected:
  // Amounts are formatted with two decimals and quantities with up to ten significant digits,
  // which fixes the expected texts below.
  AmountFields()
      : fields_({[](double v, uint64_t) { return QString::number(v, 'f', 2); },
                 [](double v) { return QString::number(v, 'g', 10); }}) {
    fields_.onAmountChanged = [this] { ++amountChanges_; };
  }

  void Type(F::TField field, const char* text) { fields_.Write(field, QString::fromLatin1(text)); }
  QString Text(F::TField field) const { return fields_.Text(field); }
  // Returns the count of amount changes since the last call and resets it to 0.
  int AmountChanges() { return std::exchange(amountChanges_, 0); }

  TWindowTestEnvironment world_;  // the settings' separators
  F fields_;
  int amountChanges_ = 0;
};

// Price 2.50 times quantity 1 gives the amount 2.50, and quantity 4 then gives 10.00. Typing 12
// leaves price as the oldest edit, so it becomes 12 / 4 = 3.00. Tax -1 counts as an amount edit,
// so the price stays and the total is 12 - 1 = 11.
TEST_F(AmountFields, TheFieldEditedLongestAgoFollowsTheOtherTwo) {
  fields_.SetPriceRowsShown(true);
  fields_.Load(0, 0, 1, 0);  // order: amount, price, quantity
  Type(F::kPrice, "2.50");
  EXPECT_EQ(Text(F::kAmount), "2.50");
  Type(F::kQuantity, "4");
  EXPECT_EQ(Text(F::kAmount), "10.00");
  // The total reported with the change is the recomputed amount.
  EXPECT_EQ(fields_.GetAmount(), 10.0);
  EXPECT_EQ(fields_.EditOrder(), (std::list<int>{2, 0, 1}));
  Type(F::kAmount, "12");
  EXPECT_EQ(Text(F::kPrice), "3.00");
  Type(F::kTax, "-1");  // a discount counts as an edit of the amount
  EXPECT_EQ(Text(F::kPrice), "3.00");
  EXPECT_EQ(fields_.GetAmount(), 11.0);
  const auto values = fields_.Collect();
  ASSERT_TRUE(values.has_value());
  EXPECT_EQ(values->amountOut, 11.0);
  EXPECT_EQ(values->quantity, 4.0);
  EXPECT_EQ(values->tax, -1.0);
}

// With quantity 0 the price shows 0.00 instead of dividing; with price 0 the amount 100 sets the
// quantity to 1 rather than 100 / 0.
TEST_F(AmountFields, NoDivisionByZero) {
  fields_.SetPriceRowsShown(true);
  fields_.Load(100, 0, 0, 0);
  EXPECT_EQ(Text(F::kPrice), "0.00");  // quantity 0
  Type(F::kPrice, "0");
  Type(F::kAmount, "100");  // recomputes the quantity from price 0
  EXPECT_EQ(Text(F::kQuantity), "1");
}

// While the rows are hidden the amount 110 includes the tax 10; showing them moves the tax out to
// 100.00 with one change report while GetAmount stays 110, and hiding them folds it back.
TEST_F(AmountFields, TheToggleMovesTheTaxOutOfAndBackIntoTheAmount) {
  fields_.Load(110, 0, 1, 0);
  EXPECT_FALSE(fields_.PriceRowsShown());
  Type(F::kTax, "10");  // kept beside the hidden rows
  fields_.Write(F::kAmount, QStringLiteral("110.00"));
  AmountChanges();
  fields_.TogglePriceRows();
  EXPECT_EQ(Text(F::kAmount), "100.00");
  EXPECT_EQ(AmountChanges(), 1);
  EXPECT_EQ(fields_.GetAmount(), 110.0);
  fields_.TogglePriceRows();
  EXPECT_EQ(Text(F::kAmount), "110.00");
  // Hidden rows store the tax folded into the amount, and quantity 1.
  const auto values = fields_.Collect();
  EXPECT_EQ(values->amountOut, 110.0);
  EXPECT_EQ(values->tax, 0.0);
  EXPECT_EQ(values->quantity, 1.0);
}

// Quantity 1 keeps the rows hidden, and quantity 2 shows them with price 100 / 2 = 50.00. For
// income the loaded 30 with tax 5 shows 30 - 5 = 25.00 and is collected as amountIn.
TEST_F(AmountFields, LoadingShowsThePriceRowsOnlyWhenTheTransactionNeedsThem) {
  fields_.Load(100, 0, 1, 0);
  EXPECT_FALSE(fields_.PriceRowsShown());
  fields_.Load(100, 0, 2, 0);
  EXPECT_TRUE(fields_.PriceRowsShown());
  EXPECT_EQ(Text(F::kPrice), "50.00");
  EXPECT_EQ(Text(F::kQuantity), "2");

  fields_.SetKind(kKindIncome);
  fields_.Load(0, 30, 1, 5);
  EXPECT_EQ(Text(F::kAmount), "25.00");
  EXPECT_EQ(Text(F::kTax), "5.00");
  EXPECT_EQ(fields_.Collect()->amountIn, 30.0);
  EXPECT_EQ(fields_.Collect()->amountOut, 0.0);
}

// Withdrawn 100 and received 150 give the rate 150 / 100 = 1.5. Rate 2 makes withdrawn 150 / 2 =
// 75.00, and withdrawn 200 then makes received 200 * 2 = 400.00. Negative typed amounts are
// collected as positive, and a transfer reports GetAmount 0.
TEST_F(AmountFields, ATransferFollowsItsRateAndStoresPositiveAmounts) {
  fields_.SetKind(kKindTransfer);
  fields_.Load(100, 150, 1, 0);  // order: withdrawn, received, rate
  EXPECT_EQ(Text(F::kQuantity), "1.5");
  Type(F::kQuantity, "2");  // the withdrawn amount follows the rate
  EXPECT_EQ(Text(F::kPrice), "75.00");
  Type(F::kPrice, "200");  // now the received amount follows
  EXPECT_EQ(Text(F::kAmount), "400.00");
  Type(F::kAmount, "-60");
  Type(F::kPrice, "-30");
  const auto values = fields_.Collect();
  EXPECT_EQ(values->amountOut, 30.0);
  EXPECT_EQ(values->amountIn, 60.0);
  EXPECT_EQ(values->quantity, 1.0);
  EXPECT_EQ(fields_.GetAmount(), 0.0);

  fields_.TogglePriceRows();  // only the tax row: no amount rewritten
  EXPECT_EQ(Text(F::kAmount), "-60");
}

// With the rate locked, each typed amount is copied to the other side, 70 and then 80, and the
// rate stays at 1.
TEST_F(AmountFields, OneCurrencyTransferKeepsTheRateAtOne) {
  fields_.SetKind(kKindTransfer);
  fields_.SetRateLocked(true);
  fields_.Load(40, 40, 1, 0);
  EXPECT_EQ(Text(F::kQuantity), "1");
  Type(F::kAmount, "70");
  EXPECT_EQ(Text(F::kPrice), "70.00");
  Type(F::kAmount, "80");
  EXPECT_EQ(Text(F::kPrice), "80.00");
  EXPECT_EQ(Text(F::kQuantity), "1");
}

// SetAmount 30 with quantity 2 recomputes the price as 15.00 without calling onAmountChanged; a
// typed tax does call it.
TEST_F(AmountFields, SetAmountRecomputesButReportsNoChange) {
  fields_.SetPriceRowsShown(true);
  fields_.Load(10, 0, 2, 0);
  AmountChanges();
  fields_.SetAmount(30);
  EXPECT_EQ(AmountChanges(), 0);
  EXPECT_EQ(Text(F::kAmount), "30.00");
  EXPECT_EQ(Text(F::kPrice), "15.00");
  Type(F::kTax, "1");
  EXPECT_EQ(AmountChanges(), 1);
}

// Collect stops at the first shown field that does not parse and reports it through the pointer;
// once the price rows are hidden the bad quantity no longer counts. TypedNumber rejects overflow,
// nan, inf and stray characters, drops spaces and reads an empty text as 0.
TEST_F(AmountFields, AShownFieldThatIsNoNumberStopsTheCollection) {
  fields_.SetPriceRowsShown(true);
  fields_.Load(10, 0, 1, 0);
  Type(F::kQuantity, "2x");
  F::TField bad = F::kAmount;
  EXPECT_FALSE(fields_.Collect(&bad).has_value());
  EXPECT_EQ(bad, F::kQuantity);
  EXPECT_FALSE(fields_.Valid(F::kQuantity));
  // A field that is not shown does not count.
  fields_.TogglePriceRows();
  EXPECT_TRUE(fields_.Collect().has_value());
  for (const char* text : {"1e999", "nan", "inf", "1.2.3", "$5", "12abc"})
    EXPECT_FALSE(TypedNumber(QString::fromLatin1(text)).has_value()) << text;
  EXPECT_EQ(TypedNumber(QStringLiteral(" 1 234.5 ")), 1234.5);
  EXPECT_EQ(TypedNumber(QString()), 0.0);
}

// Both account ids set give a transfer, only the second one gives income, and otherwise the kind
// is expense.
TEST(TransactionKinds, FollowFromTheAccounts) {
  EXPECT_EQ(KindOfAccounts(1, 2), kKindTransfer);
  EXPECT_EQ(KindOfAccounts(0, 2), kKindIncome);
  EXPECT_EQ(KindOfAccounts(1, 0), kKindExpense);
  EXPECT_EQ(KindOfAccounts(0, 0), kKindExpense);
}

}  // namespace
