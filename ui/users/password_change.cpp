/*
 * Decides the outcome once, in the constructor, from the typed fields; Store then applies that
 * outcome with a single call to the engine.
 */
#include "ui/users/password_change.h"

#include <utility>

#include "db/file/database.h"
#include "session/session.h"

TPasswordChange::TPasswordChange(TPasswordForm typed, QString storedHint)
    : typed_(std::move(typed)), storedHint_(std::move(storedHint)) {
  // The order of the tests matters: a ticked "No password" wins over mismatched fields, so "a"
  // against "b" with the box ticked gives kNoPassword. Both fields empty with the hint untouched
  // gives kUnchanged.
  if (typed_.noPassword)
    outcome_ = kNoPassword;
  else if (typed_.password != typed_.confirmation)
    outcome_ = kMismatch;
  else if (!typed_.password.isEmpty())
    outcome_ = kNewPassword;
  else
    outcome_ = HintChanged() ? kHintOnly : kUnchanged;
}

bool TPasswordChange::Store(TSession& session, uint64_t userId) const {
  if (outcome_ == kMismatch) return false;
  if (outcome_ == kUnchanged) return true;
  if (userId == 0) {
    const bool stored = StoreChange(session, userId);
    // The hint's text slot passes through an undo step of its own, which
    // ends what could be redone.
    session.NotifyChanged();
    return stored;
  }
  // The change object spans the whole of StoreChange, so the password and hint writes form one
  // edit step.
  TSessionChange change(session, dalvo::kUndoEdit);
  return StoreChange(session, userId);
}

bool TPasswordChange::StoreChange(TSession& session, uint64_t userId) const {
  dalvo::TDataBase& db = session.Database();
  const std::u16string hint = typed_.hint.toStdU16String();
  switch (outcome_) {
    case kHintOnly:
      return db.SetPasswordHint(userId, hint);
    case kNewPassword:
      return db.SetUserPassword(userId, typed_.password.toStdU16String(), hint);
    case kNoPassword:
      if (!db.ClearUserPassword(userId)) return false;
      // After the password is cleared, the hint is written only if it differs from the stored one;
      // a failed clear stops before the hint is touched.
      return !HintChanged() || db.SetPasswordHint(userId, hint);
    case kMismatch:
    case kUnchanged:
      break;
  }
  return false;
}
