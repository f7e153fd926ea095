#include "db/model/account_sums.h"

namespace dalvo {

namespace {

double SumOf(const AccountSumMap& sums, uint64_t accountId) {
  auto it = sums.find(accountId);
  return it == sums.end() ? 0.0 : it->second;
}

}  // namespace

void TAccountSums::Book(const TTransaction& t) {
  if (t.date <= today_ && t.plannedCopy == 0) {
    balance_[t.sourceAccountId] -= t.amountPaid;
    balance_[t.targetAccountId] += t.amountReceived;
    if (t.status != kStatusUncleared) {
      cleared_[t.sourceAccountId] -= t.amountPaid;
      cleared_[t.targetAccountId] += t.amountReceived;
    }
  } else if (t.date <= limitDay_) {
    outflow_[t.sourceAccountId] -= t.amountPaid;
    inflow_[t.targetAccountId] += t.amountReceived;
  }
}

void TAccountSums::ApplyTo(TAccount& account) const {
  const uint64_t id = account.header.id;
  account.balance = SumOf(balance_, id) + account.initialBalance;
  account.clearedBalance = SumOf(cleared_, id) + account.initialBalance;
  account.plannedExpense = SumOf(outflow_, id);
  account.plannedIncome = SumOf(inflow_, id);
}

}  // namespace dalvo
