#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace dalvo {

// One counted transaction of a range of day balances.
struct TDayMove {
  int32_t day;  // day number
  uint64_t id;
  double change;  // converted into the balances' currency
  bool touched;   // either side is a selected account
};

// What a walk over the transaction summary gave the day balances of a
// range: the balance before the range and the stored transactions of the
// range, kept with everything the walk was made of. A calendar rebuilds the
// same range again and again (a grouping or a filter switched, the page shown
// again), and the walk over every stored transaction costs more than the
// rest of such a rebuild.
struct TStoredDayMoves {
  struct TKey {
    uint64_t transactionTableVersion = 0;
    uint64_t userId = 0;
    int32_t firstDay = 0;
    int32_t lastDay = 0;
    int32_t today = 0;
    double initialBalance = 0;
    // The selection and its conversion, by account slot of the summary.
    std::vector<double> factors;
    std::vector<uint64_t> masks;
    bool operator==(const TKey&) const = default;
  };
  std::optional<TKey> key;
  double opening = 0;
  std::vector<TDayMove> moves;
};

}  // namespace dalvo
