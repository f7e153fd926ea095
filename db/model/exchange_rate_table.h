#pragma once

#include <cstdint>
#include <list>
#include <map>

#include "db/entries/adate.h"

namespace dalvo {

// The key of a currency pair: the two currency ids, the smaller first.
struct TExRateHeader {
  uint64_t first = 0;
  uint64_t second = 0;

  // Stores a and b in ascending order; true when they had to be swapped.
  // Equal ids are not swapped.
  bool Assign(uint64_t a, uint64_t b);

  bool operator==(const TExRateHeader&) const = default;
};

// Pairs by first, then second id, both unsigned ascending.
struct ExRateCompare {
  bool operator()(const TExRateHeader& a, const TExRateHeader& b) const {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
  }
};

// One dated rate of a pair, from the pair's first currency to its second.
struct TExRateValue {
  uint64_t entryId = 0;  // the TExRate it comes from
  ADate day;
  double rate = 1.0;

  bool operator==(const TExRateValue&) const = default;
};

// Values by day (signed), then entry id (unsigned); the rate takes no part.
struct ExRateValueOrder {
  bool operator()(const TExRateValue& a, const TExRateValue& b) const {
    return a.day != b.day ? a.day < b.day : a.entryId < b.entryId;
  }
};

// The rates of one pair; once sorted, the last value is the current rate.
using TExRateHistory = std::list<TExRateValue>;

// The current rate of a history: its last value's, 1 when it is empty.
double CurrentRate(const TExRateHistory& history);

// Every currency pair with its dated rates, derived from the stored TExRate
// entries. Only ever rebuilt whole; conversions read the newest rate of a
// pair and never a rate by date.
class TExRateTable {
 public:
  using TPairs = std::map<TExRateHeader, TExRateHistory, ExRateCompare>;

  void Clear() { pairs_.clear(); }
  // Appends the rate of one stored entry (from its first currency to its
  // second) to its pair's history, turned into the key's direction: an entry
  // stored the other way round gives 1 / rate, or 1 when its rate is not
  // above 0.
  void AddEntryRate(uint64_t entryId, uint64_t firstCurrencyId, uint64_t secondCurrencyId,
                    ADate day, double rate);
  // Puts every history in ExRateValueOrder (stable).
  void SortHistories();

  // The factor that turns an amount in `from` into `to`: 1 for the same
  // currency, for a pair without rates and when a non-positive rate would
  // have to be inverted.
  double Rate(uint64_t from, uint64_t to) const;

  // The history of a pair given in either order; null when it has none.
  const TExRateHistory* Find(uint64_t a, uint64_t b) const;
  const TPairs& Pairs() const { return pairs_; }

 private:
  TPairs pairs_;
};

}  // namespace dalvo
