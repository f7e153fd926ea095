#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "db/entries/account.h"
#include "db/entries/currency.h"
#include "db/entries/loan.h"
#include "ui/common/entry_editor_base.h"
#include "ui/common/posted_notice.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QSplitter;
class QToolButton;
class TCollapsiblePanel;
class TFrameCategorySelector;
class TLoanAmountEdit;

// The loan editor "Loan": enters a new loan or changes a stored one with its
// side (Borrow or Lend), amount, currency, account, dates, name, comment,
// classification, repayment terms and access rights. On OK the loan and its
// opening transaction are stored in one undo step (OpeningTransactionSync);
// when the store refuses the change (the loan or its opening transaction is
// read-only for the user, or the loan is gone) nothing is stored and a
// message says so.
//
//   TFormEditLoan editor(session, page);
//   if (editor.Execute(loanId) != 0) Refresh();   // 0: a new loan
//
// An id that names no loan the user can see enters a new loan. The size and
// the right-hand panel are kept in section "EditLoan".
class TFormEditLoan : public TEntryEditorBase {
  Q_OBJECT

 public:
  static constexpr char kSection[] = "EditLoan";

  TFormEditLoan(TSession& session, QWidget* owner);
  ~TFormEditLoan() override;

  // The working loan as last read back (after OK: as stored).
  const dalvo::TLoan& Loan() const { return loan_; }
  // Computes the total to pay from the fields and shows it.
  void UpdateTotalToPay();

 protected:
  bool LoadEntry(uint64_t id) override;
  void NewEntry() override;
  dalvo::TBaseEntry& Entry() override { return loan_; }
  void FillForm() override;
  void GatherForm() override;
  uint64_t Store(uint64_t id) override;
  void done(int result) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void SetTexts();
  void OnNotice(const TNotice& notice);
  void BorrowClicked();
  void AccountChanged();
  void PercentTypeChanged();
  void FixedClicked();
  void ExpandPanel(TCollapsiblePanel* panel);
  void ApplySettingsPanel();
  void ReadSize();
  // At a first showing without a stored size: grows the dialog until the
  // fields and the open side panel show whole at the current font.
  void FitDefaultSize();
  void WriteSettings();
  void CorrectPeriod();
  int CurrencyIndex(uint64_t currencyId) const;
  uint64_t SelectedCurrency() const;
  uint64_t SelectedAccount() const;

  dalvo::TLoan loan_;
  bool isNew_ = true;
  bool rightPanel_ = false;
  std::vector<dalvo::TCurrency> currencies_;
  std::vector<dalvo::TAccount> accounts_;
  TNoticeReceiver* receiver_;

  QToolButton* btBorrow_;
  QToolButton* btLend_;
  QToolButton* btExSettings_;
  QSplitter* splitter_;
  QWidget* leftPanel_;
  QWidget* settingsPanel_;
  QLabel* lbAmount_;
  TLoanAmountEdit* edAmount_;
  QLabel* lbCurrency_;
  QComboBox* cbCurrency_;
  QLabel* lbAccount_;
  QComboBox* cbAccount_;
  QLabel* lbDate_;
  QDateEdit* edDate_;
  QLabel* lbRepaymentDate_;
  QDateEdit* edRepaymentDate_;
  QLabel* lbName_;
  QLineEdit* edName_;
  QLabel* lbComment_;
  QPlainTextEdit* edComment_;
  TCollapsiblePanel* categoriesPanel_;
  TFrameCategorySelector* categories_;
  TCollapsiblePanel* percentPanel_;
  QCheckBox* cbFixed_;
  TLoanAmountEdit* edTotalAmount_;
  QLabel* lbInterestRate_;
  TLoanAmountEdit* edPercent_;
  QComboBox* cbPercentType_;
  QLabel* lbPeriod_;
  QSpinBox* edPeriod_;
  QLabel* lbMonths_;
  QCheckBox* cbFixedPayments_;
};
