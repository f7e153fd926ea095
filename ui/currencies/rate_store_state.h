#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <set>

#include "db/model/exchange_rate_table.h"

// What a download run remembers between its answers, and the rule by which
// an answered rate is stored:
//
//   rate > 0.99999999       stored for the pair (when the store takes it, the
//                           pair counts as stored and its other order is not
//                           asked again)
//   rate < 1e-7             a failure of this order; when the pair's other
//                           order failed already, the pair is reported as
//                           "first code : second code" of this answer
//   anything in between     nothing: the other order answers about 1 / rate,
//                           which is above 1 and is stored
//
// So a stored rate always comes from the order in which one unit of the first
// currency is worth at least about one unit of the second.
class TRateStoreState {
 public:
  // Stores a rate from the first currency to the second; false when refused.
  using TStore = std::function<bool(uint64_t firstId, uint64_t secondId, double rate)>;

  enum TOutcome { kStored, kRefused, kIgnored, kFailedOnce, kReported };

  TOutcome Apply(uint64_t firstId, uint64_t secondId, const QString& firstCode,
                 const QString& secondCode, double rate, const TStore& store);

  // Whether this run stored a rate of the pair, in either order.
  bool IsStored(uint64_t firstId, uint64_t secondId) const;
  int StoredCount() const { return storedCount_; }
  // The pairs whose both orders failed, in the order they arose.
  const QStringList& Failures() const { return failures_; }

  static constexpr double kStoreAbove = 0.99999999;
  static constexpr double kFailBelow = 1e-7;

 private:
  static dalvo::TExRateHeader Key(uint64_t a, uint64_t b);

  std::set<dalvo::TExRateHeader, dalvo::ExRateCompare> stored_;
  std::set<dalvo::TExRateHeader, dalvo::ExRateCompare> failedOnce_;
  QStringList failures_;
  int storedCount_ = 0;
};
