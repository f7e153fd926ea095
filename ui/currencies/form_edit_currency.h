#pragma once

#include <QDialog>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class TSession;

// The currency editor: name, symbol, code, where the symbol stands, the
// number of decimals, whether the currency is hidden (disabled), whether its
// rate is downloaded, and whether it is the default currency.
class TFormEditCurrency : public QDialog {
  Q_OBJECT

 public:
  TFormEditCurrency(TSession& session, QWidget* owner);

  // Edits the currency of the id, or a new one for 0. On OK the currency is
  // stored in an undo step of its own (edit, or add) and its id returned; 0
  // when cancelled, or when the database refused the change (which is
  // reported).
  uint64_t Execute(uint64_t currencyId);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TSession& session_;
  QLineEdit* name_;
  QLineEdit* symbol_;
  QLineEdit* code_;
  QCheckBox* hidden_;
  QCheckBox* default_;
  QCheckBox* updateRate_;
  QButtonGroup* alignment_;
  QButtonGroup* format_;
  QPushButton* ok_;
  QPushButton* cancel_;
};
