#pragma once

#include <QString>
#include <cstdint>

#include "db/entries/account.h"
#include "ui/common/entry_editor_base.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QToolButton;

// The directory item editor: name, notes, icon and access rights of one
// directory item (a category, tag, family member, payee, project, or a
// category of loans, budgets or events), and for a top-level transaction
// category its kind (income, expenses, or both) through the drop-down
// button at the left of the name. The directory tree frame runs it for Add,
// Add child and Edit:
//
//   TFormEditType editor(session, this);
//   const uint64_t id = editor.Execute(0, parentId);  // a new item; 0: none stored
//
// On OK it stores the item in an undo step of kind add or edit.
class TFormEditType : public TEntryEditorBase {
  Q_OBJECT

 public:
  TFormEditType(TSession& session, QWidget* owner);

  // itemId 0 adds a new item below parentId; another id edits that item
  // (parentId unused). The stored item's id, or 0 when nothing was stored.
  uint64_t Execute(uint64_t itemId, uint64_t parentId);

  // The caption for an item's own parent: the directory's name for the
  // top-level family members, payees, projects and tags, else "Category".
  static QString CaptionFor(uint64_t parentId);
  const dalvo::TCategory& Item() const { return item_; }

 protected:
  bool LoadEntry(uint64_t id) override;
  void NewEntry() override;
  dalvo::TBaseEntry& Entry() override { return item_; }
  void FillForm() override;
  void GatherForm() override;
  void showEvent(QShowEvent* event) override;

 private:
  void SetKind(uint64_t parentId);
  void UpdateKindButton();
  void BtIconClick();
  void ShowIcon();

  dalvo::TCategory item_;
  uint64_t parent_ = 0;
  QLabel* nameLabel_;
  QLineEdit* name_;
  QToolButton* kind_;
  QMenu* kindMenu_;
  QLabel* commentLabel_;
  QPlainTextEdit* comment_;
  QToolButton* icon_;
};
