/*
 * Checks FindCurrencyUse and IsCurrencyInUse with one case per kind of entry that can refer to a
 * currency. Each case starts from a fresh store under a fixed environment and adds two currencies
 * and two users. The case's callback then adds its single entry for the first currency, with
 * access owned by the first user, and the test logs in as the second user and compares the
 * reported use. IsCurrencyInUse is expected to be true exactly when FindCurrencyUse reports
 * anything other than kNone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "db/model/currency_usage.h"
#include "tests/db/model/model_fixture.h"

namespace dalvo {
namespace {

using testing::Access;
using testing::ModelBuilder;

// Each kind of entry that keeps amounts in a currency, or names it as a
// default, blocks its deletion, also when it belongs to another user, is
// hidden from the user who asks and is read-only for them. Rates of the
// currency and entries naming another currency do not.
TEST(CurrencyUsage, EveryEntryNamingTheCurrencyCountsWhoeverCanSeeIt) {
  using TAdd =
      std::function<void(ModelBuilder&, testing::TestDalvoDB&, uint64_t currency, Access hidden)>;
  // A case names its entry, adds it through the builder or the store directly, and gives the use
  // FindCurrencyUse must report.
  struct TCase {
    const char* what;
    TAdd add;
    TCurrencyUse use;
  };
  // An account group reports kAccount, like an account, and the stored header default reports
  // kUserDefault, like a user's default. Only the logged-in user's default reports
  // kCurrentDefault.
  const TCase cases[] = {
      {"nothing", [](auto&, auto&, uint64_t, Access) {}, TCurrencyUse::kNone},
      {"a rate", [](ModelBuilder& b, auto&, uint64_t c, Access h) { b.ExRate(c, 1, 2.0, 1, h); },
       TCurrencyUse::kNone},
      {"an account", [](ModelBuilder& b, auto&, uint64_t c, Access h) { b.Account(u"A", c, 0, h); },
       TCurrencyUse::kAccount},
      {"an account group",
       [](ModelBuilder& b, auto&, uint64_t c, Access h) {
         auto g = std::make_unique<TAccGroup>();
         g->currencyId = c;
         b.Add(std::move(g), h);
       },
       TCurrencyUse::kAccount},
      {"a loan",
       [](ModelBuilder& b, auto&, uint64_t c, Access h) {
         auto l = std::make_unique<TLoan>();
         l->currencyId = c;
         b.Add(std::move(l), h);
       },
       TCurrencyUse::kLoan},
      {"a budget",
       [](ModelBuilder& b, auto&, uint64_t c, Access h) {
         auto budget = std::make_unique<TBudget>();
         budget->currencyId = c;
         b.Add(std::move(budget), h);
       },
       TCurrencyUse::kBudget},
      {"a transaction",
       [](ModelBuilder& b, auto&, uint64_t c, Access h) {
         // This is a transaction with no accounts, amounts of 1 and day 5; only its currencyId
         // matters here.
         auto t = testing::NewTransaction(0, 0, 1, 1, 5);
         t->currencyId = c;
         b.Add(std::move(t), h);
       },
       TCurrencyUse::kTransaction},
      {"a schedule",
       [](ModelBuilder& b, auto&, uint64_t c, Access h) {
         auto s = std::make_unique<TScheduledTransaction>();
         s->currencyId = c;
         b.Add(std::move(s), h);
       },
       TCurrencyUse::kSchedule},
      {"a user's default",
       [](ModelBuilder& b, auto&, uint64_t c, Access) {
         auto u = std::make_unique<TUser>();
         u->defaultCurrencyId = c;
         b.Add(std::move(u));
       },
       TCurrencyUse::kUserDefault},
      {"the administrator's stored default",
       [](ModelBuilder&, testing::TestDalvoDB& db, uint64_t c, Access) {
         db.Header().defaultCurrencyId = c;
       },
       TCurrencyUse::kUserDefault},
      {"the logged-in user's default",
       [](ModelBuilder&, testing::TestDalvoDB& db, uint64_t c, Access) {
         db.defaultCurrencyId = c;
       },
       TCurrencyUse::kCurrentDefault},
  };
  // Each case gets its own environment, store and builder, so no entry from an earlier case can
  // make a later one report use.
  for (const TCase& c : cases) {
    FixedEnvironment env;
    ScopedEnvironment scope{env};
    testing::TestDalvoDB db;
    db.NewUndoStep(kUndoAdd);
    ModelBuilder build{db};
    const uint64_t used = build.Currency(u"USD", u"US dollar");
    const uint64_t other = build.Currency(u"CHF", u"Swiss franc");
    const uint64_t owner = build.Add(std::make_unique<TUser>());
    const uint64_t viewer = build.Add(std::make_unique<TUser>());
    c.add(build, db, used, Access{owner, 1, 1});
    // Logging in as the viewer rather than the owner makes the entry one the asking user does not
    // own.
    db.LogIn(viewer);

    EXPECT_EQ(FindCurrencyUse(db, used), c.use) << c.what;
    EXPECT_EQ(IsCurrencyInUse(db, used), c.use != TCurrencyUse::kNone) << c.what;
    // The second currency is named by nothing, so it must report kNone in every case.
    EXPECT_EQ(FindCurrencyUse(db, other), TCurrencyUse::kNone) << c.what;
    // Id 0 is "no currency" (a transaction in its account's own currency).
    EXPECT_EQ(FindCurrencyUse(db, 0), TCurrencyUse::kNone) << c.what;
  }
}

}  // namespace
}  // namespace dalvo
