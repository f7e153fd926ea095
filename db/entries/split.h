#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "db/entries/adate.h"
#include "db/entries/base_entry.h"
#include "db/entries/transaction.h"

namespace dalvo {

// The head of a split transaction: what its parts share. The parts are
// ordinary transactions whose parent id is the head's id; the head holds
// copies of them in memory only, filled and stored by the model.
class TSplit : public TBaseEntry {
 public:
  static constexpr uint32_t kTypeCode = kTypeSplit;
  static constexpr uint32_t kVersion = 0;
  static constexpr uint32_t kRecordSize = 72;
  static constexpr uint8_t kTableIndex = kTableGeneral;

  TSplit() : TBaseEntry(kTypeCode, kVersion, kRecordSize) {}
  TSplit(const TSplit&) = default;
  TSplit(TSplit&&) = default;
  TSplit& operator=(const TSplit&) = default;
  TSplit& operator=(TSplit&&) = default;

  void StoreTexts(IEntryStore& db) override;
  // Releases the texts only; the parts are the caller's business.
  void ReleaseTexts(IEntryStore& db) override;
  // Empties the texts; the part list stays.
  void ClearTexts() override;
  uint32_t WriteRecord(IOutputStream& out) const override;
  bool ReadRecord(IInputStream& in, uint32_t storedVersion) override;
  uint8_t GetTableIndex() const override { return kTableIndex; }
  // Loads the head's texts, not the parts.
  void LoadTexts(IEntryStore& db) override;
  TEntryPtr Clone() const override { return TEntryPtr(new TSplit(*this)); }

  ADate date = ADate::Today();
  uint64_t accountId = 0;
  uint64_t descriptionId = 0;  // text ids
  uint64_t commentId = 0;
  uint64_t customField1Id = 0;
  uint64_t customField3Id = 0;
  uint8_t customField2 = 0;  // a check box
  uint64_t attachedFilesId = 0;
  uint8_t status = kStatusCleared;

  std::u16string description;
  std::u16string comment;
  std::u16string customField1;
  std::u16string customField3;
  std::u16string attachedFiles;

  // In memory only: copies of the parts, never written by the head.
  std::vector<TTransaction> parts;

 private:
  struct TextRef {
    uint64_t& id;
    std::u16string& text;
  };
  std::array<TextRef, 5> Texts();
};

}  // namespace dalvo
