#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "db/entries/currency.h"
#include "db/entries/transaction.h"
#include "ui/common/posted_notice.h"
#include "ui/editor/currency_amounts.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TSession;

// The transaction currency of an expense or income (TCurrencyAmounts behind
// a currency list and the amount and rate edits, which show only for a
// currency other than the account's). It posts kCurrencyAmountChanged when
// it computed the amount in the account's currency anew, and kLayout when
// what it shows changed. The transaction's own currency and its account's
// are listed even when hidden.
class TFrameCurrencySelector : public QWidget {
  Q_OBJECT

 public:
  TFrameCurrencySelector(TSession& session, QWidget* parent);

  void Init(const TNoticeTarget& host);
  void SetValues(bool locked, double accountAmount, double amount, uint64_t currencyId,
                 uint64_t accountCurrency);
  // Writes the transaction's own currency and its amount in it; false, with
  // the caption of the edit, when a shown edit holds no number.
  bool GetValues(dalvo::TTransaction& t, QString* badField = nullptr) const;
  void SetAccountAmount(double value) { amounts_->SetAccountAmount(value); }
  double GetAccountAmount() const { return amounts_->AccountAmount(); }
  // "Euro (12.50 €)" for a foreign currency, else the account currency's name.
  QString GetSummary() const;
  int GetPreferredHeight() const;
  TCurrencyAmounts& Amounts() const { return *amounts_; }

  void Translate();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Update();
  void ShowField(TCurrencyAmounts::TField field);
  void OpenCalculator(TCurrencyAmounts::TField field, QChar firstKey);
  void List(uint64_t currencyId);
  QString NameOf(uint64_t currencyId) const;
  QLineEdit* Edit(TCurrencyAmounts::TField field) const;

  TSession& session_;
  TNoticeTarget host_;
  std::unique_ptr<TCurrencyAmounts> amounts_;
  std::vector<dalvo::TCurrency> currencies_;

  QComboBox* currency_;
  QLabel* amountLabel_;
  QLineEdit* amount_;
  QLabel* rateLabel_;
  QLineEdit* rate_;
};
