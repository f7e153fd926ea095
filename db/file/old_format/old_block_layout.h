#pragma once

#include <cstdint>

namespace dalvo::old_format {

// The layout of database files of format versions 280 to 399: database-wide
// values at fixed offsets of the file header, then a chain of blocks from the
// first-block offset to the end of the file. All numbers little-endian.

// --- File header ---
inline constexpr uint32_t kFirstBlockOffsetAt = 0;
inline constexpr uint32_t kPeriodFirstDayAt = 264;  // floating date
inline constexpr uint32_t kPeriodLastDayAt = 272;   // floating date
inline constexpr uint32_t kFocusedAccountAt = 280;
inline constexpr uint32_t kDefaultCurrencyAt = 292;
inline constexpr uint32_t kPasswordTextAt = 512;
inline constexpr uint32_t kSlotTextsAt = 516;  // four old text ids, slots 0 to 3
inline constexpr int kOldSlotCount = 4;
// The database-wide values end here; no block may start before it.
inline constexpr uint32_t kHeaderValuesEnd = 532;

// --- Blocks ---
inline constexpr uint32_t kBlockHeaderSize = 12;
inline constexpr uint8_t kBlockFree = 1;  // state byte of a block whose content is void
inline constexpr uint8_t kTypeEmpty = 0;

// Type codes 1 to 7 are 8-bit text blocks and at the same time the size
// classes: a block of class k with size field 0 holds 16 * 4^(k-1) bytes.
inline constexpr uint8_t kFirstSizeClass = 1;
inline constexpr uint8_t kLastSizeClass = 7;
// Type codes 8 to 14 are UTF-16 text blocks.
inline constexpr uint8_t kFirstWideText = 8;
inline constexpr uint8_t kLastWideText = 14;

// The data bytes of a block whose size field is 0: its size class, or none.
constexpr uint32_t SizeClassBytes(uint8_t typeCode) {
  if (typeCode < kFirstSizeClass || typeCode > kLastSizeClass) return 0;
  return 16u << (2 * (typeCode - kFirstSizeClass));
}

// Record block types and the size of their records.
enum OldType : uint8_t {
  kOldCategoryOlder = 102,
  kOldExRate = 104,
  kOldCurrencyOlder = 105,
  kOldAccountOlder = 107,
  kOldBudgetOlder = 108,
  kOldBudgetFilter = 109,
  kOldCurrency = 110,
  kOldLoan = 111,
  kOldCategory = 112,
  kOldBudget = 113,
  kOldEvent = 114,
  kOldAccount = 115,
  kOldAccGroup = 116,
  kOldTransactionOlder = 212,
  kOldScheduleOlder = 213,
  kOldTransaction = 215,
  kOldSchedule = 216,
  kOldPlainTransaction = 217,  // kept outside split groups, without status
};

// Bytes of the record of a record block type; 0 for a type that is skipped.
constexpr uint32_t OldRecordSize(uint8_t typeCode) {
  switch (typeCode) {
    case kOldCategoryOlder:
    case kOldExRate:
    case kOldCurrencyOlder:
      return 16;
    case kOldCategory:
    case kOldCurrency:
      return 20;
    case kOldAccountOlder:
    case kOldLoan:
      return 80;
    case kOldAccount:
      return 64;
    case kOldAccGroup:
    case kOldBudgetOlder:
      return 48;
    case kOldBudget:
      return 56;
    case kOldBudgetFilter:
      return 12;
    case kOldEvent:
      return 32;
    case kOldTransactionOlder:
      return 88;
    case kOldTransaction:
    case kOldPlainTransaction:
      return 136;
    case kOldScheduleOlder:
      return 152;
    case kOldSchedule:
      return 208;
    default:
      return 0;
  }
}

}  // namespace dalvo::old_format
