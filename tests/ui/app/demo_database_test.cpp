#include <gtest/gtest.h>

#include <set>

#include "db/file/file.h"
#include "ui/support/window_test_support.h"

using namespace window_test;

namespace {

size_t CountOfType(dalvo::TDataBase& db, uint32_t typeCode, uint8_t table) {
  dalvo::TEntryList list;
  db.GetEntriesOfType(typeCode, table, list);
  return list.size();
}

bool HasCyrillic(const std::u16string& text) {
  for (char16_t c : text)
    if (c >= 0x0400 && c <= 0x04FF) return true;
  return false;
}

}  // namespace

// Both demo databases open on the tests' today and hold what a newcomer
// looks at: accounts in groups in two currencies, a tree of categories, a year
// of transactions with splits and transfers, rates, schedules, budgets, a
// loan, events and tasks; the Russian one in Russian.
TEST(DemoDatabase, HoldsAYearOfAHouseholdsMoney) {
  for (const char* name : {"demo_english.ovd", "demo_russian.ovd"}) {
    SCOPED_TRACE(name);
    TWindowTestEnvironment world;
    TTestDatabase data = TTestDatabase::Demo(world, QString::fromLatin1(name));
    dalvo::TDataBase& db = data.Database();
    ASSERT_TRUE(db.IsOpen());
    EXPECT_FALSE(db.OpenedDamaged());

    std::vector<dalvo::TAccount> accounts;
    db.GetAccounts(accounts, true, true, 0, 0, dalvo::ADate(kToday));
    ASSERT_EQ(accounts.size(), 5u);
    std::set<uint64_t> currencies;
    for (const dalvo::TAccount& account : accounts) {
      currencies.insert(account.currencyId);
      EXPECT_TRUE(account.hasGroup);
      EXPECT_NE(account.iconIndex, 0u);
    }
    EXPECT_EQ(currencies.size(), 2u);
    EXPECT_EQ(HasCyrillic(accounts.front().name), std::string(name) == "demo_russian.ovd");

    dalvo::TCategories expenses;
    db.GetCategories(dalvo::TCategory::kRootExpense, expenses);
    EXPECT_GE(expenses.size(), 5u);
    size_t withChildren = 0;
    for (const dalvo::TCategory& category : expenses) {
      dalvo::TCategories children;
      db.GetCategories(category.header.id, children);
      if (children.size() >= 2) ++withChildren;
    }
    EXPECT_GE(withChildren, 4u);

    dalvo::TTransactions year;
    dalvo::TTransactionQuery query;
    query.result = &year;
    query.firstDay = dalvo::ADate(kToday - 365);
    query.lastDay = dalvo::ADate(kToday);
    ASSERT_TRUE(db.GetTransactions(query));
    EXPECT_GT(year.size(), 300u);
    EXPECT_LT(db.GetFirstTransactionDay().DayNumber(), kToday - 300);
    size_t transfers = 0, splitParts = 0, foreignTransfers = 0;
    for (const auto& t : year) {
      if (t.IsTransfer()) ++transfers;
      if (t.parentId != 0) ++splitParts;
      if (t.IsTransfer() && t.amountPaid != t.amountReceived) ++foreignTransfers;
    }
    EXPECT_GT(transfers, 30u);
    EXPECT_GT(splitParts, 20u);
    EXPECT_GE(foreignTransfers, 3u);

    EXPECT_GE(CountOfType(db, dalvo::kTypeScheduledTransaction, dalvo::kTableGeneral), 3u);
    EXPECT_GE(CountOfType(db, dalvo::kTypeScheduledEvent, dalvo::kTableGeneral), 1u);
    EXPECT_GE(CountOfType(db, dalvo::kTypeBudget, dalvo::kTableGeneral), 1u);
    EXPECT_EQ(CountOfType(db, dalvo::kTypeLoan, dalvo::kTableGeneral), 1u);
    EXPECT_GE(CountOfType(db, dalvo::kTypeEvent, dalvo::kTableEvents), 4u);
    EXPECT_GE(CountOfType(db, dalvo::kTypeExRate, dalvo::kTableExRates), 12u);
    // The pages open on the demo's current month.
    EXPECT_EQ(db.periodFirstDay.DayNumber(), kToday - 14);
  }
}
