#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "db/entries/base_entry.h"

class QPushButton;
class QVBoxLayout;
class TSession;

namespace dalvo {
class TDataBase;
}

// The path every entry editor shares: the dialog that creates one database
// entry or changes a stored one (an account, an account group, a directory
// item, a budget, a loan, an event ...). Each editor adds only its fields.
//
//   class TFormEditThing : public TEntryEditorBase {
//    public:
//     TFormEditThing(TSession& session, QWidget* owner)
//         : TEntryEditorBase(session, owner, QString()) {   // no kept size
//       name_ = new QLineEdit(Body());  ...  BodyLayout()->addWidget(name_);
//     }
//    protected:
//     bool LoadEntry(uint64_t id) override {      // a copy of the stored one
//       return CopyStored(id, thing_);            // class checked, texts loaded
//     }
//     void NewEntry() override { thing_ = TThing(); thing_.currencyId = ...; }
//     dalvo::TBaseEntry& Entry() override { return thing_; }
//     void FillForm() override { name_->setText(...); }
//     void GatherForm() override { thing_.name = name_->text()...; }
//    private:
//     dalvo::TThing thing_;                         // the working copy
//   };
//
//   TFormEditThing editor(session, this);
//   if (editor.Execute(id) != 0) Reload();          // the stored id, or 0
//
// Execute(id):
//   1. id 0: NewEntry, owned by the logged-in user, neither read-only nor
//      hidden. Another id: LoadEntry; an entry that cannot be read (gone,
//      hidden from the user, of another class) opens nothing: 0.
//   2. FillForm, the access bar shows the entry's access fields, the kept
//      size is applied; the dialog runs modally. Anything but OK: 0, nothing
//      stored, no undo step.
//   3. On OK: the access bar's choices go into the entry's header, then
//      GatherForm; an undo step of kind add (id 0) or edit opens, and a copy
//      of the working entry goes to the database (AddEntry under a new id,
//      or UpdateEntry); the windows hear of it through the session.
//   4. A refusal by the database (an entry read-only for the user, or gone
//      meanwhile) is reported in a message box and gives 0. Otherwise the
//      stored entry's id comes back.
// An editor whose Store differs (a split, a schedule) overrides Store.
//
// The access bar along the bottom (OK, Cancel and the menu of read-only,
// hidden and owner) comes from an installed factory, so the users' area
// can supply its own; until then a built-in bar with the same rules serves.
// With a settings section the dialog is resizable and keeps its size there
// ("WindowWidth", "WindowHeight"); without one it keeps its laid-out size.

// The three access fields of an entry.
struct TAccessRights {
  bool readOnly = false;
  bool hidden = false;
  uint64_t ownerId = 0;
};

// The bar along the bottom of every entry editor: OK (the default button),
// Cancel, and an access menu that shows and changes read-only, hidden and
// the owner. Its rules: only the owner or the administrator changes the two
// switches, only the administrator the owner, and a read-only entry is
// confirmed only by its owner or the administrator (OK then stays disabled
// for good). The bar never touches the database.
class TAccessBarBase : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  virtual QPushButton* OkButton() const = 0;
  virtual QPushButton* CancelButton() const = 0;
  // Shows an entry's access fields and applies the logged-in user's rules.
  virtual void SetRights(const TAccessRights& rights) = 0;
  // The fields as chosen, read after OK.
  virtual TAccessRights Rights() const = 0;
  // Enables or disables OK, unless the rules disabled it for good.
  virtual void SetOkEnabled(bool enabled) = 0;
};

namespace EntryEditors {

using TAccessBarFactory = std::function<TAccessBarBase*(TSession& session, QWidget* parent)>;
// Installs the access bar of every editor made afterwards; an empty function
// restores the built-in one.
void SetAccessBarFactory(TAccessBarFactory factory);
// A new access bar, a child of parent.
TAccessBarBase* CreateAccessBar(TSession& session, QWidget* parent);

}  // namespace EntryEditors

class TEntryEditorBase : public QDialog {
  Q_OBJECT

 public:
  // settingsSection: where the size is kept; empty for a dialog of fixed size.
  TEntryEditorBase(TSession& session, QWidget* owner, const QString& settingsSection);
  ~TEntryEditorBase() override;

  // Runs the editor on the stored entry of id (0: a new one); see above.
  uint64_t Execute(uint64_t id);

  TAccessBarBase& AccessBar() const { return *accessBar_; }

  // The text of the refusal message.
  static QString RefusalText();

 protected:
  // The stored entry of id, copied into the editor's working entry with its
  // texts; false when there is none the user may see.
  virtual bool LoadEntry(uint64_t id) = 0;
  // Makes the working entry a new one with the editor's defaults.
  virtual void NewEntry() = 0;
  virtual dalvo::TBaseEntry& Entry() = 0;
  virtual void FillForm() = 0;
  virtual void GatherForm() = 0;
  // Hands a copy of the working entry to the database in an undo step of
  // kind add or edit; the stored id, 0 when the database refused it.
  virtual uint64_t Store(uint64_t id);

  TSession& Session() const { return session_; }
  dalvo::TDataBase& Database() const;
  // The widget the editor's fields go in, and its layout.
  QWidget* Body() const { return body_; }
  QVBoxLayout* BodyLayout() const { return bodyLayout_; }

  // Copies the stored entry of id into target when it is of target's class
  // and visible to the logged-in user, and loads its texts.
  template <class T>
  bool CopyStored(uint64_t id, T& target) const;

 private:
  const dalvo::TBaseEntry* Stored(uint64_t id, uint8_t tableIndex, uint32_t typeCode) const;
  void LoadTexts(dalvo::TBaseEntry& entry) const;
  void RestoreSize();
  void StoreSize();

  TSession& session_;
  QString section_;
  QWidget* body_;
  QVBoxLayout* bodyLayout_;
  TAccessBarBase* accessBar_;
};

template <class T>
bool TEntryEditorBase::CopyStored(uint64_t id, T& target) const {
  const auto* stored = dynamic_cast<const T*>(Stored(id, T::kTableIndex, T::kTypeCode));
  if (!stored) return false;
  target = *stored;
  LoadTexts(target);
  return true;
}
