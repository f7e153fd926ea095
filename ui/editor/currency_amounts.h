#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <vector>

// The transaction currency of an expense or income: the currency chosen, the
// amount in it and the exchange rate, against the amount in the account's
// currency (which the basic frame edits and this model keeps a copy of).
// amount = rate x account amount. Whenever one of the three changes, the one
// changed longest ago is computed again from the other two. A rate typed
// here is never stored as an exchange rate: the transaction keeps it as the
// ratio of its two amounts.
class TCurrencyAmounts {
 public:
  // The edits; the account amount (code 2) has none here.
  enum TField { kAmount = 0, kRate = 1 };
  static constexpr int kAccountAmount = 2;

  struct TServices {
    std::function<QString(double value, uint64_t currencyId)> amount;
    std::function<QString(double value)> rate;
    // Units of `to` for one unit of `from`; 1 without a rate.
    std::function<double(uint64_t from, uint64_t to)> exchangeRate;
  };
  struct TCollected {
    uint64_t currencyId = 0;  // 0: the account's own currency
    double amount = 0;
  };

  explicit TCurrencyAmounts(TServices services);

  // The frame recomputed the account amount.
  std::function<void()> onAccountAmountChanged;
  // What the frame shows or needs changed.
  std::function<void()> onLayout;
  std::function<void(TField)> onTextChanged;

  // The currencies of the list, in its order.
  void SetCurrencies(std::vector<uint64_t> ids) { currencies_ = std::move(ids); }
  const std::vector<uint64_t>& Currencies() const { return currencies_; }
  // Appends a currency that the list lacks; its index.
  int AddCurrency(uint64_t id);
  bool Lists(uint64_t id) const;

  // Shows a transaction: its amount in the account's currency (a), its
  // amount in its own currency (b), its own currency (t, 0 for the
  // account's) and the account's currency (c). A currency locked (a loan's)
  // cannot be chosen otherwise; amount and rate stay editable. With both
  // amounts above 0 the rate is their ratio, else the stored rate.
  void SetValues(bool locked, double accountAmount, double amount, uint64_t currencyId,
                 uint64_t accountCurrency);
  // The user chose the currency at a position of the list.
  void Choose(int index);
  // A new text for an edit (typing); a change recomputes.
  void Write(TField field, const QString& text);
  // The amount in the account's currency changed in the basic frame.
  void SetAccountAmount(double value);

  int Chosen() const { return chosen_; }
  uint64_t ChosenCurrency() const;
  uint64_t AccountCurrency() const { return accountCurrency_; }
  double AccountAmount() const { return accountAmount_; }
  bool Locked() const { return locked_; }
  // A currency other than the account's is chosen: the edits are shown.
  bool Foreign() const;
  const QString& Text(TField field) const { return texts_[field]; }
  double Value(TField field, double defaultValue) const;
  bool Valid(TField field) const;

  // The transaction's own currency and its amount in it (0 and 0 for the
  // account's currency); none, with the edit that is not a number, when a
  // shown edit is empty or does not read.
  std::optional<TCollected> Collect(TField* badField = nullptr) const;
  const std::list<int>& EditOrder() const { return order_; }

 private:
  void Recompute(int code);
  void Set(TField field, const QString& text);

  TServices services_;
  std::vector<uint64_t> currencies_;
  std::array<QString, 2> texts_{QStringLiteral("0.00"), QStringLiteral("0.00")};
  int chosen_ = -1;
  uint64_t accountCurrency_ = 0;
  double accountAmount_ = 0;
  bool locked_ = false;
  bool updating_ = false;
  std::list<int> order_{0, 2, 1};
};
