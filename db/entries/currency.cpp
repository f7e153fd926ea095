/*
 * Moves currencies and exchange rates between memory and their fixed-layout records, and moves a
 * currency's name and symbol between its fields and the store's text pool by the ids it keeps. The
 * record holds only those ids, so StoreTexts has to run before WriteRecord for the written ids to
 * be current.
 */
#include "db/entries/currency.h"

namespace dalvo {

void TCurrency::StoreTexts(IEntryStore& db) {
  // Keeps the returned id, which can differ from the old one and is 0 for an empty name.
  nameTextId = db.StoreText(nameTextId, name);
  symbolTextId = db.StoreText(symbolTextId, symbol);
}

void TCurrency::ReleaseTexts(IEntryStore& db) {
  ClearTexts();
  db.ReleaseText(nameTextId, true);
  db.ReleaseText(symbolTextId, true);
}

void TCurrency::ClearTexts() {
  name.clear();
  symbol.clear();
}

void TCurrency::LoadTexts(IEntryStore& db) {
  db.GetText(nameTextId, name);
  db.GetText(symbolTextId, symbol);
}

uint32_t TCurrency::WriteRecord(IOutputStream& out) const {
  RecordImage r(kRecordSize);
  r.PutU64(0, symbolTextId);
  r.PutU64(8, nameTextId);
  r.PutU32(16, reservedValue);
  r.PutU8(20, symbolAfterAmount);
  r.PutU8(21, decimalPlaces);
  r.PutU8(22, enabled);
  r.PutU8(23, codeLocked);
  r.PutU8(24, updateRate);
  // The three code bytes fill offsets 25 to 27 of the 32-byte record.
  for (size_t i = 0; i < kCodeLength; ++i) r.PutU8(25 + i, code[i]);
  return WritePart(out, r);
}

bool TCurrency::ReadRecord(IInputStream& in, uint32_t storedVersion) {
  RecordImage r(kRecordSize);
  // Any version but 0 is rejected, and the fields are set only after the whole record was read, so
  // a failed read leaves the currency as it was.
  if (storedVersion != kVersion || !ReadPart(in, r)) return false;
  symbolTextId = r.U64(0);
  nameTextId = r.U64(8);
  reservedValue = r.U32(16);
  symbolAfterAmount = r.U8(20);
  decimalPlaces = r.U8(21);
  enabled = r.U8(22);
  codeLocked = r.U8(23);
  updateRate = r.U8(24);
  for (size_t i = 0; i < kCodeLength; ++i) code[i] = r.U8(25 + i);
  return true;
}

std::u16string TCurrency::GetCode() const {
  std::u16string result;
  for (uint8_t byte : code) {
    // A zero byte ends the code early: bytes 'E', 'U', 0 give u"EU".
    if (byte == 0) break;
    result.push_back(static_cast<char16_t>(byte));
  }
  return result;
}

void TCurrency::SetCode(std::u16string_view text) {
  for (size_t i = 0; i < kCodeLength; ++i) {
    // Longer text is cut to three characters, and a character above 0xFF keeps only its low byte,
    // so 0x0141 is stored as 0x41.
    code[i] = i < text.size() ? static_cast<uint8_t>(text[i] & 0xFF) : 0;
  }
}

uint32_t TExRate::WriteRecord(IOutputStream& out) const {
  RecordImage r(kRecordSize);
  r.PutU64(0, firstCurrencyId);
  r.PutU64(8, secondCurrencyId);
  r.PutF64(16, rate);
  // The date is stored as its day number and rebuilt by ADate's day-number constructor in
  // ReadRecord.
  r.PutI32(24, day.DayNumber());
  return WritePart(out, r);
}

bool TExRate::ReadRecord(IInputStream& in, uint32_t storedVersion) {
  RecordImage r(kRecordSize);
  if (storedVersion != kVersion || !ReadPart(in, r)) return false;
  firstCurrencyId = r.U64(0);
  secondCurrencyId = r.U64(8);
  rate = r.F64(16);
  day = ADate(r.I32(24));
  return true;
}

}  // namespace dalvo
