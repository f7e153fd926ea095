#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/db/model/model_fixture.h"

namespace dalvo::testing {

// A transaction as the query tests describe it, built by naming only what a
// test cares about: Tx().From(account, 10).On(day).
struct Tx {
  Tx& From(uint64_t account, double amount) {
    t.sourceAccountId = account;
    t.amountPaid = amount;
    return *this;
  }
  Tx& To(uint64_t account, double amount) {
    t.targetAccountId = account;
    t.amountReceived = amount;
    return *this;
  }
  Tx& On(int32_t day) {
    t.date = ADate(day);
    return *this;
  }
  Tx& Status(uint8_t status) {
    t.status = status;
    return *this;
  }
  Tx& Category(uint64_t id) {
    t.categoryId = id;
    return *this;
  }
  Tx& Tags(std::vector<uint64_t> ids) {
    t.tagIds = std::move(ids);
    return *this;
  }
  // A payment of a loan, in the transaction's own currency.
  Tx& Loan(uint64_t id, double currencyAmount) {
    t.loanId = id;
    t.currencyAmount = currencyAmount;
    return *this;
  }
  Tx& Marked() {
    t.customField2 = 1;
    return *this;
  }
  Tx& Description(std::u16string text) {
    t.description = std::move(text);
    return *this;
  }

  TTransaction t;  // dated today, cleared
};

// A model for the queries: three currencies with rates into CHF, and helpers
// that add transactions and schedules.
class QueryTest : public ModelTest {
 protected:
  QueryTest() {
    eur = build.Currency(u"EUR", u"Euro");
    usd = build.Currency(u"USD", u"US dollar");
    chf = build.Currency(u"CHF", u"Swiss franc");
    db.SetExchangeRate(eur, chf, 2.0);
    db.SetExchangeRate(usd, chf, 0.5);
  }

  uint64_t Add(const Tx& tx, Access access = {}) {
    return build.Add(std::make_unique<TTransaction>(tx.t), access);
  }

  uint64_t AddSchedule(TScheduleRule rule, const Tx& tx, Access access = {}) {
    auto s = std::make_unique<TScheduledTransaction>();
    s->Assign(tx.t);
    s->rule = rule;
    return build.Add(std::move(s), access);
  }

  static TScheduleRule EveryDays(int32_t start, uint16_t n) {
    TScheduleRule rule;
    rule.kind = TScheduleRule::kEveryNDays;
    rule.firstDay = ADate(start);
    rule.interval = n;
    return rule;
  }

  uint64_t eur = 0;
  uint64_t usd = 0;
  uint64_t chf = 0;
};

// The ids of a list's entries, in list order.
template <class List>
std::vector<uint64_t> IdsOf(const List& list) {
  std::vector<uint64_t> ids;
  for (const auto& entry : list) ids.push_back(entry.header.id);
  return ids;
}

}  // namespace dalvo::testing
