#pragma once

#include "db/constants/currency_tables.h"
#include "db/entries/currency.h"

namespace dalvo {

// A built-in currency made from a row of the constant tables: its code as
// code and symbol, its English name, the code locked; shown in the lists
// only when visible.
TCurrency MakeBuiltInCurrency(const CurrencyRow& row, bool visible);

// The built-in currencies shown in a new database: USD, EUR and GBP, the
// first three rows of the standard table.
inline constexpr size_t kVisibleStandardCurrencies = 3;

}  // namespace dalvo
