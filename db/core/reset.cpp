// Making a new database from the loaded content.
#include <vector>

#include "db/core/core_db.h"

namespace dalvo {

namespace {

constexpr uint32_t kResetCreationMark = 10000;

struct TKeptKinds {
  bool currencies;
  bool accounts;
  bool categories;
  bool users;

  bool Keeps(uint32_t typeCode) const {
    switch (typeCode) {
      case kTypeCurrency:
        return currencies;
      case kTypeAccount:
      case kTypeAccGroup:
        return accounts;
      case kTypeCategory:
        return categories;
      case kTypeUser:
        return users;
      default:
        return false;
    }
  }
};

}  // namespace

void TCoreDB::Reset(bool keepCurrencies, bool keepAccounts, bool keepCategories, bool keepUsers) {
  const TKeptKinds kept{keepCurrencies, keepAccounts, keepCategories, keepUsers};

  dbHeader.databaseId = NewId();
  dbHeader.stamp = 0;
  dbHeader.creationMark = kResetCreationMark;
  dbHeader.firstDayOfWeek = 0;
  dbHeader.passwordLength = 0;
  dbHeader.password.fill(0);  // no trace of the old password stays in memory
  dbHeader.passwordStamp = 0;
  currentUserId = 0;

  for (TTextSlot& slot : textSlots) {
    ReleaseText(slot.textId, true);
    slot = TTextSlot{};
  }

  std::vector<TUndoHistoryItem::TAddedEntry> dropped;
  for (uint8_t tableIndex = 0; tableIndex < kTableCount; ++tableIndex) {
    for (auto& [id, entry] : entryTables[tableIndex]) {
      if (!keepUsers) entry->SetAccess(0, 0, 0);
      if (!kept.Keeps(entry->header.typeCode)) dropped.push_back({tableIndex, id});
    }
  }
  // Entries already gone (links removed with their owner) change nothing.
  for (const auto& [tableIndex, id] : dropped) DeleteEntry(tableIndex, id, true);

  undoHistory.clear();
  deletedEntries.clear();
  currentUndoStep = 0;
  // The access marks above changed in place, and the deletion records went
  // without a mark: the body is deflated afresh.
  ++transactionTableVersion_;
  ++directoryVersion_;
  CountChangeOfEveryTable();
  segments_.Drop();
}

}  // namespace dalvo
