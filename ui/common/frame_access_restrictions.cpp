/*
 * Builds the editors' bottom bar and keeps an entry's access choices between SetRights and the
 * read-back. The padlock menu holds two checkable switches and an owner submenu; SetRights
 * rebuilds the submenu from the database's users and enables items, switches and OK from
 * TAccessRules for the logged-in user. Owner picks land in ownerId_ through OwnerMenuItemClick,
 * while the switches are read from their actions. okLocked_ lets the rules override later
 * SetOkEnabled calls. InstallAccessRestrictionsBar registers a factory that builds and binds a bar
 * for each editor.
 */
#include "ui/common/frame_access_restrictions.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/access_rules.h"

namespace {

QString FromU16(const std::u16string& text) {
  // The length is passed explicitly, so exactly the string's characters are converted.
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A text from the database as an action's caption: "&" shows as itself.
QString ActionText(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

// A small padlock, drawn so that the bar needs no image files.
QIcon PadlockIcon() {
  // Drawn on a transparent 20 by 20 pixmap: a grey shackle from (6,10) over the top of an 8 by 8
  // circle down to (14,10), a gold rounded body below it and a dark keyhole dot at (10,13).
  QPixmap pixmap(20, 20);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen shackle(QColor(90, 90, 90), 2);
  painter.setPen(shackle);
  painter.setBrush(Qt::NoBrush);
  QPainterPath arch;
  arch.moveTo(6, 10);
  arch.lineTo(6, 7);
  arch.arcTo(6, 2, 8, 8, 180, -180);
  arch.lineTo(14, 10);
  painter.drawPath(arch);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(214, 160, 40));
  painter.drawRoundedRect(QRectF(3.5, 9, 13, 9), 2, 2);
  painter.setBrush(QColor(90, 60, 10));
  painter.drawEllipse(QPointF(10, 13), 1.5, 1.5);
  return QIcon(pixmap);
}

}  // namespace

TFrameAccessRestrictions::TFrameAccessRestrictions(QWidget* parent) : TAccessBarBase(parent) {
  setObjectName(QStringLiteral("FrameAccessRestrictions1"));

  access_ = new QToolButton(this);
  access_->setObjectName(QStringLiteral("BtAccess"));
  access_->setIcon(PadlockIcon());
  access_->setFixedSize(26, 26);
  access_->setFocusPolicy(Qt::NoFocus);
  // A single click anywhere on the button opens the menu.
  access_->setPopupMode(QToolButton::InstantPopup);
  accessMenu_ = new QMenu(access_);
  accessMenu_->setObjectName(QStringLiteral("AccessMenu"));
  readOnly_ = accessMenu_->addAction(QString());
  readOnly_->setObjectName(QStringLiteral("BtReadOnly"));
  readOnly_->setCheckable(true);
  hidden_ = accessMenu_->addAction(QString());
  hidden_->setObjectName(QStringLiteral("BtHidden"));
  hidden_->setCheckable(true);
  ownerMenu_ = accessMenu_->addMenu(QString());
  ownerMenu_->setObjectName(QStringLiteral("BtOwner"));
  ownerMenu_->menuAction()->setObjectName(QStringLiteral("BtOwnerItem"));
  ownerGroup_ = new QActionGroup(this);
  // Exclusive, so checking one owner item unchecks the others.
  ownerGroup_->setExclusive(true);

  ok_ = new QPushButton(this);
  ok_->setObjectName(QStringLiteral("BtOk"));
  ok_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  ok_->setMinimumWidth(100);
  cancel_ = new QPushButton(this);
  cancel_->setObjectName(QStringLiteral("BtCancel"));
  cancel_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  cancel_->setMinimumWidth(100);
  // Enter never lands on Cancel; Init makes OK the default button.
  cancel_->setAutoDefault(false);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 8, 7, 8);
  layout->setSpacing(6);
  layout->addWidget(access_, 0, Qt::AlignLeft | Qt::AlignBottom);
  layout->addStretch(1);
  layout->addWidget(ok_);
  layout->addWidget(cancel_);

  access_->setMenu(accessMenu_);
  // The actions and buttons are created without text; Translate fills every caption.
  Translate();
}

