/*
 * Builders that add users, currencies, accounts and categories to a TDataBase through AddEntry,
 * each under a new id from NewId, and pass back what AddEntry returns, which the tests use as the
 * entry's id. MakeTransaction fills a transaction without storing it, and AddTransaction stores a
 * copy. StoredTransaction and StoredSchedule copy a stored entry back with its texts, or give a
 * default-built one when the id holds nothing of that type.
 */
#pragma once

// Small builders for the editor tests: entries added straight through the
// engine, as the administrator, in an undo step that is then discarded.

#include <QString>
#include <cstdint>
#include <memory>
#include <string>

#include "db/entries/account.h"
#include "db/entries/currency.h"
#include "db/entries/loan.h"
#include "db/entries/scheduled_transaction.h"
#include "db/entries/transaction.h"
#include "db/entries/user.h"
#include "db/file/database.h"

namespace editor_test {

// Names and texts in the engine's entries are UTF-16 strings.
inline std::u16string U16(const QString& text) { return text.toStdU16String(); }

inline uint64_t AddUser(dalvo::TDataBase& db, const QString& name) {
  auto user = std::make_unique<dalvo::TUser>();
  user->name = U16(name);
  return db.AddEntry(std::move(user), dalvo::TDataBase::NewId());
}

// A currency is enabled unless the caller passes 0.
inline uint64_t AddCurrency(dalvo::TDataBase& db, const QString& code, const QString& name,
                            uint8_t enabled = 1) {
  auto currency = std::make_unique<dalvo::TCurrency>();
  currency->SetCode(U16(code));
  currency->name = U16(name);
  currency->enabled = enabled;
  return db.AddEntry(std::move(currency), dalvo::TDataBase::NewId());
}

// An account is visible unless the caller passes 0.
inline uint64_t AddAccount(dalvo::TDataBase& db, const QString& name, uint64_t currencyId,
                           uint8_t visible = 1) {
  auto account = std::make_unique<dalvo::TAccount>();
  account->name = U16(name);
  account->currencyId = currencyId;
  account->visible = visible;
  return db.AddEntry(std::move(account), dalvo::TDataBase::NewId());
}

// parentId sets the kind; the tests pass the expense, tag or payee root.
inline uint64_t AddCategory(dalvo::TDataBase& db, uint64_t parentId, const QString& name,
                            uint32_t icon = 0) {
  auto category = std::make_unique<dalvo::TCategory>();
  category->parentId = parentId;
  category->name = U16(name);
  category->iconIndex = icon;
  return db.AddEntry(std::move(category), dalvo::TDataBase::NewId());
}

// A plain transaction of the given accounts, day and amounts.
inline dalvo::TTransaction MakeTransaction(uint64_t source, uint64_t target, int32_t day,
                                           double paid, double received,
                                           const QString& description) {
  dalvo::TTransaction t;
  t.sourceAccountId = source;
  t.targetAccountId = target;
  // day is a day number handed to ADate.
  t.date = dalvo::ADate(day);
  t.amountPaid = paid;
  t.amountReceived = received;
  t.description = U16(description);
  return t;
}

inline uint64_t AddTransaction(dalvo::TDataBase& db, const dalvo::TTransaction& t) {
  return db.AddTransactionCopy(t);
}

// The stored transaction with its texts and tags, or an empty one.
inline dalvo::TTransaction StoredTransaction(dalvo::TDataBase& db, uint64_t id) {
  dalvo::TTransaction copy;
  const dalvo::TBaseEntry* entry = db.FindEntry(id, dalvo::TTransaction::kTableIndex);
  // An entry found under the id must also carry the transaction type code; anything else yields
  // the default transaction.
  if (entry == nullptr || entry->header.typeCode != dalvo::TTransaction::kTypeCode) return copy;
  copy = static_cast<const dalvo::TTransaction&>(*entry);
  // LoadTexts fills the copy's texts from the database, so the description and comment can be
  // compared.
  copy.LoadTexts(db);
  return copy;
}

inline dalvo::TScheduledTransaction StoredSchedule(dalvo::TDataBase& db, uint64_t id) {
  dalvo::TScheduledTransaction copy;
  const dalvo::TBaseEntry* entry = db.FindEntry(id, dalvo::TScheduledTransaction::kTableIndex);
  // The same check as for transactions, with the schedule's table and type code.
  if (entry == nullptr || entry->header.typeCode != dalvo::TScheduledTransaction::kTypeCode)
    return copy;
  copy = static_cast<const dalvo::TScheduledTransaction&>(*entry);
  copy.LoadTexts(db);
  return copy;
}

}  // namespace editor_test
