/*
 * Writes and reads the three link record kinds (tag links, per-user sort orders and budget
 * filters), each as one part at fixed offsets. Each ReadRecord accepts only its class's kVersion
 * and sets the fields only after the whole part was read, so a failed read changes nothing.
 */
#include "db/entries/link_entries.h"

namespace dalvo {

uint32_t TTag::WriteRecord(IOutputStream& out) const {
  RecordImage r(kRecordSize);
  // The tagged entry comes first and the tag second; ReadRecord reads them back at the same
  // offsets.
  r.PutU64(0, taggedEntryId);
  r.PutU64(8, tagId);
  return WritePart(out, r);
}

bool TTag::ReadRecord(IInputStream& in, uint32_t storedVersion) {
  RecordImage r(kRecordSize);
  if (storedVersion != kVersion || !ReadPart(in, r)) return false;
  taggedEntryId = r.U64(0);
  tagId = r.U64(8);
  return true;
}

uint32_t TSortOrder::WriteRecord(IOutputStream& out) const {
  RecordImage r(kRecordSize);
  r.PutU64(0, userId);
  r.PutU64(8, itemId);
  // Position is written as a signed 32-bit value, so a negative position survives the round trip.
  r.PutI32(16, position);
  r.PutU8(20, expanded);
  return WritePart(out, r);
}

bool TSortOrder::ReadRecord(IInputStream& in, uint32_t storedVersion) {
  RecordImage r(kRecordSize);
  if (storedVersion != kVersion || !ReadPart(in, r)) return false;
  userId = r.U64(0);
  itemId = r.U64(8);
  position = r.I32(16);
  expanded = r.U8(20);
  return true;
}

uint32_t TBudgetFilter::WriteRecord(IOutputStream& out) const {
  RecordImage r(kRecordSize);
  r.PutU64(0, budgetId);
  r.PutU64(8, itemId);
  r.PutU8(16, exclude);
  r.PutU8(17, kind);
  return WritePart(out, r);
}

bool TBudgetFilter::ReadRecord(IInputStream& in, uint32_t storedVersion) {
  RecordImage r(kRecordSize);
  if (storedVersion != kVersion || !ReadPart(in, r)) return false;
  budgetId = r.U64(0);
  itemId = r.U64(8);
  exclude = r.U8(16);
  kind = r.U8(17);
  return true;
}

}  // namespace dalvo
