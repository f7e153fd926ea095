#pragma once

class QWidget;
class TSession;

// Lets a person into a database just opened. Without user entries only the
// database password is asked (nothing at all when there is none) and the
// administrator is logged in; with user entries the login dialog runs.
// False when the person cancelled: nobody is logged in, and the caller
// closes the database without saving.
//
//   if (session.Open(path) is 0 or 2 && !LoginAfterOpen(session, this))
//     session.Close(true);
bool LoginAfterOpen(TSession& session, QWidget* owner);
