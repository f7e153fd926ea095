/*
 * Tests TCurrencyAmounts, which ties together an account amount, an amount in a chosen currency
 * and the rate between them, the amount divided by the account amount. Writing one value
 * recomputes whichever of the other two was changed longest ago. A change to the account amount
 * raises onAccountAmountChanged, then onLayout. Collect reads the values back, and when a field
 * cannot be read it reports which one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/editor/currency_amounts.h"
#include "ui/support/window_test_support.h"

using namespace window_test;
using C = TCurrencyAmounts;

namespace {

constexpr uint64_t kEuro = 100;
constexpr uint64_t kDollar = 200;
constexpr uint64_t kYen = 300;

class CurrencyAmounts : public testing::Test {
 protected:
  // Amounts are shown with two decimals and rates with up to ten significant digits. The rate
  // lookup knows only euro to dollar (1.25); every other pair gets 1.0.
  CurrencyAmounts()
      : amounts_({[](double v, uint64_t) { return QString::number(v, 'f', 2); },
                  [](double v) { return QString::number(v, 'g', 10); },
                  [](uint64_t from, uint64_t to) {
                    if (from == kEuro && to == kDollar) return 1.25;
                    return 1.0;
                  }}) {
    // This order puts the dollar at index 0 and the euro at index 1, which Choose and AddCurrency
    // rely on below.
    amounts_.SetCurrencies({kDollar, kEuro});
    amounts_.onAccountAmountChanged = [this] { events_.push_back("account"); };
    amounts_.onLayout = [this] { events_.push_back("layout"); };
  }

  // Returns the events since the last call and empties the list.
  std::vector<std::string> Events() { return std::exchange(events_, {}); }

  // Declared before amounts_, so it is built before amounts_ and destroyed after it.
  TWindowTestEnvironment world_;
  C amounts_;
  std::vector<std::string> events_;
};

TEST_F(CurrencyAmounts, TheAccountsOwnCurrencyStoresNoCurrencyOfItsOwn) {
  // Lock flag off, account amount 40, amount 0, no currency, and a euro account: the account's own
  // currency is chosen.
  amounts_.SetValues(false, 40, 0, 0, kEuro);
  EXPECT_EQ(amounts_.ChosenCurrency(), kEuro);
  EXPECT_FALSE(amounts_.Foreign());
  // The garbage amount is never read: an amount in the account's own currency is collected as
  // currency 0 with amount 0.
  amounts_.Write(C::kAmount, QStringLiteral("garbage"));
  const auto values = amounts_.Collect();
  ASSERT_TRUE(values.has_value());
  EXPECT_EQ(values->currencyId, 0u);
  EXPECT_EQ(values->amount, 0.0);
}

TEST_F(CurrencyAmounts, AStoredTransactionKeepsTheRateItWasEnteredWith) {
  amounts_.SetValues(false, 40, 60, kDollar, kEuro);
  // The stored pair gives the rate: 60 / 40 = 1.5.
  EXPECT_EQ(amounts_.Text(C::kRate), "1.5");
  EXPECT_EQ(amounts_.Text(C::kAmount), "60.00");
  EXPECT_TRUE(amounts_.Foreign());

  // A new one without an amount takes the stored rate.
  amounts_.SetValues(false, 0, 0, kDollar, kEuro);
  // With no amount to divide, the rate comes from the lookup, 1.25, and the amount is 0 × 1.25.
  EXPECT_EQ(amounts_.Text(C::kRate), "1.25");
  EXPECT_EQ(amounts_.Text(C::kAmount), "0.00");
  EXPECT_EQ(amounts_.EditOrder(), (std::list<int>{0, 2, 1}));
}

TEST_F(CurrencyAmounts, TheValueChangedLongestAgoFollows) {
  amounts_.SetValues(false, 40, 0, kDollar, kEuro);
  // 40 × 2 = 80.
  amounts_.Write(C::kRate, QStringLiteral("2"));  // the amount follows
  EXPECT_EQ(amounts_.Text(C::kAmount), "80.00");
  Events();
  amounts_.Write(C::kAmount, QStringLiteral("200"));  // now the account amount
  // The rate was written more recently than the account amount, so the account amount follows: 200
  // / 2 = 100.
  EXPECT_EQ(amounts_.AccountAmount(), 100.0);
  EXPECT_EQ(Events(), (std::vector<std::string>{"account", "layout"}));
  amounts_.SetAccountAmount(0);  // and the rate, which has nothing to divide by
  // 200 / 0 has no quotient, so the rate shows 0; Collect still returns the dollar amount.
  EXPECT_EQ(amounts_.Text(C::kRate), "0");
  const auto values = amounts_.Collect();
  EXPECT_EQ(values->currencyId, kDollar);
  EXPECT_EQ(values->amount, 200.0);
}

TEST_F(CurrencyAmounts, ChoosingACurrencyTakesItsRate) {
  amounts_.SetValues(true, 8, 0, 0, kEuro);
  EXPECT_TRUE(amounts_.Locked());
  // Index 0 is the dollar; its looked-up rate gives 8 × 1.25 = 10.00.
  amounts_.Choose(0);
  EXPECT_EQ(amounts_.ChosenCurrency(), kDollar);
  EXPECT_EQ(amounts_.Text(C::kRate), "1.25");
  EXPECT_EQ(amounts_.Text(C::kAmount), "10.00");
  amounts_.Write(C::kRate, QStringLiteral("x"));
  C::TField bad = C::kAmount;
  // Collect fails and overwrites the passed field with the one it could not read.
  EXPECT_FALSE(amounts_.Collect(&bad).has_value());
  EXPECT_EQ(bad, C::kRate);
}

TEST_F(CurrencyAmounts, ACurrencyMissingFromTheListCanBeAdded) {
  // A hidden currency matches nothing: the earlier choice stays.
  amounts_.SetValues(false, 10, 0, 0, kEuro);
  amounts_.SetValues(false, 10, 30, kYen, kEuro);
  // The yen is not in the list, so the euro chosen by the first call stays.
  EXPECT_EQ(amounts_.ChosenCurrency(), kEuro);
  EXPECT_EQ(amounts_.AddCurrency(kYen), 2);
  // Adding it again returns the same index rather than making a second entry.
  EXPECT_EQ(amounts_.AddCurrency(kYen), 2);
  amounts_.SetValues(false, 10, 30, kYen, kEuro);
  EXPECT_EQ(amounts_.ChosenCurrency(), kYen);
  EXPECT_EQ(amounts_.Collect()->amount, 30.0);
}

}  // namespace
