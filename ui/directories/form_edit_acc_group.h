#pragma once

#include <cstdint>

#include "db/entries/account.h"
#include "ui/common/entry_editor_base.h"
#include "ui/directories/currency_choice.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// The account group editor: name, currency (in which the accounts window
// totals the group's accounts), comment, icon and access rights of one
// account group. The accounts window runs it for Add and Edit of a group,
// the account editor for a new group:
//
//   TFormEditAccGroup editor(session, this);
//   if (editor.Execute(groupId) != 0) Reload();   // 0: a new group
class TFormEditAccGroup : public TEntryEditorBase {
  Q_OBJECT

 public:
  TFormEditAccGroup(TSession& session, QWidget* owner);

  const dalvo::TAccGroup& Group() const { return group_; }

 protected:
  bool LoadEntry(uint64_t id) override;
  void NewEntry() override;
  dalvo::TBaseEntry& Entry() override { return group_; }
  void FillForm() override;
  void GatherForm() override;
  void showEvent(QShowEvent* event) override;

 private:
  void LoadCurrencies();
  void BtCurrencyClick();
  void BtIconClick();
  void ShowIcon();

  dalvo::TAccGroup group_;
  bool stored_ = false;
  TCurrencyChoice currencies_;
  QToolButton* icon_;
  QLineEdit* name_;
  QComboBox* currency_;
  QToolButton* currencyButton_;
  QPlainTextEdit* comment_;
};