void TFrameAccessRestrictions::Translate() {
  ok_->setText(GetLocalizedText(1, QStringLiteral("OK")));
  cancel_->setText(GetLocalizedText(2, QStringLiteral("Cancel")));
  readOnly_->setText(GetLocalizedText(28, QStringLiteral("Read only")));
  hidden_->setText(GetLocalizedText(31, QStringLiteral("Hidden")));
  ownerMenu_->setTitle(GetLocalizedText(33, QStringLiteral("Owner")));
  // Kept for SetRights, which shows user id 0 under this name; only items built after a later
  // Translate get the new text.
  administratorName_ = GetLocalizedText(26, QStringLiteral("Administrator"));
  const QString accessCaption = GetLocalizedText(25, QStringLiteral("Access rights"));
  access_->setToolTip(accessCaption);
  access_->setAccessibleName(accessCaption);
  accessMenu_->setAccessibleName(accessCaption);
}

void TFrameAccessRestrictions::Init(QDialog* host, dalvo::TDataBase& database) {
  database_ = &database;
  Translate();
  access_->setVisible(true);
  ok_->setDefault(true);
  // With no host the OK and Cancel clicks are left for the caller to connect.
  if (host == nullptr) return;
  connect(ok_, &QPushButton::clicked, host, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, host, &QDialog::reject);
}

void TFrameAccessRestrictions::SetRights(bool readOnly, bool hidden, uint64_t ownerId) {
  readOnly_->setChecked(readOnly);
  hidden_->setChecked(hidden);
  ownerId_ = ownerId;

  // The old owner items leave the group and are deleted before the menu is cleared, so the group
  // keeps no stale actions.
  for (QAction* item : ownerGroup_->actions()) {
    ownerGroup_->removeAction(item);
    delete item;
  }
  ownerMenu_->clear();
  users_.clear();
  // Without a database the current user counts as 0 and the owner menu stays empty.
  const uint64_t currentUser = database_ != nullptr ? database_->CurrentUserId() : 0;
  if (database_ != nullptr) database_->GetUsers(users_, true);

  const TAccessRules rights = TAccessRules::Of(currentUser, readOnly, ownerId);
  for (size_t i = 0; i < users_.size(); ++i) {
    const dalvo::TUser& user = users_[i];
    // Names from the database have "&" doubled so it is not read as a shortcut marker: "R&D" still
    // shows as "R&D".
    const QString name = user.header.id == 0 ? administratorName_ : ActionText(FromU16(user.name));
    QAction* item = ownerMenu_->addAction(name);
    item->setObjectName(QStringLiteral("UsersMenuItem_") + QString::number(i));
    item->setData(static_cast<int>(i));
    item->setCheckable(true);
    item->setChecked(user.header.id == ownerId);
    item->setEnabled(rights.ownerEnabled);
    ownerGroup_->addAction(item);
    const int index = static_cast<int>(i);
    // Each item captures its index, which OwnerMenuItemClick looks up in users_, rebuilt in step
    // with the items.
    connect(item, &QAction::triggered, this, [this, index] { OwnerMenuItemClick(index); });
  }

  readOnly_->setEnabled(rights.switchesEnabled);
  hidden_->setEnabled(rights.switchesEnabled);
  // When the rules do not decide OK, both its enabled state and okLocked_ keep whatever they had
  // before this call.
  if (rights.decidesOk) {
    ok_->setEnabled(rights.okEnabled);
    okLocked_ = !rights.okEnabled;
  }
}

bool TFrameAccessRestrictions::ReadOnly() const { return readOnly_->isChecked(); }

bool TFrameAccessRestrictions::Hidden() const { return hidden_->isChecked(); }

void TFrameAccessRestrictions::ApplyTo(dalvo::TBaseEntry& entry) const {
  // The flags go in as 1 or 0; the owner is whatever SetRights or the last accepted owner click
  // left.
  entry.SetAccess(ReadOnly() ? 1 : 0, Hidden() ? 1 : 0, ownerId_);
}

void TFrameAccessRestrictions::SetOkEnabled(bool enabled) {
  // Example: after SetRights locked OK, a call with true leaves it disabled.
  if (okLocked_) return;
  ok_->setEnabled(enabled);
}

void TFrameAccessRestrictions::OwnerMenuItemClick(int index) {
  if (index < 0 || static_cast<size_t>(index) >= users_.size()) return;
  // Only while the logged-in user is 0 does a click change the owner; otherwise ownerId_ keeps its
  // value even though the menu's check mark may have moved.
  if (database_ == nullptr || database_->CurrentUserId() != 0) return;
  ownerId_ = users_[static_cast<size_t>(index)].header.id;
}

void InstallAccessRestrictionsBar() {
  // Each editor built from now on calls this factory with its session and its parent widget.
  EntryEditors::SetAccessBarFactory([](TSession& session, QWidget* parent) -> TAccessBarBase* {
    auto* bar = new TFrameAccessRestrictions(parent);
    bar->Init(nullptr, session.Database());  // the editor base connects OK and Cancel
    return bar;
  });
}
