// The Today page's sums and its current month.
#include <gtest/gtest.h>

#include "tests/ui/calendar/calendar_fixture.h"
#include "ui/calendar/today_summary.h"

using namespace calendar_test;

namespace {

// The same sums as on the Today page: 1000 + 500 × 0.92 = 1460 in balances, 400 − 250 × 0.92 = 170
// in loans, 1630 in all. The hidden account and the uncleared 200 are left out.
TEST(TodaySummary, BalancesAndLoansInTheDefaultCurrency) {
  CalendarWorld w;
  w.db.SetExchangeRate(w.usd, w.eur, 0.92);
  const uint64_t euros = w.Account(u"Euros", w.eur, 1000);
  w.Account(u"Dollars", w.usd, 500);
  w.Account(u"Hidden", w.eur, 999, false);
  auto uncleared = std::make_unique<dalvo::TTransaction>();
  uncleared->date = dalvo::ADate(kToday);
  uncleared->status = dalvo::kStatusUncleared;
  uncleared->sourceAccountId = euros;
  uncleared->amountPaid = 200;
  w.Add(std::move(uncleared));
  w.Loan(w.eur, 400, false);
  w.Loan(w.usd, 250, true);

  TTodaySummary summary;
  summary.Rebuild(w.db);
  EXPECT_NEAR(summary.OverallBalance(), 1460.0, 1e-9);
  EXPECT_NEAR(summary.LoansTotal(), 170.0, 1e-9);
  EXPECT_NEAR(summary.Total(), 1630.0, 1e-9);
  // Formats an amount in euros the way the page shows it.
  auto money = [&](double value) {
    return QString::fromStdU16String(w.db.FormatAmount(value, w.eur, true));
  };
  EXPECT_EQ(money(summary.Total()), QStringLiteral("€1,630.00"));

  // The new file's enabled currencies besides ours count at 1.
  ASSERT_GT(summary.Currencies().size(), 2u);
  for (size_t row = 0; row < summary.Currencies().size(); ++row) {
    const uint64_t id = summary.Currencies()[row].header.id;
    // The default currency has no rate text, USD shows its stored 0.92, and every other enabled
    // currency shows 1.
    const QString expected = id == w.eur   ? QString()
                             : id == w.usd ? QStringLiteral("€0.92")
                                           : QStringLiteral("€1.00");
    EXPECT_EQ(summary.RateText(w.db, row), expected);
  }
  // Row 5 gives an empty rate text here.
  EXPECT_EQ(summary.RateText(w.db, 5), QString());
}

// MonthOf gives the first and last day of a date's month, across a leap February, a common
// February and December.
TEST(TodaySummary, CurrentMonthEnds) {
  struct Case {
    dalvo::ADate day;
    dalvo::ADate first;
    dalvo::ADate last;
  };
  const Case cases[] = {
      {Day(2024, 2, 10), Day(2024, 2, 1), Day(2024, 2, 29)},
      {Day(2023, 2, 10), Day(2023, 2, 1), Day(2023, 2, 28)},
      {Day(2026, 12, 15), Day(2026, 12, 1), Day(2026, 12, 31)},
  };
  for (const Case& c : cases) {
    const auto [first, last] = TTodaySummary::MonthOf(c.day);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
}

}  // namespace
