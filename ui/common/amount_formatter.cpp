/*
 * Formats money amounts with one currency's decimals and symbol read from the database, and
 * formats quantities in general format. Every call passes the stored format settings on to
 * FloatToText.
 */
#include "ui/common/amount_formatter.h"

#include <algorithm>
#include <cmath>

#include "db/entries/currency.h"
#include "db/model/dalvo_db.h"
#include "services/float_text.h"

namespace VTUtils {

namespace {

// As many as the database's own amount texts show.
constexpr int kMaxDecimals = 3;

}  // namespace

TAmountFormatter::TAmountFormatter(const dalvo::TDalvoDB& db, uint64_t currencyId,
                                   const Settings::TFormatSettings& formats)
    : formats_(formats) {
  // A missing entry, or an entry of another class, casts to null. The formatter then keeps two
  // decimals and no symbol.
  const auto* currency =
      dynamic_cast<const dalvo::TCurrency*>(db.GetEntry(currencyId, dalvo::kTableGeneral));
  if (!currency) return;
  // A currency with 5 places gets 3, and a negative count gets 0.
  decimals_ = std::clamp<int>(currency->decimalPlaces, 0, kMaxDecimals);
  const std::u16string symbol = db.TextOf(currency->symbolTextId);
  symbol_ = QString::fromStdU16String(symbol);
  symbolAfter_ = currency->symbolAfterAmount != 0;
}

TAmountFormatter::TAmountFormatter(const Settings::TFormatSettings& formats) : formats_(formats) {}

QString TAmountFormatter::Format(double amount, bool withSymbol) const {
  const QString number = Settings::FloatToText(amount, Settings::ffNumber, 15, decimals_, formats_);
  if (!withSymbol || symbol_.isEmpty()) return number;
  return symbolAfter_ ? number + symbol_ : symbol_ + number;
}

QString TAmountFormatter::FormatSigned(double amount) const {
  const QString digits = Format(std::fabs(amount), true);
  // The minus is dropped when the absolute amount's text equals the text of zero, so a tiny
  // negative amount that is shown as zero carries no sign.
  return amount < 0 && digits != Format(0, true) ? u'-' + digits : digits;
}

QString TAmountFormatter::FormatQuantity(double value) const {
  return Settings::FloatToText(value, Settings::ffGeneral, 10, 10, formats_);
}

}  // namespace VTUtils
