#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "db/entries/adate.h"

namespace dalvo {

// The header block of a database: identity, week start, the administrator's
// default currency, the shared working values and the database password.
// Stored as a 180-byte little-endian block; reserved bytes are not kept in
// memory and always written as 0.
struct TDBHeader {
  static constexpr uint32_t kSize = 180;
  static constexpr uint8_t kPasswordCapacity = 60;

  // Every field 0, the period from today to today.
  TDBHeader();

  uint64_t databaseId = 0;
  // Change stamp of firstDayOfWeek and defaultCurrencyId.
  uint64_t stamp = 0;
  // 10000 in a database made by TCoreDB::Reset; carried, never interpreted.
  uint32_t creationMark = 0;
  uint8_t firstDayOfWeek = 0;  // 0 Monday to 6 Sunday
  uint64_t defaultCurrencyId = 0;
  uint64_t accountsPanelItemId = 0;
  ADate periodFirstDay;
  ADate periodLastDay;
  uint8_t passwordLength = 0;  // 0 to kPasswordCapacity; 0 is no password
  std::array<char16_t, kPasswordCapacity> password{};
  uint64_t passwordStamp = 0;

  // The first passwordLength code units of the password field.
  std::u16string PasswordText() const;

  void Encode(uint8_t* out) const;
  // A stored password length above the field's capacity is held at the
  // capacity, so no reader walks past the field.
  static TDBHeader Decode(const uint8_t* in);

  bool operator==(const TDBHeader&) const = default;
};

// One database-wide text reference: the text's id in the pool and the slot's
// own change stamp. 16 bytes stored.
struct TTextSlot {
  static constexpr uint32_t kSize = 16;

  uint64_t textId = 0;
  uint64_t stamp = 0;

  bool operator==(const TTextSlot&) const = default;
};

// Slots 0-2 name the custom fields, slot 3 is unused, slot 4 holds the
// administrator's password hint.
inline constexpr int kTextSlotCount = 5;
using TTextSlots = std::array<TTextSlot, kTextSlotCount>;
inline constexpr uint32_t kTextSlotBlockSize = TTextSlot::kSize * kTextSlotCount;

void EncodeTextSlots(const TTextSlots& slots, uint8_t* out);
TTextSlots DecodeTextSlots(const uint8_t* in);

}  // namespace dalvo
