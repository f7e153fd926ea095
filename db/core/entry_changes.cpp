// Adding, replacing and deleting entries.
#include <algorithm>

#include "db/core/core_db.h"
#include "db/core/id_generator.h"
#include "db/entries/user.h"

namespace dalvo {

namespace {

// Only the administrator adds or deletes users.
bool MayAddOrDeleteUsers(uint64_t currentUserId) { return currentUserId == 0; }

// A user entry may be replaced by the administrator and by that user.
bool MayReplaceUser(uint64_t currentUserId, uint64_t userEntryId) {
  return currentUserId == 0 || currentUserId == userEntryId;
}

}  // namespace

uint64_t TCoreDB::AddEntry(TEntryPtr entry, uint64_t id) {
  if (!entry) return 0;
  uint8_t tableIndex = entry->GetTableIndex();
  TEntryTable* table = TableAt(tableIndex);
  // A refused entry is destroyed with the pointer; a stored one is never
  // overwritten.
  if (!table || id == 0 || table->count(id) != 0) return 0;
  if (entry->header.typeCode == kTypeUser && !MayAddOrDeleteUsers(currentUserId)) return 0;

  entry->header.id = id;
  entry->header.stamp = id;
  // A new user starts without a password, whatever the entry was copied
  // from: only the password calls give it one.
  if (auto* user = dynamic_cast<TUser*>(entry.get())) user->passwordTextId = 0;
  entry->StoreTexts(*this);
  entry->ClearTexts();
  auto [it, inserted] = table->try_emplace(id, std::move(entry));
  if (!inserted) return 0;  // storing the texts filed something under id
  Indexed(*it->second);
  CurrentStep().addedEntries.push_back({tableIndex, id});
  return id;
}

bool TCoreDB::UpdateEntry(TEntryPtr entry) { return ReplaceEntry(std::move(entry), nullptr); }

bool TCoreDB::UpdateUserAndPassword(std::unique_ptr<TUser> user,
                                    const std::u16string& passwordRecord) {
  return ReplaceEntry(std::move(user), &passwordRecord);
}

bool TCoreDB::ReplaceEntry(TEntryPtr entry, const std::u16string* passwordRecord) {
  if (!entry) return false;
  TEntryTable* table = TableAt(entry->GetTableIndex());
  if (!table) return false;
  auto it = table->find(entry->header.id);
  if (it == table->end()) return false;
  const TBaseEntry& stored = *it->second;
  if (stored.header.typeCode != entry->header.typeCode) return false;
  if (IsReadOnlyForCurrentUser(stored)) return false;
  if (stored.header.typeCode == kTypeUser && !MayReplaceUser(currentUserId, stored.header.id)) {
    return false;
  }

  const THeader storedHeader = stored.header;
  const bool currentUserOwnsIt = currentUserId == storedHeader.ownerId;
  // A replacement always wins over what it displaces, also a fresh object
  // of stamp 0 while ids (and so the stamps of added entries) run ahead of
  // the clock: otherwise the next merge would bring the old version back.
  entry->header.stamp = RaisedStamp(std::max(entry->header.stamp, storedHeader.stamp), TimeStamp());

  // A user entry keeps the stored password unless the password itself is
  // being changed; its text is then changed in place, in the same step.
  if (auto* user = dynamic_cast<TUser*>(entry.get())) {
    const uint64_t storedPassword = static_cast<const TUser&>(stored).passwordTextId;
    user->passwordTextId =
        passwordRecord ? StoreText(storedPassword, *passwordRecord) : storedPassword;
  }
  TBaseEntry* placed = entry.get();
  Unindexed(*it->second);
  CurrentStep().savedEntries.push_back(std::move(it->second));
  it->second = std::move(entry);
  Indexed(*placed);
  placed->StoreTexts(*this);
  placed->ClearTexts();

  // Only the administrator changes an owner; only the owner and the
  // administrator change the flags.
  if (currentUserId != 0) {
    placed->header.ownerId = storedHeader.ownerId;
    if (!currentUserOwnsIt) {
      placed->header.readOnly = storedHeader.readOnly;
      placed->header.hidden = storedHeader.hidden;
    }
  }
  return true;
}

bool TCoreDB::DeleteEntry(uint8_t tableIndex, uint64_t id, bool recordDeletion) {
  TEntryTable* table = TableAt(tableIndex);
  if (id == 0 || !table) return false;
  auto it = table->find(id);
  if (it == table->end()) return false;
  TBaseEntry* stored = it->second.get();
  if (IsReadOnlyForCurrentUser(*stored)) return false;
  if (stored->header.typeCode == kTypeUser && !MayAddOrDeleteUsers(currentUserId)) return false;

  stored->ClearTexts();
  // Out of the table before its texts and links go, so nothing that runs
  // meanwhile finds a half-deleted entry.
  Unindexed(*stored);
  TEntryPtr owned = std::move(it->second);
  table->erase(it);
  CurrentStep().savedEntries.push_back(std::move(owned));
  stored->ReleaseTexts(*this);
  if (recordDeletion && !undoingImport_) RecordDeletion(stored->header);
  return true;
}

}  // namespace dalvo
