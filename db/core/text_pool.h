#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace dalvo {

// A text of the pool with its own change stamp.
struct TPoolText {
  uint64_t stamp = 0;
  std::u16string text;
  bool operator==(const TPoolText&) const = default;
};

// Every text of a database by id, ascending. Entries and text slots hold the
// ids; the record stream writes the texts in this order.
using TTextPool = std::map<uint64_t, TPoolText>;

}  // namespace dalvo
