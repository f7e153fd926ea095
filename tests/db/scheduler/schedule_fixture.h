/*
 * Fixture helpers for schedule tests. Two free functions build repeat rules from a day number.
 * ScheduleTest, on top of ModelTest, makes Cash and Bank accounts in its constructor, adds
 * scheduled transactions or events through the model builder and returns their ids. Tests then
 * list the ids in the transaction and event tables, or call EnterDue, which runs
 * EnterDueTransactions up to a day and hands back the list it planned.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/scheduler/scheduler.h"
#include "tests/db/model/model_fixture.h"

namespace dalvo::testing {

// Rules relative to a day number.
inline TScheduleRule EveryDays(int32_t start, uint16_t n) {
  // EveryDays(100, 7), for one, gives a rule that starts on day 100 with an interval of 7.
  TScheduleRule rule;
  rule.kind = TScheduleRule::kEveryNDays;
  rule.firstDay = ADate(start);
  rule.interval = n;
  return rule;
}

inline TScheduleRule EveryDay(int32_t start) {
  TScheduleRule rule;
  rule.kind = TScheduleRule::kWeekly;  // every weekday flagged by default
  rule.firstDay = ADate(start);
  return rule;
}

// A model with two accounts, for tests of schedules.
class ScheduleTest : public ModelTest {
 protected:
  ScheduleTest() {
    cash = build.Account(u"Cash");
    bank = build.Account(u"Bank");
  }

  // A scheduled expense of 25 from cash (or between the given accounts).
  uint64_t AddSchedule(TScheduleRule rule, Access access = {}, uint64_t id = 0,
                       uint64_t source = ~0ull, uint64_t target = 0) {
    auto s = std::make_unique<TScheduledTransaction>();
    s->rule = rule;
    // The default source ~0ull stands for the fixture's cash account; any other value, 0 included,
    // is stored as given.
    s->sourceAccountId = source == ~0ull ? cash : source;
    s->targetAccountId = target;
    s->amountPaid = 25.0;
    s->description = u"Rent";
    s->comment = u"monthly";
    return build.Add(std::move(s), access, id);
  }

  uint64_t AddScheduledEvent(TScheduleRule rule, Access access = {}, uint64_t id = 0) {
    auto s = std::make_unique<TScheduledEvent>();
    s->rule = rule;
    s->description = u"Dentist";
    return build.Add(std::move(s), access, id);
  }

  const TScheduledTransaction& StoredSchedule(uint64_t id) {
    return *Stored<TScheduledTransaction>(db, id);
  }

  // The stored transactions' ids, ascending.
  std::vector<uint64_t> TransactionIds() {
    std::vector<uint64_t> ids;
    for (const auto& [id, entry] : db.EntryTable(kTableTransactions)) ids.push_back(id);
    return ids;
  }

  std::vector<uint64_t> EventIds() {
    std::vector<uint64_t> ids;
    for (const auto& [id, entry] : db.EntryTable(kTableEvents)) ids.push_back(id);
    return ids;
  }

  TTransactions EnterDue(int32_t limit) {
    TTransactions planned;
    db.EnterDueTransactions(ADate(limit), planned);
    return planned;
  }

  uint64_t cash = 0;
  uint64_t bank = 0;
};

}  // namespace dalvo::testing
