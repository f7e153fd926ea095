#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "db/entries/user.h"
#include "ui/common/entry_editor_base.h"

class QAction;
class QActionGroup;
class QDialog;
class QMenu;
class QPushButton;
class QToolButton;

namespace dalvo {
class TBaseEntry;
class TDataBase;
}  // namespace dalvo

// The bottom bar of every entry editor: OK, Cancel and, at the left, the
// access button whose menu shows and changes the entry's read-only flag,
// hidden flag and owner, under the rules of TAccessRules.
//
// The bar never touches the database's entries: the editor hands the
// entry's access fields in and takes the chosen ones back before it stores.
// The store applies the same rules by itself, so an editor that lets a
// change through by mistake still cannot store it.
//
// How an entry editor uses it:
//
//   bar_ = new TFrameAccessRestrictions(this);       // at the bottom, full width
//   bar_->Init(this, session.Database());            // once: OK accepts, Cancel rejects
//   bar_->SetRights(entry.header.readOnly, entry.header.hidden, entry.header.ownerId);
//   if (exec() == QDialog::Accepted) {
//     bar_->ApplyTo(entry);                          // SetAccess(read-only, hidden, owner)
//     ... store the entry ...
//   }
//
// For a new entry pass not read-only, not hidden and the logged-in user
// (session.CurrentUserId()) as owner. SetRights may run again whenever the
// editor fills itself anew. An editor that must keep OK off for reasons of
// its own (an empty split) calls SetOkEnabled; for a read-only entry of
// another user the bar keeps OK off whatever the editor asks.
//
// The editors built on TEntryEditorBase get this bar once
// InstallAccessRestrictionsBar() has run (InstallTransactionEditor runs it);
// they reach it through TAccessBarBase.
//
// Object names: "FrameAccessRestrictions1", "BtOk", "BtCancel", "BtAccess" (its
// menu "AccessMenu"), "BtReadOnly", "BtHidden", "BtOwner" (the owner submenu,
// its item "BtOwnerItem") and "UsersMenuItem_<i>" (the administrator is 0).
class TFrameAccessRestrictions : public TAccessBarBase {
  Q_OBJECT

 public:
  explicit TFrameAccessRestrictions(QWidget* parent);

  // Binds the bar to its dialog (OK is its default button and accepts it,
  // Cancel rejects it; with no dialog the host connects them) and to the
  // database whose users it lists.
  void Init(QDialog* host, dalvo::TDataBase& database);

  // Shows an entry's access fields and applies the rules for the logged-in
  // user. Rebuilds the owner menu from the database's users.
  void SetRights(bool readOnly, bool hidden, uint64_t ownerId);
  void SetRights(const TAccessRights& rights) override {
    SetRights(rights.readOnly, rights.hidden, rights.ownerId);
  }

  // The choices, read after OK.
  bool ReadOnly() const;
  bool Hidden() const;
  uint64_t OwnerId() const { return ownerId_; }
  TAccessRights Rights() const override { return {ReadOnly(), Hidden(), ownerId_}; }
  // Writes the three choices into an entry's header.
  void ApplyTo(dalvo::TBaseEntry& entry) const;

  // Turns OK on or off, unless the rights keep it off.
  void SetOkEnabled(bool enabled) override;
  bool OkLocked() const { return okLocked_; }

  QPushButton* OkButton() const override { return ok_; }
  QPushButton* CancelButton() const override { return cancel_; }
  QMenu* AccessMenu() const { return accessMenu_; }
  // Texts again in the interface language.
  void Translate();

 private:
  void OwnerMenuItemClick(int index);

  dalvo::TDataBase* database_ = nullptr;
  std::vector<dalvo::TUser> users_;
  uint64_t ownerId_ = 0;
  bool okLocked_ = false;
  QString administratorName_;

  QPushButton* ok_;
  QPushButton* cancel_;
  QToolButton* access_;
  QMenu* accessMenu_;
  QAction* readOnly_;
  QAction* hidden_;
  QMenu* ownerMenu_;
  QActionGroup* ownerGroup_;
};

// Makes this bar the access bar of every entry editor built on
// TEntryEditorBase from now on.
void InstallAccessRestrictionsBar();
