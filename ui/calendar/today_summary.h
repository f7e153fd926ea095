#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "db/entries/adate.h"
#include "db/entries/currency.h"

namespace dalvo {
class TDataBase;
}

// The sums of the Today page: the overall cleared balance of the shown
// accounts and the remainders of all loans, both in the default currency at
// the latest rates, and the enabled currencies whose rates the page lists.
// A pair without a stored rate converts at 1.
class TTodaySummary {
 public:
  // Asks the database anew (accounts with balances, loans, currencies).
  void Rebuild(dalvo::TDataBase& database);

  double OverallBalance() const { return overallBalance_; }
  double LoansTotal() const { return loansTotal_; }
  double Total() const { return overallBalance_ + loansTotal_; }
  const std::vector<dalvo::TCurrency>& Currencies() const { return currencies_; }

  // A currency row's rate text: one unit in the default currency with its
  // symbol; empty for the default currency itself and outside the list.
  QString RateText(const dalvo::TDataBase& database, size_t row) const;

  // The first and last day of the month that holds the day.
  static std::pair<dalvo::ADate, dalvo::ADate> MonthOf(dalvo::ADate day);

 private:
  double overallBalance_ = 0.0;
  double loansTotal_ = 0.0;
  std::vector<dalvo::TCurrency> currencies_;
};
