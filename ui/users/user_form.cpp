/*
 * Converts between stored user entries and the editor's TUserFields, and stores an added or edited
 * user. Store wraps the entry write and the password step in one session change. If the password
 * step fails after the entry was written, that change is undone and 0 is returned. LoadStored
 * gives a copy of a stored user with its texts loaded, and GiveNewUserDefaults copies four
 * defaults from the database header into a new user.
 */
#include "ui/users/user_form.h"

#include <memory>

#include "db/file/database.h"
#include "session/session.h"

namespace {

QString FromU16(const std::u16string& text) {
  // The explicit length means the conversion does not depend on a terminating null.
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

bool StorePassword(dalvo::TDataBase& db, uint64_t id, const TUserFields& fields) {
  switch (TUserForm::PasswordStep(fields)) {
    case TUserForm::kKeepPassword:
      return true;
    case TUserForm::kSetPassword:
      return db.SetUserPassword(id, fields.newPassword.toStdU16String(),
                                fields.hint.toStdU16String());
    case TUserForm::kClearPassword:
      return db.ClearUserPassword(id);
  }
  // Reached only for a value outside the three listed steps.
  return false;
}

}  // namespace

bool TUserForm::LoadStored(dalvo::TDataBase& db, uint64_t id, dalvo::TUser& user) {
  const dalvo::TBaseEntry* stored = db.GetEntry(id, dalvo::TUser::kTableIndex);
  // A missing entry, or an entry with another type code, leaves user untouched and gives false.
  if (stored == nullptr || stored->header.typeCode != dalvo::TUser::kTypeCode) return false;
  user = static_cast<const dalvo::TUser&>(*stored);
  user.LoadTexts(db);
  return true;
}

TUserFields TUserForm::FieldsOf(const dalvo::TUser& user) {
  TUserFields fields;
  fields.name = FromU16(user.name);
  fields.comment = FromU16(user.comment);
  fields.hint = FromU16(user.hint);
  fields.icon = static_cast<int32_t>(user.iconIndex);
  return fields;
}

void TUserForm::ApplyTo(const TUserFields& fields, dalvo::TUser& user) {
  user.name = fields.name.toStdU16String();
  user.comment = fields.comment.toStdU16String();
  user.hint = fields.hint.toStdU16String();
  // A negative icon index is stored as 0 rather than wrapping around when converted to unsigned.
  user.iconIndex = static_cast<uint32_t>(fields.icon < 0 ? 0 : fields.icon);
}

void TUserForm::GiveNewUserDefaults(const dalvo::TDalvoDB& db, dalvo::TUser& user) {
  user.defaultCurrencyId = db.defaultCurrencyId;
  user.accountsPanelItemId = db.accountsPanelItemId;
  user.periodFirstDay = db.periodFirstDay;
  user.periodLastDay = db.periodLastDay;
}

TUserForm::TPasswordStep TUserForm::PasswordStep(const TUserFields& fields) {
  // A ticked "No password" wins over any text typed as a new password.
  if (fields.noPassword) return kClearPassword;
  return fields.newPassword.isEmpty() ? kKeepPassword : kSetPassword;
}

uint64_t TUserForm::Store(TSession& session, uint64_t id, const dalvo::TUser& user,
                          const TUserFields& fields) {
  dalvo::TDataBase& db = session.Database();
  // A zero id means a new entry, which makes this an add step; any other id makes it an edit step.
  TSessionChange change(session, id == 0 ? dalvo::kUndoAdd : dalvo::kUndoEdit);
  uint64_t stored = 0;
  if (id == 0) {
    // Owned by the administrator, neither hidden nor read-only.
    auto added = std::make_unique<dalvo::TUser>(user);
    added->header.ownerId = 0;
    added->header.readOnly = 0;
    added->header.hidden = 0;
    // A returned id of 0 counts as a failed add.
    stored = db.AddEntry(std::move(added), dalvo::TDataBase::NewId());
  } else if (db.UpdateEntry(std::make_unique<dalvo::TUser>(user))) {
    // When the update succeeds, the id passed in is the result.
    stored = id;
  }
  if (stored == 0) return 0;
  if (!StorePassword(db, stored, fields)) {
    // The entry without the password asked for would pass for success.
    db.Undo();
    return 0;
  }
  return stored;
}
