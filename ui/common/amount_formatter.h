#pragma once

#include <QString>
#include <cstdint>

#include "services/format_settings.h"

namespace dalvo {
class TDalvoDB;
}

namespace VTUtils {

// Amounts as the lists show them: the decimals and the symbol of one
// currency of the database, the separators the user chose in the settings.
// A value that is not finite is shown as 0.
class TAmountFormatter {
 public:
  // A currency id that names no currency gives two decimals and no symbol.
  TAmountFormatter(const dalvo::TDalvoDB& db, uint64_t currencyId,
                   const Settings::TFormatSettings& formats);
  // Without a database: two decimals, no symbol.
  explicit TAmountFormatter(const Settings::TFormatSettings& formats);

  // Grouped by thousands, the currency's decimals, with the symbol before
  // or after the number as the currency says when withSymbol.
  QString Format(double amount, bool withSymbol) const;
  // With the symbol and the minus sign before it ("-$200.00"), as the lists
  // show an amount with its currency; an amount that rounds to zero shows
  // no sign.
  QString FormatSigned(double amount) const;
  // A quantity: general format, at most 10 significant digits.
  QString FormatQuantity(double value) const;

 private:
  Settings::TFormatSettings formats_;
  int decimals_ = 2;
  QString symbol_;
  bool symbolAfter_ = false;
};

}  // namespace VTUtils
