#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>

#include "ui/register/reconciliation.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class IReconciliationList;
class TAmountField;
class TNoticeReceiver;
class TSession;

// The reconciliation of an account, or of all accounts, against a bank
// statement. The user picks the account and the statement date, ticks the
// transactions that appear on the statement in the embedded register and
// types the statement's balance; the dialog shows the balance the ticks lead
// to and the difference. On OK a remaining difference may be booked as a
// "Balance adjustment" through the transaction editor (its own add step);
// then, in one undo step of kind reconciliation, the account gets the
// statement date as its last reconciliation date and every ticked
// transaction becomes reconciled, every unticked one uncleared.
//
// After an edit in the register the list is filled again with the user's
// ticks (by entry id) and typed statement balance kept. A statement balance
// that is not an amount is marked (property "invalid") and changes nothing.
//
//   TFormReconciliation dialog(session, mainWindow);
//   dialog.Execute();      // not shown when the user sees no account
//   dialog.Execute(id);    // that account chosen first, if listed
//
// Its size is kept in section "Reconciliation", the register's settings in
// "Reconciliation_transactions".
class TFormReconciliation : public QDialog {
  Q_OBJECT

 public:
  TFormReconciliation(TSession& session, QWidget* owner);
  ~TFormReconciliation() override;

  // Starts with all accounts, or with the account given when it is listed.
  void Execute(uint64_t accountId = 0);

  // --- For tests ---
  const TReconciliation& Logic() const { return logic_; }
  IReconciliationList* List() const { return list_.get(); }
  // Fills the list again: fresh from the stored statuses, or keeping the
  // ticks and the typed statement balance.
  void Fill(bool keepTicks);
  void Recompute();

 protected:
  void showEvent(QShowEvent* event) override;
  void accept() override;

 private:
  int Choice() const;
  void StatementEdited(const QString& text);
  void ShowStatement();

  TSession& session_;
  TReconciliation logic_;
  std::unique_ptr<IReconciliationList> list_;
  TNoticeReceiver* receiver_;
  bool filled_ = false;
  bool showingStatement_ = false;

  QComboBox* accounts_;
  QDateEdit* date_;
  QLabel* lastReconciliation_;
  QLineEdit* currentBalance_;
  TAmountField* currentBalanceField_;
  QLineEdit* calculatedBalance_;
  QLineEdit* difference_;
  QPushButton* selectAll_;
  QPushButton* clearAll_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

// The main window's entry point: runs the reconciliation dialog modally,
// with all accounts chosen (accountId 0) or the given one.
void RunReconciliation(QWidget* owner, TSession& session, uint64_t accountId = 0);
