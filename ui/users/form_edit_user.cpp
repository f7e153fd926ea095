/*
 * Dialog that edits one user entry. The constructor builds the widgets, labels, layout and tab
 * order once. Execute fills them from the stored user, or from an empty user for id 0, runs the
 * dialog modally, reads the fields back and hands them to TUserForm to apply and store. The
 * password box is cleared on load and again right after it is read, so a typed password does not
 * stay in the widget. The icon index lives in icon_; the picker changes it and ShowIcon draws it
 * on the button.
 */
#include "ui/users/form_edit_user.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/button_image.h"
#include "ui/common/category_icons.h"
#include "ui/common/form_image_picker.h"
#include "ui/common/interface_font.h"
#include "ui/common/message_box.h"
#include "ui/common/window_placement.h"
#include "ui/users/user_form.h"
#include "ui/users/user_texts.h"

namespace {

// Creates a label with its field as buddy, so the label's mnemonic focuses the field, and gives
// the field the same text as its accessible name.
QLabel* Caption(QWidget* parent, const QString& name, const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setBuddy(buddy);
  buddy->setAccessibleName(text);
  return label;
}

}  // namespace

TFormEditUser::TFormEditUser(TSession& session, QWidget* owner)
    : QDialog(owner), session_(session) {
  setObjectName(QStringLiteral("TFormEditUser"));
  setWindowTitle(GetLocalizedText(45, QStringLiteral("User")));
  ApplyInterfaceFont(this);

  iconButton_ = new QToolButton(this);
  iconButton_->setObjectName(QStringLiteral("BtIcon"));
  iconButton_->setText(GetLocalizedText(6007, QStringLiteral("Icon")));
  iconButton_->setAccessibleName(iconButton_->text());
  iconButton_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  iconButton_->setIconSize(QSize(24, 24));
  iconButton_->setMinimumSize(57, 50);
  // The icon button takes no focus, so it stays out of the tab order set below.
  iconButton_->setFocusPolicy(Qt::NoFocus);

  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("EdName"));
  // QLineEdit enforces this limit itself; QPlainTextEdit has no such property, so LimitComment
  // trims the comment.
  name_->setMaxLength(TUserForm::kTextLimit);
  comment_ = new QPlainTextEdit(this);
  comment_->setObjectName(QStringLiteral("EdComment"));
  // Tab moves to the next field instead of inserting a tab character.
  comment_->setTabChangesFocus(true);
  comment_->setMinimumHeight(60);
  password_ = new QLineEdit(this);
  password_->setObjectName(QStringLiteral("EdPassword"));
  password_->setEchoMode(QLineEdit::Password);
  password_->setMaxLength(TUserForm::kPasswordLimit);
  noPassword_ = new QCheckBox(NoPasswordText(), this);
  noPassword_->setObjectName(QStringLiteral("CBNoPassword"));
  hint_ = new QLineEdit(this);
  hint_->setObjectName(QStringLiteral("EdHint"));
  hint_->setMaxLength(TUserForm::kTextLimit);

  ok_ = new QPushButton(GetLocalizedText(1, QStringLiteral("OK")), this);
  ok_->setObjectName(QStringLiteral("BtOk"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(GetLocalizedText(2, QStringLiteral("Cancel")), this);
  cancel_->setObjectName(QStringLiteral("BtCancel"));
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(ok_, QDialogButtonBox::AcceptRole);
  buttons->addButton(cancel_, QDialogButtonBox::RejectRole);
  // OK and Cancel reach accept and reject through the button box roles, and either one ends exec
  // in Execute.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(iconButton_, &QToolButton::clicked, this, &TFormEditUser::BtIconClick);
  connect(noPassword_, &QCheckBox::toggled, this, &TFormEditUser::NoPasswordClick);
  connect(comment_, &QPlainTextEdit::textChanged, this, &TFormEditUser::LimitComment);

  auto* top = new QGridLayout;
  top->addWidget(iconButton_, 0, 0, 2, 1);
  top->addWidget(
      Caption(this, QStringLiteral("LbName"), GetLocalizedText(46, QStringLiteral("Name")), name_),
      0, 1);
  top->addWidget(name_, 1, 1);
  top->setColumnStretch(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(Caption(this, QStringLiteral("LbComment"),
                            GetLocalizedText(405, QStringLiteral("Notes")), comment_));
  layout->addWidget(comment_, 1);
  layout->addWidget(Caption(this, QStringLiteral("LbPassword"),
                            GetLocalizedText(15001, QStringLiteral("Password")), password_));
  layout->addWidget(password_);
  layout->addWidget(noPassword_);
  layout->addWidget(Caption(this, QStringLiteral("LbHint"),
                            GetLocalizedText(15002, QStringLiteral("Password hint")), hint_));
  layout->addWidget(hint_);
  layout->addWidget(buttons);
  setMinimumWidth(320);
  // The tab order follows the layout from top to bottom.
  setTabOrder(name_, comment_);
  setTabOrder(comment_, password_);
  setTabOrder(password_, noPassword_);
  setTabOrder(noPassword_, hint_);
  setTabOrder(hint_, ok_);
  setTabOrder(ok_, cancel_);
}

void TFormEditUser::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs after the base handler; focus starts on the name.
  PlaceOnScreen(this);
  name_->setFocus();
}

void TFormEditUser::ShowIcon() { SetButtonImage(iconButton_, CategoryIcon(icon_)); }

void TFormEditUser::BtIconClick() {
  auto* picker = new TFormImagePicker(this);
  // The button is redrawn only when the picker reports a choice; deleteLater frees the picker
  // after the current event.
  if (picker->Execute(icon_)) ShowIcon();
  picker->deleteLater();
}

void TFormEditUser::NoPasswordClick() {
  // Checking the box disables and empties the field, so a typed password cannot go along with the
  // removal.
  password_->setEnabled(!noPassword_->isChecked());
  if (noPassword_->isChecked()) password_->clear();
}

void TFormEditUser::LimitComment() {
  // characterCount includes the document's final paragraph separator, hence the minus one: 5 typed
  // characters give a count of 6.
  const int length = comment_->document()->characterCount() - 1;
  if (length <= TUserForm::kTextLimit) return;
  QTextCursor cursor(comment_->document());
  // Everything from position kTextLimit to the end is selected and deleted, so pasted text over
  // the limit is cut rather than refused. The textChanged this causes finds the length within the
  // limit and stops.
  cursor.setPosition(TUserForm::kTextLimit);
  cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
}

uint64_t TFormEditUser::Execute(uint64_t userId) {
  ApplyInterfaceFont(this);
  dalvo::TDataBase& db = session_.Database();
  dalvo::TUser user;
  // An id that does not load returns 0 before the dialog is shown.
  if (userId != 0 && !TUserForm::LoadStored(db, userId, user)) return 0;
  const TUserFields shown = TUserForm::FieldsOf(user);
  name_->setText(shown.name);
  comment_->setPlainText(shown.comment);
  hint_->setText(shown.hint);
  password_->clear();
  // A new user never has a stored password.
  const bool hasPassword = userId != 0 && db.HasUserPassword(userId);
  // The placeholder says a password is stored without revealing it.
  password_->setPlaceholderText(hasPassword ? UnchangedPasswordText() : QString());
  // Only a stored password can be removed.
  noPassword_->setChecked(false);
  noPassword_->setVisible(hasPassword);
  icon_ = shown.icon;
  ShowIcon();

  // Fields are read even on cancel, so the password box is cleared in both cases.
  const bool accepted = exec() == QDialog::Accepted;
  TUserFields typed;
  typed.name = name_->text();
  typed.comment = comment_->toPlainText();
  typed.hint = hint_->text();
  typed.icon = icon_;
  typed.newPassword = password_->text();
  typed.noPassword = noPassword_->isChecked();
  password_->clear();
  if (!accepted) return 0;

  TUserForm::ApplyTo(typed, user);
  // Defaults go only to a new user, after the typed fields are applied.
  if (userId == 0) TUserForm::GiveNewUserDefaults(db, user);
  const uint64_t stored = TUserForm::Store(session_, userId, user, typed);
  // Store gives 0 when the change is refused; a warning is shown and 0 is returned.
  if (stored == 0) TMessageBox::Warning(this, NotStoredText());
  return stored;
}
