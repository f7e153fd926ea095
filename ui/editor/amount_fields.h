#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>

// The kinds of transaction the editor enters. Not stored: a transaction's
// kind follows from its accounts (both: transfer; the target alone: income;
// otherwise expense).
enum TransactionKind : uint8_t { kKindExpense = 0, kKindIncome = 1, kKindTransfer = 2 };

TransactionKind KindOfAccounts(uint64_t sourceAccountId, uint64_t targetAccountId);

// A number typed by the user, read strictly with the separators of the
// settings: none for a text that is not a number (or not a finite one); 0
// for an empty text.
std::optional<double> TypedNumber(const QString& text);

// The four amount fields of the transaction editor and how they follow one
// another: price x quantity = amount, with the tax or discount beside the
// amount while the price rows are shown and folded into it while they are
// hidden. Whenever one field is edited, the field edited longest ago is
// computed again from the other two, so the user's last two edits stand.
// In a transfer the price field holds the amount withdrawn (in the source
// account's currency), the quantity field the exchange rate and the amount
// field the amount received (in the target account's currency).
//
// The fields are texts, as the edits show them; Write is both the user's
// typing and a write from code (which, like typing, runs the change
// handling unless the fields are updating themselves).
class TAmountFields {
 public:
  enum TField { kPrice = 0, kQuantity = 1, kAmount = 2, kTax = 3 };
  // The tag of a field in the edit order: the tax counts as the amount.
  static int TagOf(TField field) { return field == kTax ? 2 : static_cast<int>(field); }

  struct TFormats {
    std::function<QString(double value, uint64_t currencyId)> amount;
    std::function<QString(double value)> number;  // quantities and rates
  };
  // What the fields give back for the transaction.
  struct TCollected {
    double amountOut = 0;
    double amountIn = 0;
    double quantity = 1;
    double tax = 0;
  };

  explicit TAmountFields(TFormats formats);

  // Called when the amount (or the tax) changed, unless silenced: the
  // editor then passes the total to its currency frame.
  std::function<void()> onAmountChanged;
  // Called after a field's text changed, so the edit can show it.
  std::function<void(TField)> onTextChanged;

  const QString& Text(TField field) const { return texts_[field]; }
  // A new text for a field; a change runs the change handling.
  void Write(TField field, const QString& text);

  void SetKind(TransactionKind kind) { kind_ = kind; }
  TransactionKind Kind() const { return kind_; }
  // The currencies of the account chosen in the account list and in the
  // target account list.
  void SetCurrencies(uint64_t accountCurrency, uint64_t targetCurrency);
  // A transfer between accounts of one currency: the rate stays 1, and the
  // one amount shown is both the amount received and the amount withdrawn
  // (the price and rate fields then take no part).
  void SetRateLocked(bool locked) { rateLocked_ = locked; }
  bool RateLocked() const { return rateLocked_; }

  bool PriceRowsShown() const { return priceRows_; }
  void SetPriceRowsShown(bool shown) { priceRows_ = shown; }
  // The toggle on the amount field: shows or hides the price rows and, but
  // for a transfer, moves the tax out of or into the amount field.
  void TogglePriceRows();

  // Shows a transaction's amounts (the price rows are switched on, never
  // off, for a quantity other than 1 or a tax) and starts the edit order
  // afresh. The rate of a transfer is taken from its amounts.
  void Load(double amountOut, double amountIn, double quantity, double tax);

  // The total in the account's currency: 0 for a transfer.
  double GetAmount() const;
  // Writes a total from the currency frame: recomputes, but reports no
  // amount change.
  void SetAmount(double total);

  // The values for the transaction; none, with the first field that is not
  // a number, when a shown field is empty or does not read.
  std::optional<TCollected> Collect(TField* badField = nullptr) const;
  // Whether a field's text reads as a number.
  bool Valid(TField field) const { return TypedNumber(texts_[field]).has_value(); }
  // Whether a field takes part in what is stored (shown, in the kind).
  bool Counts(TField field) const;

  // The order of the tags, least recently edited first.
  const std::list<int>& EditOrder() const { return order_; }

 private:
  void Changed(TField field);
  void RecalcDependent(int tag);
  void Set(TField field, const QString& text);
  double Value(TField field, double defaultValue) const;
  double Tax() const { return Value(kTax, 0); }
  double ShownTax() const { return priceRows_ ? Tax() : 0; }
  double HiddenTax() const { return priceRows_ ? 0 : Tax(); }
  // The amount field's value without the tax.
  double AmountWithoutTax() const { return Value(kAmount, 0) - HiddenTax(); }

  TFormats formats_;
  std::array<QString, 4> texts_;
  TransactionKind kind_ = kKindExpense;
  uint64_t accountCurrency_ = 0;
  uint64_t targetCurrency_ = 0;
  bool rateLocked_ = false;
  bool priceRows_ = false;
  bool updating_ = false;
  bool silenced_ = false;
  std::list<int> order_{0, 1, 2};
};
