// The exchange-rate table of the model: rebuilding, conversions, storing.
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "db/model/dalvo_db.h"

namespace dalvo {

bool TDalvoDB::GetExRateList(TExRates& list) { return CopyEntriesOfType(list, false); }

bool TDalvoDB::DeleteExRate(uint64_t exRateId) {
  return DeleteEntry(kTableExRates, exRateId, true);
}

// The table is rebuilt whole from every stored rate entry. Sorting afterwards makes the last value
// of each pair the newest one, by day and then by id.
void TDalvoDB::RebuildExchangeRates() {
  exchangeRates.Clear();
  TExRates rates;
  GetExRateList(rates);
  for (const TExRate& r : rates) {
    exchangeRates.AddEntryRate(r.header.id, r.firstCurrencyId, r.secondCurrencyId, r.day, r.rate);
  }
  exchangeRates.SortHistories();
}

double TDalvoDB::GetExchangeRate(uint64_t fromCurrencyId, uint64_t toCurrencyId) const {
  return exchangeRates.Rate(fromCurrencyId, toCurrencyId);
}

double TDalvoDB::GetAccountsExchangeRate(uint64_t fromAccountId, uint64_t toAccountId) const {
  return GetExchangeRate(GetAccountCurrency(fromAccountId), GetAccountCurrency(toAccountId));
}

// Same currencies and non-finite or non-positive rates are refused. The rate is kept in the
// ascending pair's direction, so SetExchangeRate(7, 3, 4) stores pair 3,7 at 0.25.
bool TDalvoDB::SetExchangeRate(uint64_t currencyA, uint64_t currencyB, double rate) {
  if (currencyA == currencyB) return false;
  if (!std::isfinite(rate) || !(rate > 0.0)) return false;
  if (currencyB < currencyA) {
    std::swap(currencyA, currencyB);
    rate = 1.0 / rate;
    // The inverse of a tiny rate can overflow.
    if (!std::isfinite(rate) || !(rate > 0.0)) return false;
  }

  TExRates rates;
  GetExRateList(rates);
  const TExRate* firstMatch = nullptr;
  std::vector<uint64_t> duplicates;
  // Entries of the pair are matched whichever order their currencies were stored in. The first in
  // list order is rewritten, and the rest are collected for deletion.
  for (const TExRate& r : rates) {
    TExRateHeader pair;
    pair.Assign(r.firstCurrencyId, r.secondCurrencyId);
    if (pair.first != currencyA || pair.second != currencyB) continue;
    if (!firstMatch) {
      firstMatch = &r;
    } else {
      duplicates.push_back(r.header.id);
    }
  }

  auto stored = std::make_unique<TExRate>();
  if (firstMatch) *stored = *firstMatch;  // keeps id, stamp, owner and flags
  // Currencies are written in ascending order, so an entry first stored the other way round now
  // agrees with its new rate's direction.
  stored->firstCurrencyId = currencyA;
  stored->secondCurrencyId = currencyB;
  stored->rate = rate;
  stored->day = ADate::Today();
  const bool done =
      firstMatch ? UpdateEntry(std::move(stored)) : AddEntry(std::move(stored), NewId()) != 0;
  // The pair's other entries go only once the new rate is in.
  if (!done) return false;
  for (uint64_t id : duplicates) DeleteExRate(id);
  // Rebuilding makes the table read the rewritten entry as the pair's newest rate.
  RebuildExchangeRates();
  return true;
}

}  // namespace dalvo
