// The database password and the passwords of users, kept as hash records.
#include <algorithm>
#include <memory>

#include "db/core/id_generator.h"
#include "db/file/database.h"
#include "db/file/password_record.h"

namespace dalvo {

namespace {

constexpr size_t kHintSlot = 4;
static_assert(kPasswordRecordLength <= TDBHeader::kPasswordCapacity);

}  // namespace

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
  std::u16string record = MakePasswordRecord(password);
  if (!password.empty() && record.empty()) return false;

  if (userId == 0) {
    // The database password is the administrator's alone.
    if (currentUserId != 0) return false;
    dbHeader.password.fill(0);
    std::copy(record.begin(), record.end(), dbHeader.password.begin());
    dbHeader.passwordLength = static_cast<uint8_t>(record.size());
    dbHeader.passwordStamp = RaisedStamp(dbHeader.passwordStamp, TimeStamp());
    administrator_.hint = hint;
    SetCustomFieldName(kHintSlot, hint);
    return true;
  }
  const auto* stored = dynamic_cast<const TUser*>(GetEntry(userId, TUser::kTableIndex));
  if (!stored) return false;
  auto user = std::make_unique<TUser>(*stored);
  user->LoadTexts(*this);
  user->password = record;
  user->hint = hint;
  // The store lets only the administrator and the user change the entry.
  return UpdateEntry(std::move(user));
}

std::u16string TDataBase::GetPasswordHint(uint64_t userId) const {
  if (userId == 0) return GetCustomFieldName(kHintSlot);
  const auto* user = dynamic_cast<const TUser*>(GetEntry(userId, TUser::kTableIndex));
  return user ? TextOf(user->hintTextId) : std::u16string();
}

}  // namespace dalvo
