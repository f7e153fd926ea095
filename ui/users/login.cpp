/*
 * Chooses one of three login paths from the number of user entries and whether the database has a
 * password, and returns whether somebody was logged in. A database that is not open gives false,
 * and no dialog is shown.
 */
#include "ui/users/login.h"

#include <vector>

#include "db/file/database.h"
#include "session/session.h"
#include "ui/users/form_login.h"
#include "ui/users/form_password_check.h"
#include "ui/users/login_rule.h"

bool LoginAfterOpen(TSession& session, QWidget* owner) {
  dalvo::TDataBase& db = session.Database();
  if (!db.IsOpen()) return false;
  std::vector<dalvo::TUser> users;
  db.GetUsers(users, false);
  switch (LoginStepFor(users.size(), db.HasPassword())) {
    case TLoginStep::kAdministratorAtOnce:
      return session.Login(0, QString());
    case TLoginStep::kAskDatabasePassword:
      return TFormPasswordCheck::CheckDatabasePassword(owner, session);
    case TLoginStep::kLoginDialog:
      return TFormLogin::LoginUser(owner, session);
  }
  // Reached only for a value outside the three listed steps.
  return false;
}
