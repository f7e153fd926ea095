/*
 * Supplies the built-in access bar and the factory that may replace it, and runs the editor's
 * load, show and store sequence. The constructor stacks the body over the bar and wires OK and
 * Cancel to accept and reject. Execute calls the subclass hooks in a fixed order: it gives the bar
 * the header's access fields before the dialog runs, and writes the bar's choices back into the
 * header before GatherForm. It then stores the entry through Store, inside an undo step. The size
 * is read before exec and written after it, whatever the result.
 */
#include "ui/common/entry_editor_base.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/message_box.h"

namespace {

// The access bar the editors use until another one is installed.
class TBuiltInAccessBar : public TAccessBarBase {
 public:
  TBuiltInAccessBar(TSession& session, QWidget* parent)
      : TAccessBarBase(parent), session_(session) {
    setObjectName(QStringLiteral("FrameAccessRestrictions1"));
    access_ = new QToolButton(this);
    access_->setObjectName(QStringLiteral("BtAccess"));
    access_->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    access_->setFixedSize(26, 26);
    access_->setFocusPolicy(Qt::NoFocus);
    // With InstantPopup, a click opens the access menu at once. The button has no action of its
    // own.
    access_->setPopupMode(QToolButton::InstantPopup);
    const QString accessText = GetLocalizedText(25, QStringLiteral("Access rights"));
    access_->setToolTip(accessText);
    access_->setAccessibleName(accessText);
    menu_ = new QMenu(access_);
    menu_->setObjectName(QStringLiteral("AccessMenu"));
    menu_->setAccessibleName(accessText);
    readOnly_ = menu_->addAction(GetLocalizedText(28, QStringLiteral("Read only")));
    readOnly_->setObjectName(QStringLiteral("BtReadOnly"));
    readOnly_->setCheckable(true);
    hidden_ = menu_->addAction(GetLocalizedText(31, QStringLiteral("Hidden")));
    hidden_->setObjectName(QStringLiteral("BtHidden"));
    hidden_->setCheckable(true);
    // Empty here. SetRights fills it for each entry.
    owners_ = menu_->addMenu(GetLocalizedText(33, QStringLiteral("Owner")));
    owners_->setObjectName(QStringLiteral("BtOwner"));
    owners_->menuAction()->setObjectName(QStringLiteral("BtOwnerItem"));
    access_->setMenu(menu_);

    ok_ = new QPushButton(GetLocalizedText(1, QStringLiteral("OK")), this);
    ok_->setObjectName(QStringLiteral("BtOk"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(GetLocalizedText(2, QStringLiteral("Cancel")), this);
    cancel_->setObjectName(QStringLiteral("BtCancel"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->addWidget(access_);
    layout->addStretch(1);
    layout->addWidget(ok_);
    layout->addWidget(cancel_);
  }

  QPushButton* OkButton() const override { return ok_; }
  QPushButton* CancelButton() const override { return cancel_; }

  // Rebuilds the owner list on every call, and user id 0 counts as the administrator. For example,
  // user 7 on an entry owned by 7 gets the switches but disabled owner items. User 7 on a
  // read-only entry owned by 3 gets everything disabled, including OK, and okLocked_ then blocks
  // SetOkEnabled.
  void SetRights(const TAccessRights& rights) override {
    readOnly_->setChecked(rights.readOnly);
    hidden_->setChecked(rights.hidden);
    owner_ = rights.ownerId;
    const uint64_t user = session_.CurrentUserId();
    const bool administrator = user == 0;
    owners_->clear();
    // The old group is deleted before a new one is made, so repeated calls do not pile up groups.
    // The group makes the owner items exclusive.
    delete ownerGroup_;
    ownerGroup_ = new QActionGroup(owners_);
    std::vector<dalvo::TUser> users;
    session_.Database().GetUsers(users, true);
    for (size_t i = 0; i < users.size(); ++i) {
      const uint64_t id = users[i].header.id;
      QString name = id == 0 ? GetLocalizedText(26, QStringLiteral("Administrator"))
                             : QString::fromStdU16String(users[i].name);
      // Ampersands are doubled so a user name shows as typed instead of turning a letter into a
      // mnemonic.
      QAction* item = owners_->addAction(name.replace(QLatin1Char('&'), QStringLiteral("&&")));
      item->setObjectName(QStringLiteral("UsersMenuItem_%1").arg(i));
      item->setCheckable(true);
      item->setChecked(id == rights.ownerId);
      item->setEnabled(administrator);
      ownerGroup_->addAction(item);
      connect(item, &QAction::triggered, this, [this, id] {
        // The current user is checked again when the item is triggered, not only when the menu was
        // built.
        if (session_.CurrentUserId() == 0) owner_ = id;
      });
    }
    const bool mayChange = administrator || user == rights.ownerId;
    readOnly_->setEnabled(mayChange);
    hidden_->setEnabled(mayChange);
    // okLocked_ is set only here, and only for a read-only entry. A writable entry leaves OK as it
    // is.
    if (rights.readOnly) {
      ok_->setEnabled(mayChange);
      okLocked_ = !mayChange;
    }
  }

  // owner_ keeps the value from SetRights unless an administrator picked another owner.
  TAccessRights Rights() const override {
    return {readOnly_->isChecked(), hidden_->isChecked(), owner_};
  }

  void SetOkEnabled(bool enabled) override {
    if (!okLocked_) ok_->setEnabled(enabled);
  }

 private:
  TSession& session_;
  QToolButton* access_;
  QMenu* menu_;
  QAction* readOnly_;
  QAction* hidden_;
  QMenu* owners_;
  QActionGroup* ownerGroup_ = nullptr;
  QPushButton* ok_;
  QPushButton* cancel_;
  uint64_t owner_ = 0;
  bool okLocked_ = false;
};

EntryEditors::TAccessBarFactory& AccessBarFactory() {
  static EntryEditors::TAccessBarFactory factory;
  return factory;
}

// The keys shared by RestoreSize and StoreSize.
const QString kWidthKey = QStringLiteral("WindowWidth");
const QString kHeightKey = QStringLiteral("WindowHeight");

}  // namespace

namespace EntryEditors {

void SetAccessBarFactory(TAccessBarFactory factory) { AccessBarFactory() = std::move(factory); }

// A factory that returns null also falls back to the built-in bar.
TAccessBarBase* CreateAccessBar(TSession& session, QWidget* parent) {
  if (AccessBarFactory()) {
    if (TAccessBarBase* bar = AccessBarFactory()(session, parent)) return bar;
  }
  return new TBuiltInAccessBar(session, parent);
}

}  // namespace EntryEditors

TEntryEditorBase::TEntryEditorBase(TSession& session, QWidget* owner,
                                   const QString& settingsSection)
    : QDialog(owner), session_(session), section_(settingsSection) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("Body"));
  bodyLayout_ = new QVBoxLayout(body_);
  bodyLayout_->setContentsMargins(0, 0, 0, 0);
  accessBar_ = EntryEditors::CreateAccessBar(session, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(body_, 1);
  layout->addWidget(accessBar_);
  // Without a section, the layout fixes the dialog at its size hint, so it cannot be resized.
  if (section_.isEmpty()) layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(accessBar_->OkButton(), &QPushButton::clicked, this, &QDialog::accept);
  connect(accessBar_->CancelButton(), &QPushButton::clicked, this, &QDialog::reject);
}

TEntryEditorBase::~TEntryEditorBase() = default;

dalvo::TDataBase& TEntryEditorBase::Database() const { return session_.Database(); }

QString TEntryEditorBase::RefusalText() {
  return GetLocalizedText(
      6020, QStringLiteral("The changes could not be stored: the entry is read-only for you or "
                           "no longer exists."));
}

// For a new entry, the owner is the current user before FillForm runs. The header's access fields
// are overwritten from the bar before GatherForm, so GatherForm sees the chosen rights.
uint64_t TEntryEditorBase::Execute(uint64_t id) {
  if (id != 0) {
    if (!LoadEntry(id)) return 0;
  } else {
    NewEntry();
    Entry().SetAccess(0, 0, session_.CurrentUserId());
  }
  FillForm();
  const dalvo::THeader& header = Entry().header;
  accessBar_->SetRights({header.readOnly != 0, header.hidden != 0, header.ownerId});
  RestoreSize();
  const int result = exec();
  // Runs for Cancel too, so the size is kept however the dialog closed.
  StoreSize();
  if (result != QDialog::Accepted) return 0;
  const TAccessRights rights = accessBar_->Rights();
  Entry().SetAccess(rights.readOnly ? 1 : 0, rights.hidden ? 1 : 0, rights.ownerId);
  GatherForm();
  const uint64_t stored = Store(id);
  if (stored == 0) TMessageBox::Error(this, RefusalText());
  return stored;
}

// The TSessionChange lives for this whole call, so the add or update happens inside the undo step.
// A false from UpdateEntry becomes 0; AddEntry's result is passed on as it is.
uint64_t TEntryEditorBase::Store(uint64_t id) {
  dalvo::TDataBase& db = Database();
  TSessionChange change(session_, id == 0 ? dalvo::kUndoAdd : dalvo::kUndoEdit);
  if (id == 0) return db.AddEntry(Entry().Clone(), dalvo::TCoreDB::NewId());
  return db.UpdateEntry(Entry().Clone()) ? id : 0;
}

// Null when there is no entry or its type code differs. CopyStored then also checks the class with
// dynamic_cast.
const dalvo::TBaseEntry* TEntryEditorBase::Stored(uint64_t id, uint8_t tableIndex,
                                                  uint32_t typeCode) const {
  const dalvo::TBaseEntry* entry = Database().GetEntry(id, tableIndex);
  return entry && entry->header.typeCode == typeCode ? entry : nullptr;
}

// The header only forward-declares dalvo::TDataBase, so CopyStored reaches the database through
// these out-of-line helpers.
void TEntryEditorBase::LoadTexts(dalvo::TBaseEntry& entry) const { entry.LoadTexts(Database()); }

// Falls back to the current width and height, so a section without keys keeps the laid-out size.
void TEntryEditorBase::RestoreSize() {
  if (section_.isEmpty()) return;
  Settings::CSettingsStorage& settings = GetSettings();
  resize(settings.ReadInteger(section_, kWidthKey, width()),
         settings.ReadInteger(section_, kHeightKey, height()));
}

void TEntryEditorBase::StoreSize() {
  if (section_.isEmpty() || isMinimized()) return;
  Settings::CSettingsStorage& settings = GetSettings();
  settings.WriteInteger(section_, kWidthKey, width());
  settings.WriteInteger(section_, kHeightKey, height());
}
