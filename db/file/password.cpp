// The database password and the passwords of users, kept as hash records.
#include <algorithm>
#include <memory>

#include "db/core/id_generator.h"
#include "db/file/database.h"
#include "db/file/password_record.h"

namespace dalvo {

namespace {

// Custom field slot that holds the database password's hint; SetPasswordHint writes it and
// GetPasswordHint reads it for user id 0.
constexpr size_t kHintSlot = 4;
// Ensures any password record fits the header's password array, so the copy in
// StoreAdministratorPassword stays inside it.
static_assert(kPasswordRecordLength <= TDBHeader::kPasswordCapacity);

}  // namespace

// User id 0 means the database password in the header; any other id reads the user entry's text.
// found stays false when the database is closed or the user is missing, so an empty result with
// found true means no password is set.
std::u16string TDataBase::StoredPassword(uint64_t userId, bool& found) const {
  found = false;
  if (!isOpen_) return {};
  if (userId == 0) {
    found = true;
    return dbHeader.PasswordText();
  }
  const auto* user = dynamic_cast<const TUser*>(FindEntry(userId, TUser::kTableIndex));
  if (!user) return {};
  found = true;
  return TextOf(user->passwordTextId);
}

bool TDataBase::HasPassword() const { return HasUserPassword(0); }

bool TDataBase::HasUserPassword(uint64_t userId) const {
  bool found = false;
  return !StoredPassword(userId, found).empty();
}

// An unknown user never verifies, since found must be true before the stored record is compared
// with what was typed.
bool TDataBase::VerifyUserPassword(uint64_t userId, const std::u16string& typed) const {
  bool found = false;
  std::u16string stored = StoredPassword(userId, found);
  return found && dalvo::VerifyPassword(stored, typed);
}

bool TDataBase::SetPassword(const std::u16string& password, const std::u16string& hint) {
  return SetUserPassword(currentUserId, password, hint);
}

bool TDataBase::SetUserPassword(uint64_t userId, const std::u16string& password,
                                const std::u16string& hint) {
  if (!isOpen_) return false;
  // An empty password gives an empty record, which clears it; a non-empty password whose record
  // could not be made fails instead of clearing.
  std::u16string record = MakePasswordRecord(password);
  if (!password.empty() && record.empty()) return false;
  if (userId == 0) {
    if (!StoreAdministratorPassword(record)) return false;
    return SetPasswordHint(0, hint);
  }
  std::unique_ptr<TUser> user = EditableUser(userId);
  if (!user) return false;
  user->hint = hint;
  // The store lets only the administrator and the user change the entry.
  return UpdateUserAndPassword(std::move(user), record);
}

bool TDataBase::ClearUserPassword(uint64_t userId) {
  if (!isOpen_) return false;
  if (userId == 0) return StoreAdministratorPassword(std::u16string());
  std::unique_ptr<TUser> user = EditableUser(userId);
  return user && UpdateUserAndPassword(std::move(user), std::u16string());
}

bool TDataBase::SetPasswordHint(uint64_t userId, const std::u16string& hint) {
  if (!isOpen_) return false;
  if (userId == 0) {
    // The database password's hint is the administrator's alone.
    if (currentUserId != 0) return false;
    // The hint is kept both on the administrator entry and in the custom field slot that
    // GetPasswordHint reads.
    administrator_.hint = hint;
    SetCustomFieldName(kHintSlot, hint);
    return true;
  }
  std::unique_ptr<TUser> user = EditableUser(userId);
  if (!user) return false;
  user->hint = hint;
  return UpdateEntry(std::move(user));
}

bool TDataBase::StoreAdministratorPassword(const std::u16string& record) {
  // The database password is the administrator's alone.
  if (currentUserId != 0) return false;
  // Zeroing first leaves no bytes of a longer earlier record past the new one's length.
  dbHeader.password.fill(0);
  std::copy(record.begin(), record.end(), dbHeader.password.begin());
  dbHeader.passwordLength = static_cast<uint8_t>(record.size());
  dbHeader.passwordStamp = RaisedStamp(dbHeader.passwordStamp, TimeStamp());
  return true;
}

std::unique_ptr<TUser> TDataBase::EditableUser(uint64_t userId) {
  const auto* stored = dynamic_cast<const TUser*>(GetEntry(userId, TUser::kTableIndex));
  if (!stored) return nullptr;
  // A copy with its texts loaded is edited, and the change is stored through UpdateEntry or
  // UpdateUserAndPassword; null when no such user exists.
  auto user = std::make_unique<TUser>(*stored);
  user->LoadTexts(*this);
  return user;
}

std::u16string TDataBase::GetPasswordHint(uint64_t userId) const {
  if (userId == 0) return GetCustomFieldName(kHintSlot);
  const auto* user = dynamic_cast<const TUser*>(GetEntry(userId, TUser::kTableIndex));
  return user ? TextOf(user->hintTextId) : std::u16string();
}

}  // namespace dalvo
