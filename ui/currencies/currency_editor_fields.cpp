/*
 * Converts between a stored currency and the editor's fields, and checks the code field. From
 * copies a currency into fields, ApplyTo writes them back, and the validator limits what can be
 * typed as a code.
 */
#include "ui/currencies/currency_editor_fields.h"

#include "services/clamp.h"

namespace {

QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Accepts printable ASCII and the printable upper half of Latin-1; the control ranges 0x00-0x1F
// and 0x7F-0x9F fail.
bool IsPrintableLatin1(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x20 && u <= 0x7E) || (u >= 0xA0 && u <= 0xFF);
}

}  // namespace

TCurrencyEditorFields TCurrencyEditorFields::From(const dalvo::TCurrency& currency,
                                                  uint64_t editedId, uint64_t defaultCurrencyId) {
  TCurrencyEditorFields fields;
  fields.name = FromU16(currency.name);
  fields.symbol = FromU16(currency.symbol);
  fields.code = FromU16(currency.GetCode());
  fields.alignment = currency.symbolAfterAmount != 0 ? 1 : 0;
  fields.decimals = Clamp(currency.decimalPlaces, 0, 3);
  fields.hidden = currency.enabled == 0;
  fields.isDefault = editedId == defaultCurrencyId;
  fields.updateRate = currency.updateRate != 0;
  fields.codeEditable = currency.codeLocked == 0;
  return fields;
}

void TCurrencyEditorFields::ApplyTo(dalvo::TCurrency& currency) const {
  currency.name = name.toStdU16String();
  currency.symbol = symbol.toStdU16String();
  // isDefault and codeEditable are never written back, and the code changes only when the stored
  // currency is not locked.
  if (currency.codeLocked == 0) currency.SetCode(code.toStdU16String());
  currency.symbolAfterAmount = alignment == 1 ? 1 : 0;
  currency.decimalPlaces = static_cast<uint8_t>(Clamp(decimals, 0, 3));
  currency.enabled = hidden ? 0 : 1;
  currency.updateRate = updateRate ? 1 : 0;
}

QValidator::State TCurrencyCodeValidator::validate(QString& input, int& position) const {
  (void)position;
  // position is ignored and no input is ever Intermediate, so an empty code is Acceptable.
  if (input.size() > static_cast<qsizetype>(dalvo::TCurrency::kCodeLength)) return Invalid;
  for (QChar c : input) {
    if (!IsPrintableLatin1(c)) return Invalid;
  }
  return Acceptable;
}
