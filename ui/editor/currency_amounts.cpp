/*
 * Keeps the amount in the chosen currency, the rate and the account-currency amount in step.
 * SetValues loads a transaction with recomputing held off and resets the edit order. Write,
 * SetAccountAmount and Choose store values and let Recompute rebuild whichever of the three was
 * edited longest ago. Formatting and stored exchange rates come from the TServices callbacks. The
 * on* callbacks tell the owning frame of text changes, a recomputed account amount and a needed
 * layout, and Collect reads the result back.
 */
#include "ui/editor/currency_amounts.h"

#include <utility>

#include "ui/editor/amount_fields.h"

TCurrencyAmounts::TCurrencyAmounts(TServices services) : services_(std::move(services)) {}

// A listed currency returns its index and adds nothing; a new one is appended, so with three
// listed it gets index 3.
int TCurrencyAmounts::AddCurrency(uint64_t id) {
  for (size_t i = 0; i < currencies_.size(); ++i)
    if (currencies_[i] == id) return static_cast<int>(i);
  currencies_.push_back(id);
  return static_cast<int>(currencies_.size()) - 1;
}

bool TCurrencyAmounts::Lists(uint64_t id) const {
  for (uint64_t listed : currencies_)
    if (listed == id) return true;
  return false;
}

// chosen_ is -1 until SetValues or Choose sets it; an index outside the list gives currency 0.
uint64_t TCurrencyAmounts::ChosenCurrency() const {
  if (chosen_ < 0 || static_cast<size_t>(chosen_) >= currencies_.size()) return 0;
  return currencies_[static_cast<size_t>(chosen_)];
}

bool TCurrencyAmounts::Foreign() const {
  if (chosen_ < 0 || static_cast<size_t>(chosen_) >= currencies_.size()) return false;
  return ChosenCurrency() != accountCurrency_;
}

// A blank edit reads as 0, not as defaultValue; only text that TypedNumber cannot read falls back
// to defaultValue.
double TCurrencyAmounts::Value(TField field, double defaultValue) const {
  if (texts_[field].trimmed().isEmpty()) return 0;
  return TypedNumber(texts_[field]).value_or(defaultValue);
}

bool TCurrencyAmounts::Valid(TField field) const { return TypedNumber(texts_[field]).has_value(); }

// Unchanged text does nothing. While updating_ is set, the text and onTextChanged still happen but
// nothing recomputes, which stops Recompute from recursing.
void TCurrencyAmounts::Set(TField field, const QString& text) {
  if (texts_[field] == text) return;
  texts_[field] = text;
  if (onTextChanged) onTextChanged(field);
  if (!updating_) Recompute(field);
}

void TCurrencyAmounts::Write(TField field, const QString& text) { Set(field, text); }

void TCurrencyAmounts::SetAccountAmount(double value) {
  accountAmount_ = value;
  if (!updating_) Recompute(kAccountAmount);
}

// order_ holds codes 0 (amount), 1 (rate) and 2 (account amount), oldest edit first. The edited
// code moves to the back and the front one is rebuilt. Example: order {0, 2, 1}, the user types an
// amount: the order becomes {2, 1, 0}, so the account amount becomes amount / rate, 90 / 0.9 =
// 100.
void TCurrencyAmounts::Recompute(int code) {
  // With no currencies nothing is recomputed and onLayout is not called.
  if (currencies_.empty()) return;
  updating_ = true;
  order_.remove(code);
  order_.push_back(code);
  switch (order_.front()) {
    case kAmount:
      Set(kAmount, services_.amount(Value(kRate, 1) * accountAmount_, ChosenCurrency()));
      break;
    case kRate:
      // An account amount of 0 or below cannot divide, so the rate shows "0".
      if (accountAmount_ > 0)
        Set(kRate, services_.rate(Value(kAmount, 0) / accountAmount_));
      else
        Set(kRate, QStringLiteral("0"));
      break;
    default: {
      const double rate = Value(kRate, 1);
      // A blank rate reads 0 and gives an account amount of 0; an unreadable one counts as 1.
      accountAmount_ = rate > 0 ? Value(kAmount, 0) / rate : 0;
      if (onAccountAmountChanged) onAccountAmountChanged();
      break;
    }
  }
  updating_ = false;
  if (onLayout) onLayout();
}

void TCurrencyAmounts::SetValues(bool locked, double accountAmount, double amount,
                                 uint64_t currencyId, uint64_t accountCurrency) {
  if (currencies_.empty()) return;
  accountCurrency_ = accountCurrency;
  accountAmount_ = accountAmount;
  // An earlier choice stays when nothing matches; at first, the first.
  for (size_t i = 0; i < currencies_.size(); ++i) {
    const uint64_t id = currencies_[i];
    // Id 0 matches the account's currency; the loop never stops early, so of duplicate ids the
    // last wins.
    if ((currencyId != 0 && id == currencyId) || (currencyId == 0 && id == accountCurrency))
      chosen_ = static_cast<int>(i);
  }
  if (chosen_ < 0) chosen_ = 0;
  locked_ = locked;
  updating_ = true;
  double rate = 0;
  // Account amount 100 and amount 90 give rate 0.9; with amount 0 a stored rate of 1.2 gives
  // amount 120.
  if (amount > 0 && accountAmount > 0) {
    rate = amount / accountAmount;
  } else {
    rate = services_.exchangeRate(accountCurrency, currencyId);
    amount = accountAmount * rate;
  }
  Set(kRate, services_.rate(rate));
  Set(kAmount, services_.amount(amount, currencyId));
  // The next typed rate rebuilds the amount; the next typed amount rebuilds the account amount.
  order_ = {0, 2, 1};
  updating_ = false;
  if (onLayout) onLayout();
}

// Each Set here runs outside updating_, so each recomputes and moves its field to the back of the
// edit order.
void TCurrencyAmounts::Choose(int index) {
  if (currencies_.empty() || index < 0 || static_cast<size_t>(index) >= currencies_.size()) return;
  chosen_ = index;
  const double rate = services_.exchangeRate(accountCurrency_, ChosenCurrency());
  Set(kRate, services_.rate(rate));
  Set(kAmount, services_.amount(rate * accountAmount_, ChosenCurrency()));
  if (onLayout) onLayout();
}

std::optional<TCurrencyAmounts::TCollected> TCurrencyAmounts::Collect(TField* badField) const {
  if (!Foreign()) return TCollected{};
  // The amount is checked first, so when both are bad it is the one named.
  for (TField field : {kAmount, kRate}) {
    if (!Valid(field) || texts_[field].trimmed().isEmpty()) {
      if (badField != nullptr) *badField = field;
      return std::nullopt;
    }
  }
  return TCollected{ChosenCurrency(), Value(kAmount, 1)};
}
