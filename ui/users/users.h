#pragma once

// The users' dialogs, as the main window calls them.
//
// After a database was opened (status 0 or 2):
//   if (!LoginAfterOpen(session, this)) session.Close(true);
// It asks only the database password when the database has no user entries
// (nothing at all when that is empty), else runs the login dialog; false
// when the person cancelled. The same steps one by one, for the shell's
// hooks:
//   TFormPasswordCheck::CheckDatabasePassword(parent, session)   no users
//   TFormLogin::LoginUser(parent, session)                        users
//
// When a synchronisation or an import answered a wrong password (4):
//   QString typed;
//   if (TFormPasswordCheck::AskOtherPassword(parent, typed)) ... retry with typed
//
// Menu and tool bar commands:
//   TSetPasswordForm::Execute(parent, session);   "Set password", any user
//   TFormUsers::Execute(parent, session);         "Users", the administrator only
// The main window shows its current page again after the users window.

#include "ui/users/form_login.h"
#include "ui/users/form_password_check.h"
#include "ui/users/form_set_password.h"
#include "ui/users/form_users.h"
#include "ui/users/login.h"
