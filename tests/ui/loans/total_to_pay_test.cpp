/*
 * Checks TotalToPay::Compute against worked totals for single repayment, annuity and equal
 * principal, and at the edges of its interest rule. It also checks how MonthsOfText and
 * BoundedMonths turn the months field into a usable count. Input turns each case into a
 * TotalToPay, and the result must match to the cent.
 */
#include "ui/loans/total_to_pay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One row of the table: once picks a single repayment; otherwise annuity picks annuity over equal
// principal. monthsEmpty and months fill the months pair.
struct TCase {
  const char* name;
  double amount;
  double rate;
  bool once;
  bool monthsEmpty;
  int months;
  bool annuity;
  double expected;  // to the cent
};

// The months go in as an {empty, value} pair, just as MonthsOfText returns them.
TotalToPay Input(const TCase& c) {
  TotalToPay input;
  input.amount = c.amount;
  input.rate = c.rate;
  input.once = c.once;
  input.months = {c.monthsEmpty, c.months};
  input.annuity = c.annuity;
  return input;
}

// The worked examples and the edges of the interest rule.
TEST(TotalToPay, Cases) {
  // Worked with 1200 at 12 over 12 months, a monthly 1 %. Once gives 1200 × 1.12 = 1344. Equal
  // principal pays 1 % on 1200, 1100, …, 100, which is 78 of interest, so 1278. The annuity pays
  // 1200 × 0.01 / (1 − 1.01^−12) = 106.62 a month, 1279.42 in all. A negative rate gives the same
  // totals as its size, and a rate of 0.12 or less in size gives none.
  const TCase cases[] = {
      {"once", 1200, 12, true, false, 12, false, 1344.00},
      {"annuity", 1200, 12, false, false, 12, true, 1279.42},
      {"equal principal", 1200, 12, false, false, 12, false, 1278.00},
      {"negative rate, once", 1200, -12, true, false, 12, false, 1344.00},
      {"negative rate, annuity", 1200, -12, false, false, 12, true, 1279.42},
      {"negative rate, equal principal", 1200, -12, false, false, 12, false, 1278.00},
      {"one month, annuity", 1200, 12, false, false, 1, true, 1212.00},
      {"one month, equal principal", 1200, 12, false, false, 1, false, 1212.00},
      {"rate 0.12 is no interest", 1200, 0.12, true, false, 12, false, 1200.00},
      {"rate -0.12 is no interest", 1200, -0.12, false, false, 12, true, 1200.00},
      {"rate 0", 1200, 0, false, false, 12, true, 1200.00},
      {"empty months, once", 1200, 12, true, true, 12, false, 1200.00},
      {"empty months, annuity", 1200, 12, false, true, 12, true, 1200.00},
      {"just above the threshold", 1000000, 0.13, true, false, 12, false, 1001300.00},
      {"6 % once", 10000, 6, true, false, 24, false, 10600.00},
      {"6 % annuity", 10000, 6, false, false, 24, true, 10636.95},
      {"6 % equal principal", 10000, 6, false, false, 24, false, 10625.00},
      {"amount 0", 0, 12, false, false, 12, true, 0.00},
      // Values the months field has not corrected yet stay within 1..1000.
      {"months 0 counts as 1", 1200, 12, false, false, 0, true, 1212.00},
      {"months -5 counts as 1", 1200, 12, false, false, -5, false, 1212.00},
  };
  for (const TCase& c : cases) {
    // 0.005 is half a cent, so each total must round to the expected cent.
    EXPECT_NEAR(Input(c).Compute(), c.expected, 0.005) << c.name;
  }
}

// The annuity's monthly share and payment of the worked example.
TEST(TotalToPay, AnnuityPayment) {
  TotalToPay input = Input({"", 1200, 12, false, false, 12, true, 0});
  const double total = input.Compute();
  EXPECT_NEAR(total / 1200 / 12, 0.0888487887, 1e-10);
  EXPECT_NEAR(total / 12, 106.62, 0.005);
  input = Input({"", 10000, 6, false, false, 24, true, 0});
  // 10000 at 6 % over 24 months is 0.5 % a month, a payment of 443.21.
  EXPECT_NEAR(input.Compute() / 24, 443.21, 0.005);
}

// A huge uncorrected period runs 1000 months at most and stays finite.
TEST(TotalToPay, PeriodBeyondTheFieldIsBounded) {
  // Two billion months must give exactly the 1000-month total.
  TotalToPay big = Input({"", 1200, 12, false, false, 2000000000, false, 0});
  TotalToPay thousand = Input({"", 1200, 12, false, false, 1000, false, 0});
  EXPECT_DOUBLE_EQ(big.Compute(), thousand.Compute());
  big.annuity = true;
  EXPECT_TRUE(std::isfinite(big.Compute()));
}

TEST(TotalToPay, MonthsOfText) {
  EXPECT_TRUE(TotalToPay::MonthsOfText(QString()).empty);
  EXPECT_FALSE(TotalToPay::MonthsOfText(QStringLiteral("24")).empty);
  EXPECT_EQ(TotalToPay::MonthsOfText(QStringLiteral("24")).value, 24);
  // Text that is not a number reads as 1 month, while 2000 is kept as typed; only BoundedMonths
  // limits it to 1..1000.
  EXPECT_EQ(TotalToPay::MonthsOfText(QStringLiteral("abc")).value, 1);
  EXPECT_EQ(TotalToPay::MonthsOfText(QStringLiteral("2000")).value, 2000);
  EXPECT_EQ(TotalToPay::BoundedMonths(2000), 1000);
  EXPECT_EQ(TotalToPay::BoundedMonths(0), 1);
}

}  // namespace
