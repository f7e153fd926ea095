/*
 * Builds a currency entry from a constant-table row, enabled only when visible, with its code
 * locked.
 */
#include "db/file/built_in_content.h"

namespace dalvo {

TCurrency MakeBuiltInCurrency(const CurrencyRow& row, bool visible) {
  TCurrency currency;
  currency.enabled = visible ? 1 : 0;
  currency.codeLocked = 1;
  currency.SetCode(row.code);
  currency.name = std::u16string(row.name);
  currency.symbol = std::u16string(row.code);
  return currency;
}

}  // namespace dalvo
