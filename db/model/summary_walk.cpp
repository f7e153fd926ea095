#include "db/model/summary_walk.h"

namespace dalvo {

TSummaryWalk::TSummaryWalk(const TTransactionSummary& summary, const TAccountSelection& accounts)
    : summary_(summary) {
  accounts.FactorsBySlot(summary.AccountIds(), factors_, masks_);
}

double TSummaryWalk::Walk(const TCoreDB& db, const TLimits& limits, double balance) {
  const TSummaryRow* rows = summary_.Rows().data();
  const size_t rowCount = summary_.Rows().size();
  const double* factors = factors_.data();
  const uint64_t* masks = masks_.data();
  // Left uninitialised: only the pages of the listed rows are ever touched.
  picked_.reset(new uint32_t[rowCount]);
  uint32_t* picked = picked_.get();
  size_t count = 0;
  // Whether a row is dated in the range or before it depends on the data
  // alone, so it is computed rather than branched on.
  for (size_t i = 0; i < rowCount; ++i) {
    const TSummaryRow& row = rows[i];
    const bool visible = summary_.Visible(db, i);
    const bool dueByLast = visible & (row.date <= limits.lastDay);
    const bool before = row.date < limits.firstDay;
    const bool uncleared = row.status == kStatusUncleared;
    const bool counted = !uncleared | (row.date > limits.today);
    const bool adds = dueByLast & before & counted;
    balance += Masked(Converted(row, factors, masks), adds ? ~uint64_t{0} : 0);
    const bool keep = limits.keepUncleared & uncleared & (row.date <= limits.today);
    picked[count] = static_cast<uint32_t>(i);
    count += dueByLast & (!before | keep);
  }
  pickedCount_ = count;
  return balance;
}

}  // namespace dalvo
