#include "db/file/old_format/old_id_map.h"

#include <optional>

#include "db/constants/currency_tables.h"
#include "db/entries/environment.h"

namespace dalvo {

namespace {

constexpr uint64_t kEntryIdBase = 1000000;
constexpr uint64_t kTextIdBase = 3000000;
// The random part of each offset, as the old program's generator gave it.
constexpr uint32_t kRandomRange = 32768;

// The old directory tree's fixed roots 1 to 3 sit one below the current ones.
constexpr uint64_t kLastOldRoot = 3;
// Old ids below this are fixed ids, kept as they are.
constexpr uint64_t kFirstOrdinaryOldId = 100;

constexpr size_t kBuiltInFlagAt = 15;
constexpr size_t kCodeAt = 17;

}  // namespace

OldIdMap::OldIdMap(uint64_t entryIdOffset, uint64_t textIdOffset)
    : entryIdOffset_(entryIdOffset), textIdOffset_(textIdOffset) {}

OldIdMap OldIdMap::WithRandomOffsets() {
  uint64_t entryIdOffset = kEntryIdBase + Env().Random() % kRandomRange;
  uint64_t textIdOffset = kTextIdBase + Env().Random() % kRandomRange;
  return OldIdMap(entryIdOffset, textIdOffset);
}

uint64_t OldIdMap::MapOldId(uint64_t oldId, bool useMap) const {
  if (useMap) {
    auto found = OldIdMapLowerBound(oldId);
    if (found != currencies_.end() && found->first == oldId) return found->second;
  }
  if (oldId == 0) return 0;
  if (oldId <= kLastOldRoot) return oldId + 1;
  if (oldId < kFirstOrdinaryOldId) return oldId;
  return oldId + entryIdOffset_;
}

uint64_t OldIdMap::ShiftOldId(uint64_t oldTextId) const {
  return oldTextId == 0 ? 0 : oldTextId + textIdOffset_;
}

OldIdMap::TCurrencyMap::const_iterator OldIdMap::OldIdMapLowerBound(uint64_t oldId) const {
  return currencies_.lower_bound(oldId);
}

void OldIdMap::AddBuiltInCurrency(uint32_t oldId, const RecordImage& currencyRecord) {
  if (currencyRecord.U8(kBuiltInFlagAt) == 0) return;
  std::optional<size_t> row = FindStandardCurrency(OldCurrencyCode(currencyRecord));
  if (row) currencies_[oldId] = StandardCurrencyId(*row);
}

std::u16string OldCurrencyCode(const RecordImage& currencyRecord) {
  std::u16string code;
  for (size_t i = 0; i < 3; ++i) {
    auto byte = static_cast<int8_t>(currencyRecord.U8(kCodeAt + i));
    code.push_back(static_cast<char16_t>(static_cast<int16_t>(byte)));
  }
  return code;
}

}  // namespace dalvo
