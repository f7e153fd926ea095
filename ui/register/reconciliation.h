#pragma once

#include <QString>
#include <cstdint>
#include <set>
#include <vector>

#include "db/entries/account.h"
#include "db/entries/adate.h"
#include "db/model/entry_lists.h"
#include "ui/common/entry_editors.h"

class TSession;

namespace dalvo {
class TDataBase;
}

// The reconciliation of one account, or of all accounts at once, against a
// bank statement: the plain logic behind TFormReconciliation, which tests
// reach without a screen.
//
// The choice is an item of the dialog's account list: 0 all accounts, i the
// account i - 1 of Accounts(). Fill works out the currency of the figures,
// the opening balance (the initial balances plus the transactions already
// reconciled up to the statement date) and the previous reconciliation
// date, and lists the transactions the user can tick: those up to the
// statement date that are not reconciled yet, planned occurrences left out.
// With all accounts the opening balance and the list cover the same
// accounts, the visible ones of the list.
class TReconciliation {
 public:
  explicit TReconciliation(dalvo::TDataBase& db);

  // The accounts the user sees whose visible flag is set, in their order,
  // without balances; false when there is none.
  bool LoadAccounts();
  const std::vector<dalvo::TAccount>& Accounts() const { return accounts_; }

  void Fill(int choice, dalvo::ADate statementDate);
  const dalvo::TTransactions& Transactions() const { return transactions_; }
  uint64_t CurrencyId() const { return currencyId_; }
  double Base() const { return base_; }
  dalvo::ADate PreviousDate() const { return previousDate_; }
  // "Previous reconciliation date:" and " --" or the date.
  QString PreviousDateText() const;

  // An amount in the figures' currency, without its symbol.
  QString Format(double amount) const;

  // The statement balance the user types, against the balance the ticked
  // rows lead to (the opening balance plus their total, `checked`).
  double Statement() const { return statement_; }
  void SetStatement(double balance) { statement_ = balance; }
  // Reads a typed statement balance; false, with the balance as it was,
  // when the text is not an amount (an empty text reads as 0).
  bool ReadStatement(const QString& text);
  double Calculated(double checked) const { return base_ + checked; }
  double Difference(double checked) const { return statement_ - Calculated(checked); }
  // The difference as the dialog shows it, read back: what an adjustment
  // books. Differences too small to show are 0.
  double ShownDifference(double checked) const;
  // Whether OK asks to book the shown difference.
  static bool NeedsAdjustment(double shownDifference);

  // The account an adjustment is booked on: the chosen one, or the first of
  // the list with all accounts.
  uint64_t AdjustmentAccount(int choice) const;
  // The "Balance adjustment" a difference asks for: an income into the
  // account when positive, an expense from it when negative, on the date.
  ITransactionEditor::TPrefill Adjustment(int choice, double difference, dalvo::ADate date) const;
  // An adjustment the editor stored as reconciled is marked cleared, in the
  // editor's own undo step, so that it waits for the next statement.
  void KeepAdjustmentUnreconciled(uint64_t transactionId);

  // Gives the chosen account (every listed account) the statement date as
  // its last reconciliation date, in the current undo step. Accounts gone,
  // hidden or read-only for the user are left as they are.
  void StoreDates(int choice, dalvo::ADate date);

 private:
  dalvo::TDataBase& db_;
  std::vector<dalvo::TAccount> accounts_;
  dalvo::TTransactions transactions_;
  uint64_t currencyId_ = 0;
  double base_ = 0;
  double statement_ = 0;
  dalvo::ADate previousDate_;
};
