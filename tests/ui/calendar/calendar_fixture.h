#pragma once

// A small world for the calendar tests: a database of the test's own with
// two currencies (EUR the default, USD), two accounts, and builders of
// directory items, transactions, events and loans.

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "db/file/database.h"
#include "ui/support/window_test_support.h"

namespace calendar_test {

using window_test::kToday;

// A day by its calendar date (month 1..12).
inline dalvo::ADate Day(int year, int month, int day) {
  // ADate takes a month counted from 0, so Day(2023, 2, 1) passes 1 for February.
  return dalvo::ADate(int16_t(year), int16_t(month - 1), int16_t(day));
}

// Gives each calendar test its own empty database file inside a window test environment, plus
// builders that add directory items, transactions, events and loans with fresh ids. The
// constructor opens an undo step, adds EUR and USD as enabled currencies, makes EUR the default,
// and adds Wallet in EUR and Bank in USD. Spend always books against the wallet. Members are
// declared so that world exists before data is opened at one of its file paths, and db then refers
// into data.
class CalendarWorld {
 public:
  CalendarWorld() {
    db.NewUndoStep(dalvo::kUndoAdd);
    eur = Currency(u"EUR", u"€");
    usd = Currency(u"USD", u"$");
    db.defaultCurrencyId = eur;
    wallet = Account(u"Wallet", eur);
    bank = Account(u"Bank", usd);
  }

  uint64_t Add(dalvo::TEntryPtr entry) {
    return db.AddEntry(std::move(entry), dalvo::TCoreDB::NewId());
  }

  uint64_t Currency(const char16_t* code, const char16_t* symbol) {
    auto c = std::make_unique<dalvo::TCurrency>();
    c->SetCode(code);
    c->symbol = symbol;
    c->name = code;
    c->enabled = 1;
    return Add(std::move(c));
  }

  uint64_t Account(const char16_t* name, uint64_t currency, double opening = 0.0,
                   bool visible = true) {
    auto a = std::make_unique<dalvo::TAccount>();
    a->name = name;
    a->currencyId = currency;
    // The opening balance defaults to 0, and the visible flag is stored as 1 or 0.
    a->initialBalance = opening;
    a->visible = visible ? 1 : 0;
    return Add(std::move(a));
  }

  uint64_t Category(const char16_t* name, uint64_t parent, uint32_t icon = 3) {
    auto c = std::make_unique<dalvo::TCategory>();
    c->name = name;
    c->parentId = parent;
    c->iconIndex = icon;
    return Add(std::move(c));
  }

  // An expense of the wallet (a negative amount) or an income into it.
  uint64_t Spend(dalvo::ADate day, double amount, const char16_t* description = u"",
                 uint64_t category = 0, uint8_t status = dalvo::kStatusCleared) {
    auto t = std::make_unique<dalvo::TTransaction>();
    t->date = day;
    t->status = status;
    t->description = description;
    t->categoryId = category;
    if (amount < 0) {
      t->sourceAccountId = wallet;
      t->amountPaid = -amount;
    } else {
      t->targetAccountId = wallet;
      t->amountReceived = amount;
    }
    return Add(std::move(t));
  }

  uint64_t Event(dalvo::ADate day, const char16_t* name, uint64_t category = 0, bool task = false,
                 uint8_t status = dalvo::TEvent::kInProgress) {
    auto e = std::make_unique<dalvo::TEvent>();
    e->day = day;
    // Every event built here lasts a single day, because secondDay equals day.
    e->secondDay = day;
    e->description = name;
    e->categoryId = category;
    e->isTask = task ? 1 : 0;
    e->status = status;
    return Add(std::move(e));
  }

  uint64_t Loan(uint64_t currency, double amount, bool borrowed) {
    auto l = std::make_unique<dalvo::TLoan>();
    l->name = u"Loan";
    l->currencyId = currency;
    l->amount = amount;
    // The loan repays exactly what was lent, due 365 days after the window tests' today.
    l->repaymentAmount = amount;
    l->borrowed = borrowed ? 1 : 0;
    l->repaymentDate = dalvo::ADate(kToday + 365);
    return Add(std::move(l));
  }

  window_test::TWindowTestEnvironment world;
  window_test::TTestDatabase data =
      window_test::TTestDatabase::Empty(world.FilePath(QStringLiteral("calendar.ovd")));
  dalvo::TDataBase& db = data.Database();
  uint64_t eur = 0;
  uint64_t usd = 0;
  uint64_t wallet = 0;
  uint64_t bank = 0;
};

}  // namespace calendar_test
