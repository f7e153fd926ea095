/*
 * Builds a run's currency list from the database and decides, step by step, whether a pair is
 * asked.
 */
#include "ui/currencies/rate_pair_planner.h"

#include "db/model/dalvo_db.h"

namespace {

QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::vector<TRateCurrency> RateCurrencies(dalvo::TDalvoDB& db) {
  std::vector<dalvo::TCurrency> stored;
  db.GetCurrencies(stored, false);
  std::vector<TRateCurrency> currencies;
  currencies.reserve(stored.size());
  for (const dalvo::TCurrency& currency : stored) {
    // A currency counts as marked for download whenever its updateRate is nonzero; names and codes
    // are converted from UTF-16.
    currencies.push_back({currency.header.id, FromU16(currency.name), FromU16(currency.GetCode()),
                          currency.updateRate != 0});
  }
  return currencies;
}

std::vector<QString> MarkedCurrenciesWithoutCode(const std::vector<TRateCurrency>& currencies) {
  std::vector<QString> names;
  for (const TRateCurrency& currency : currencies) {
    if (currency.update && currency.code.isEmpty()) names.push_back(currency.name);
  }
  return names;
}

bool TRatePairPlanner::Asks(size_t step) const {
  // Returning here for step >= StepCount also keeps First and Second from dividing by a zero Size
  // on an empty list.
  if (step >= StepCount()) return false;
  const TRateCurrency& a = First(step);
  const TRateCurrency& b = Second(step);
  // The code comparison rules out two currencies sharing a code, not only a currency paired with
  // itself.
  return a.update && b.update && !a.code.isEmpty() && !b.code.isEmpty() && a.code != b.code;
}
