#pragma once

#include <cstdint>

#include "db/entries/base_entry.h"

namespace dalvo {

// Shared behaviour of the three link entries: no texts, one record part, one
// format version (0), filed in the table of link entries.
class TLinkEntry : public TBaseEntry {
 public:
  using TBaseEntry::TBaseEntry;
  void StoreTexts(IEntryStore&) override {}
  void ReleaseTexts(IEntryStore&) override {}
  void ClearTexts() override {}
  void LoadTexts(IEntryStore&) override {}
  uint8_t GetTableIndex() const override { return kTableLinks; }
};

// Ties one tag to one transaction, event, budget or loan.
class TTag : public TLinkEntry {
 public:
  static constexpr uint32_t kTypeCode = kTypeTag;
  static constexpr uint32_t kVersion = 0;
  static constexpr uint32_t kRecordSize = 16;
  static constexpr uint8_t kTableIndex = kTableLinks;

  TTag() : TLinkEntry(kTypeCode, kVersion, kRecordSize) {}
  uint32_t WriteRecord(IOutputStream& out) const override;
  bool ReadRecord(IInputStream& in, uint32_t storedVersion) override;
  uint64_t GetLinkId() const override { return taggedEntryId; }
  TEntryPtr Clone() const override { return TEntryPtr(new TTag(*this)); }

  uint64_t taggedEntryId = 0;
  uint64_t tagId = 0;
};

// One user's position and expanded state of an account, group or category.
class TSortOrder : public TLinkEntry {
 public:
  static constexpr uint32_t kTypeCode = kTypeSortOrder;
  static constexpr uint32_t kVersion = 0;
  static constexpr uint32_t kRecordSize = 24;
  static constexpr uint8_t kTableIndex = kTableLinks;

  TSortOrder() : TLinkEntry(kTypeCode, kVersion, kRecordSize) {}
  uint32_t WriteRecord(IOutputStream& out) const override;
  bool ReadRecord(IInputStream& in, uint32_t storedVersion) override;
  uint64_t GetLinkId() const override { return itemId; }
  TEntryPtr Clone() const override { return TEntryPtr(new TSortOrder(*this)); }

  uint64_t userId = 0;
  uint64_t itemId = 0;
  int32_t position = 0;
  uint8_t expanded = 0;
};

// An account or directory item that a budget includes or excludes.
class TBudgetFilter : public TLinkEntry {
 public:
  static constexpr uint32_t kTypeCode = kTypeBudgetFilter;
  static constexpr uint32_t kVersion = 0;
  static constexpr uint32_t kRecordSize = 24;
  static constexpr uint8_t kTableIndex = kTableLinks;

  // Kinds of the watched item.
  enum Kind : uint8_t {
    kAccount = 0,
    kCategory = 1,
    kFamilyMember = 2,
    kPayee = 3,
    kTag = 4,
    kProject = 5
  };

  TBudgetFilter() : TLinkEntry(kTypeCode, kVersion, kRecordSize) {}
  uint32_t WriteRecord(IOutputStream& out) const override;
  bool ReadRecord(IInputStream& in, uint32_t storedVersion) override;
  uint64_t GetLinkId() const override { return budgetId; }
  TEntryPtr Clone() const override { return TEntryPtr(new TBudgetFilter(*this)); }

  uint64_t budgetId = 0;
  uint64_t itemId = 0;
  uint8_t exclude = 0;
  uint8_t kind = 0;
};

}  // namespace dalvo
