/*
 * Reads and writes the fixed-size records of accounts, account groups and categories, and moves
 * their shared name and comment between the entry and the store's text pool. Each WriteRecord
 * fills a RecordImage of kRecordSize at fixed byte offsets and hands it to WritePart. Each
 * ReadRecord checks the stored version first, then reads the same offsets back. Texts live in the
 * record only as ids: StoreTexts replaces the ids with what the store returns, and LoadTexts fills
 * the strings and tree position from the store.
 */
#include "db/entries/account.h"

#include "db/entries/header.h"

namespace dalvo {

void TTreeItemEntry::StoreTexts(IEntryStore& db) {
  // The id must take StoreText's result, which can be a fresh id for a new text or 0 for an
  // emptied one.
  nameTextId = db.StoreText(nameTextId, name);
  commentTextId = db.StoreText(commentTextId, comment);
}

void TTreeItemEntry::ReleaseTexts(IEntryStore& db) {
  ClearTexts();
  db.ReleaseText(nameTextId, true);
  db.ReleaseText(commentTextId, true);
  TOwnedEntryList noOrders;
  // An empty list of sort-order links for the item's id is what takes its orders away.
  db.StoreLinkedEntries(header.id, kTypeSortOrder, noOrders);
}

void TTreeItemEntry::ClearTexts() {
  name.clear();
  comment.clear();
}

void TTreeItemEntry::LoadTexts(IEntryStore& db) {
  db.GetText(nameTextId, name);
  db.GetText(commentTextId, comment);
  db.GetSortOrder(header.id, position, expanded);
}

uint32_t TAccount::WriteRecord(IOutputStream& out) const {
  RecordImage r(kRecordSize);
  // The same offsets must be used by ReadRecord below; moving one field breaks every stored
  // account.
  r.PutU64(0, nameTextId);
  r.PutU64(8, commentTextId);
  r.PutU64(16, currencyId);
  r.PutU64(24, groupId);
  r.PutU32(32, iconIndex);
  r.PutF64(40, initialBalance);
  r.PutI32(48, legacyDate.DayNumber());
  r.PutU8(52, visible);
  return WritePart(out, r);
}

bool TAccount::ReadRecord(IInputStream& in, uint32_t storedVersion) {
  // Any other version is refused before a byte is read.
  if (storedVersion != kVersion && storedVersion != kOldIconVersion) return false;
  RecordImage r(kRecordSize);
  if (!ReadPart(in, r)) return false;
  nameTextId = r.U64(0);
  commentTextId = r.U64(8);
  currencyId = r.U64(16);
  groupId = r.U64(24);
  iconIndex = r.U32(32);
  initialBalance = r.F64(40);
  legacyDate = ADate(r.I32(48));
  visible = r.U8(52);
  // An old record's icon 5 becomes 606 here, its place in the longer list.
  if (storedVersion == kOldIconVersion) iconIndex += kOldIconShift;
  return true;
}

uint32_t TAccGroup::WriteRecord(IOutputStream& out) const {
  RecordImage r(kRecordSize);
  r.PutU64(0, reserved);
  r.PutU64(8, nameTextId);
  r.PutU64(16, commentTextId);
  r.PutU64(24, currencyId);
  r.PutU32(32, iconIndex);
  return WritePart(out, r);
}

bool TAccGroup::ReadRecord(IInputStream& in, uint32_t storedVersion) {
  if (storedVersion != kVersion && storedVersion != kOldIconVersion) return false;
  RecordImage r(kRecordSize);
  if (!ReadPart(in, r)) return false;
  reserved = r.U64(0);
  nameTextId = r.U64(8);
  commentTextId = r.U64(16);
  currencyId = r.U64(24);
  iconIndex = r.U32(32);
  if (storedVersion == kOldIconVersion) iconIndex += kOldIconShift;
  return true;
}

uint32_t TCategory::WriteRecord(IOutputStream& out) const {
  RecordImage r(kRecordSize);
  r.PutU64(0, nameTextId);
  r.PutU64(8, commentTextId);
  r.PutU64(16, parentId);
  r.PutU32(24, iconIndex);
  return WritePart(out, r);
}

bool TCategory::ReadRecord(IInputStream& in, uint32_t storedVersion) {
  RecordImage r(kRecordSize);
  // Categories have a single version, so any other version or a short read fails.
  if (storedVersion != kVersion || !ReadPart(in, r)) return false;
  nameTextId = r.U64(0);
  commentTextId = r.U64(8);
  parentId = r.U64(16);
  iconIndex = r.U32(24);
  return true;
}

}  // namespace dalvo
