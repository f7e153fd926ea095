// The users of a database and the logged-in user.
#include "db/file/database.h"

namespace dalvo {

void TDataBase::GetUsers(std::vector<TUser>& users, bool withAdministrator) {
  std::list<TUser> collected;
  CollectUsers(collected, true);
  users.clear();
  if (withAdministrator) users.push_back(administrator_);
  for (TUser& user : collected) users.push_back(std::move(user));
}

bool TDataBase::CollectUsers(std::list<TUser>& users, bool loadTexts) {
  users.clear();
  TEntryList found;
  GetEntriesOfType(TUser::kTypeCode, TUser::kTableIndex, found);
  for (const TBaseEntry* entry : found) {
    const auto* stored = dynamic_cast<const TUser*>(entry);
    if (!stored) continue;
    TUser& copy = users.emplace_back(*stored);
    // Password records never leave the database object: a user's copy
    // carries no password text.
    if (loadTexts) copy.LoadTexts(*this);
  }
  return true;
}

bool TDataBase::SetCurrentUser(uint64_t userId) {
  currentUserId = userId;
  // The rates the new user may see, and only those, convert amounts.
  RebuildExchangeRates();
  defaultCurrencyId = dbHeader.defaultCurrencyId;
  accountsPanelItemId = dbHeader.accountsPanelItemId;
  periodFirstDay = dbHeader.periodFirstDay;
  periodLastDay = dbHeader.periodLastDay;
  if (userId == 0) return true;
  std::list<TUser> users;
  CollectUsers(users, false);
  for (const TUser& user : users) {
    if (user.header.id != userId) continue;
    defaultCurrencyId = user.defaultCurrencyId;
    return true;
  }
  return false;
}

bool TDataBase::Login(uint64_t userId, const std::u16string& password) {
  if (!VerifyUserPassword(userId, password)) return false;
  return SetCurrentUser(userId);
}

}  // namespace dalvo
