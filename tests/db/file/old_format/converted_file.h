#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/core/core_db.h"
#include "db/core/file_header.h"
#include "db/entries/entry_factory.h"

namespace dalvo::testing {

// The core store with the entry classes, as a database file is loaded.
class LoadedDataBase : public TCoreDB {
 public:
  TEntryPtr CreateEntry(uint32_t typeCode) override { return CreateEntryOfType(typeCode); }
  // No tree order is kept: the outputs stay as they are.
  void GetSortOrder(uint64_t, int32_t&, uint8_t&) const override {}
};

// A converted file read back the way an open reads a file of its version:
// the header area, the text-slot block, then the record stream loaded into a
// fresh model.
struct ConvertedFile {
  uint8_t status = 0;
  uint32_t version = 0;
  TDBHeader header{};
  TTextSlots slots{};
  TLoadReport report{};
  std::unique_ptr<LoadedDataBase> db = std::make_unique<LoadedDataBase>();

  // The stored entry of an id as its class; null when none or another class.
  template <class T>
  const T* Entry(uint64_t id) const {
    return dynamic_cast<const T*>(db->FindEntry(id, T::kTableIndex));
  }
  // Every stored entry of a class, by id.
  template <class T>
  std::vector<const T*> All() const {
    std::vector<const T*> found;
    for (const auto& [id, entry] : db->EntryTable(T::kTableIndex)) {
      if (const T* typed = dynamic_cast<const T*>(entry.get())) found.push_back(typed);
    }
    return found;
  }
  // Whether any table holds an entry of the id.
  bool HasId(uint64_t id) const {
    for (uint8_t table = 0; table < kTableCount; ++table) {
      if (db->FindEntry(id, table)) return true;
    }
    return false;
  }
  std::u16string Text(uint64_t id) const {
    std::u16string text;
    db->GetText(id, text);
    return text;
  }
};

inline ConvertedFile ReadConverted(const std::vector<uint8_t>& bytes) {
  ConvertedFile file;
  MemoryInputStream in(bytes);
  file.status = TCoreDB::ReadFileHeader(in, file.header, file.version);
  if (file.status != kFileNeedsUpgrade) return file;
  const uint64_t dataOffset = in.GetPosition();
  ReadTextSlotBlock(in, file.version, file.slots);
  in.SetPosition(dataOffset);
  file.db->LoadRecords(in, true, &file.report);
  return file;
}

}  // namespace dalvo::testing
