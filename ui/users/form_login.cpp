/*
 * Builds and runs the login dialog of a database with user entries. Execute reads the users from
 * the database into a list model shown by the combo box, preselects the stored position, shows
 * that user's hint and runs the dialog modally. The combo box's current index is the state shared
 * by SelectedUser, CBUserChange and BtOkClick. OK hands the chosen id and the typed text to the
 * session's login. Only a successful login saves the position and accepts the dialog; a failed one
 * warns and keeps the dialog open.
 */
#include "ui/users/form_login.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/interface_font.h"
#include "ui/common/message_box.h"
#include "ui/common/window_placement.h"
#include "ui/users/login_rule.h"
#include "ui/users/user_list_model.h"
#include "ui/users/user_texts.h"

namespace {

// Execute reads the saved position and BtOkClick writes it under this section and key, so both
// sides must keep using the same pair.
QString Section() { return QStringLiteral("LoginFrom"); }
QString Key() { return QStringLiteral("User"); }

}  // namespace

TFormLogin::TFormLogin(TSession& session, QWidget* owner) : QDialog(owner), session_(session) {
  setObjectName(QStringLiteral("TFormLogin"));
  ApplyInterfaceFont(this);

  users_ = new TUserListModel(this);
  user_ = new QComboBox(this);
  user_->setObjectName(QStringLiteral("CBUser"));
  user_->setEditable(false);
  user_->setModel(users_);
  user_->setItemDelegate(new TLoginUserDelegate(user_));
  user_->setIconSize(QSize(kUserIconSize, kUserIconSize));
  user_->setMinimumWidth(260);
  userLabel_ = new QLabel(this);
  userLabel_->setObjectName(QStringLiteral("LbUser"));
  userLabel_->setBuddy(user_);

  password_ = new QLineEdit(this);
  password_->setObjectName(QStringLiteral("EdPassword"));
  password_->setEchoMode(QLineEdit::Password);
  password_->setMinimumWidth(260);
  passwordLabel_ = new QLabel(this);
  passwordLabel_->setObjectName(QStringLiteral("LbPassword"));
  passwordLabel_->setBuddy(password_);
  hint_ = NewHintLabel(this);

  ok_ = new QPushButton(GetLocalizedText(1, QStringLiteral("OK")), this);
  ok_->setObjectName(QStringLiteral("BtOk"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(GetLocalizedText(2, QStringLiteral("Cancel")), this);
  cancel_->setObjectName(QStringLiteral("BtCancel"));
  auto* buttons = new QDialogButtonBox(this);
  // OK is added with ActionRole rather than AcceptRole, so the button box never emits accepted for
  // it and closing is left to BtOkClick.
  buttons->addButton(ok_, QDialogButtonBox::ActionRole);
  buttons->addButton(cancel_, QDialogButtonBox::RejectRole);
  // OK closes the dialog only once a user logged in.
  connect(ok_, &QPushButton::clicked, this, &TFormLogin::BtOkClick);
  // Cancel ends exec with Rejected, which makes Execute return false.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Each change of selection fetches the newly chosen user's hint.
  connect(user_, &QComboBox::currentIndexChanged, this, &TFormLogin::CBUserChange);

  auto* form = new QFormLayout;
  form->setHorizontalSpacing(12);
  form->setVerticalSpacing(10);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form->addRow(userLabel_, user_);
  form->addRow(passwordLabel_, password_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->setSpacing(12);
  layout->addLayout(form);
  layout->addWidget(hint_);
  layout->addWidget(buttons);
  // The dialog's size follows the layout's size hint, so it cannot be resized and adapts when the
  // hint label's text changes.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormLogin::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  PlaceOnScreen(this);
  // A user is already preselected, so typing starts in the password field.
  password_->setFocus();
}

bool TFormLogin::Execute() {
  ApplyInterfaceFont(this);
  setWindowTitle(GetLocalizedText(16002, QStringLiteral("Password Check")));
  userLabel_->setText(GetLocalizedText(45, QStringLiteral("User")));
  user_->setAccessibleName(userLabel_->text());
  passwordLabel_->setText(GetLocalizedText(15001, QStringLiteral("Password")));
  password_->setAccessibleName(passwordLabel_->text());

  std::vector<dalvo::TUser> users;
  session_.Database().GetUsers(users, true);
  // The count is taken before the vector is moved into the model, because a moved-from vector is
  // valid but its size is unspecified.
  const size_t count = users.size();
  {
    // The refill must not run the hint twice on the way.
    const QSignalBlocker quiet(user_);
    users_->SetUsers(std::move(users), AdministratorName());
    // The position is limited to the list; for example, a saved 7 with 3 entries gives 2. The
    // settings read yields 0 when nothing was saved.
    user_->setCurrentIndex(
        LoginListPosition(GetSettings().ReadInteger(Section(), Key(), 0), count));
  }
  // The signals were blocked during the refill, so the hint is set here once, by hand, for the
  // preselected user.
  CBUserChange();
  // This empties any text left from an earlier run of the same dialog.
  password_->clear();
  return exec() == QDialog::Accepted;
}

uint64_t TFormLogin::SelectedUser() const {
  const dalvo::TUser* user = users_->UserAt(user_->currentIndex());
  // This yields 0 when no entry stands at the current index, which is -1 for an empty combo box.
  // Callers that must tell "no entry" apart from id 0 test UserAt themselves.
  return user != nullptr ? user->header.id : 0;
}

void TFormLogin::CBUserChange() {
  // With no entry there is no hint to look up, so the label is emptied.
  if (users_->UserAt(user_->currentIndex()) == nullptr) {
    hint_->clear();
    return;
  }
  ShowHint(hint_, session_.Database().GetPasswordHint(SelectedUser()));
}

void TFormLogin::BtOkClick() {
  if (users_->UserAt(user_->currentIndex()) == nullptr) return;
  if (session_.Login(SelectedUser(), password_->text())) {
    password_->clear();
    // The position is saved only after a successful login, so a failed attempt never changes the
    // next preselection.
    GetSettings().WriteInteger(Section(), Key(), user_->currentIndex());
    accept();
    return;
  }
  // The wrong text is removed before the warning, and focus returns to the field for another try.
  password_->clear();
  TMessageBox::Warning(this, InvalidPasswordText());
  password_->setFocus();
}

bool TFormLogin::LoginUser(QWidget* owner, TSession& session) {
  TFormLogin dialog(session, owner);
  return dialog.Execute();
}
