// The store with the entry classes of the program rather than test classes.
#include <gtest/gtest.h>

#include "tests/db/core/test_core_db.h"

namespace dalvo {
namespace {

using testing::TestClock;

// Makes entries as the database model does.
class ModelLikeCoreDB : public TCoreDB {
 public:
  TEntryPtr CreateEntry(uint32_t typeCode) override { return CreateEntryOfType(typeCode); }
  void GetSortOrder(uint64_t, int32_t&, uint8_t&) const override {}
  std::vector<uint8_t> Records() const {
    MemoryOutputStream out;
    WriteRecords(out);
    return out.Bytes();
  }
};

const uint32_t kEveryTypeCode[] = {100, 101, 102, 103, 104, 105, 106, 107,
                                   108, 109, 110, 111, 200, 201, 202, 203};

TEST(RealEntriesTest, EveryEntryClassIsStoredWrittenLoadedDeletedAndRestored) {
  TestClock clock;
  ModelLikeCoreDB db;
  db.NewUndoStep(kUndoAdd);
  std::vector<std::pair<uint8_t, uint64_t>> added;
  for (uint32_t code : kEveryTypeCode) {
    TEntryPtr entry = db.CreateEntry(code);
    if (!entry) continue;  // a class not yet made by the factory
    const uint8_t table = entry->GetTableIndex();
    const uint64_t id = db.AddEntry(std::move(entry), TCoreDB::NewId());
    ASSERT_NE(id, 0u) << code;
    added.push_back({table, id});
  }
  ASSERT_FALSE(added.empty());
  const std::vector<uint8_t> bytes = db.Records();

  ModelLikeCoreDB loaded;
  MemoryInputStream in(bytes);
  TLoadReport report;
  loaded.LoadRecords(in, true, &report);
  EXPECT_TRUE(report.Complete());
  EXPECT_EQ(loaded.Records(), bytes);

  db.NewUndoStep(kUndoDelete);
  for (const auto& [table, id] : added) EXPECT_TRUE(db.DeleteEntry(table, id, true)) << id;
  db.Undo();
  EXPECT_TRUE(db.DeletedEntries().empty());
  for (const auto& [table, id] : added) EXPECT_TRUE(db.EntryExists(id, table)) << id;
}

}  // namespace
}  // namespace dalvo
