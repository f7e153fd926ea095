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
  for (size_t i = 0; i < rowCount; ++i) {
    const TSummaryRow& row = rows[i];
    if (row.date > limits.lastDay) continue;
    if (row.hidden != 0 && !summary_.Visible(db, i)) continue;
    const bool uncleared = row.status == kStatusUncleared;
    if (row.date < limits.firstDay) {
      const bool counted = !uncleared || row.date > limits.today;
      balance += Masked(Converted(row, factors, masks), counted ? ~uint64_t{0} : 0);
      const bool keep = limits.keepUncleared && uncleared && row.date <= limits.today;
      if (!keep) continue;
    }
    picked[count++] = static_cast<uint32_t>(i);
  }
  pickedCount_ = count;
  return balance;
}

}  // namespace dalvo
