/*
 * Builds the dialog in which the logged-in user sets their own password and hint, and applies its
 * OK. Execute takes the current user's id from the session, empties both password fields, shows a
 * placeholder when a password is stored, fills in the stored hint and runs the dialog modally.
 * BtOkClick hands the four fields, together with the stored hint, to TPasswordChange, which
 * decides the outcome. A mismatch or a failed store keeps the dialog open; otherwise the dialog is
 * accepted. NoPasswordClick disables and empties the two password fields while "No password" is
 * ticked.
 */
#include "ui/users/form_set_password.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/interface_font.h"
#include "ui/common/message_box.h"
#include "ui/common/window_placement.h"
#include "ui/users/password_change.h"
#include "ui/users/user_texts.h"

namespace {

// One less than the 60 units of the database header's password field, as
// files of older versions kept the password itself there.
constexpr int kPasswordLimit = 59;
constexpr int kHintLimit = 65535;

// Creates a line edit and its buddy label as one form row; the edit's accessible name is the
// caption. The parent widget owns both.
QLineEdit* Field(QWidget* parent, const QString& name, QFormLayout* form, const QString& caption) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  auto* label = new QLabel(caption, parent);
  label->setBuddy(edit);
  edit->setAccessibleName(caption);
  form->addRow(label, edit);
  return edit;
}

}  // namespace

TSetPasswordForm::TSetPasswordForm(TSession& session, QWidget* owner)
    : QDialog(owner), session_(session) {
  setObjectName(QStringLiteral("TSetPasswordForm"));
  setWindowTitle(GetLocalizedText(1094, QStringLiteral("Set password")));
  ApplyInterfaceFont(this);

  auto* form = new QFormLayout;
  password_ = Field(this, QStringLiteral("EdPassword"), form,
                    GetLocalizedText(16004, QStringLiteral("Password")));
  confirm_ = Field(this, QStringLiteral("EdConfirm"), form,
                   GetLocalizedText(16005, QStringLiteral("Confirmation")));
  for (QLineEdit* edit : {password_, confirm_}) {
    edit->setEchoMode(QLineEdit::Password);
    // Both typed and pasted text are cut at kPasswordLimit characters, in QString units.
    edit->setMaxLength(kPasswordLimit);
    edit->setMinimumWidth(220);
  }
  noPassword_ = new QCheckBox(NoPasswordText(), this);
  noPassword_->setObjectName(QStringLiteral("CBNoPassword"));
  // An empty label text places the check box in the field column.
  form->addRow(QString(), noPassword_);
  hint_ = Field(this, QStringLiteral("EdHint"), form,
                GetLocalizedText(15002, QStringLiteral("Password hint")));
  hint_->setMaxLength(kHintLimit);

  note_ = new QLabel(
      GetLocalizedText(16103, QStringLiteral("A lost password cannot be recovered; only its hint "
                                             "can help. Access rights keep users apart in this "
                                             "program; they do not encrypt the file.")),
      this);
  note_->setObjectName(QStringLiteral("LbNote"));
  // PlainText keeps the translated note from being read as rich text.
  note_->setTextFormat(Qt::PlainText);
  note_->setWordWrap(true);

  ok_ = new QPushButton(GetLocalizedText(1, QStringLiteral("OK")), this);
  ok_->setObjectName(QStringLiteral("BtOk"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(GetLocalizedText(2, QStringLiteral("Cancel")), this);
  cancel_->setObjectName(QStringLiteral("BtCancel"));
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(ok_, QDialogButtonBox::ActionRole);
  buttons->addButton(cancel_, QDialogButtonBox::RejectRole);
  // OK closes the dialog only once the change was stored.
  connect(ok_, &QPushButton::clicked, this, &TSetPasswordForm::BtOkClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(noPassword_, &QCheckBox::toggled, this, &TSetPasswordForm::NoPasswordClick);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(note_);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Together with word wrap, this stops the long note from widening the fixed-size dialog.
  note_->setMaximumWidth(380);
}

void TSetPasswordForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  PlaceOnScreen(this);
  password_->setFocus();
}

bool TSetPasswordForm::Execute() {
  // Without an open database nothing is shown and false is returned.
  if (!session_.IsOpen()) return false;
  ApplyInterfaceFont(this);
  dalvo::TDataBase& db = session_.Database();
  const uint64_t user = session_.CurrentUserId();
  password_->clear();
  confirm_->clear();
  noPassword_->setChecked(false);
  // The placeholder appears only when the user has a stored password; otherwise the fields show
  // nothing.
  const QString unchanged = db.HasUserPassword(user) ? UnchangedPasswordText() : QString();
  password_->setPlaceholderText(unchanged);
  confirm_->setPlaceholderText(unchanged);
  // The hint goes through the same ShownText conversion as the stored hint in BtOkClick, so an
  // untouched hint compares equal and gives kUnchanged or kNewPassword rather than kHintOnly.
  hint_->setText(ShownText(db.GetPasswordHint(user)));
  const bool accepted = exec() == QDialog::Accepted;
  // The typed passwords are removed from the widgets whether the dialog was accepted or cancelled.
  password_->clear();
  confirm_->clear();
  return accepted;
}

void TSetPasswordForm::NoPasswordClick() {
  const bool typed = !noPassword_->isChecked();
  password_->setEnabled(typed);
  confirm_->setEnabled(typed);
  if (!typed) {
    // While the box is ticked, TPasswordChange ignores both fields anyway; emptying them also
    // means that unticking starts from empty fields.
    password_->clear();
    confirm_->clear();
  }
}

void TSetPasswordForm::BtOkClick() {
  const uint64_t user = session_.CurrentUserId();
  // For example, "abc" in both fields with the hint untouched gives kNewPassword, and "abc"
  // against "abd" gives kMismatch.
  const TPasswordChange change(
      {password_->text(), confirm_->text(), noPassword_->isChecked(), hint_->text()},
      ShownText(session_.Database().GetPasswordHint(user)));
  // After a mismatch the fields keep what was typed and the dialog stays open.
  if (change.Outcome() == TPasswordChange::kMismatch) {
    TMessageBox::Information(
        this, GetLocalizedText(16006, QStringLiteral("Password and Confirm not equal!")));
    return;
  }
  // Store returns true for kUnchanged, so OK with nothing changed still accepts the dialog.
  if (!change.Store(session_, user)) {
    TMessageBox::Warning(this, NotStoredText());
    return;
  }
  accept();
}

bool TSetPasswordForm::Execute(QWidget* owner, TSession& session) {
  TSetPasswordForm dialog(session, owner);
  return dialog.Execute();
}
