/*
 * Keeps the entries of every table in `entryTables`, with a flat id index per non-transaction
 * table and a by-type index of the general table, and keeps the undo history, the deletion
 * records, the text pool and the loaded segments beside them. Lookups go through `FindEntry`,
 * which finds any entry. `GetEntry` and `GetEntriesOfType` then leave out entries hidden from the
 * current user. A deletion becomes a header of type `kTypeDeletion` in `deletedEntries`, and
 * `MarkRecordsSharingDeletedIds` marks the stored records that share such an id.
 */
#include "db/core/core_db.h"

#include "db/core/id_generator.h"

namespace dalvo {

TCoreDB::TCoreDB() = default;

// `Clear` runs here too, so the indexes and the segments are dropped along with the tables.
TCoreDB::~TCoreDB() { Clear(); }

void TCoreDB::Clear() {
  for (TEntryTable& table : entryTables) table.clear();
  for (TFlatIdMap<TBaseEntry*>& index : entryIndex_) index.Clear();
  generalByType_.clear();
  linkIndex_.Clear();
  // The versions are raised, not reset, so anyone holding an older version number sees that the
  // transactions and the directory changed.
  ++transactionTableVersion_;
  ++directoryVersion_;
  CountChangeOfEveryTable();
  undoHistory.clear();
  deletedEntries.clear();
  textPool.Clear();
  currentUserId = 0;
  currentUndoStep = 0;
  textSlots = TTextSlots{};
  segments_.Drop();
}

void TCoreDB::RecordDeletion(THeader header) {
  header.stamp = RaisedStamp(header.stamp, TimeStamp());
  // The record keeps the entry's old type code in `version`, becomes a deletion, and carries no
  // body, hence size 0. Deleting an id again overwrites its earlier record.
  header.version = header.typeCode;
  header.typeCode = kTypeDeletion;
  header.recordSize = 0;
  deletedEntries[header.id] = header;
  MarkDeletion(header.id);
}

void TCoreDB::MarkRecordsSharingDeletedIds() {
  // With no segments loaded there is no stored record to mark.
  if (segments_.Empty()) return;
  for (const auto& [id, deletion] : deletedEntries) {
    // The merge matches a deletion record against an entry of any table.
    for (uint8_t tableIndex = 0; tableIndex < kTableCount; ++tableIndex) {
      // A deletion record does not say which table its entry was in, so every table is checked and
      // each table holding the id gets its own mark.
      if (FindEntry(id, tableIndex)) segments_.Mark({tableIndex, id});
    }
    if (textPool.Contains(id)) MarkText(id);
  }
}

TEntryTable* TCoreDB::TableAt(uint8_t tableIndex) {
  return tableIndex < kTableCount ? &entryTables[tableIndex] : nullptr;
}

const TEntryTable* TCoreDB::TableAt(uint8_t tableIndex) const {
  return tableIndex < kTableCount ? &entryTables[tableIndex] : nullptr;
}

const TEntryTable& TCoreDB::EntryTable(uint8_t tableIndex) const {
  // Returns a static empty table for an out-of-range index, so callers can iterate without
  // checking for null.
  static const TEntryTable kNoTable;
  const TEntryTable* table = TableAt(tableIndex);
  return table ? *table : kNoTable;
}

bool TCoreDB::EntryExists(uint64_t id, uint8_t tableIndex) const {
  return FindEntry(id, tableIndex) != nullptr;
}

TBaseEntry* TCoreDB::FindEntry(uint64_t id, uint8_t tableIndex) const {
  if (tableIndex >= kTableCount) return nullptr;
  // Transactions are looked up in their own table map. Every other table goes through its flat id
  // index.
  if (tableIndex == kTableTransactions) {
    const TEntryTable& table = entryTables[tableIndex];
    auto it = table.find(id);
    return it == table.end() ? nullptr : it->second.get();
  }
  TBaseEntry* const* found = entryIndex_[tableIndex].Find(id);
  return found ? *found : nullptr;
}

TBaseEntry* TCoreDB::GetEntry(uint64_t id, uint8_t tableIndex) const {
  TBaseEntry* entry = FindEntry(id, tableIndex);
  // An entry that `FindEntry` returns can still come back here as null when it is hidden from the
  // current user.
  return entry && !IsHiddenFromCurrentUser(*entry) ? entry : nullptr;
}

// Always returns true, even when nothing matched, and appends to `list` without clearing it. The
// general table is read through its by-type index; any other table is scanned in full.
bool TCoreDB::GetEntriesOfType(uint32_t typeCode, uint8_t tableIndex, TEntryList& list) const {
  auto keep = [&](TBaseEntry* entry) {
    if (entry->header.typeCode == typeCode && !IsHiddenFromCurrentUser(*entry)) {
      list.push_back(entry);
    }
  };
  if (tableIndex == kTableGeneral) {
    auto ofType = generalByType_.find(typeCode);
    if (ofType == generalByType_.end()) return true;
    for (const auto& [id, entry] : ofType->second) keep(entry);
    return true;
  }
  const TEntryTable* table = TableAt(tableIndex);
  if (!table) return true;
  for (const auto& [id, entry] : *table) keep(entry.get());
  return true;
}

void TCoreDB::ForgetGeneralEntry(const TBaseEntry& entry) {
  auto ofType = generalByType_.find(entry.header.typeCode);
  if (ofType == generalByType_.end()) return;
  ofType->second.erase(entry.header.id);
  // An emptied type bucket is removed, so `generalByType_` holds only types with entries.
  if (ofType->second.empty()) generalByType_.erase(ofType);
}

bool TCoreDB::IsHiddenFromCurrentUser(const TBaseEntry& entry) const {
  // An entry is hidden only when a user is set, that user does not own it, and its hidden flag is
  // on. With `currentUserId` 0, nothing is hidden.
  return currentUserId != 0 && entry.header.ownerId != currentUserId && entry.header.hidden != 0;
}

bool TCoreDB::IsReadOnlyForCurrentUser(const TBaseEntry& entry) const {
  return currentUserId != 0 && entry.header.ownerId != currentUserId && entry.header.readOnly != 0;
}

// `operator[]` creates an empty step when `currentUndoStep` has none yet.
TCoreDB::TUndoHistoryItem& TCoreDB::CurrentStep() { return undoHistory[currentUndoStep]; }

const TCoreDB::TUndoHistoryItem* TCoreDB::FindUndoStep(uint32_t number) const {
  auto it = undoHistory.find(number);
  return it == undoHistory.end() ? nullptr : &it->second;
}

// Bases the new stamp on the deletion's stamp when the id was deleted, otherwise on 0.
uint64_t TCoreDB::StampAboveDeletion(uint64_t id) const {
  auto it = deletedEntries.find(id);
  uint64_t deletedAt = it == deletedEntries.end() ? 0 : it->second.stamp;
  return RaisedStamp(deletedAt, TimeStamp());
}

}  // namespace dalvo
