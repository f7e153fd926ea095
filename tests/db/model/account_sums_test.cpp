/*
 * Tests TAccountSums on its own, without a store. It is built from today and a limit day, Book
 * takes transactions one at a time, ApplyTo writes the balance, cleared balance and planned
 * figures into an account, and Balances exposes the per-id balances. The first test books each
 * kind of transaction alone into fresh sums, the second accumulates several, and the last checks
 * the ordering and insert rule of AccountSumMap.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "db/model/account_sums.h"
#include "tests/db/model/model_fixture.h"

namespace dalvo {
namespace {

using testing::NewTransaction;

constexpr int32_t kToday = 1000;
constexpr int32_t kLimit = 1010;
constexpr uint64_t kA = 11, kB = 22;

// Builds the transaction through NewTransaction, then overrides status and plannedCopy, which
// default to cleared and not planned.
TTransaction Make(uint64_t source, uint64_t target, double paid, double received, int32_t day,
                  uint8_t status = kStatusCleared, uint8_t planned = 0) {
  TTransaction t = *NewTransaction(source, target, paid, received, day);
  t.status = status;
  t.plannedCopy = planned;
  return t;
}

TAccount AccountWith(uint64_t id, double initialBalance) {
  TAccount a;
  a.header.id = id;
  a.initialBalance = initialBalance;
  return a;
}

// Groups the four figures ApplyTo writes, so a whole case compares at once. Outflow is
// plannedExpense and inflow is plannedIncome.
struct Figures {
  double balance, cleared, outflow, inflow;
  bool operator==(const Figures&) const = default;
};

// Applies the sums to a fresh account that has only an id and an initial balance, so every figure
// comes from that initial balance and the booked transactions.
Figures FiguresOf(const TAccountSums& sums, uint64_t id, double initialBalance) {
  TAccount a = AccountWith(id, initialBalance);
  sums.ApplyTo(a);
  return {a.balance, a.clearedBalance, a.plannedExpense, a.plannedIncome};
}

TEST(AccountSumsTest, EachTransactionCountsByItsDayStatusAndKind) {
  struct Case {
    const char* label;
    TTransaction t;
    Figures a, b;  // for initial balances 100 (A) and 0 (B)
  };
  // Read from the cases: a transaction up to today changes the balance, and also the cleared
  // balance unless it is uncleared. One after today, up to and including the limit, goes to
  // planned expense or income instead. One after the limit counts nowhere. A planned copy counts
  // as planned even on today. A self-transfer cancels out in the balance but books both sides when
  // planned.
  const std::vector<Case> cases = {
      {"nothing booked", Make(0, 0, 0, 0, kToday), {100, 100, 0, 0}, {0, 0, 0, 0}},
      {"expense today", Make(kA, 0, 10, 0, kToday), {90, 90, 0, 0}, {0, 0, 0, 0}},
      {"income long ago", Make(0, kA, 0, 5, -300), {105, 105, 0, 0}, {0, 0, 0, 0}},
      {"uncleared transfer",
       Make(kA, kB, 100, 90, kToday - 1, kStatusUncleared),
       {0, 100, 0, 0},
       {90, 0, 0, 0}},
      {"reconciled transfer",
       Make(kA, kB, 100, 90, kToday, kStatusReconciled),
       {0, 0, 0, 0},
       {90, 90, 0, 0}},
      {"tomorrow", Make(kA, kB, 7, 8, kToday + 1), {100, 100, -7, 0}, {0, 0, 0, 8}},
      {"on the limit day", Make(kB, kA, 7, 8, kLimit), {100, 100, 0, 8}, {0, 0, -7, 0}},
      {"after the limit day", Make(kA, kB, 7, 8, kLimit + 1), {100, 100, 0, 0}, {0, 0, 0, 0}},
      {"planned copy of today",
       Make(kA, 0, 3, 0, kToday, kStatusCleared, 1),
       {100, 100, -3, 0},
       {0, 0, 0, 0}},
      {"self-transfer today", Make(kA, kA, 10, 10, kToday), {100, 100, 0, 0}, {0, 0, 0, 0}},
      {"self-transfer later", Make(kA, kA, 10, 10, kToday + 2), {100, 100, -10, 10}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Fresh sums are built for each case, so no booking carries into the next.
    TAccountSums sums{ADate(kToday), ADate(kLimit)};
    sums.Book(c.t);
    EXPECT_EQ(FiguresOf(sums, kA, 100), c.a) << c.label;
    EXPECT_EQ(FiguresOf(sums, kB, 0), c.b) << c.label;
  }
}

TEST(AccountSumsTest, SumsAccumulatePerAccountAndSidesWithoutAnAccountBookUnderZero) {
  TAccountSums sums{ADate(kToday), ADate(kLimit)};
  for (const TTransaction& t :
       {Make(kA, 0, 10.25, 0, 900), Make(0, kA, 4, 100.5, 901, kStatusUncleared),
        Make(kA, kB, 20, 30, 902), Make(kB, 0, 1, 0, kToday + 5), Make(0, kB, 0, 2, kToday + 6)}) {
    sums.Book(t);
  }
  // A: 50 - 10.25 + 100.5 - 20 = 120.25, and leaving out the uncleared 100.5 gives the cleared
  // 19.75. B: -5 + 30 = 25, with 1 planned out on today plus 5 and 2 planned in on today plus 6.
  EXPECT_EQ(FiguresOf(sums, kA, 50), (Figures{120.25, 19.75, 0, 0}));
  EXPECT_EQ(FiguresOf(sums, kB, -5), (Figures{25, 25, -1, 2}));
  EXPECT_EQ(FiguresOf(sums, 33, 7), (Figures{7, 7, 0, 0}));  // named by no transaction
  // The uncleared income's paid 4 has no source account, so it is booked as -4 under id 0.
  EXPECT_EQ(sums.Balances().at(0), -4.0);                    // the stray amount out of no account
  EXPECT_EQ(sums.Balances().size(), 3u);                     // ids 0, A and B
}

TEST(AccountSumMapTest, IdsOrderAsUnsigned64BitNumbersAndInsertKeepsTheOldSum) {
  AccountSumMap sums;
  // The keys 4294967295 and 4294967296 sit on either side of the 32-bit limit, so any ordering on
  // narrowed or signed keys would put them or UINT64_MAX out of place.
  sums[UINT64_MAX] = 1;
  sums[4294967296u] = 2;
  sums[4294967295u] = 3;
  sums[1] = 4;
  std::vector<uint64_t> ids;
  for (const auto& [id, sum] : sums) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<uint64_t>{1, 4294967295u, 4294967296u, UINT64_MAX}));
  // Inserting an existing id reports no insertion and leaves the stored 4 in place, so a later
  // insert does not replace a sum.
  auto [it, inserted] = sums.insert({1, 99.0});
  EXPECT_FALSE(inserted);
  EXPECT_EQ(it->second, 4.0);
  EXPECT_EQ(sums.size(), 4u);
}

}  // namespace
}  // namespace dalvo
