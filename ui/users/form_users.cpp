/*
 * Implements the administrator's window for managing user entries. Execute shows nothing unless a
 * database is open and the current user id is 0. It then sizes the button column from the caption
 * widths, fills the list and runs the window modally. FillList reloads the entries into the model
 * and clears the selection, which disables Edit and Delete through UsersListClick. Edit and Delete
 * take their id from Selected, and each command that changed anything is followed by FillList. Add
 * first makes sure the database has a password, offering the set-password dialog when it has none.
 */
#include "ui/users/form_users.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/interface_font.h"
#include "ui/common/message_box.h"
#include "ui/common/window_placement.h"
#include "ui/users/form_edit_user.h"
#include "ui/users/form_set_password.h"
#include "ui/users/user_list_model.h"
#include "ui/users/user_row_layout.h"
#include "ui/users/user_texts.h"

TFormUsers::TFormUsers(TSession& session, QWidget* owner) : QDialog(owner), session_(session) {
  setObjectName(QStringLiteral("TFormUsers"));
  setMinimumSize(300, 300);
  setSizeGripEnabled(true);
  resize(357, 330);

  model_ = new TUserListModel(this);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("UsersList"));
  list_->setModel(model_);
  list_->setItemDelegate(new TUserRowDelegate(list_));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Every row is assumed to have the same height, so the view measures one row instead of each
  // row.
  list_->setUniformItemSizes(true);

  buttonsPanel_ = new QWidget(this);
  buttonsPanel_->setObjectName(QStringLiteral("ButtonsPanel"));
  add_ = AddButton(QStringLiteral("BtAdd"), GetLocalizedText(4, QStringLiteral("Add")));
  edit_ = AddButton(QStringLiteral("BtEdit"), GetLocalizedText(5, QStringLiteral("Edit")));
  delete_ = AddButton(QStringLiteral("BtDel"), GetLocalizedText(6, QStringLiteral("Delete")));
  exit_ = AddButton(QStringLiteral("BtExit"), GetLocalizedText(8, QStringLiteral("Close")));
  auto* buttons = new QVBoxLayout(buttonsPanel_);
  buttons->setContentsMargins(8, 8, 8, 8);
  buttons->addWidget(add_);
  buttons->addWidget(edit_);
  buttons->addWidget(delete_);
  buttons->addStretch();
  buttons->addWidget(exit_);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 8, 0, 8);
  layout->setSpacing(0);
  layout->addWidget(list_, 1);
  layout->addWidget(buttonsPanel_);

  connect(add_, &QPushButton::clicked, this, &TFormUsers::BtAddClick);
  connect(edit_, &QPushButton::clicked, this, &TFormUsers::BtEditClick);
  connect(delete_, &QPushButton::clicked, this, &TFormUsers::BtDelClick);
  // Close rejects the dialog, and Execute ignores the result of exec.
  connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
  // The index argument of doubleClicked is dropped; BtEditClick reads the selection itself through
  // Selected.
  connect(list_, &QListView::doubleClicked, this, &TFormUsers::BtEditClick);
  connect(list_, &QListView::clicked, this, &TFormUsers::UsersListClick);
}

QPushButton* TFormUsers::AddButton(const QString& name, const QString& text) {
  auto* button = new QPushButton(text, buttonsPanel_);
  button->setObjectName(name);
  // Without auto-default, pressing Enter does not press whichever of these buttons has the focus.
  button->setAutoDefault(false);
  button->setMinimumHeight(26);
  return button;
}

void TFormUsers::Execute() {
  ApplyInterfaceFont(this);
  ApplyListFont(list_);
  // The fonts are applied before the check, but only the administrator, id 0, gets past it.
  if (!session_.IsOpen() || session_.CurrentUserId() != 0) return;
  setWindowTitle(GetLocalizedText(1117, QStringLiteral("Users")));
  list_->setAccessibleName(windowTitle());
  const QFontMetrics metrics(font());
  // The four captions are measured in the dialog's font, so the column fits the widest caption in
  // the current language.
  buttonsPanel_->setFixedWidth(UsersButtonsWidth(
      {metrics.horizontalAdvance(add_->text()), metrics.horizontalAdvance(edit_->text()),
       metrics.horizontalAdvance(delete_->text()), metrics.horizontalAdvance(exit_->text())}));
  FillList();
  PlaceOnScreen(this);
  exec();
}

void TFormUsers::FillList() {
  std::vector<dalvo::TUser> users;
  session_.Database().GetUsers(users, false);
  model_->SetUsers(std::move(users), AdministratorName());
  list_->clearSelection();
  // With no current index, Selected returns 0 until a row is clicked.
  list_->setCurrentIndex(QModelIndex());
  UsersListClick();
}

uint64_t TFormUsers::Selected() const {
  const QModelIndex current = list_->currentIndex();
  // A current row that is not selected counts as no selection, so Edit and Delete follow what is
  // actually selected.
  if (!current.isValid() || !list_->selectionModel()->isSelected(current)) return 0;
  const dalvo::TUser* user = model_->UserAt(current.row());
  // Yields 0 when the row holds no entry, the same value as no selection.
  return user != nullptr ? user->header.id : 0;
}

void TFormUsers::UsersListClick() {
  const bool selected = Selected() != 0;
  edit_->setEnabled(selected);
  delete_->setEnabled(selected);
}

void TFormUsers::BtAddClick() {
  // Every added user needs a database password first. The password check is repeated after the
  // set-password dialog, because that dialog may be cancelled or its store may fail; in either
  // case no editor is opened.
  if (!session_.Database().HasPassword()) {
    TMessageBox::Information(
        this, GetLocalizedText(16104, QStringLiteral("Set a password for the Administrator "
                                                     "first: once there are users, the login "
                                                     "would otherwise let anyone in as the "
                                                     "Administrator.")));
    TSetPasswordForm::Execute(this, session_);
    if (!session_.Database().HasPassword()) return;
  }
  TFormEditUser editor(session_, this);
  // Only a nonzero result from the editor reloads the list.
  if (editor.Execute(0) != 0) FillList();
}

void TFormUsers::BtEditClick() {
  const uint64_t id = Selected();
  if (id == 0) return;
  TFormEditUser editor(session_, this);
  if (editor.Execute(id) != 0) FillList();
}

void TFormUsers::BtDelClick() {
  const uint64_t id = Selected();
  if (id == 0) return;
  if (!TMessageBox::Confirm(
          this,
          GetLocalizedText(1100, QStringLiteral("Delete selected entries")) + QLatin1Char('?')))
    return;
  bool deleted = false;
  {
    // The braces end the change object's lifetime before the warning and the reload.
    TSessionChange change(session_, dalvo::kUndoDelete);
    // With a deletion record, so a merge deletes the user in other copies.
    deleted = session_.Database().DeleteEntry(dalvo::TUser::kTableIndex, id, true);
  }
  if (!deleted) TMessageBox::Warning(this, NotStoredText());
  // The list is reloaded even after a failed delete, which also clears the selection.
  FillList();
}

void TFormUsers::Execute(QWidget* owner, TSession& session) {
  TFormUsers window(session, owner);
  window.Execute();
}
