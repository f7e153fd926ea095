#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dalvo {
class TDalvoDB;
}

// What a download run needs of one currency.
struct TRateCurrency {
  uint64_t id = 0;
  QString name;
  QString code;         // empty when none is set
  bool update = false;  // marked for the rate download
};

// The currencies a run works on: the enabled ones in list order (by name), or
// the "<none>" placeholder alone when none is enabled.
std::vector<TRateCurrency> RateCurrencies(dalvo::TDalvoDB& db);

// The names of the marked currencies without a code, in list order: they are
// never asked, and the dialog names them before it opens.
std::vector<QString> MarkedCurrenciesWithoutCode(const std::vector<TRateCurrency>& currencies);

// The n x n steps of a run over its currency list: step s pairs list entry
// s / n (the first currency) with entry s % n (the second). Every step counts
// towards the progress; a step asks for a rate only when both currencies are
// marked and have codes that differ (so a currency is never paired with
// itself nor with another of the same code).
class TRatePairPlanner {
 public:
  explicit TRatePairPlanner(std::vector<TRateCurrency> currencies)
      : currencies_(std::move(currencies)) {}

  size_t StepCount() const { return currencies_.size() * currencies_.size(); }
  const TRateCurrency& First(size_t step) const { return currencies_[step / Size()]; }
  const TRateCurrency& Second(size_t step) const { return currencies_[step % Size()]; }
  bool Asks(size_t step) const;
  const std::vector<TRateCurrency>& Currencies() const { return currencies_; }

 private:
  size_t Size() const { return currencies_.size(); }

  std::vector<TRateCurrency> currencies_;
};
