/*
 * Holds one password dialog with two modes, chosen by whether session_ is set. Check sets session_
 * only for the duration of its exec, so BtOkClick passes the typed text to the administrator's
 * login (id 0) and accepts only when that login succeeds. AskPassword leaves session_ null, so OK
 * accepts any text and the caller reads it afterwards. Each static helper builds a dialog on the
 * stack for a single call.
 */
#include "ui/users/form_password_check.h"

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
#include "ui/users/user_texts.h"

TFormPasswordCheck::TFormPasswordCheck(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("TFormPasswordCheck"));
  setWindowTitle(GetLocalizedText(15000, QStringLiteral("Password check")));
  ApplyInterfaceFont(this);

  password_ = new QLineEdit(this);
  password_->setObjectName(QStringLiteral("EdPassword"));
  password_->setEchoMode(QLineEdit::Password);
  password_->setMinimumWidth(200);
  passwordLabel_ = new QLabel(GetLocalizedText(15001, QStringLiteral("Password")), this);
  passwordLabel_->setObjectName(QStringLiteral("LbPassword"));
  passwordLabel_->setBuddy(password_);
  password_->setAccessibleName(passwordLabel_->text());
  hint_ = NewHintLabel(this);

  ok_ = new QPushButton(GetLocalizedText(1, QStringLiteral("OK")), this);
  ok_->setObjectName(QStringLiteral("BtOk"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(GetLocalizedText(2, QStringLiteral("Cancel")), this);
  cancel_->setObjectName(QStringLiteral("BtCancel"));
  auto* buttons = new QDialogButtonBox(this);
  // Using ActionRole keeps the button box from accepting the dialog on OK; BtOkClick decides.
  buttons->addButton(ok_, QDialogButtonBox::ActionRole);
  buttons->addButton(cancel_, QDialogButtonBox::RejectRole);
  // OK closes the dialog only once the password was accepted.
  connect(ok_, &QPushButton::clicked, this, &TFormPasswordCheck::BtOkClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* form = new QFormLayout;
  form->addRow(passwordLabel_, password_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(hint_);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormPasswordCheck::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  PlaceOnScreen(this);
  password_->setFocus();
}

bool TFormPasswordCheck::Check(TSession& session) {
  ApplyInterfaceFont(this);
  dalvo::TDataBase& db = session.Database();
  // Without a database password the administrator is logged in with empty text, and the dialog is
  // never shown.
  if (!db.HasPassword()) return session.Login(0, QString());
  session_ = &session;
  // Id 0 selects the database's own hint.
  ShowHint(hint_, db.GetPasswordHint(0));
  password_->clear();
  const bool accepted = exec() == QDialog::Accepted;
  // Resetting session_ here means that a later AskPassword on the same object cannot log anyone
  // in.
  session_ = nullptr;
  return accepted;
}

bool TFormPasswordCheck::AskPassword(QString& password) {
  session_ = nullptr;
  // This mode reads no hint from any database, so an empty one is shown.
  ShowHint(hint_, std::u16string());
  password_->clear();
  if (exec() != QDialog::Accepted) return false;
  // The text is copied only on OK; on cancel the caller's string keeps its value.
  password = password_->text();
  // The field is emptied once the text has been handed over.
  password_->clear();
  return true;
}

void TFormPasswordCheck::BtOkClick() {
  // A null session_ means the dialog is in the asking mode, where any text, even an empty one, is
  // accepted.
  if (session_ == nullptr || session_->Login(0, password_->text())) {
    accept();
    return;
  }
  password_->clear();
  TMessageBox::Warning(this, InvalidPasswordText());
  password_->setFocus();
}

bool TFormPasswordCheck::CheckDatabasePassword(QWidget* owner, TSession& session) {
  TFormPasswordCheck dialog(owner);
  return dialog.Check(session);
}

bool TFormPasswordCheck::AskOtherPassword(QWidget* owner, QString& password) {
  TFormPasswordCheck dialog(owner);
  return dialog.AskPassword(password);
}
