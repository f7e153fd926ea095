#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <algorithm>
#include <set>
#include <string_view>

#include "app/page_host.h"
#include "db/file/file.h"
#include "shell_fixture.h"
#include "ui/common/row_tree_view.h"
#include "ui/directories/accounts_frame.h"
#include "ui/support/window_test_support.h"

using namespace window_test;

namespace {

size_t CountOfType(dalvo::TDataBase& db, uint32_t typeCode, uint8_t table) {
  dalvo::TEntryList list;
  db.GetEntriesOfType(typeCode, table, list);
  return list.size();
}

void Settle() {
  for (int k = 0; k < 6; ++k) QApplication::processEvents();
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

// What a newcomer sees first on either demo, as the main window shows it:
// every currency of the Overview's list at a rate of its own (a year of
// stored rates against the main currency, never the 1 a missing rate gives),
// and the accounts panel with every group open and every account in sight.
TEST(DemoDatabase, FirstLookShowsEveryCurrencyAtAStoredRateAndTheGroupsOpen) {
  for (const char* name : {"demo_english.ovd", "demo_russian.ovd"}) {
    SCOPED_TRACE(name);
    TShell shell;
    shell.Start({shell.Demo(QString::fromLatin1(name))});
    shell.window->resize(1200, 800);
    shell.window->show();
    Settle();
    dalvo::TDataBase& db = shell.database;
    ASSERT_TRUE(db.IsOpen());
    const uint64_t main = db.defaultCurrencyId;

    shell.Trigger("BtToday");
    Settle();
    auto* list = FindChild<QListWidget>(shell.window->PageHost().Page(Pages::kToday),
                                        QStringLiteral("LBCurrencies"));
    ASSERT_NE(list, nullptr);
    std::vector<dalvo::TCurrency> shown;
    db.GetCurrencies(shown, false);
    ASSERT_EQ(list->count(), static_cast<int>(shown.size()));
    EXPECT_GE(list->count(), 3);
    dalvo::TExRates rates;
    db.GetExRateList(rates);
    const QString atOne = QString::fromStdU16String(db.FormatAmount(1.0, main, true));
    for (int row = 0; row < list->count(); ++row) {
      const dalvo::TCurrency& currency = shown[static_cast<size_t>(row)];
      const QString heard = list->item(row)->data(Qt::AccessibleTextRole).toString();
      SCOPED_TRACE(heard.toStdString());
      ASSERT_EQ(list->item(row)->text(), QString::fromStdU16String(currency.name));
      // The Russian demo's currencies go by their Russian names.
      if (std::string_view(name) == "demo_russian.ovd") {
        EXPECT_TRUE(std::any_of(currency.name.begin(), currency.name.end(),
                                [](char16_t c) { return c >= u'\u0400' && c <= u'\u04FF'; }));
      }
      if (currency.header.id == main) continue;
      EXPECT_FALSE(heard.endsWith(QLatin1Char(' ') + atOne));
      EXPECT_NE(db.GetExchangeRate(currency.header.id, main), 1.0);
      std::vector<int32_t> days;
      for (const dalvo::TExRate& rate : rates) {
        if (std::minmax(rate.firstCurrencyId, rate.secondCurrencyId) ==
            std::minmax(currency.header.id, main))
          days.push_back(rate.day.DayNumber());
      }
      EXPECT_GE(days.size(), 12u);
      if (days.empty()) continue;
      EXPECT_LE(*std::min_element(days.begin(), days.end()), kToday - 330);
      EXPECT_GE(*std::max_element(days.begin(), days.end()), kToday - 31);
    }

    // The Transactions page's accounts panel: the overall row, the three
    // groups open, the five accounts shown under them.
    shell.Trigger("BtTransactions");
    Settle();
    auto* panel = FindChild<TAccountsFrame>(shell.window->PageHost().Page(Pages::kTransactions),
                                            QStringLiteral("AccountsFrame1"));
    ASSERT_NE(panel, nullptr);
    VTUtils::TRowTreeView* view = panel->Tree();
    const QAbstractItemModel* model = view->model();
    ASSERT_EQ(model->rowCount(), 1);
    const QModelIndex overall = model->index(0, 0);
    ASSERT_EQ(model->rowCount(overall), 3);
    int accountsInSight = 0;
    for (int g = 0; g < model->rowCount(overall); ++g) {
      const QModelIndex group = model->index(g, 0, overall);
      EXPECT_TRUE(view->isExpanded(group)) << g;
      for (int a = 0; a < model->rowCount(group); ++a) {
        if (view->visualRect(model->index(a, 0, group)).isValid()) ++accountsInSight;
      }
    }
    EXPECT_EQ(accountsInSight, 5);
  }
}
