/*
 * Implements the widget-free arithmetic of split rows. Most functions decide a row's kind, its
 * amount side and its tax side from which account ids are 0 (no account), so changing the accounts
 * changes all three together. Both Recalculate overloads share TEditOrder: each edit moves its
 * code to the back, and the code left at the front is recomputed from the other two.
 */
#include "ui/split/split_row_math.h"

#include <algorithm>
#include <cmath>

#include "db/entries/account.h"
#include "db/model/dalvo_db.h"

namespace SplitMath {

TRowKind KindOf(const dalvo::TTransaction& part) {
  // A part with both accounts 0 counts as an expense, because the target is tested first.
  if (part.targetAccountId == 0) return kExpense;
  return part.sourceAccountId == 0 ? kIncome : kTransfer;
}

double RowAmount(const dalvo::TTransaction& part) {
  return part.sourceAccountId == 0 ? part.amountReceived : part.amountPaid;
}

void SetRowAmount(dalvo::TTransaction& part, double amount) {
  if (part.sourceAccountId == 0) {
    part.amountReceived = amount;
  } else {
    part.amountPaid = amount;
  }
}

bool HasTax(double tax) { return std::fabs(tax) > 0.0001; }

// For a transfer the tax side differs from RowAmount's side: paid 100, received 105 and tax 5
// become received 100, while the row still shows 100 paid.
void TakeOutTax(dalvo::TTransaction& part) {
  if (!HasTax(part.taxOrDiscount)) return;
  if (part.targetAccountId != 0) {
    part.amountReceived -= part.taxOrDiscount;
  } else {
    part.amountPaid -= part.taxOrDiscount;
  }
}

void PutBackTax(dalvo::TTransaction& part) {
  if (!HasTax(part.taxOrDiscount)) return;
  if (part.targetAccountId != 0) {
    part.amountReceived += part.taxOrDiscount;
  } else {
    part.amountPaid += part.taxOrDiscount;
  }
}

TTotals Totals(const std::vector<dalvo::TTransaction>& parts, uint64_t splitAccountId) {
  TTotals totals;
  for (const dalvo::TTransaction& part : parts) {
    totals.tax += part.taxOrDiscount;
    // Both tests run, so a part with paid 100 and received 95 on the split's account adds -5.
    if (part.targetAccountId == splitAccountId) totals.amount += part.amountReceived;
    if (part.sourceAccountId == splitAccountId) totals.amount -= part.amountPaid;
  }
  return totals;
}

std::vector<int> RowsWithoutAmount(const std::vector<dalvo::TTransaction>& parts) {
  std::vector<int> rows;
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i].amountPaid == 0 && parts[i].amountReceived == 0)
      rows.push_back(static_cast<int>(i));
  return rows;
}

