/*
 * Sums the paid, repayment and remainder figures of tree rows into LoanTotals and turns a paid and
 * a repayment figure into a progress fraction, counting every non-finite figure as 0 so one bad
 * row cannot spoil a sum.
 */
#include "ui/loans/loan_totals.h"

#include <cmath>

#include "ui/common/row_tree.h"

namespace {

double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

}  // namespace

double LoanTotals::Progress(double paid, double repayment) {
  // The negated test is true for 0 and for NaN alike, so both give 0; paid -300 against repayment
  // -1200 gives 0.25.
  if (!(std::fabs(repayment) > 0.0)) return 0.0;
  const double progress = std::fabs(paid / repayment);
  return std::isfinite(progress) ? progress : 0.0;
}

void LoanTotals::Add(const VTUtils::VTRow& row) {
  paid += Finite(row.Amount);
  repayment += Finite(row.Base);
  remainder += Finite(row.Rest);
}

LoanTotals LoanTotals::OfTopLevel(const VTUtils::VTNode& root) {
  LoanTotals totals;
  for (int i = 0; i < root.ChildCount(); ++i) {
    const VTUtils::VTRow& row = root.Child(i).Row;
    if (row.Keep) totals.Add(row);
  }
  return totals;
}
