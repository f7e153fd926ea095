/*
 * Computes the total repaid for a loan under a once rate, an annuity or equal parts of the
 * principal, and reads the months field.
 */
#include "ui/loans/total_to_pay.h"

#include <algorithm>
#include <cmath>

double TotalToPay::Compute() const {
  // Percent per year becomes a monthly fraction: 12 gives 0.01.
  const double p = std::fabs(rate * (1.0 / 12.0) * 0.01);
  if (!(p > kMinimumMonthlyRate) || months.empty || !std::isfinite(amount)) return amount;
  // A once rate charges twelve months of interest: 1000 at 12 gives 1000 + 1000 × 0.01 × 12 =
  // 1120.
  if (once) return amount + amount * p * 12.0;
  // A value the months field has not corrected yet never reaches the
  // formulas: no division by zero, no unbounded loop.
  const int n = BoundedMonths(months.value);
  if (annuity) {
    const double growth = std::pow(1.0 + p, n);
    // 1000 at 12 over 2 months: growth 1.0201, share about 0.5075, so two payments of about 507.51
    // and a total of about 1015.02.
    const double share = p * growth / (growth - 1.0);
    return share * amount * n;
  }
  const double part = amount / n;
  double remaining = amount;
  double total = 0.0;
  // Equal parts with interest on what remains: 1000 over 2 months at 0.01 pays 500 + 10, then 500
  // + 5, 1015 in all.
  for (int month = 0; month < n; ++month) {
    total += part + remaining * p;
    remaining -= part;
  }
  return total;
}

TotalToPay::TMonths TotalToPay::MonthsOfText(const QString& text) {
  TMonths months;
  const QString trimmed = text.trimmed();
  months.empty = trimmed.isEmpty();
  bool ok = false;
  const int value = trimmed.toInt(&ok);
  months.value = ok ? value : kMinimumMonths;
  return months;
}

int TotalToPay::BoundedMonths(int months) {
  return std::clamp(months, kMinimumMonths, kMaximumMonths);
}
