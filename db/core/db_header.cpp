/*
 * Converts the database header block and the text-slot block between their in-memory structs and
 * fixed byte layouts. Encode builds the 180-byte image field by field at the offsets below and
 * copies it out. Decode reads the same offsets back and holds the password length to the field's
 * capacity. The text-slot pair walks the five slots in order, 16 bytes each: the id, then the
 * stamp.
 */
#include "db/core/db_header.h"

#include "db/entries/record_image.h"

namespace dalvo {

namespace {

// Offsets within the 180-byte block.
constexpr size_t kDatabaseIdAt = 0;
constexpr size_t kStampAt = 8;
constexpr size_t kCreationMarkAt = 16;
constexpr size_t kFirstDayOfWeekAt = 20;
constexpr size_t kDefaultCurrencyAt = 24;
constexpr size_t kAccountsPanelItemAt = 32;
constexpr size_t kPeriodFirstDayAt = 40;
constexpr size_t kPeriodLastDayAt = 44;
// The length byte sits at 48, and the 60 code units of the password take bytes 50 to 169. The
// stamp at 172 then ends exactly at kSize, 180. Bytes 21-23, 49 and 170-171 lie between fields,
// and Decode never reads them.
constexpr size_t kPasswordLengthAt = 48;
constexpr size_t kPasswordAt = 50;
constexpr size_t kPasswordStampAt = 172;

}  // namespace

// periodFirstDay is declared first, so it is initialised first and periodLastDay copies it. Both
// therefore hold the same day, even across midnight.
TDBHeader::TDBHeader() : periodFirstDay(ADate::Today()), periodLastDay(periodFirstDay) {}

std::u16string TDBHeader::PasswordText() const {
  // A length of 75 set in memory gives 60 units, never a read past the array.
  size_t length = passwordLength < kPasswordCapacity ? passwordLength : kPasswordCapacity;
  return std::u16string(password.data(), length);
}

void TDBHeader::Encode(uint8_t* out) const {
  RecordImage image(kSize);
  image.PutU64(kDatabaseIdAt, databaseId);
  image.PutU64(kStampAt, stamp);
  image.PutU32(kCreationMarkAt, creationMark);
  image.PutU8(kFirstDayOfWeekAt, firstDayOfWeek);
  image.PutU64(kDefaultCurrencyAt, defaultCurrencyId);
  image.PutU64(kAccountsPanelItemAt, accountsPanelItemId);
  image.PutI32(kPeriodFirstDayAt, periodFirstDay.DayNumber());
  image.PutI32(kPeriodLastDayAt, periodLastDay.DayNumber());
  image.PutU8(kPasswordLengthAt, passwordLength);
  // All 60 units are written, including those past passwordLength.
  for (size_t i = 0; i < kPasswordCapacity; ++i) image.PutU16(kPasswordAt + 2 * i, password[i]);
  image.PutU64(kPasswordStampAt, passwordStamp);
  for (size_t i = 0; i < kSize; ++i) out[i] = image.data()[i];
}

TDBHeader TDBHeader::Decode(const uint8_t* in) {
  TDBHeader h;
  h.databaseId = DecodeU64(in + kDatabaseIdAt);
  h.stamp = DecodeU64(in + kStampAt);
  h.creationMark = DecodeU32(in + kCreationMarkAt);
  h.firstDayOfWeek = in[kFirstDayOfWeekAt];
  h.defaultCurrencyId = DecodeU64(in + kDefaultCurrencyAt);
  h.accountsPanelItemId = DecodeU64(in + kAccountsPanelItemAt);
  // Read unsigned and cast back to signed, mirroring PutI32, so negative day numbers survive a
  // round trip.
  h.periodFirstDay = ADate(static_cast<int32_t>(DecodeU32(in + kPeriodFirstDayAt)));
  h.periodLastDay = ADate(static_cast<int32_t>(DecodeU32(in + kPeriodLastDayAt)));
  uint8_t length = in[kPasswordLengthAt];
  // A stored 200 becomes 60.
  h.passwordLength = length < kPasswordCapacity ? length : kPasswordCapacity;
  for (size_t i = 0; i < kPasswordCapacity; ++i) {
    h.password[i] = static_cast<char16_t>(DecodeU16(in + kPasswordAt + 2 * i));
  }
  h.passwordStamp = DecodeU64(in + kPasswordStampAt);
  return h;
}

// out must hold kTextSlotBlockSize, 5 × 16 = 80 bytes.
void EncodeTextSlots(const TTextSlots& slots, uint8_t* out) {
  for (const TTextSlot& slot : slots) {
    EncodeU64(out, slot.textId);
    EncodeU64(out + 8, slot.stamp);
    out += TTextSlot::kSize;
  }
}

TTextSlots DecodeTextSlots(const uint8_t* in) {
  TTextSlots slots;
  for (TTextSlot& slot : slots) {
    slot.textId = DecodeU64(in);
    slot.stamp = DecodeU64(in + 8);
    in += TTextSlot::kSize;
  }
  return slots;
}

}  // namespace dalvo
