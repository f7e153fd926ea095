/*
 * Writes a loan from the editor together with its opening transaction, inside one undo step. Store
 * sends a new loan straight to StoreNew; an edited loan first goes through Check, which can refuse
 * before anything is written, then to StoreEdit. FillFromLoan copies the loan's side, amount,
 * currency, date, links and id onto the transaction, and AddOpeningTransaction adds a new one
 * owned by the current user. The working loan's id and transactionId are updated in place, so the
 * caller holds what was stored.
 */
#include "ui/loans/opening_transaction_sync.h"

#include <utility>

#include "db/model/dalvo_db.h"

using dalvo::TLoan;
using dalvo::TTransaction;

OpeningTransactionSync::OpeningTransactionSync(dalvo::TDalvoDB& db,
                                               std::u16string descriptionPrefix)
    : db_(db), prefix_(std::move(descriptionPrefix)) {}

void OpeningTransactionSync::FillFromLoan(TTransaction& transaction, const TLoan& loan) {
  // Any nonzero borrowed is a credit taken: the money comes into the account, which becomes the
  // target; a loan given pays out of it. Borrowed, account 7, amount 500 gives target 7 and
  // received 500, with source 0 and paid 0.
  const bool borrowed = loan.borrowed != 0;
  transaction.sourceAccountId = borrowed ? 0 : loan.accountId;
  transaction.amountPaid = borrowed ? 0.0 : loan.amount;
  transaction.targetAccountId = borrowed ? loan.accountId : 0;
  transaction.amountReceived = borrowed ? loan.amount : 0.0;
  transaction.currencyAmount = loan.amount;
  transaction.currencyId = loan.currencyId;
  transaction.date = loan.date;
  transaction.familyMemberId = loan.familyMemberId;
  transaction.payeeId = loan.payeeId;
  transaction.projectId = loan.projectId;
  transaction.loanId = loan.header.id;
}

OpeningTransactionSync::TOutcome OpeningTransactionSync::Store(TLoan& loan, bool isNew) {
  if (isNew) return StoreNew(loan);
  // A new loan has no stored entry to check against, so only edits go through Check.
  if (const TResult refused = Check(loan); refused != kStored) return {refused, 0};
  return StoreEdit(loan);
}

OpeningTransactionSync::TResult OpeningTransactionSync::Check(const TLoan& loan) const {
  const dalvo::TBaseEntry* stored = db_.GetEntry(loan.header.id, TLoan::kTableIndex);
  if (!stored || stored->header.typeCode != TLoan::kTypeCode ||
      db_.IsReadOnlyForCurrentUser(*stored))
    return kLoanRefused;
  // A link whose transaction can no longer be found is not refused here; StoreEdit leaves it
  // alone.
  if (loan.transactionId != 0) {
    const dalvo::TBaseEntry* opening = db_.GetEntry(loan.transactionId, TTransaction::kTableIndex);
    if (opening && db_.IsReadOnlyForCurrentUser(*opening)) return kTransactionRefused;
  }
  return kStored;
}

uint64_t OpeningTransactionSync::AddOpeningTransaction(const TLoan& loan) {
  TTransaction transaction;
  // Not read-only, not hidden, owned by the current user.
  transaction.SetAccess(0, 0, db_.CurrentUserId());
  FillFromLoan(transaction, loan);
  transaction.description = prefix_ + u": " + loan.name;
  return db_.AddTransactionCopy(transaction);
}

OpeningTransactionSync::TOutcome OpeningTransactionSync::StoreNew(TLoan& loan) {
  db_.NewUndoStep(dalvo::kUndoAdd);
  // The loan's id is taken first, so the transaction is added with its link
  // and the loan with the transaction's id: two entries, no second write.
  loan.header.id = dalvo::TCoreDB::NewId();
  // Only a loan with an account gets an opening transaction; without one the link is 0.
  loan.transactionId = loan.accountId != 0 ? AddOpeningTransaction(loan) : 0;
  const uint64_t id = db_.AddEntry(loan.Clone(), loan.header.id);
  // A store that answers id 0 is reported as kLoanRefused, with loan id 0.
  return {id != 0 ? kStored : kLoanRefused, id};
}

OpeningTransactionSync::TOutcome OpeningTransactionSync::StoreEdit(TLoan& loan) {
  db_.NewUndoStep(dalvo::kUndoEdit);
  if (loan.transactionId != 0) {
    const dalvo::TBaseEntry* found = db_.GetEntry(loan.transactionId, TTransaction::kTableIndex);
    const auto* opening = dynamic_cast<const TTransaction*>(found);
    // Only a plain transaction of the transaction type code is rewritten; another entry under that
    // id is left untouched.
    const bool plain = opening && found->header.typeCode == TTransaction::kTypeCode;
    if (loan.accountId == 0) {
      // The account set to none: the transaction is deleted when found, and the link is cleared
      // either way.
      if (found) db_.DeleteEntry(TTransaction::kTableIndex, loan.transactionId, true);
      loan.transactionId = 0;
    } else if (plain) {
      // The copy takes the stored texts, which FillFromLoan does not touch, so the description is
      // kept.
      TTransaction copy(*opening);
      copy.LoadTexts(db_);
      FillFromLoan(copy, loan);
      db_.UpdateEntry(copy.Clone());
    }
    // An opening transaction that can no longer be found is left alone and
    // the loan keeps its id.
  } else if (loan.accountId != 0) {
    loan.transactionId = AddOpeningTransaction(loan);
  }
  // The loan is written last, carrying the transactionId the branches above left in it.
  const bool stored = db_.UpdateEntry(loan.Clone());
  return {stored ? kStored : kLoanRefused, stored ? loan.header.id : 0};
}
