#pragma once

#include <QDialog>
#include <vector>

#include "db/entries/currency.h"
#include "ui/currencies/rate_field_rules.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TSession;

// The exchange-rate dialog: two enabled currencies and how many units of the
// second one unit of the first is worth. Every valid value is stored as it is
// typed (there is no OK button); an invalid one turns the field red, stores
// nothing and says so. The operator keys and the field's button open the
// calculator; Download opens the download dialog.
class TFormExchangeRate : public QDialog {
  Q_OBJECT

 public:
  TFormExchangeRate(TSession& session, QWidget* owner);

  // Runs the dialog modally; nothing when no currency can be listed.
  void Execute();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CurrenciesList1Click();
  void EdRateValueChange();
  void BtCalcClick();
  void BtDownloadClick();
  void OpenCalculator(QChar firstKey);
  // Writes a rate into the field as the dialog shows rates; the change is
  // then stored as typed.
  void WriteRate(double rate);
  // Red text and a note below the field for a rate that was not stored; an
  // empty note for one that was.
  void ShowNote(const QString& note);
  const dalvo::TCurrency* Currency(const QComboBox* box) const;

  TSession& session_;
  std::vector<dalvo::TCurrency> currencies_;
  TOwnUndoStep ownStep_;
  // Off while the dialog writes the field itself.
  bool ready_ = true;
  bool storedAny_ = false;
  QComboBox* list1_;
  QComboBox* list2_;
  QLabel* code_;
  QLineEdit* rate_;
  QAction* calculator_;
  QLabel* note_;
  QPushButton* download_;
  QPushButton* exit_;
};
