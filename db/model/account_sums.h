#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "db/core/core_db.h"
#include "db/entries/entries.h"
#include "db/model/transaction_summary.h"

namespace dalvo {

// A running sum per account id, ids ascending as unsigned 64-bit numbers.
using AccountSumMap = std::map<uint64_t, double>;

// The four per-account figures of the account list: what each transaction
// moved in or out of its accounts up to today (all, and cleared only), and
// what moves after today up to a limit day. No conversion takes place: the
// amount out counts for the source account and the amount in for the target
// account, each in its own account's currency.
class TAccountSums {
 public:
  TAccountSums(ADate today, ADate limitDay) : today_(today), limitDay_(limitDay) {}

  // Books one transaction (stored or planned) into the sums. A side without
  // an account books under id 0, which no account reads.
  void Book(const TTransaction& transaction);
  // Books every row of the summary the current user of db sees, as Book
  // would one by one in the summary's order but over dense per-slot sums.
  // Meant for fresh sums: it writes its totals over the ids it touches.
  void BookAll(const TTransactionSummary& summary, const TCoreDB& db);
  // Writes the figures of the account's id into the copy: both balances to
  // date include its initial balance, the future figures do not.
  void ApplyTo(TAccount& account) const;

  const AccountSumMap& Balances() const { return balance_; }
  const AccountSumMap& ClearedBalances() const { return cleared_; }
  const AccountSumMap& Outflows() const { return outflow_; }
  const AccountSumMap& Inflows() const { return inflow_; }

 private:
  ADate today_;
  ADate limitDay_;
  AccountSumMap balance_;
  AccountSumMap cleared_;
  AccountSumMap outflow_;
  AccountSumMap inflow_;
};

// The sums kept from the last account list with balances: every page that
// shows accounts asks for them again after each rebuild, and each time they
// would walk every stored transaction and every schedule. They stand while
// nothing stored, the user, today and the limit day changed.
struct TStoredAccountSums {
  struct TKey {
    uint64_t changeCount = 0;
    uint64_t userId = 0;
    int32_t today = 0;
    int32_t limitDay = 0;
    bool operator==(const TKey&) const = default;
  };
  TKey key;
  std::optional<TAccountSums> sums;
};

}  // namespace dalvo
