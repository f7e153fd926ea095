#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dalvo {

// One built-in world currency: its three-letter code and English name.
struct CurrencyRow {
  std::u16string_view code;
  std::u16string_view name;
};

inline constexpr size_t kStandardCurrencyCount = 65;
inline constexpr size_t kAdditionalCurrencyCount = 104;
// Built-in currencies have the same id in every database: 100000 plus the
// position in the standard table followed by the additional one.
inline constexpr uint64_t kFirstBuiltInCurrencyId = 100000;

extern const std::array<CurrencyRow, kStandardCurrencyCount> StandardCurrencies;
extern const std::array<CurrencyRow, kAdditionalCurrencyCount> AdditionalCurrencies;

// The program's version text.
inline constexpr std::u16string_view kVersionText = u"5.5";

inline constexpr uint64_t StandardCurrencyId(size_t row) { return kFirstBuiltInCurrencyId + row; }
inline constexpr uint64_t AdditionalCurrencyId(size_t row) {
  return kFirstBuiltInCurrencyId + kStandardCurrencyCount + row;
}

// The first row of StandardCurrencies whose code equals the given text
// exactly (case included); none when no row matches.
std::optional<size_t> FindStandardCurrency(std::u16string_view code);

}  // namespace dalvo
