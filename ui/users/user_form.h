#pragma once

#include <QString>
#include <cstdint>

class TSession;

namespace dalvo {
class TDataBase;
class TDalvoDB;
class TUser;
}  // namespace dalvo

// What the user editor shows and takes. The password is never shown: the
// field starts empty; an empty field keeps the stored password, a typed one
// replaces it, and "No password" removes it.
struct TUserFields {
  QString name;
  QString comment;
  QString hint;
  int32_t icon = 0;  // into the category icons; 0 for none
  QString newPassword;
  bool noPassword = false;
};

// The user editor's logic, apart from its widgets: the copy it edits, the
// defaults of a new user and the store of one undo step.
class TUserForm {
 public:
  // Limits of the typed texts.
  static constexpr int kTextLimit = 65535;
  static constexpr int kPasswordLimit = 63;

  enum TPasswordStep { kKeepPassword, kSetPassword, kClearPassword };

  // Copies the stored user entry of id with its texts into user; false when
  // there is none the logged-in user may see. The stored entry is copied,
  // header and all, so storing the copy again changes only what the editor
  // changed.
  static bool LoadStored(dalvo::TDataBase& db, uint64_t id, dalvo::TUser& user);

  static TUserFields FieldsOf(const dalvo::TUser& user);
  // Name, comment, hint and icon into the entry; every other field stays.
  static void ApplyTo(const TUserFields& fields, dalvo::TUser& user);
  // A new user starts with the working values of the logged-in user: the
  // default currency, the account last focused and the shared period.
  static void GiveNewUserDefaults(const dalvo::TDalvoDB& db, dalvo::TUser& user);
  static TPasswordStep PasswordStep(const TUserFields& fields);

  // Stores the user in one undo step (add for id 0, else edit): the entry,
  // then its password through the engine's password calls. Returns the
  // stored id; 0 when the engine refused, with nothing changed.
  static uint64_t Store(TSession& session, uint64_t id, const dalvo::TUser& user,
                        const TUserFields& fields);
};