double ClampDouble(double value, double bound1, double bound2) {
  const double low = std::min(bound1, bound2);
  const double high = std::max(bound1, bound2);
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

void ApplyTaxRate(std::vector<dalvo::TTransaction>& parts, double fraction) {
  // ClampDouble would pass NaN through, since both of its comparisons fail, so a NaN share leaves
  // every tax unchanged.
  if (std::isnan(fraction)) return;
  const double f = ClampDouble(fraction, -1, 1);
  for (dalvo::TTransaction& part : parts) {
    const double basis = part.targetAccountId != 0 ? part.amountReceived : part.amountPaid;
    part.taxOrDiscount = f * basis;
  }
}

void ChangeSplitAccount(std::vector<dalvo::TTransaction>& parts, uint64_t oldAccountId,
                        uint64_t newAccountId) {
  for (dalvo::TTransaction& part : parts) {
    // The old account is checked only on the target side. Any other part with a source gets the
    // new source, whatever account it held before.
    if (part.sourceAccountId != 0 && part.targetAccountId == oldAccountId) {
      part.targetAccountId = newAccountId;
    } else if (part.sourceAccountId != 0) {
      part.sourceAccountId = newAccountId;
    } else {
      part.targetAccountId = newAccountId;
    }
  }
}

void SwitchKind(dalvo::TTransaction& part, uint64_t splitAccountId) {
  switch (KindOf(part)) {
    // The amount paid moves to amount received, so the shown amount stays the same once the source
    // is 0 and RowAmount reads the received side.
    case kExpense:
      part.targetAccountId = splitAccountId;
      part.sourceAccountId = 0;
      part.amountReceived = part.amountPaid;
      part.amountPaid = 0;
      break;
    case kTransfer:
      part.targetAccountId = 0;
      part.sourceAccountId = splitAccountId;
      part.amountReceived = 0;
      break;
    case kIncome:
      part.sourceAccountId = splitAccountId;
      part.targetAccountId = splitAccountId;
      part.amountPaid = part.amountReceived;
      break;
  }
}

dalvo::TTransaction NewRow(const std::vector<dalvo::TTransaction>& parts, uint64_t splitAccountId) {
  dalvo::TTransaction part;
  if (parts.empty()) {
    part.sourceAccountId = splitAccountId;
  } else {
    part.sourceAccountId = parts.back().sourceAccountId;
    part.targetAccountId = parts.back().targetAccountId;
  }
  return part;
}

void PrepareTemplateRow(dalvo::TTransaction& part, uint64_t splitAccountId) {
  part.parentId = 0;
  part.loanId = 0;
  part.currencyId = 0;
  part.ForgetTextIds();
  part.attachedFiles.clear();
  // Only accounts that are set are replaced, so the template keeps its kind: expense, income or
  // transfer.
  if (part.sourceAccountId != 0) part.sourceAccountId = splitAccountId;
  if (part.targetAccountId != 0) part.targetAccountId = splitAccountId;
  TakeOutTax(part);
}

bool ApplyDirectoryItem(const dalvo::TDalvoDB& db, uint64_t itemId, dalvo::TTransaction& part,
                        uint64_t splitAccountId) {
  using C = dalvo::TCategory;
  // The amount is read before any account changes, because RowAmount's side depends on
  // sourceAccountId, which the branches below may reset.
  const double amount = RowAmount(part);
  if (db.IsCategoryWithin(C::kRootIncome, itemId)) {
    part.categoryId = itemId;
    // A row that is already an income into the split's account is left alone. An expense of 30
    // picked with an income category becomes received 30, paid 0.
    if (part.sourceAccountId != 0 || part.targetAccountId != splitAccountId) {
      // The amount typed so far moves along to the side that now counts.
      part.targetAccountId = splitAccountId;
      part.sourceAccountId = 0;
      part.amountReceived = amount;
      part.amountPaid = 0;
    }
  } else if (db.IsCategoryWithin(C::kRootExpense, itemId)) {
    part.categoryId = itemId;
    if (part.targetAccountId != 0 || part.sourceAccountId != splitAccountId) {
      part.sourceAccountId = splitAccountId;
      part.targetAccountId = 0;
      part.amountPaid = amount;
      part.amountReceived = 0;
    }
  } else if (db.IsCategoryWithin(C::kRootIncomeAndExpense, itemId)) {
    part.categoryId = itemId;
  } else if (db.IsCategoryWithin(C::kRootFamilyMembers, itemId)) {
    part.familyMemberId = itemId;
  } else if (db.IsCategoryWithin(C::kRootPayees, itemId)) {
    part.payeeId = itemId;
  } else if (db.IsCategoryWithin(C::kRootProjects, itemId)) {
    part.projectId = itemId;
  } else if (db.IsCategoryWithin(C::kRootTags, itemId)) {
    part.AddTag(itemId);
  } else {
    return false;
  }
  return true;
}

int TEditOrder::Edited(int code) {
  // Starting from received, withdrawn, rate, an edit of withdrawn gives received, rate, withdrawn
  // and returns received to be recomputed.
  order_.remove(code);
  order_.push_back(code);
  return order_.front();
}

int Recalculate(TEditOrder& order, int code, TPriceValues& values) {
  const int recomputed = order.Edited(code);
  switch (recomputed) {
    case kPrice:
      // A quantity of 0, below 0 or NaN leaves the price empty instead of dividing. Amount 30 at
      // quantity 4 gives a price of 7.5.
      values.priceEmpty = !(values.quantity > 0);
      values.price = values.priceEmpty ? 0 : values.amount / values.quantity;
      break;
    case kQuantity:
      // Amount 12 at price 3 gives 4. Without a positive price, or when the amount is 0, the
      // quantity falls back to 1.
      values.quantity = values.price > 0 ? values.amount / values.price : 1;
      if (values.quantity == 0) values.quantity = 1;
      break;
    case kAmount:
      values.amount = values.price * values.quantity;
      break;
  }
  return recomputed;
}

bool PriceOf(const dalvo::TTransaction& part, double& price) {
  if (!(part.quantity > 0)) return false;
  price = RowAmount(part) / part.quantity;
  return true;
}

int Recalculate(TEditOrder& order, int code, TTransferValues& values) {
  const int recomputed = order.Edited(code);
  switch (recomputed) {
    case kWithdrawn:
      // A rate of 0 or below gives 0 withdrawn. Rate 1.2 with 60 received gives 50 withdrawn.
      values.withdrawn = values.rate > 0 ? values.received / values.rate : 0;
      break;
    case kRate:
      values.rate = values.withdrawn > 0 ? values.received / values.withdrawn : 1;
      break;
    case kReceived:
      values.received = values.rate * values.withdrawn;
      break;
  }
  return recomputed;
}

}  // namespace SplitMath
