#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "db/constants/currency_tables.h"
#include "db/model/model.h"

namespace dalvo::testing {

// Who owns an entry and whether it is hidden or read-only for other users.
struct Access {
  uint64_t owner = 0;
  uint8_t hidden = 0;
  uint8_t readOnly = 0;
};

// The model with the one thing tests need beyond it: choosing the logged-in
// user, which the program does through its file layer.
class TestDalvoDB : public TDalvoDB {
 public:
  void LogIn(uint64_t userId) { currentUserId = userId; }
  TDBHeader& Header() { return dbHeader; }
};

// The stored entry of an id as its class, whoever is logged in; null when
// none or of another class.
template <class T>
const T* Stored(const TCoreDB& db, uint64_t id) {
  return dynamic_cast<const T*>(db.FindEntry(id, T::kTableIndex));
}

// A transaction between two accounts (0 for none) on a day.
inline std::unique_ptr<TTransaction> NewTransaction(uint64_t sourceAccountId,
                                                    uint64_t targetAccountId, double amountPaid,
                                                    double amountReceived, int32_t day) {
  auto t = std::make_unique<TTransaction>();
  t->sourceAccountId = sourceAccountId;
  t->targetAccountId = targetAccountId;
  t->amountPaid = amountPaid;
  t->amountReceived = amountReceived;
  t->date = ADate(day);
  return t;
}

// Adds entries to a model through AddEntry under fresh ids, in whatever undo
// step is current. Each returns the new id (0 when the store refused it).
class ModelBuilder {
 public:
  explicit ModelBuilder(TDalvoDB& db) : db_(db) {}

  template <class T>
  uint64_t Add(std::unique_ptr<T> entry, Access access = {}, uint64_t id = 0) {
    entry->SetAccess(access.readOnly, access.hidden, access.owner);
    return db_.AddEntry(std::move(entry), id != 0 ? id : TCoreDB::NewId());
  }

  uint64_t Currency(std::u16string code, std::u16string name, uint8_t enabled = 1,
                    uint64_t id = 0) {
    auto c = std::make_unique<TCurrency>();
    c->SetCode(code);
    c->symbol = code;
    c->name = std::move(name);
    c->codeLocked = 1;
    c->enabled = enabled;
    return Add(std::move(c), {}, id);
  }

  uint64_t Account(std::u16string name, uint64_t currencyId = 0, double initialBalance = 0.0,
                   Access access = {}) {
    auto a = std::make_unique<TAccount>();
    a->name = std::move(name);
    a->currencyId = currencyId;
    a->initialBalance = initialBalance;
    return Add(std::move(a), access);
  }

  uint64_t Group(std::u16string name, Access access = {}) {
    auto g = std::make_unique<TAccGroup>();
    g->name = std::move(name);
    return Add(std::move(g), access);
  }

  uint64_t Category(std::u16string name, uint64_t parentId, Access access = {}) {
    auto c = std::make_unique<TCategory>();
    c->name = std::move(name);
    c->parentId = parentId;
    return Add(std::move(c), access);
  }

  uint64_t Transaction(uint64_t sourceAccountId, uint64_t targetAccountId, double amountPaid,
                       double amountReceived, int32_t day, Access access = {}) {
    return Add(NewTransaction(sourceAccountId, targetAccountId, amountPaid, amountReceived, day),
               access);
  }

  uint64_t ExRate(uint64_t firstCurrencyId, uint64_t secondCurrencyId, double rate, int32_t day,
                  Access access = {}, uint64_t id = 0) {
    auto r = std::make_unique<TExRate>();
    r->firstCurrencyId = firstCurrencyId;
    r->secondCurrencyId = secondCurrencyId;
    r->rate = rate;
    r->day = ADate(day);
    return Add(std::move(r), access, id);
  }

  // One TSortOrder of a user for an item, added directly.
  uint64_t SortOrder(uint64_t userId, uint64_t itemId, int32_t position, uint8_t expanded = 0) {
    auto o = std::make_unique<TSortOrder>();
    o->userId = userId;
    o->itemId = itemId;
    o->position = position;
    o->expanded = expanded;
    return Add(std::move(o));
  }

  // The 169 world currencies as a new database has them: one per row of the
  // standard table, then the additional one, under its built-in id; code and
  // symbol the code, the code locked, only the first three rows enabled.
  void BuiltInCurrencies() {
    size_t row = 0;
    auto addRow = [&](const CurrencyRow& r, uint64_t id) {
      Currency(std::u16string(r.code), std::u16string(r.name), row < 3 ? 1 : 0, id);
      ++row;
    };
    for (size_t i = 0; i < StandardCurrencies.size(); ++i) {
      addRow(StandardCurrencies[i], StandardCurrencyId(i));
    }
    for (size_t i = 0; i < AdditionalCurrencies.size(); ++i) {
      addRow(AdditionalCurrencies[i], AdditionalCurrencyId(i));
    }
  }

 private:
  TDalvoDB& db_;
};

// A model on a fixed clock and date, with an undo step of kind "add" open
// for the entries a test builds.
class ModelTest : public ::testing::Test {
 protected:
  ModelTest() { db.NewUndoStep(kUndoAdd); }

  static constexpr int32_t kToday = 19675;  // FixedEnvironment's today

  FixedEnvironment env;
  ScopedEnvironment scope{env};
  TestDalvoDB db;
  ModelBuilder build{db};
};

}  // namespace dalvo::testing
