/*
 * The texts are the whole state of the four fields. Value reads them through TypedNumber, and Set
 * writes one and runs Changed. Changed reports amount changes and, unless the fields are updating
 * themselves, recomputes the least recently edited field. Load and TogglePriceRows set updating_
 * so their own writes cause no recomputation, and SetAmount sets silenced_ so its write is not
 * reported back. Collect turns the texts into the stored amounts according to the kind.
 */
#include "ui/editor/amount_fields.h"

#include <cmath>
#include <limits>
#include <utility>

#include "services/lenient_parsing.h"

TransactionKind KindOfAccounts(uint64_t sourceAccountId, uint64_t targetAccountId) {
  if (sourceAccountId != 0 && targetAccountId != 0) return kKindTransfer;
  if (targetAccountId != 0) return kKindIncome;
  return kKindExpense;
}

std::optional<double> TypedNumber(const QString& text) {
  // The lenient reader gives its default for a text that is no number; a
  // default that no number can be tells the two apart.
  const double value = ParseAmount(text.trimmed(), std::numeric_limits<double>::quiet_NaN());
  // Both the NaN default (no number) and an infinite result are refused.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

TAmountFields::TAmountFields(TFormats formats) : formats_(std::move(formats)) {
  for (QString& text : texts_) text = QStringLiteral("0.00");
}

void TAmountFields::SetCurrencies(uint64_t accountCurrency, uint64_t targetCurrency) {
  accountCurrency_ = accountCurrency;
  targetCurrency_ = targetCurrency;
}

double TAmountFields::Value(TField field, double defaultValue) const {
  // An empty field reads as 0; only an unreadable text gives the default.
  if (texts_[field].trimmed().isEmpty()) return 0;
  return TypedNumber(texts_[field]).value_or(defaultValue);
}

void TAmountFields::Set(TField field, const QString& text) {
  // An unchanged text stops here, with neither callback nor recomputation.
  if (texts_[field] == text) return;
  texts_[field] = text;
  if (onTextChanged) onTextChanged(field);
  Changed(field);
}

void TAmountFields::Write(TField field, const QString& text) { Set(field, text); }

void TAmountFields::Changed(TField field) {
  const int tag = TagOf(field);
  // Tag 2 covers both the amount and the tax, so editing either reports an amount change.
  if (tag == 2 && !silenced_ && onAmountChanged) onAmountChanged();
  // The recomputation's own writes arrive here with updating_ set, so they do not start another
  // one.
  if (!updating_) RecalcDependent(tag);
}

void TAmountFields::RecalcDependent(int tag) {
  updating_ = true;
  // Moves the edited tag to the back; the front is then the least recently edited. Example: order
  // {0,1,2}, quantity edited, becomes {0,2,1}, and the price is recomputed.
  order_.remove(tag);
  order_.push_back(tag);
  const double withoutTax = AmountWithoutTax();
  int dependent = order_.front();
  // In a rate-locked transfer the rate is never recomputed; the withdrawn amount is, instead.
  if (kind_ == kKindTransfer && dependent == 1 && rateLocked_) dependent = 0;
  const double quantity = Value(kQuantity, 0);
  const double price = Value(kPrice, 0);
  switch (dependent) {
    case 0:
      // Example: amount field 100, tax 10 hidden inside it, quantity 4, so the price is (100 - 10)
      // / 4 = 22.5; a quantity of 0 or less gives 0 rather than dividing.
      Set(kPrice, formats_.amount(quantity > 0 ? withoutTax / quantity : 0, accountCurrency_));
      break;
    case 1:
      // A price of 0 or less gives a quantity of 1.
      Set(kQuantity, formats_.number(price > 0 ? withoutTax / price : 1.0));
      break;
    default:
      // A transfer's received amount is withdrawn times rate, in the target currency; otherwise a
      // hidden tax goes back into the amount field.
      if (kind_ == kKindTransfer)
        Set(kAmount, formats_.amount(price * quantity, targetCurrency_));
      else
        Set(kAmount, formats_.amount(price * quantity + HiddenTax(), accountCurrency_));
      break;
  }
  updating_ = false;
}

void TAmountFields::TogglePriceRows() {
  // Read before the flip, since HiddenTax depends on priceRows_. Example: shown rows, amount 100,
  // tax 10: hiding makes the field 100 + 10 = 110.
  const double withoutTax = AmountWithoutTax();
  priceRows_ = !priceRows_;
  // In a transfer the tax always stays beside the amount, so only the flag flips.
  if (kind_ == kKindTransfer) return;
  updating_ = true;
  Set(kAmount, formats_.amount(withoutTax + HiddenTax(), accountCurrency_));
  updating_ = false;
}

void TAmountFields::Load(double amountOut, double amountIn, double quantity, double tax) {
  if (kind_ == kKindTransfer) {
    if (tax != 0) priceRows_ = true;
  } else if (quantity != 1.0 || tax != 0) {
    priceRows_ = true;
  }
  // With the rows hidden the field holds the amount including the tax; with them shown the tax is
  // taken out.
  const double shownTax = priceRows_ ? tax : 0;
  updating_ = true;
  if (kind_ == kKindTransfer) {
    Set(kPrice, formats_.amount(amountOut, accountCurrency_));
    Set(kTax, formats_.amount(tax, targetCurrency_));
    Set(kAmount, formats_.amount(amountIn - shownTax, targetCurrency_));
    // Example: 100 withdrawn, 95 received with a tax of 5, so the rate is (95 - 5) / 100 = 0.9.
    const double rate = rateLocked_ || amountOut <= 0 ? 1.0 : (amountIn - tax) / amountOut;
    Set(kQuantity, formats_.number(rate));
    // The withdrawn amount is the first to be recomputed, and the rate is the last.
    order_ = {0, 2, 1};
  } else {
    const double amount = kind_ == kKindIncome ? amountIn : amountOut;
    Set(kAmount, formats_.amount(amount - shownTax, accountCurrency_));
    Set(kTax, formats_.amount(tax, accountCurrency_));
    Set(kQuantity, formats_.number(quantity));
    const double withoutTax = amount - tax;
    Set(kPrice, formats_.amount(quantity > 0 ? withoutTax / quantity : 0, accountCurrency_));
    // The amount is the first to be recomputed, and the quantity is the last.
    order_ = {2, 0, 1};
  }
  updating_ = false;
}

double TAmountFields::GetAmount() const {
  if (kind_ == kKindTransfer) return 0;
  return AmountWithoutTax() + Tax();
}

void TAmountFields::SetAmount(double total) {
  silenced_ = true;
  // The shown tax is taken out so that field plus tax equals the total. Example: total 110, tax 10
  // shown, so the field becomes 100.
  Set(kAmount, formats_.amount(total - ShownTax(), accountCurrency_));
  silenced_ = false;
}

bool TAmountFields::Counts(TField field) const {
  switch (field) {
    case kAmount:
      return true;
    case kTax:
      return priceRows_;
    case kPrice:
    case kQuantity:
      // The price and rate of a transfer count unless the rate is locked; in other kinds they
      // count only while the rows are shown.
      return kind_ == kKindTransfer ? !rateLocked_ : priceRows_;
  }
  // Reached only for a value outside the enum.
  return false;
}

std::optional<TAmountFields::TCollected> TAmountFields::Collect(TField* badField) const {
  for (TField field : {kPrice, kQuantity, kAmount, kTax}) {
    // Fields are checked in the order price, quantity, amount, tax, and the first failing one is
    // reported; an empty counted field is refused although Value would read it as 0.
    if (Counts(field) && (!Valid(field) || texts_[field].trimmed().isEmpty())) {
      if (badField != nullptr) *badField = field;
      return std::nullopt;
    }
  }
  TCollected values;
  const double shownTax = ShownTax();
  switch (kind_) {
    case kKindExpense:
      // Adding only the shown tax gives the total, because a hidden tax is already inside the
      // field.
      values.amountOut = Value(kAmount, 0) + shownTax;
      break;
    case kKindIncome:
      values.amountIn = Value(kAmount, 0) + shownTax;
      break;
    case kKindTransfer:
      // In one currency the amount withdrawn is the amount received
      // (without its tax or discount).
      values.amountOut = std::fabs(rateLocked_ ? AmountWithoutTax() : Value(kPrice, 0));
      // The signs typed are dropped; the kind gives the direction.
      values.amountIn = std::fabs(Value(kAmount, 0)) + shownTax;
      break;
  }
  // Only a non-transfer with shown rows stores its quantity; every other case stores 1.
  values.quantity = priceRows_ && kind_ != kKindTransfer ? std::fabs(Value(kQuantity, 1)) : 1.0;
  values.tax = priceRows_ ? Tax() : 0;
  return values;
}
