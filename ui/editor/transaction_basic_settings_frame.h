#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "db/entries/account.h"
#include "db/entries/transaction.h"
#include "ui/common/posted_notice.h"
#include "ui/editor/amount_fields.h"
#include "ui/editor/history_search.h"

class QAction;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class TSession;
class THistoryLoader;
class THistoryStore;
class TThreadNoticeReceiver;
class TSuggestionSearches;

// The upper block of the transaction editor: description (with the
// suggestions of the history), date, the account the money leaves or
// enters, price and quantity, amount, tax or discount, the target account
// of a transfer, the status and the comment. It reports to the dialog by
// notices (editor_notices.h): the amount changed, an account changed, a
// suggestion was chosen. When it is set up it starts a load of the
// history; the searches started by typing answer to the frame itself.
//
// Amount fields that hold no number are marked and make GetValues fail
// with the field's caption.
class TTransactionBasicSettingsFrame : public QWidget {
  Q_OBJECT

 public:
  TTransactionBasicSettingsFrame(TSession& session, QWidget* parent,
                                 THistoryStore* store = nullptr);
  ~TTransactionBasicSettingsFrame() override;

  // Binds the frame to the dialog and starts the history load.
  void Init(const TNoticeTarget& host);
  bool Initialized() const { return initialized_; }

  void SetKind(TransactionKind kind);
  TransactionKind Kind() const { return fields_->Kind(); }
  // The category the description mode lists the descriptions of.
  void SetCategoryFilter(uint64_t categoryId) { categoryFilter_ = categoryId; }

  // Shows a transaction: accounts (its own always listed), kind, amounts,
  // description, comment, day and status.
  void SetValues(const dalvo::TTransaction& t);
  // Writes the frame's fields into the transaction; false, with the caption
  // of the first field that holds no number, when one does not read.
  bool GetValues(dalvo::TTransaction& t, QString* badField = nullptr);

  uint64_t GetSourceAccountId() const;
  uint64_t GetTargetAccountId() const;
  // 0 for a transfer, else the currency of the chosen account.
  uint64_t GetCurrencyId() const;
  double GetAmount() const { return fields_->GetAmount(); }
  void SetAmount(double total) { fields_->SetAmount(total); }
  // The id of the suggestion chosen last (a transaction, schedule or
  // directory item), read by the dialog on its notice.
  uint64_t ChosenSuggestion() const { return chosenSuggestion_; }

  QLineEdit* Description() const { return description_; }
  QLineEdit* AmountEdit() const { return amount_; }
  QDateEdit* DateEdit() const { return date_; }
  QLabel* DateLabel() const { return dateLabel_; }
  QMenu* SuggestionMenu() const { return suggestions_; }
  TAmountFields& Fields() const { return *fields_; }

  // Stops the history load and every search and waits for them.
  void StopThreads();
  // The number of searches not yet answered.
  size_t RunningSearches() const;

  void Translate();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnNotice(const TNotice& notice);
  void UpdatePriceVisibility();
  void CBAccountChange();
  void FillAccounts(const dalvo::TTransaction& t);
  const dalvo::TAccount* Account(const QComboBox* box) const;
  void ShowField(TAmountFields::TField field);
  void MarkField(TAmountFields::TField field);
  void OpenCalculator(TAmountFields::TField field, QChar firstKey);
  void EdAmountLeftButtonClick();
  void EdDescriptionChange();
  void StartSearch(const QString& text);
  void OnSuggestionsReady(int requestNumber);
  void ShowAllQuickExpenseClick();
  QLineEdit* Edit(TAmountFields::TField field) const;

  TSession& session_;
  THistoryStore& store_;
  TNoticeTarget host_;
  TThreadNoticeReceiver* self_;  // the threads' notices
  std::unique_ptr<TAmountFields> fields_;
  std::unique_ptr<THistoryLoader> loader_;
  std::unique_ptr<TSuggestionSearches> searches_;
  std::shared_ptr<const TDirectorySnapshot> directories_;
  std::vector<dalvo::TAccount> accounts_;
  std::map<int, uint64_t> suggestionIds_;
  uint64_t chosenSuggestion_ = 0;
  uint64_t categoryFilter_ = 0;
  bool initialized_ = false;
  bool updating_ = false;
  bool showAll_ = false;
  bool writing_ = false;  // the frame writes an amount edit itself
  QString unavailableAccount_;

  QFormLayout* form_;
  QLabel* descriptionLabel_;
  QLineEdit* description_;
  QLabel* dateLabel_;
  QDateEdit* date_;
  QLabel* accountLabel_;
  QComboBox* account_;
  QLabel* priceLabel_;
  QLineEdit* price_;
  QLabel* quantityLabel_;
  QLineEdit* quantity_;
  QLabel* amountLabel_;
  QLineEdit* amount_;
  QAction* priceToggle_;
  QLabel* taxLabel_;
  QLineEdit* tax_;
  QLabel* targetLabel_;
  QComboBox* target_;
  QLabel* statusLabel_;
  QComboBox* status_;
  QLabel* commentLabel_;
  QPlainTextEdit* comment_;
  QMenu* suggestions_;
};
