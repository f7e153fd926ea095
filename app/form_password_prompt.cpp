/*
 * Builds one modal prompt for three modes: checking the database password, logging a user in, or
 * only asking for a password. The static entry points make the dialog on the stack, run it and
 * turn acceptance into their result. In login mode the user box is filled from the database, and
 * each row's user id is kept in userIds_ so the chosen row maps back to an id; the hint follows
 * the chosen user. OK either accepts at once when only asking, or hands the chosen user (0 without
 * a user box) and the typed text to the session's login.
 */
#include "app/form_password_prompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/session.h"
#include "db/file/database.h"
#include "services/clamp.h"
#include "services/process_services.h"
#include "ui/common/message_box.h"

namespace {

// Converts by the string's own length, so the text needs no terminating zero.
QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TFormPasswordPrompt::TFormPasswordPrompt(QWidget* parent, TSession* session, TMode mode)
    : QDialog(parent), session_(session), mode_(mode) {
  setObjectName(mode == kLogin ? QStringLiteral("FormLogin") : QStringLiteral("FormPasswordCheck"));
  setWindowTitle(mode == kLogin ? GetLocalizedText(16002, QStringLiteral("Password Check"))
                                : GetLocalizedText(15000, QStringLiteral("Password check")));
  QFont font = this->font();
  font.setPointSize(GetSettings().GetFontSize());
  setFont(font);

  auto* form = new QFormLayout;
  // Only login mode has a user box; in the other modes user_ stays null, which SelectedUser reads
  // as user 0.
  if (mode == kLogin) {
    user_ = new QComboBox(this);
    user_->setObjectName(QStringLiteral("CBUser"));
    userLabel_ = new QLabel(GetLocalizedText(45, QStringLiteral("User")), this);
    userLabel_->setObjectName(QStringLiteral("LbUser"));
    userLabel_->setBuddy(user_);
    user_->setAccessibleName(userLabel_->text());
    form->addRow(userLabel_, user_);
  }
  password_ = new QLineEdit(this);
  password_->setObjectName(QStringLiteral("EdPassword"));
  password_->setEchoMode(QLineEdit::Password);
  auto* passwordLabel = new QLabel(GetLocalizedText(15001, QStringLiteral("Password")), this);
  passwordLabel->setObjectName(QStringLiteral("LbPassword"));
  passwordLabel->setBuddy(password_);
  password_->setAccessibleName(passwordLabel->text());
  form->addRow(passwordLabel, password_);
  hint_ = new QLabel(this);
  hint_->setObjectName(QStringLiteral("LbHint"));
  hint_->setTextFormat(Qt::PlainText);
  hint_->setWordWrap(true);
  form->addRow(hint_);

  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(GetLocalizedText(1, QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
  ok_->setObjectName(QStringLiteral("BtOk"));
  ok_->setDefault(true);
  cancel_ = buttons->addButton(GetLocalizedText(2, QStringLiteral("Cancel")),
                               QDialogButtonBox::RejectRole);
  cancel_->setObjectName(QStringLiteral("BtCancel"));
  // OK checks before the dialog may close (it is not wired to accept);
  // Cancel and Escape reject.
  connect(ok_, &QPushButton::clicked, this, &TFormPasswordPrompt::OkClicked);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  // A fixed-size constraint makes the dialog follow its layout's size hint, so it shrinks or grows
  // as the hint row is hidden or shown.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  password_->setMinimumWidth(220);
  password_->setFocus();

  // The combo is filled before its signal is connected, so adding the items does not fetch a hint
  // for each one; the hint is set once below.
  if (mode == kLogin) {
    FillUsers();
    connect(user_, &QComboBox::currentIndexChanged, this, &TFormPasswordPrompt::ShowHint);
  }
  // Ask mode has no session to read a hint from, so its hint row stays empty.
  if (mode != kAsk) ShowHint();
}

void TFormPasswordPrompt::FillUsers() {
  std::vector<dalvo::TUser> users;
  session_->Database().GetUsers(users, true);
  for (const dalvo::TUser& user : users) {
    // userIds_ runs parallel to the combo's rows: row i belongs to userIds_[i].
    userIds_.push_back(user.header.id);
    // User id 0 is shown under the localized administrator name rather than its stored name.
    user_->addItem(user.header.id == 0 ? GetLocalizedText(26, QStringLiteral("Administrator"))
                                       : FromU16(user.name));
  }
  // The stored value is a row position, not a user id, and it is clamped into the list; with three
  // users, a stored 5 selects row 2.
  const int stored =
      GetSettings().ReadInteger(QStringLiteral("LoginFrom"), QStringLiteral("User"), 0);
  user_->setCurrentIndex(Clamp(stored, 0, static_cast<int32_t>(userIds_.size()) - 1));
}

uint64_t TFormPasswordPrompt::SelectedUser() const {
  if (user_ == nullptr) return 0;
  const int index = user_->currentIndex();
  // An index outside the list, such as -1 while the combo is empty, falls back to user 0.
  if (index < 0 || index >= static_cast<int>(userIds_.size())) return 0;
  return userIds_[static_cast<size_t>(index)];
}

void TFormPasswordPrompt::ShowHint() {
  if (session_ == nullptr) return;
  hint_->setText(FromU16(session_->Database().GetPasswordHint(SelectedUser())));
  // The hint is hidden when empty, so no blank row is left in the form.
  hint_->setVisible(!hint_->text().isEmpty());
}

void TFormPasswordPrompt::OkClicked() {
  // Ask mode has no session; AskPassword reads the typed text after acceptance.
  if (mode_ == kAsk) {
    accept();
    return;
  }
  if (session_->Login(SelectedUser(), password_->text())) {
    // The row is remembered only after a successful login and only in login mode.
    if (mode_ == kLogin)
      GetSettings().WriteInteger(QStringLiteral("LoginFrom"), QStringLiteral("User"),
                                 user_->currentIndex());
    accept();
    return;
  }
  TMessageBox::Warning(this, GetLocalizedText(1058, QStringLiteral("Invalid password!")));
  password_->clear();
  password_->setFocus();
}

bool TFormPasswordPrompt::CheckDatabasePassword(QWidget* parent, TSession& session) {
  // Without a database password, the administrator is logged in with an empty password and no
  // dialog is shown; the login's own result is returned.
  if (!session.Database().HasPassword()) return session.Login(0, QString());
  TFormPasswordPrompt prompt(parent, &session, kCheck);
  return prompt.exec() == QDialog::Accepted;
}

bool TFormPasswordPrompt::LoginUser(QWidget* parent, TSession& session) {
  TFormPasswordPrompt prompt(parent, &session, kLogin);
  return prompt.exec() == QDialog::Accepted;
}

bool TFormPasswordPrompt::AskPassword(QWidget* parent, QString& password) {
  TFormPasswordPrompt prompt(parent, nullptr, kAsk);
  // Prefills the field with the caller's text; on cancel the caller's string is left unchanged.
  prompt.password_->setText(password);
  if (prompt.exec() != QDialog::Accepted) return false;
  password = prompt.password_->text();
  return true;
}
