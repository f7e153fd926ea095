/*
 * Keeps the dated rates of each currency pair under a key that puts the smaller id first, with
 * every value turned into the key's direction. Conversions read the newest value of a pair and
 * invert it when they are asked for the other direction. Histories must be sorted after entries
 * are added, because the current rate is taken from the last value.
 */
#include "db/model/exchange_rate_table.h"

namespace dalvo {

bool TExRateHeader::Assign(uint64_t a, uint64_t b) {
  const bool swapped = b < a;
  first = swapped ? b : a;
  second = swapped ? a : b;
  return swapped;
}

double CurrentRate(const TExRateHistory& history) {
  return history.empty() ? 1.0 : history.back().rate;
}

namespace {

// A rate seen from the other currency of its pair.
double Inverted(double rate) { return rate > 0.0 ? 1.0 / rate : 1.0; }

}  // namespace

void TExRateTable::AddEntryRate(uint64_t entryId, uint64_t firstCurrencyId,
                                uint64_t secondCurrencyId, ADate day, double rate) {
  TExRateHeader key;
  const bool swapped = key.Assign(firstCurrencyId, secondCurrencyId);
  pairs_[key].push_back(TExRateValue{entryId, day, swapped ? Inverted(rate) : rate});
}

void TExRateTable::SortHistories() {
  for (auto& [key, history] : pairs_) history.sort(ExRateValueOrder{});
}

const TExRateHistory* TExRateTable::Find(uint64_t a, uint64_t b) const {
  TExRateHeader key;
  key.Assign(a, b);
  auto it = pairs_.find(key);
  return it == pairs_.end() ? nullptr : &it->second;
}

// For example, if pair 3,7 has a current rate of 2, then Rate(3,7) gives 2 and Rate(7,3) gives
// 0.5.
double TExRateTable::Rate(uint64_t from, uint64_t to) const {
  if (from == to) return 1.0;
  const TExRateHistory* history = Find(from, to);
  if (!history || history->empty()) return 1.0;
  const double rate = CurrentRate(*history);
  const bool swapped = to < from;
  return swapped ? Inverted(rate) : rate;
}

}  // namespace dalvo
