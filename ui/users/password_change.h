#pragma once

#include <QString>
#include <cstdint>

class TSession;

// What the set-password dialog was given: the two typed fields, the
// "No password" box and the hint.
struct TPasswordForm {
  QString password;
  QString confirmation;
  bool noPassword = false;
  QString hint;
};

// The rule of the set-password dialog's OK. The fields open empty: both
// left empty keep the stored password (a new hint alone is stored as such);
// "No password" removes it; a typed password must equal its confirmation
// exactly (case counts) or nothing is stored. The password goes to the
// engine's password calls only, which keep a hash of it.
class TPasswordChange {
 public:
  enum TOutcome {
    kMismatch,     // password and confirmation differ: store nothing
    kUnchanged,    // nothing to store
    kHintOnly,     // the password stays, the hint changes
    kNewPassword,  // a new password with the hint
    kNoPassword,   // the password goes, the hint is as typed
  };

  TPasswordChange(TPasswordForm typed, QString storedHint);

  TOutcome Outcome() const { return outcome_; }
  bool HintChanged() const { return typed_.hint != storedHint_; }

  // Stores the change for the user (0: the administrator, whose password is
  // the database password). A user's change is one undo step of kind edit;
  // the administrator's lives in the database header and cannot be undone.
  // False when the engine refused it (nothing stored then); true for
  // kUnchanged; never stores anything for kMismatch.
  bool Store(TSession& session, uint64_t userId) const;

 private:
  bool StoreChange(TSession& session, uint64_t userId) const;

  TPasswordForm typed_;
  QString storedHint_;
  TOutcome outcome_;
};
