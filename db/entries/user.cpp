/*
 * Keeps one user entry: name, comment and hint go to the entry store as texts whose ids sit in
 * fields, and the fixed 64-byte record holds those ids with the rest, at offsets WriteRecord and
 * ReadRecord must share.
 */
#include "db/entries/user.h"

namespace dalvo {

TUser::TUser()
    : TBaseEntry(kTypeCode, kVersion, kRecordSize),
      periodFirstDay(ADate::Today()),
      periodLastDay(periodFirstDay) {}

void TUser::StoreTexts(IEntryStore& db) {
  // StoreText gets the old id and its result replaces it; the password id is never passed here.
  nameTextId = db.StoreText(nameTextId, name);
  commentTextId = db.StoreText(commentTextId, comment);
  hintTextId = db.StoreText(hintTextId, hint);
}

void TUser::ReleaseTexts(IEntryStore& db) {
  ClearTexts();
  // Each id is released with true, the password's too, though StoreTexts never writes it.
  db.ReleaseText(nameTextId, true);
  db.ReleaseText(commentTextId, true);
  db.ReleaseText(passwordTextId, true);
  db.ReleaseText(hintTextId, true);
}

void TUser::ClearTexts() {
  name.clear();
  comment.clear();
  hint.clear();
}

void TUser::LoadTexts(IEntryStore& db) {
  db.GetText(nameTextId, name);
  db.GetText(commentTextId, comment);
  db.GetText(hintTextId, hint);
}

uint32_t TUser::WriteRecord(IOutputStream& out) const {
  RecordImage r(kRecordSize);
  r.PutU64(0, nameTextId);
  r.PutU64(8, commentTextId);
  r.PutU64(16, passwordTextId);
  r.PutU64(24, hintTextId);
  // Bytes 33 to 35 stay unwritten, so the 32-bit icon index starts at 36.
  r.PutU8(32, reservedFlag);
  r.PutU32(36, iconIndex);
  r.PutU64(40, defaultCurrencyId);
  r.PutU64(48, accountsPanelItemId);
  r.PutI32(56, periodFirstDay.DayNumber());
  r.PutI32(60, periodLastDay.DayNumber());
  return WritePart(out, r);
}

bool TUser::ReadRecord(IInputStream& in, uint32_t storedVersion) {
  RecordImage r(kRecordSize);
  // Any other stored version is refused before reading.
  if (storedVersion != kVersion || !ReadPart(in, r)) return false;
  nameTextId = r.U64(0);
  commentTextId = r.U64(8);
  passwordTextId = r.U64(16);
  hintTextId = r.U64(24);
  reservedFlag = r.U8(32);
  iconIndex = r.U32(36);
  defaultCurrencyId = r.U64(40);
  accountsPanelItemId = r.U64(48);
  periodFirstDay = ADate(r.I32(56));
  periodLastDay = ADate(r.I32(60));
  return true;
}

}  // namespace dalvo
