#include "db/entries/entry_factory.h"

#include "db/entries/link_entries.h"

namespace dalvo {

TEntryPtr CreateEntryOfType(uint32_t typeCode) {
  switch (typeCode) {
    case kTypeBudgetFilter:
      return std::make_unique<TBudgetFilter>();
    case kTypeTag:
      return std::make_unique<TTag>();
    case kTypeSortOrder:
      return std::make_unique<TSortOrder>();
    default:
      return nullptr;
  }
}

int TableIndexOfType(uint32_t typeCode) {
  TEntryPtr entry = CreateEntryOfType(typeCode);
  return entry ? entry->GetTableIndex() : -1;
}

}  // namespace dalvo
