#pragma once

#include <cstdint>

#include "db/entries/record_image.h"

namespace dalvo {

// Type codes of the entry classes, and of the two record kinds of the record
// stream that are not entries.
enum TypeCode : uint32_t {
  kTypeDeletion = 1,
  kTypeText = 10,
  kTypeCurrency = 100,
  kTypeAccount = 101,
  kTypeAccGroup = 102,
  kTypeCategory = 103,
  kTypeExRate = 104,
  kTypeBudget = 105,
  kTypeBudgetFilter = 106,
  kTypeLoan = 107,
  kTypeEvent = 108,
  kTypeTag = 109,
  kTypeUser = 110,
  kTypeSortOrder = 111,
  kTypeTransaction = 200,
  kTypeScheduledTransaction = 201,
  kTypeSplit = 202,
  kTypeScheduledEvent = 203,
};

// The five entry tables of the store.
enum TableIndex : uint8_t {
  kTableGeneral = 0,
  kTableTransactions = 1,
  kTableEvents = 2,
  kTableLinks = 3,
  kTableExRates = 4,
};
inline constexpr int kTableCount = 5;

// The 40-byte header that identifies an entry and heads every stored record.
struct THeader {
  static constexpr uint32_t kSize = 40;

  uint64_t id = 0;
  uint64_t stamp = 0;
  uint64_t ownerId = 0;
  uint32_t typeCode = 0;
  uint32_t version = 0;
  uint32_t recordSize = 0;
  uint8_t hidden = 0;
  uint8_t readOnly = 0;

  // The reserved bytes 38 and 39 are written as 0 and ignored when read.
  void Encode(uint8_t* out) const {
    RecordImage image(kSize);
    image.PutU64(0, id);
    image.PutU64(8, stamp);
    image.PutU64(16, ownerId);
    image.PutU32(24, typeCode);
    image.PutU32(28, version);
    image.PutU32(32, recordSize);
    image.PutU8(36, hidden);
    image.PutU8(37, readOnly);
    for (uint32_t i = 0; i < kSize; ++i) out[i] = image.data()[i];
  }
  static THeader Decode(const uint8_t* in) {
    THeader h;
    h.id = DecodeU64(in);
    h.stamp = DecodeU64(in + 8);
    h.ownerId = DecodeU64(in + 16);
    h.typeCode = DecodeU32(in + 24);
    h.version = DecodeU32(in + 28);
    h.recordSize = DecodeU32(in + 32);
    h.hidden = in[36];
    h.readOnly = in[37];
    return h;
  }
  bool operator==(const THeader&) const = default;
};

}  // namespace dalvo
