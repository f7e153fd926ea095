/*
 * Keeps four per-account figures: the balance to date, the cleared balance to date, and the
 * outflow and inflow up to the limit day. BookAll fills them from a transaction summary. It adds
 * into dense vectors indexed by the summary's account slots, then writes only the touched slots
 * into the maps by account id. Book adds single transactions straight into the maps, and ApplyTo
 * copies the figures onto an account, reading 0 for ids never booked.
 */
#include "db/model/account_sums.h"

#include <vector>

namespace dalvo {

namespace {

double SumOf(const AccountSumMap& sums, uint64_t accountId) {
  auto it = sums.find(accountId);
  return it == sums.end() ? 0.0 : it->second;
}

// One of the four figures per account slot, with which slots were booked.
struct TSlotSums {
  explicit TSlotSums(size_t slots) : sums(slots, 0.0), touched(slots, 0) {}
  void Add(uint32_t slot, double amount) {
    sums[slot] += amount;
    touched[slot] = 1;
  }
  void Sub(uint32_t slot, double amount) {
    sums[slot] -= amount;
    touched[slot] = 1;
  }
  void WriteTo(const std::vector<uint64_t>& slotIds, AccountSumMap& map) const {
    for (size_t slot = 0; slot < sums.size(); ++slot) {
      // Assignment replaces any value already under that id, so figures booked before BookAll are
      // lost for each touched slot.
      if (touched[slot]) map[slotIds[slot]] = sums[slot];
    }
  }
  std::vector<double> sums;
  std::vector<uint8_t> touched;
};

}  // namespace

void TAccountSums::BookAll(const TTransactionSummary& summary, const TCoreDB& db) {
  const size_t slots = summary.AccountIds().size();
  TSlotSums balance(slots), cleared(slots), outflow(slots), inflow(slots);
  const int32_t today = today_.DayNumber();
  const int32_t limitDay = limitDay_.DayNumber();
  const TTransactionSummary::TRows& rows = summary.Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const TSummaryRow& row = rows[i];
    if (!summary.Visible(db, i)) continue;
    // Example: a row dated today, not a planned copy and uncleared, paying 50 from slot 0 with 45
    // received into slot 1, gives balances of -50 and +45 and leaves cleared untouched. Later
    // rows, and planned copies at any date, count only toward outflow and inflow, and only up to
    // limitDay.
    if (row.date <= today && row.plannedCopy == 0) {
      balance.Sub(row.sourceSlot, row.paid);
      balance.Add(row.targetSlot, row.received);
      if (row.status != kStatusUncleared) {
        cleared.Sub(row.sourceSlot, row.paid);
        cleared.Add(row.targetSlot, row.received);
      }
    } else if (row.date <= limitDay) {
      outflow.Sub(row.sourceSlot, row.paid);
      inflow.Add(row.targetSlot, row.received);
    }
  }
  balance.WriteTo(summary.AccountIds(), balance_);
  cleared.WriteTo(summary.AccountIds(), cleared_);
  outflow.WriteTo(summary.AccountIds(), outflow_);
  inflow.WriteTo(summary.AccountIds(), inflow_);
}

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
  // With an initial balance of 100 and the row above, the source account shows a balance of 50 and
  // a cleared balance of 100.
  account.balance = SumOf(balance_, id) + account.initialBalance;
  account.clearedBalance = SumOf(cleared_, id) + account.initialBalance;
  account.plannedExpense = SumOf(outflow_, id);
  account.plannedIncome = SumOf(inflow_, id);
}

}  // namespace dalvo
