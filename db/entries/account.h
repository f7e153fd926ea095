#pragma once

#include <cstdint>
#include <string>

#include "db/entries/adate.h"
#include "db/entries/base_entry.h"

namespace dalvo {

// What accounts, account groups and categories share: a name and a comment in
// the text pool, an icon, and the current user's tree position and expanded
// state, which live in TSortOrder link entries and never in the record.
class TTreeItemEntry : public TBaseEntry {
 public:
  // Name, then comment.
  void StoreTexts(IEntryStore& db) override;
  // Also deletes every user's TSortOrder of the item.
  void ReleaseTexts(IEntryStore& db) override;
  void ClearTexts() override;
  // Name, then comment, then the current user's position and expanded flag
  // (kept as they are when the user has no order for the item).
  void LoadTexts(IEntryStore& db) override;
  uint8_t GetTableIndex() const override { return kTableGeneral; }

  uint64_t nameTextId = 0;
  uint64_t commentTextId = 0;
  uint32_t iconIndex = 0;  // into the application's shared icon list

  // In memory only.
  std::u16string name;
  std::u16string comment;
  int32_t position = 0;
  uint8_t expanded = 0;

 protected:
  // Records of this older version have the current layout but index an icon
  // list that later gained kOldIconShift icons ahead of theirs.
  static constexpr uint32_t kOldIconVersion = 0;
  static constexpr uint32_t kOldIconShift = 601;

  using TBaseEntry::TBaseEntry;
};

// An account holding money in one currency.
class TAccount : public TTreeItemEntry {
 public:
  static constexpr uint32_t kTypeCode = kTypeAccount;
  static constexpr uint32_t kVersion = 1;
  static constexpr uint32_t kRecordSize = 56;
  static constexpr uint8_t kTableIndex = kTableGeneral;

  TAccount() : TTreeItemEntry(kTypeCode, kVersion, kRecordSize) {}

  uint32_t WriteRecord(IOutputStream& out) const override;
  // Reads versions 1 and 0 (same layout; version 0 icons are shifted).
  bool ReadRecord(IInputStream& in, uint32_t storedVersion) override;
  TEntryPtr Clone() const override { return TEntryPtr(new TAccount(*this)); }

  uint64_t currencyId = 0;
  uint64_t groupId = 0;  // TAccGroup, 0 for none
  double initialBalance = 0.0;
  ADate legacyDate;     // taken over from converted old files, never read
  uint8_t visible = 1;  // 0 hides the account

  // Filled by the account list with balances; never stored.
  double balance = 0.0;
  double clearedBalance = 0.0;
  double plannedIncome = 0.0;
  double plannedExpense = 0.0;
  uint8_t hasGroup = 0;
  uint32_t groupIcon = 0;
  uint8_t firstOfGroup = 0;
};

// A named group of accounts.
class TAccGroup : public TTreeItemEntry {
 public:
  static constexpr uint32_t kTypeCode = kTypeAccGroup;
  static constexpr uint32_t kVersion = 1;
  static constexpr uint32_t kRecordSize = 40;
  static constexpr uint8_t kTableIndex = kTableGeneral;

  TAccGroup() : TTreeItemEntry(kTypeCode, kVersion, kRecordSize) {}

  uint32_t WriteRecord(IOutputStream& out) const override;
  // Reads versions 1 and 0 (same layout; version 0 icons are shifted).
  bool ReadRecord(IInputStream& in, uint32_t storedVersion) override;
  TEntryPtr Clone() const override { return TEntryPtr(new TAccGroup(*this)); }

  uint64_t reserved = 0;
  uint64_t currencyId = 0;
};

// A directory item of any kind: income or expense category, tag, family
// member, payee, project, or a category of loans, budgets or events.
class TCategory : public TTreeItemEntry {
 public:
  static constexpr uint32_t kTypeCode = kTypeCategory;
  static constexpr uint32_t kVersion = 0;
  static constexpr uint32_t kRecordSize = 32;
  static constexpr uint8_t kTableIndex = kTableGeneral;

  // The fixed parent ids of the items at the top of each directory.
  enum RootId : uint64_t {
    kRootIncome = 2,
    kRootExpense = 3,
    kRootIncomeAndExpense = 4,
    kRootTags = 5,
    kRootFamilyMembers = 6,
    kRootPayees = 7,
    kRootLoanCategories = 8,
    kRootBudgetCategories = 9,
    kRootEventCategories = 10,
    kRootProjects = 11,
  };

  TCategory() : TTreeItemEntry(kTypeCode, kVersion, kRecordSize) {}

  uint32_t WriteRecord(IOutputStream& out) const override;
  bool ReadRecord(IInputStream& in, uint32_t storedVersion) override;
  TEntryPtr Clone() const override { return TEntryPtr(new TCategory(*this)); }

  uint64_t parentId = 0;  // a TCategory, or a root id at the top of a directory
};

}  // namespace dalvo
