#pragma once

#include <cstdint>
#include <string>

namespace dalvo {
class TDalvoDB;
class TLoan;
class TTransaction;
}  // namespace dalvo

// Stores a loan from the loan editor and keeps its opening transaction in
// step with it, all in one undo step: the transaction that moved the loan
// amount out of the loan's account (a loan given) or into it (a loan taken),
// linked to the loan. One Undo takes the loan and its transaction back
// together.
//
//   new loan, no account     the loan alone
//   new loan, account        the transaction ("Loan: <name>") and the loan,
//                            each naming the other
//   stored loan, account     its transaction follows the loan's side, account,
//                            amount, currency, date, family member, payee and
//                            project (its description stays); a loan without
//                            one gets one as a new loan does
//   stored loan, "none"      its transaction is deleted, the link cleared
//
// Before anything is written the store's answer is checked: a stored loan
// that is gone or read-only for the logged-in user, or an opening
// transaction read-only for that user, refuses the whole change, so a loan
// never ends up changed without its transaction or the other way round.
class OpeningTransactionSync {
 public:
  enum TResult {
    kStored = 0,
    kLoanRefused = 1,         // the stored loan is gone or read-only for the user
    kTransactionRefused = 2,  // its opening transaction is read-only for the user
  };
  struct TOutcome {
    TResult result = kStored;
    uint64_t loanId = 0;  // the stored loan's id; 0 when refused
  };

  // descriptionPrefix: the localised word "Loan" that begins the
  // description of a new opening transaction.
  OpeningTransactionSync(dalvo::TDalvoDB& db, std::u16string descriptionPrefix);

  // Stores the working loan: a new one (its id is ignored and a new one
  // given) or the stored loan of its id. The loan's opening transaction id
  // is updated in the working loan as it is stored.
  TOutcome Store(dalvo::TLoan& loan, bool isNew);

  // The opening transaction's fields that follow the loan.
  static void FillFromLoan(dalvo::TTransaction& transaction, const dalvo::TLoan& loan);

 private:
  TResult Check(const dalvo::TLoan& loan) const;
  TOutcome StoreNew(dalvo::TLoan& loan);
  TOutcome StoreEdit(dalvo::TLoan& loan);
  uint64_t AddOpeningTransaction(const dalvo::TLoan& loan);

  dalvo::TDalvoDB& db_;
  std::u16string prefix_;
};
