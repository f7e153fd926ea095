#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "db/core/core_db.h"
#include "db/model/query_filters.h"
#include "db/model/transaction_summary.h"

namespace dalvo {

// The walk of a transaction query over every stored transaction: it adds
// what the rows before the query's first day bring into the selected
// accounts to the opening balance, in ascending id as a walk over the table
// would, and lists the rows the query goes on with.
//
// It runs over a million rows for each query, so its loop holds no calls and
// no branches that vary from row to row: whether an account is selected or a
// row counts is applied by masking the amount instead.
class TSummaryWalk {
 public:
  struct TLimits {
    int32_t firstDay;  // day numbers
    int32_t lastDay;
    int32_t today;
    bool keepUncleared;  // also list uncleared rows before the first day, up to today
  };

  TSummaryWalk(const TTransactionSummary& summary, const TAccountSelection& accounts);

  // Walks the rows the current user of db may see, starting from balance;
  // returns the opening balance.
  double Walk(const TCoreDB& db, const TLimits& limits, double balance);

  // The factors and masks by account slot the walk applies.
  const std::vector<double>& Factors() const { return factors_; }
  const std::vector<uint64_t>& Masks() const { return masks_; }

  // The rows listed by the last walk, ascending: dated in the range, or kept
  // as uncleared.
  const uint32_t* begin() const { return picked_.get(); }
  const uint32_t* end() const { return picked_.get() + pickedCount_; }

  // What row i brings into the selected accounts minus what it takes out of
  // them, in the query's currency: TAccountSelection::ConvertedAmount.
  double Converted(uint32_t i) const {
    return Converted(summary_.Rows()[i], factors_.data(), masks_.data());
  }
  // Whether either side of row i is a selected account:
  // TAccountSelection::Touches.
  bool Touches(uint32_t i) const {
    const TSummaryRow& row = summary_.Rows()[i];
    return (masks_[row.sourceSlot] | masks_[row.targetSlot]) != 0;
  }

 private:
  // x when mask is all ones, +0 when it is 0 (a NaN amount of an account
  // that is not selected is dropped as well).
  static double Masked(double x, uint64_t mask) {
    return std::bit_cast<double>(std::bit_cast<uint64_t>(x) & mask);
  }
  // An account that is not selected has the factor 0, so with finite
  // amounts a plain product drops it; only an infinite or NaN amount needs
  // the mask (0 times it would be NaN).
  static double Converted(const TSummaryRow& row, const double* factors, const uint64_t* masks) {
    if (row.finite) {
      return -(row.paid * factors[row.sourceSlot]) + row.received * factors[row.targetSlot];
    }
    return Masked(-(row.paid * factors[row.sourceSlot]), masks[row.sourceSlot]) +
           Masked(row.received * factors[row.targetSlot], masks[row.targetSlot]);
  }

  const TTransactionSummary& summary_;
  std::vector<double> factors_;
  std::vector<uint64_t> masks_;
  std::unique_ptr<uint32_t[]> picked_;
  size_t pickedCount_ = 0;
};

}  // namespace dalvo
