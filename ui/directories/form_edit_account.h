#pragma once

#include <cstdint>
#include <vector>

#include "db/entries/account.h"
#include "ui/common/entry_editor_base.h"
#include "ui/directories/currency_choice.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TAmountField;

// The account editor: name, account group, currency, initial balance, the
// hidden-account switch, comment, icon and access rights of one account.
// The accounts window runs it for Add and Edit, the accounts panel on a
// double click of an account row:
//
//   TFormEditAccount editor(session, this);
//   if (editor.Execute(accountId) != 0) Reload();   // 0: a new account
//
// Its currency button opens the currencies window, its add-group button the
// account group editor for a new group; the balance field opens the
// calculator from its button or an operator key.
class TFormEditAccount : public TEntryEditorBase {
  Q_OBJECT

 public:
  TFormEditAccount(TSession& session, QWidget* owner);

  const dalvo::TAccount& Account() const { return account_; }
  TAmountField& BalanceField() const { return *balanceField_; }

 protected:
  bool LoadEntry(uint64_t id) override;
  void NewEntry() override;
  dalvo::TBaseEntry& Entry() override { return account_; }
  void FillForm() override;
  void GatherForm() override;
  void showEvent(QShowEvent* event) override;

 private:
  void LoadCurrencies();
  void LoadGroups();
  // The currency chosen in the list, or the default currency.
  uint64_t ChosenCurrency() const;
  void BtCurrencyClick();
  void CBAddGroupClick();
  void BtIconClick();
  void ShowIcon();

  dalvo::TAccount account_;
  bool stored_ = false;
  TCurrencyChoice currencies_;
  std::vector<dalvo::TAccGroup> groups_;
  QToolButton* icon_;
  QLineEdit* name_;
  QComboBox* group_;
  QToolButton* addGroup_;
  QComboBox* currency_;
  QToolButton* currencyButton_;
  QLineEdit* balance_;
  TAmountField* balanceField_;
  QCheckBox* hide_;
  QPlainTextEdit* comment_;
};
