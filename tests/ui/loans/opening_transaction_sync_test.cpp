#include "ui/loans/opening_transaction_sync.h"

#include <gtest/gtest.h>

#include "tests/ui/loans/loans_fixture.h"

namespace {

using loans_test::LoansFixture;

class OpeningTransactionSyncTest : public LoansFixture {
 protected:
  OpeningTransactionSync::TOutcome Store(dalvo::TLoan& loan, bool isNew) {
    OpeningTransactionSync sync(db, u"Loan");
    return sync.Store(loan, isNew);
  }

  // Stores a new loan of 500 through account A.
  uint64_t StoreNewLoan(bool borrowed) {
    working = MakeLoan(QStringLiteral("Car"), borrowed, 500);
    working.accountId = accountA;
    const auto outcome = Store(working, true);
    EXPECT_EQ(outcome.result, OpeningTransactionSync::kStored);
    return outcome.loanId;
  }

  size_t TransactionCount() {
    dalvo::TTransactions list;
    db.GetTransactionList(list);
    return list.size();
  }

  dalvo::TLoan working;
};

// A new loan with an account: one add step holds the loan and its linked
// opening transaction, paying out of A for a loan given and into A for a
// credit; one Undo removes both.
TEST_F(OpeningTransactionSyncTest, NewLoanWithAccount) {
  for (const bool borrowed : {false, true}) {
    const uint64_t id = StoreNewLoan(borrowed);
    ASSERT_NE(id, 0u);
    const dalvo::TLoan* loan = StoredLoan(id);
    ASSERT_NE(loan, nullptr);
    const dalvo::TTransaction* t = StoredTransaction(loan->transactionId);
    ASSERT_NE(t, nullptr) << borrowed;
    EXPECT_EQ(t->loanId, id);
    EXPECT_EQ(t->sourceAccountId, borrowed ? 0 : accountA);
    EXPECT_EQ(t->targetAccountId, borrowed ? accountA : 0);
    EXPECT_EQ(t->amountPaid, borrowed ? 0.0 : 500.0);
    EXPECT_EQ(t->amountReceived, borrowed ? 500.0 : 0.0);
    EXPECT_EQ(t->currencyAmount, 500.0);
    EXPECT_EQ(t->currencyId, currency);
    EXPECT_EQ(t->date, working.date);
    EXPECT_EQ(db.TextOf(t->descriptionId), u"Loan: Car");
    EXPECT_EQ(db.CanUndo(), dalvo::kUndoAdd);
    db.Undo();
    EXPECT_EQ(StoredLoan(id), nullptr);
    EXPECT_EQ(TransactionCount(), 0u);
  }
}

TEST_F(OpeningTransactionSyncTest, NewLoanWithoutAccount) {
  working = MakeLoan(QStringLiteral("Car"), false, 500);
  const auto outcome = Store(working, true);
  ASSERT_NE(outcome.loanId, 0u);
  EXPECT_EQ(StoredLoan(outcome.loanId)->transactionId, 0u);
  EXPECT_EQ(TransactionCount(), 0u);
}

// Editing turns a loan given into a credit: the same transaction now
// receives into A; its description stays when the name changes. Undo
// restores both.
TEST_F(OpeningTransactionSyncTest, EditFollowsTheLoan) {
  const uint64_t id = StoreNewLoan(false);
  const uint64_t opening = working.transactionId;
  working.borrowed = 1;
  working.name = u"Boat";
  working.amount = 700;
  ASSERT_EQ(Store(working, false).result, OpeningTransactionSync::kStored);
  const dalvo::TTransaction* t = StoredTransaction(opening);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(StoredLoan(id)->transactionId, opening);
  EXPECT_EQ(t->sourceAccountId, 0u);
  EXPECT_EQ(t->targetAccountId, accountA);
  EXPECT_EQ(t->amountReceived, 700.0);
  EXPECT_EQ(t->amountPaid, 0.0);
  EXPECT_EQ(db.TextOf(t->descriptionId), u"Loan: Car");
  EXPECT_EQ(TransactionCount(), 1u);
  EXPECT_EQ(db.CanUndo(), dalvo::kUndoEdit);
  db.Undo();
  EXPECT_EQ(StoredTransaction(opening)->sourceAccountId, accountA);
  EXPECT_EQ(StoredLoan(id)->borrowed, 0);
}

// The account "none" deletes the opening transaction and clears the link;
// Undo brings both back. Choosing an account again makes a new one.
TEST_F(OpeningTransactionSyncTest, AccountNoneAndBack) {
  const uint64_t id = StoreNewLoan(false);
  const uint64_t opening = working.transactionId;
  working.accountId = 0;
  ASSERT_EQ(Store(working, false).result, OpeningTransactionSync::kStored);
  EXPECT_EQ(StoredTransaction(opening), nullptr);
  EXPECT_EQ(StoredLoan(id)->transactionId, 0u);
  db.Undo();
  EXPECT_NE(StoredTransaction(opening), nullptr);
  EXPECT_EQ(StoredLoan(id)->transactionId, opening);

  working.accountId = 0;
  working.transactionId = opening;
  Store(working, false);
  working.accountId = accountA;
  ASSERT_EQ(Store(working, false).result, OpeningTransactionSync::kStored);
  const uint64_t created = StoredLoan(id)->transactionId;
  ASSERT_NE(created, 0u);
  EXPECT_EQ(StoredTransaction(created)->loanId, id);
  EXPECT_EQ(db.TextOf(StoredTransaction(created)->descriptionId), u"Loan: Car");
}

// An opening transaction that is gone leaves the loan's link alone.
TEST_F(OpeningTransactionSyncTest, MissingOpeningTransaction) {
  const uint64_t id = StoreNewLoan(false);
  const uint64_t opening = working.transactionId;
  db.DeleteEntry(dalvo::TTransaction::kTableIndex, opening, true);
  working.amount = 900;
  ASSERT_EQ(Store(working, false).result, OpeningTransactionSync::kStored);
  EXPECT_EQ(StoredLoan(id)->transactionId, opening);
  EXPECT_EQ(StoredLoan(id)->amount, 900.0);
  EXPECT_EQ(TransactionCount(), 0u);
}

// A user who may not change the loan, or its opening transaction, changes
// neither; no undo step is left behind. A loan that is gone is refused too.
TEST_F(OpeningTransactionSyncTest, RefusalsChangeNothing) {
  const uint64_t user = AddUser(QStringLiteral("B"));
  const uint64_t id = StoreNewLoan(false);
  const uint64_t opening = working.transactionId;
  // Read-only entries of the administrator.
  auto lockLoan = [&](bool loan, bool transaction) {
    dalvo::TLoan l = *StoredLoan(id);
    l.LoadTexts(db);
    l.SetAccess(loan ? 1 : 0, 0, 0);
    db.UpdateEntry(l.Clone());
    dalvo::TTransaction t = *StoredTransaction(opening);
    t.LoadTexts(db);
    t.SetAccess(transaction ? 1 : 0, 0, 0);
    db.UpdateEntry(t.Clone());
  };
  struct TCase {
    bool loanLocked, transactionLocked;
    OpeningTransactionSync::TResult result;
  } cases[] = {{true, false, OpeningTransactionSync::kLoanRefused},
               {false, true, OpeningTransactionSync::kTransactionRefused}};
  for (const TCase& c : cases) {
    ASSERT_TRUE(db.Login(0, u""));
    lockLoan(c.loanLocked, c.transactionLocked);
    ASSERT_TRUE(db.Login(user, u""));
    const uint32_t undoBefore = db.CanUndo();
    for (const uint64_t account : {uint64_t{0}, accountA}) {
      dalvo::TLoan edit = *StoredLoan(id);
      edit.LoadTexts(db);
      edit.accountId = account;
      edit.amount = 800;
      edit.borrowed = 1;
      EXPECT_EQ(Store(edit, false).result, c.result);
      EXPECT_EQ(StoredLoan(id)->amount, 500.0);
      ASSERT_NE(StoredTransaction(opening), nullptr);
      EXPECT_EQ(StoredTransaction(opening)->sourceAccountId, accountA);
      EXPECT_EQ(db.CanUndo(), undoBefore);
    }
  }
  ASSERT_TRUE(db.Login(0, u""));
  db.DeleteEntry(dalvo::TLoan::kTableIndex, id, true);
  EXPECT_EQ(Store(working, false).result, OpeningTransactionSync::kLoanRefused);
}

}  // namespace
