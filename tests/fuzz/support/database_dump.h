#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include "db/core/core_db.h"

namespace dalvo::fuzzing {

// What a database holds, in a form two databases can be compared by: every
// entry with its header and the bytes its class writes, every text that a
// save keeps (empty texts are not written), every deletion record, the header
// block and the text slots.
struct TDatabaseDump {
  struct TEntry {
    uint8_t table = 0;
    THeader header;
    std::vector<uint8_t> record;
    bool operator==(const TEntry&) const = default;
  };

  std::vector<TEntry> entries;
  std::map<uint64_t, TPoolText> texts;
  TDeletedEntries deletions;
  TDBHeader header;
  TTextSlots slots{};

  bool operator==(const TDatabaseDump&) const = default;
};

inline TDatabaseDump DumpOf(const TCoreDB& db) {
  TDatabaseDump dump;
  for (uint8_t table = 0; table < kTableCount; ++table) {
    for (const auto& [id, entry] : db.EntryTable(table)) {
      MemoryOutputStream record;
      entry->WriteRecord(record);
      dump.entries.push_back({table, entry->header, record.Bytes()});
    }
  }
  for (const auto& [id, text] : db.TextPool()) {
    if (!text.text.empty()) dump.texts.emplace(id, text);
  }
  dump.deletions = db.DeletedEntries();
  dump.header = db.DbHeader();
  dump.slots = db.TextSlots();
  return dump;
}

// Names the first part in which two dumps differ, for the fuzzer's log.
inline void ReportDifference(const TDatabaseDump& a, const TDatabaseDump& b) {
  if (a.entries.size() != b.entries.size()) {
    std::fprintf(stderr, "entry counts differ: %zu and %zu\n", a.entries.size(), b.entries.size());
  }
  for (size_t i = 0; i < a.entries.size() && i < b.entries.size(); ++i) {
    if (a.entries[i] == b.entries[i]) continue;
    std::fprintf(
        stderr, "entry %zu differs: id %llu type %u and id %llu type %u\n", i,
        static_cast<unsigned long long>(a.entries[i].header.id), a.entries[i].header.typeCode,
        static_cast<unsigned long long>(b.entries[i].header.id), b.entries[i].header.typeCode);
    break;
  }
  if (a.texts != b.texts) std::fprintf(stderr, "texts differ\n");
  if (a.deletions != b.deletions) std::fprintf(stderr, "deletion records differ\n");
  if (!(a.header == b.header)) std::fprintf(stderr, "header blocks differ\n");
  if (a.slots != b.slots) std::fprintf(stderr, "text slots differ\n");
}

}  // namespace dalvo::fuzzing
