/*
 * Stores a split head's five texts by id through the entry store, and writes and reads its 72-byte
 * record. Texts() pairs each text id with its text by reference. So every loop over it changes the
 * head's own members, even though each TextRef is taken by copy.
 */
#include "db/entries/split.h"

namespace dalvo {

std::array<TSplit::TextRef, 5> TSplit::Texts() {
  return {{{descriptionId, description},
           {commentId, comment},
           {customField1Id, customField1},
           {customField3Id, customField3},
           {attachedFilesId, attachedFiles}}};
}

void TSplit::StoreTexts(IEntryStore& db) {
  // StoreText returns the id the text is now under, and that id replaces the one held.
  for (TextRef ref : Texts()) ref.id = db.StoreText(ref.id, ref.text);
}

void TSplit::ReleaseTexts(IEntryStore& db) {
  ClearTexts();
  for (TextRef ref : Texts()) db.ReleaseText(ref.id, true);
}

void TSplit::ClearTexts() {
  for (TextRef ref : Texts()) ref.text.clear();
}

void TSplit::LoadTexts(IEntryStore& db) {
  for (TextRef ref : Texts()) {
    if (!db.GetText(ref.id, ref.text)) ref.text.clear();
  }
}

uint32_t TSplit::WriteRecord(IOutputStream& out) const {
  RecordImage r(kRecordSize);
  r.PutI32(0, date.DayNumber());
  r.PutU64(8, accountId);
  r.PutU64(16, descriptionId);
  r.PutU64(24, commentId);
  r.PutU64(32, customField1Id);
  r.PutU64(40, customField3Id);
  r.PutU8(48, customField2);
  r.PutU64(56, attachedFilesId);
  r.PutU8(64, status);
  return WritePart(out, r);
}

bool TSplit::ReadRecord(IInputStream& in, uint32_t storedVersion) {
  RecordImage r(kRecordSize);
  // Only version 0 is known. Any other version, or a short read, fails before any field is
  // changed.
  if (storedVersion != kVersion || !ReadPart(in, r)) return false;
  date = ADate(r.I32(0));
  accountId = r.U64(8);
  descriptionId = r.U64(16);
  commentId = r.U64(24);
  customField1Id = r.U64(32);
  customField3Id = r.U64(40);
  customField2 = r.U8(48);
  attachedFilesId = r.U64(56);
  status = r.U8(64);
  return true;
}

}  // namespace dalvo
