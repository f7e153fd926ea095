#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <map>

#include "db/entries/adate.h"
#include "db/entries/scheduled_transaction.h"
#include "db/entries/transaction.h"
#include "ui/common/entry_editors.h"
#include "ui/common/posted_notice.h"
#include "ui/editor/amount_fields.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QSplitter;
class QToolBar;
class QToolButton;
class QPushButton;
class TCollapsiblePanel;
class TFrameAccessRestrictions;
class TFrameCategorySelector;
class TFrameCurrencySelector;
class TFrameFileSelector;
class TFrameSchedule;
class THistoryStore;
class TSession;
class TTransactionBasicSettingsFrame;

// The transaction editor: the modal dialog in which one transaction or
// transfer, plain or scheduled, is entered or changed. The basic settings
// frame fills the left part; on the right a group of collapsible panels
// holds the classification, the custom fields, the attached files, the
// schedule, the transaction currency and the loan link; the tool bar
// chooses expense, income or transfer and opens the History menu and the
// right panel; the access bar at the bottom carries OK and Cancel.
//
// A caller makes one dialog for one call of an entry point and deletes it:
//
//   TFormTransaction editor(session, this);
//   const uint64_t id = editor.ExecuteAdd(false, true, 0, 0, day, accountId);
//   if (id != 0) Rebuild();
//
// OK refuses fields that hold no number (it says which one and keeps the
// dialog open), and a store that the database refused is reported; both
// store nothing. The dialog keeps its size and its right panel in the
// settings section "Transaction".
class TFormTransaction : public QDialog {
  Q_OBJECT

 public:
  TFormTransaction(TSession& session, QWidget* owner, THistoryStore* store = nullptr);
  ~TFormTransaction() override;

  // A new transaction; see ITransactionEditor::ExecuteAdd.
  uint64_t ExecuteAdd(bool scheduled, bool accountIsSource, double amount, uint64_t loanId,
                      dalvo::ADate date, uint64_t accountId);
  // The stored transaction (scheduled: the stored scheduled transaction)
  // under id, replaced in one undo step; the id, 0 after Cancel or when the
  // database refused the replacement.
  uint64_t ExecuteEdit(bool scheduled, uint64_t id);
  // A new transaction copied from a stored one (prefill.fromSchedule: a
  // scheduled transaction) or built from the values; stored as a scheduled
  // transaction when scheduled is set or the user picks a schedule kind. See
  // ITransactionEditor.
  uint64_t ExecuteAddPrefilled(bool scheduled, const ITransactionEditor::TPrefill& prefill);

  // --- Parts of the dialog, for the entry points and for tests ---

  void Init();
  void SetValues();
  // Gathers the frames into the working members; false, with the caption of
  // the field that holds no number, when one does not read.
  bool GetValues(QString* badField = nullptr);
  void SetKind(TransactionKind kind);
  void ShowLoan();
  void FillFromTransaction(const dalvo::TTransaction& source);

  dalvo::TTransaction& Transaction() { return transaction_; }
  dalvo::TScheduledTransaction& ScheduledTransaction() { return scheduled_; }
  bool ScheduledMode() const { return scheduledMode_; }
  TTransactionBasicSettingsFrame* BasicFrame() const { return basic_; }
  TFrameCategorySelector* CategoryFrame() const { return category_; }
  TFrameCurrencySelector* CurrencyFrame() const { return currency_; }
  TFrameFileSelector* FilesFrame() const { return files_; }
  TFrameSchedule* ScheduleFrame() const { return schedule_; }
  TFrameAccessRestrictions* AccessBar() const { return bar_; }
  TCollapsiblePanel* Panel(int tag) const;

  // Builds and shows the History menu (the History button).
  void BtFillFormClick();
  QMenu* HistoryMenu() const { return autoFillMenu_; }
  QMenu* LoansMenu() const { return loansMenu_; }
  void BuildLoansMenu();

 public slots:
  // OK: refused while a field holds no number.
  void accept() override;
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnNotice(const TNotice& notice);
  void UpdateLayout();
  void AmountChanged();
  void CurrencyAmountChanged();
  void AccountChanged();
  void ApplyHistorySuggestion();
  void ApplyDirectorySuggestion();
  void CategoryPanelExpand(TCollapsiblePanel* panel);
  void ShowAdvancedSettings();
  // The width the right panel needs to show every panel whole.
  int AdvancedPanelWidth() const;
  // The height the dialog needs to show its fields and the shown panels
  // without scrolling.
  int NeededHeight() const;
  // Makes room for the shown panels: with the right one, the dialog grows
  // (within the screen) until both show whole.
  void FitToPanels();
  void ShowKindPanels(bool shown);
  void BtSetCustomFieldsClick();
  void SetCustomCaptions();
  void ShowKindButtons();
  void UpdateCurrencyCaption();
  // Stores the gathered members; the new or given id, 0 when refused (the
  // user is told).
  uint64_t StoreNew(bool scheduled);
  void ReportRefusal();

  TSession& session_;
  dalvo::TTransaction transaction_;
  dalvo::TScheduledTransaction scheduled_;
  bool scheduledMode_ = false;
  bool initialized_ = false;
  bool rightPanelVisible_ = false;
  int rightPanelWidth_ = 300;
  bool shownOnce_ = false;
  TNoticeReceiver* receiver_;
  std::map<int, uint64_t> autoFillMenuMap_;
  std::map<int, uint64_t> loansMenuMap_;
  QString noneText_;

  QToolBar* transactionType_;
  QActionGroup* kinds_;
  QAction* expense_;
  QAction* income_;
  QAction* transfer_;
  QAction* fillForm_;
  QAction* exSettings_;
  QSplitter* splitter_;
  TTransactionBasicSettingsFrame* basic_;
  QScrollArea* advanced_;
  TCollapsiblePanel* categoryPanel_;
  TCollapsiblePanel* extraFieldsPanel_;
  TCollapsiblePanel* filesPanel_;
  TCollapsiblePanel* schedulePanel_;
  TCollapsiblePanel* currencyPanel_;
  TCollapsiblePanel* loanPanel_;
  TFrameCategorySelector* category_;
  TFrameFileSelector* files_;
  TFrameSchedule* schedule_;
  TFrameCurrencySelector* currency_;
  QCheckBox* custom1_;
  QLabel* custom2Label_;
  QLineEdit* custom1Edit_;
  QLabel* custom3Label_;
  QLineEdit* custom2Edit_;
  QPushButton* setCustomFields_;
  QToolButton* selectLoan_;
  QMenu* autoFillMenu_;
  QMenu* loansMenu_;
  TFrameAccessRestrictions* bar_;
};
