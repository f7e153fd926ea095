#pragma once

// The household of the report tests, on 15 April 2025: EUR is the user's
// currency; USD converts at its newest rate, 0.80 EUR (an older 0.90 is not
// used). Account A (EUR, opening 1000.00) and U (USD, opening 100.00);
// expense categories Food (with Restaurants below it) and Car, income
// category Salary.
//
//   10 Jan  A  Food         -40.00 EUR  cleared
//   20 Jan  U  Restaurants  -25.00 USD  cleared
//    3 Feb  A  Car          -60.00 EUR  cleared
//   14 Feb  U  Car          -50.00 USD  cleared
//   25 Feb  A  Salary     +1000.00 EUR  cleared
//    5 Mar  A  Food         -15.00 EUR  uncleared

#include <memory>
#include <string>
#include <utility>

#include "db/file/database.h"
#include "services/process_services.h"
#include "ui/support/window_test_support.h"

namespace report_test {

inline dalvo::ADate Day(int year, int month, int day) {
  return dalvo::ADate(static_cast<int16_t>(year), static_cast<int16_t>(month - 1),
                      static_cast<int16_t>(day));
}

// Today in every report test: 15 April 2025.
inline dalvo::ADate Today() { return Day(2025, 4, 15); }

class TReportWorld {
 public:
  TReportWorld()
      : data_(window_test::TTestDatabase::Empty(world_.FilePath(QStringLiteral("report.ovd")))) {
    world_.Environment().today = Today().DayNumber();
    world_.Environment().seconds = int64_t{Today().DayNumber()} * 86400 + 12 * 3600;
    // Amounts with "." and "," whatever the machine's locale.
    GetSettings().SetFormats(GetSettings().FormatSettings.ShortDateFormat, u'.', u',');
    dalvo::TDataBase& db = Db();
    db.NewUndoStep(dalvo::kUndoAdd);
    // The new database's own account would only add a zero balance.
    db.DeleteAccount(db.accountsPanelItemId);

    eur = CurrencyByCode(u"EUR", u" €", 1);
    usd = CurrencyByCode(u"USD", u"$", 0);
    db.defaultCurrencyId = eur;
    Rate(usd, eur, 0.90, Day(2024, 12, 1));
    Rate(usd, eur, 0.80, Day(2025, 3, 1));
    db.RebuildExchangeRates();

    a = Account(u"A", eur, 1000.0);
    u = Account(u"U", usd, 100.0);
    food = Category(u"Food", dalvo::TCategory::kRootExpense);
    restaurants = Category(u"Restaurants", food);
    car = Category(u"Car", dalvo::TCategory::kRootExpense);
    salary = Category(u"Salary", dalvo::TCategory::kRootIncome);

    Expense(a, food, 40.0, Day(2025, 1, 10));
    Expense(u, restaurants, 25.0, Day(2025, 1, 20));
    Expense(a, car, 60.0, Day(2025, 2, 3));
    Expense(u, car, 50.0, Day(2025, 2, 14));
    Income(a, salary, 1000.0, Day(2025, 2, 25));
    Expense(a, food, 15.0, Day(2025, 3, 5), dalvo::kStatusUncleared);
    db.NewUndoStep(dalvo::kUndoEdit);
  }

  dalvo::TDataBase& Db() { return data_.Database(); }
  TSession& Session() { return data_.Session(); }
  window_test::TWindowTestEnvironment& World() { return world_; }

  uint64_t Add(std::unique_ptr<dalvo::TBaseEntry> entry) {
    return Db().AddEntry(std::move(entry), dalvo::TCoreDB::NewId());
  }

  uint64_t Account(std::u16string name, uint64_t currency, double opening) {
    auto account = std::make_unique<dalvo::TAccount>();
    account->name = std::move(name);
    account->currencyId = currency;
    account->initialBalance = opening;
    return Add(std::move(account));
  }

  uint64_t Category(std::u16string name, uint64_t parent) {
    auto category = std::make_unique<dalvo::TCategory>();
    category->name = std::move(name);
    category->parentId = parent;
    return Add(std::move(category));
  }

  uint64_t Expense(uint64_t account, uint64_t category, double amount, dalvo::ADate day,
                   uint8_t status = dalvo::kStatusCleared) {
    auto t = std::make_unique<dalvo::TTransaction>();
    t->sourceAccountId = account;
    t->amountPaid = amount;
    t->categoryId = category;
    t->date = day;
    t->status = status;
    return Add(std::move(t));
  }

  uint64_t Income(uint64_t account, uint64_t category, double amount, dalvo::ADate day) {
    auto t = std::make_unique<dalvo::TTransaction>();
    t->targetAccountId = account;
    t->amountReceived = amount;
    t->categoryId = category;
    t->date = day;
    return Add(std::move(t));
  }

  uint64_t Transfer(uint64_t from, uint64_t to, double paid, double received, dalvo::ADate day) {
    auto t = std::make_unique<dalvo::TTransaction>();
    t->sourceAccountId = from;
    t->targetAccountId = to;
    t->amountPaid = paid;
    t->amountReceived = received;
    t->date = day;
    return Add(std::move(t));
  }

  uint64_t eur = 0;
  uint64_t usd = 0;
  uint64_t a = 0;
  uint64_t u = 0;
  uint64_t food = 0;
  uint64_t restaurants = 0;
  uint64_t car = 0;
  uint64_t salary = 0;

 private:
  uint64_t CurrencyByCode(const std::u16string& code, const std::u16string& symbol,
                          uint8_t symbolAfter) {
    dalvo::TCurrencyList currencies;
    Db().GetCurrencyList(currencies, true);
    for (const dalvo::TCurrency& c : currencies) {
      if (c.GetCode() != code) continue;
      auto changed = std::make_unique<dalvo::TCurrency>(c);
      changed->symbol = symbol;
      changed->symbolAfterAmount = symbolAfter;
      changed->decimalPlaces = 2;
      changed->enabled = 1;
      const uint64_t id = c.header.id;
      Db().UpdateEntry(std::move(changed));
      return id;
    }
    return 0;
  }

  void Rate(uint64_t from, uint64_t to, double rate, dalvo::ADate day) {
    auto r = std::make_unique<dalvo::TExRate>();
    r->firstCurrencyId = from;
    r->secondCurrencyId = to;
    r->rate = rate;
    r->day = day;
    Add(std::move(r));
  }

  window_test::TWindowTestEnvironment world_;
  window_test::TTestDatabase data_;
};

}  // namespace report_test
