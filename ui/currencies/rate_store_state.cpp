/*
 * Applies a run's storing rule to each answered rate and remembers, under keys built by Assign
 * from the two ids, which pairs were stored and which failed once, plus the report text of pairs
 * that failed twice.
 */
#include "ui/currencies/rate_store_state.h"

#include <cmath>

dalvo::TExRateHeader TRateStoreState::Key(uint64_t a, uint64_t b) {
  dalvo::TExRateHeader key;
  key.Assign(a, b);
  return key;
}

bool TRateStoreState::IsStored(uint64_t firstId, uint64_t secondId) const {
  return stored_.count(Key(firstId, secondId)) != 0;
}

TRateStoreState::TOutcome TRateStoreState::Apply(uint64_t firstId, uint64_t secondId,
                                                 const QString& firstCode,
                                                 const QString& secondCode, double rate,
                                                 const TStore& store) {
  const dalvo::TExRateHeader key = Key(firstId, secondId);
  if (rate > kStoreAbove) {
    // A refused store changes nothing: the pair is neither counted nor marked stored.
    if (!store(firstId, secondId, rate)) return kRefused;
    stored_.insert(key);
    ++storedCount_;
    return kStored;
  }
  // A NaN compares false both ways and counts as no rate.
  if (rate < kFailBelow || std::isnan(rate)) {
    // insert reports true only at the key's first failure; a second failure under the same key
    // reports the pair with this answer's codes.
    if (failedOnce_.insert(key).second) return kFailedOnce;
    failures_.push_back(firstCode + QStringLiteral(" : ") + secondCode);
    return kReported;
  }
  // A rate such as 0.5 lands here and leaves all state unchanged.
  return kIgnored;
}
