#pragma once

namespace VTUtils {
class VTNode;
struct VTRow;
}  // namespace VTUtils

// The three figures of a loan or a group of loans in one currency (a
// credit's figures are negative) and the progress they give.
struct LoanTotals {
  double repayment = 0.0;
  double paid = 0.0;
  double remainder = 0.0;

  // The fraction repaid: |paid / repayment|, 0 when nothing is to be repaid.
  static double Progress(double paid, double repayment);
  double Progress() const { return Progress(paid, repayment); }

  // Adds a row's group sums (paid, repayment, remainder in the view currency).
  void Add(const VTUtils::VTRow& row);
  // What the "Total" row shows: the sums of the kept rows directly under the
  // root (group, directory and loan rows), the Total row itself (whose sums
  // stay 0) counting nothing.
  static LoanTotals OfTopLevel(const VTUtils::VTNode& root);
};
