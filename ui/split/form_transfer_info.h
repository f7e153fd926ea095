#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

#include "db/entries/account.h"
#include "ui/split/split_row_math.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TSession;

// The transfer dialog: turns one split row into a transfer between two
// accounts. One side is always the split's own account: choosing an account
// on one side puts the split's account on the other. The amount withdrawn,
// the exchange rate and the amount received follow one another; the value
// edited least recently is computed again from the other two. Between
// accounts of one currency there is one amount: the rate and the amount
// received are not shown, and the amount received is the amount withdrawn.
// OK refuses an empty field or one that holds no number, naming it.
//
//   TFormTransferInfo transfer(session, this);
//   if (transfer.Execute(source, target, splitAccount, out, in)) ... // the four changed
//
// Object names: "CBFromAccount", "EdFromAmount", "EdExRate", "EdToAmount",
// "CBToAccount", "BtOk", "BtCancel"; each edit's calculator button
// "<edit>Calc".
class TFormTransferInfo : public QDialog {
  Q_OBJECT

 public:
  TFormTransferInfo(TSession& session, QWidget* owner);

  // Runs the dialog on a row's accounts and amounts; true on OK with the
  // four values replaced, false with them as they were (also when there is
  // no account to offer).
  bool Execute(uint64_t& sourceId, uint64_t& targetId, uint64_t splitAccountId, double& amountOut,
               double& amountIn);

  // The two halves of Execute, for tests that drive the dialog without
  // running it: the filling (false without accounts), and what OK returns.
  bool Prepare(uint64_t sourceId, uint64_t targetId, uint64_t splitAccountId, double amountOut,
               double amountIn);
  void Collect(uint64_t& sourceId, uint64_t& targetId, double& amountOut, double& amountIn) const;

  const std::list<int>& EditOrder() const { return order_.Order(); }

 protected:
  void accept() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QComboBox* NewAccountBox(const char* name);
  QLineEdit* NewNumberEdit(const char* name, int code);
  void SelectAccount(QComboBox* box, uint64_t id);
  uint64_t ChosenAccount(const QComboBox* box) const;
  uint64_t CurrencyOf(const QComboBox* box) const;
  bool SameCurrency() const;
  void AccountChanged(QComboBox* changed);
  void ShowRateState();
  void ShowReceivedRow(bool shown);
  void ValueEdited(int code);
  void WriteValue(int code, double value);
  double Value(int code) const;
  QLineEdit* EditOf(int code) const;
  void OpenCalculator(int code, QChar firstKey);
  QString AmountText(double value, const QComboBox* box) const;

  TSession& session_;
  std::vector<dalvo::TAccount> accounts_;
  SplitMath::TEditOrder order_{SplitMath::kTransferOrderStart};
  uint64_t splitAccountId_ = 0;
  bool updating_ = false;

  QComboBox* from_;
  QComboBox* to_;
  QLineEdit* fromAmount_;
  QLabel* rateLabel_;
  QLineEdit* rate_;
  QLabel* toAmountLabel_;
  QLineEdit* toAmount_;
  QPushButton* ok_;
  QPushButton* cancel_;
};
