/*
 * Builds the database a conversion produces and writes it as a file of format version 410.
 * PutEntry and PutText file items with stamp 0 and reject id 0 and repeated ids; empty texts go to
 * a separate set and never into the text pool. WriteFile writes the header area, then
 * WriteRecords, then one bodiless text record for each empty text.
 */
#include "db/file/old_format/converted_database.h"

#include <vector>

#include "db/core/file_header.h"
#include "db/entries/record_image.h"

namespace dalvo {

namespace {

// The signature follows the data offset at 0 and the format version at 4.
constexpr size_t kSignatureAt = 8;

}  // namespace

bool TConvertedDataBase::PutEntry(TEntryPtr entry) {
  if (!entry || entry->header.id == 0 || entry->GetTableIndex() >= kTableCount) return false;
  entry->header.stamp = 0;
  const uint64_t id = entry->header.id;
  // On a repeated id, try_emplace leaves entry unmoved, so the held entry stays and this one is
  // destroyed when the call returns.
  auto [placed, inserted] = entryTables[entry->GetTableIndex()].try_emplace(id, std::move(entry));
  if (inserted) Indexed(*placed->second);
  return inserted;
}

bool TConvertedDataBase::PutText(uint64_t id, std::u16string text) {
  // Checking both the pool and the set keeps each id in at most one of them.
  if (id == 0 || textPool.Contains(id) || emptyTexts_.count(id) != 0) return false;
  if (text.empty()) return emptyTexts_.insert(id).second;
  if (!textPool.TryEmplace(id, TPoolText{0, TPooledString(text)}).second) return false;
  MarkText(id);
  return true;
}

void TConvertedDataBase::SetSlotTextId(int slot, uint64_t textId) {
  if (slot >= 0 && slot < kTextSlotCount) textSlots[slot] = TTextSlot{textId, 0};
}

void TConvertedDataBase::WriteFile(IOutputStream& out) const {
  // Zero-filled, so every byte not written below stays 0.
  std::vector<uint8_t> area(kDataOffset, 0);
  EncodeU32(area.data(), kDataOffset);
  EncodeU32(area.data() + 4, kFormatVersion);
  for (size_t i = 0; i < kFileSignature.size(); ++i) {
    area[kSignatureAt + i] = static_cast<uint8_t>(kFileSignature[i]);
  }
  dbHeader.Encode(area.data() + kDbHeaderOffset);
  // Before version 440 the slot block is five text ids without stamps.
  for (int slot = 0; slot < kTextSlotCount; ++slot) {
    EncodeU64(area.data() + kTextSlotsOffset + 8 * slot, textSlots[slot].textId);
  }
  out.SetPosition(0);
  out.Write(area.data(), kDataOffset);
  WriteRecords(out);
  // A std::set, so these records follow the others in ascending id order.
  for (uint64_t id : emptyTexts_) {
    THeader empty;
    empty.id = id;
    empty.typeCode = kTypeText;  // version 0: no characters, and no body
    uint8_t bytes[THeader::kSize];
    empty.Encode(bytes);
    out.Write(bytes, THeader::kSize);
  }
}

}  // namespace dalvo
