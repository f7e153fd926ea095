// The store with the entry classes of the program rather than test classes.
#include <gtest/gtest.h>

#include <map>

#include "db/entries/transaction.h"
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

// A transaction record whose amount tells versions apart.
void PutTransaction(std::vector<uint8_t>& stream, uint64_t id, uint64_t stamp, double amount) {
  TTransaction t;
  t.header.id = id;
  t.header.stamp = stamp;
  t.amountPaid = amount;
  MemoryOutputStream out;
  t.WriteHeader(out);
  t.WriteRecord(out);
  stream.insert(stream.end(), out.Bytes().begin(), out.Bytes().end());
}

double AmountOf(const TCoreDB& db, uint64_t id) {
  const auto* t = dynamic_cast<const TTransaction*>(db.FindEntry(id, kTableTransactions));
  return t ? t->amountPaid : -1;
}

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

constexpr uint64_t kIdOfCase = 5000;

// A merge passes over the body of a transaction or text that would not
// replace the local version; the outcome is the one the full rules give.
TEST(RealEntriesTest, TransactionsMergeByTheirStampsWhetherOrNotTheirBodiesAreRead) {
  TestClock clock;
  struct Case {
    const char* name;
    uint64_t localStamp;     // 0: none
    uint64_t localDeletion;  // 0: none
    uint64_t incomingStamp;
    double expected;  // -1 absent
    bool deletionKept;
    size_t saved, added;
  } cases[] = {
      {"added", 0, 0, 200, 2, false, 0, 1},
      {"older local replaced", 100, 0, 200, 2, false, 1, 0},
      {"equal stamps keep local", 200, 0, 200, 1, false, 0, 0},
      {"newer local kept", 300, 0, 200, 1, false, 0, 0},
      {"local copy under an older deletion: the deletion goes", 300, 100, 200, 1, false, 0, 0},
      {"deleted later removes the local copy", 100, 300, 200, -1, true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> local;
    if (c.localStamp) PutTransaction(local, kIdOfCase, c.localStamp, 1);
    if (c.localDeletion) {
      testing::PutHeader(local, kIdOfCase, c.localDeletion, kTypeDeletion, kTypeTransaction, 0);
    }
    std::vector<uint8_t> incoming;
    PutTransaction(incoming, kIdOfCase, c.incomingStamp, 2);

    ModelLikeCoreDB db;
    MemoryInputStream localIn(local);
    db.LoadRecords(localIn, true);
    db.NewUndoStep(kUndoImport);
    MemoryInputStream incomingIn(incoming);
    TLoadReport report;
    db.LoadRecords(incomingIn, false, &report);
    EXPECT_TRUE(report.Complete());
    EXPECT_EQ(AmountOf(db, kIdOfCase), c.expected);
    EXPECT_EQ(db.DeletedEntries().count(kIdOfCase), c.deletionKept ? 1u : 0u);
    const TUndoHistoryItem* step = db.FindUndoStep(db.CurrentUndoStep());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->savedEntries.size(), c.saved);
    EXPECT_EQ(step->addedEntries.size(), c.added);
  }
}

TEST(RealEntriesTest, AMergeFindsEveryTransactionAsTheTableChangesUnderIt) {
  TestClock clock;
  // Local: even ids at stamp 100. Incoming: every id, each third newer,
  // the others equal or older; the odd ones are new.
  std::vector<uint8_t> local, incoming;
  for (uint64_t id = 2; id <= 400; id += 2) PutTransaction(local, id, 100, 1);
  std::map<uint64_t, double> expected;
  for (uint64_t id = 1; id <= 400; ++id) {
    const uint64_t stamp = id % 3 == 0 ? 150 : id % 3 == 1 ? 100 : 50;
    PutTransaction(incoming, id, stamp, 2);
    expected[id] = id % 2 == 1 || stamp > 100 ? 2 : 1;
  }
  ModelLikeCoreDB db;
  MemoryInputStream localIn(local);
  db.LoadRecords(localIn, true);
  db.NewUndoStep(kUndoImport);
  MemoryInputStream incomingIn(incoming);
  db.LoadRecords(incomingIn, false);
  for (const auto& [id, amount] : expected) EXPECT_EQ(AmountOf(db, id), amount) << id;

  // A record of an older layout is read even when the local version wins,
  // so a damaged one still ends the load.
  std::vector<uint8_t> damaged;
  testing::PutHeader(damaged, 2, 1, kTypeTransaction, 99, TTransaction::kRecordSize);
  damaged.resize(damaged.size() + TTransaction::kRecordSize);
  PutTransaction(damaged, 4, 999, 3);
  MemoryInputStream damagedIn(damaged);
  TLoadReport report;
  db.LoadRecords(damagedIn, false, &report);
  EXPECT_TRUE(report.StoppedEarly());
  EXPECT_EQ(AmountOf(db, 4), 1);
}

}  // namespace
}  // namespace dalvo
