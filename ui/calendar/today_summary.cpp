/*
 * Gathers the Today page's sums from the database in one Rebuild and keeps them for the getters;
 * RateText and the currency rows rely on the list that the last Rebuild stored.
 */
#include "ui/calendar/today_summary.h"

#include "db/file/database.h"

void TTodaySummary::Rebuild(dalvo::TDataBase& database) {
  const uint64_t defaultCurrency = database.defaultCurrencyId;
  std::vector<dalvo::TAccount> accounts;
  // Today's date is passed with the request, and all sums start again from zero.
  database.GetAccounts(accounts, false, true, 0, 0, dalvo::ADate::Today());
  overallBalance_ = 0.0;
  for (const dalvo::TAccount& account : accounts) {
    // Each cleared balance is converted to the default currency before being added.
    overallBalance_ +=
        account.clearedBalance * database.GetExchangeRate(account.currencyId, defaultCurrency);
  }
  dalvo::TLoans loans;
  dalvo::TLoanQuery query;
  query.result = &loans;
  // The loans land in the local list through the query's result pointer, which stays valid because
  // the list outlives this call.
  database.GetLoans(std::move(query));
  loansTotal_ = 0.0;
  for (const dalvo::TLoan& loan : loans)
    loansTotal_ += loan.remainder * database.GetExchangeRate(loan.currencyId, defaultCurrency);
  currencies_.clear();
  database.GetCurrencies(currencies_, false);
}

QString TTodaySummary::RateText(const dalvo::TDataBase& database, size_t row) const {
  if (row >= currencies_.size()) return QString();
  const dalvo::TCurrency& currency = currencies_[row];
  const uint64_t defaultCurrency = database.defaultCurrencyId;
  if (currency.header.id == defaultCurrency) return QString();
  const double rate = database.GetExchangeRate(currency.header.id, defaultCurrency);
  return QString::fromStdU16String(database.FormatAmount(rate, defaultCurrency, true));
}

std::pair<dalvo::ADate, dalvo::ADate> TTodaySummary::MonthOf(dalvo::ADate day) {
  // Month is used as an index from 0 for January, so 1 is February; for a day in February of a
  // leap year the last day becomes 29.
  static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int16_t year = day.Year();
  const int16_t month = day.Month();
  int last = kMonthDays[month];
  if (month == 1 && dalvo::ADate::IsLeapYear(year)) last = 29;
  return {dalvo::ADate(year, month, 1), dalvo::ADate(year, month, int16_t(last))};
}
