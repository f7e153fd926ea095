#pragma once

// A small world for the loans tests: an empty database with an account or
// two in the default currency, loans and their transactions added straight
// through the engine.

#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <memory>

#include "db/entries/account.h"
#include "db/entries/loan.h"
#include "db/entries/transaction.h"
#include "db/entries/user.h"
#include "db/file/database.h"
#include "tests/ui/support/window_test_support.h"

namespace loans_test {

using window_test::kToday;

inline std::u16string U16(const QString& text) { return text.toStdU16String(); }

class LoansFixture : public ::testing::Test {
 protected:
  LoansFixture()
      : data(window_test::TTestDatabase::Empty(world.FilePath(QStringLiteral("loans.ovd")))),
        db(data.Database()) {
    currency = db.defaultCurrencyId;
    db.NewUndoStep(dalvo::kUndoAdd);
    accountA = AddAccount(QStringLiteral("A"), currency);
    db.DiscardUndoStep();
  }

  uint64_t AddAccount(const QString& name, uint64_t currencyId) {
    auto account = std::make_unique<dalvo::TAccount>();
    account->name = U16(name);
    account->currencyId = currencyId;
    account->visible = 1;
    return db.AddEntry(std::move(account), dalvo::TDataBase::NewId());
  }

  uint64_t AddUser(const QString& name) {
    auto user = std::make_unique<dalvo::TUser>();
    user->name = U16(name);
    return db.AddEntry(std::move(user), dalvo::TDataBase::NewId());
  }

  // A loan with a fixed total equal to its amount and no interest.
  dalvo::TLoan MakeLoan(const QString& name, bool borrowed, double amount) const {
    dalvo::TLoan loan;
    loan.name = U16(name);
    loan.borrowed = borrowed ? 1 : 0;
    loan.amount = amount;
    loan.repaymentAmount = amount;
    loan.fixedAmount = 1;
    loan.currencyId = currency;
    loan.date = dalvo::ADate(kToday - 100);
    loan.repaymentDate = dalvo::ADate(kToday + 100);
    return loan;
  }

  uint64_t AddLoan(const dalvo::TLoan& loan) {
    return db.AddEntry(loan.Clone(), dalvo::TDataBase::NewId());
  }

  // A transaction linked to a loan: money into the account (received) or out
  // of it (paid), in the loan's currency.
  uint64_t AddLinked(uint64_t loanId, uint64_t account, bool intoAccount, double amount,
                     int32_t day, uint8_t status = dalvo::kStatusCleared) {
    dalvo::TTransaction t;
    t.sourceAccountId = intoAccount ? 0 : account;
    t.targetAccountId = intoAccount ? account : 0;
    t.amountPaid = intoAccount ? 0.0 : amount;
    t.amountReceived = intoAccount ? amount : 0.0;
    t.currencyAmount = amount;
    t.currencyId = currency;
    t.loanId = loanId;
    t.date = dalvo::ADate(day);
    t.status = status;
    return db.AddTransactionCopy(t);
  }

  const dalvo::TLoan* StoredLoan(uint64_t id) const {
    return dynamic_cast<const dalvo::TLoan*>(db.FindEntry(id, dalvo::TLoan::kTableIndex));
  }
  const dalvo::TTransaction* StoredTransaction(uint64_t id) const {
    return dynamic_cast<const dalvo::TTransaction*>(
        db.FindEntry(id, dalvo::TTransaction::kTableIndex));
  }

  window_test::TWindowTestEnvironment world;
  window_test::TTestDatabase data;
  dalvo::TDataBase& db;
  uint64_t currency = 0;
  uint64_t accountA = 0;
};

}  // namespace loans_test
