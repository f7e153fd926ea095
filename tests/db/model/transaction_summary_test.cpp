/*
 * Checks that the database's transaction summary stays equal to the transactions table through
 * every kind of change. The summary holds one row per stored transaction, with its day number,
 * amounts, status, hidden flag, finiteness and account slots. Each test changes the table by adds,
 * edits, deletes, undo, redo, clear, loads, merges or a reset, then calls ExpectMatchesTable,
 * which walks the table and compares it with the summary row by row. Several tests ask for the
 * summary before the change, so the change must update a summary that already exists.
 */
#include "db/model/transaction_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "tests/db/model/model_fixture.h"

namespace dalvo::testing {
namespace {

// The summary must always say what a walk over the table says, row by row.
void ExpectMatchesTable(TestDalvoDB& db) {
  // Rows are compared by position, so the summary must hold one row per transaction in the order
  // the table yields them; entries of any other type in the table are skipped by the dynamic_cast.
  const TTransactionSummary& summary = db.TransactionSummary();
  std::vector<const TTransaction*> stored;
  for (const auto& [id, entry] : db.EntryTable(kTableTransactions)) {
    if (const auto* t = dynamic_cast<const TTransaction*>(entry.get())) stored.push_back(t);
  }
  ASSERT_EQ(summary.Rows().size(), stored.size());
  // Rows hold accounts as indexes into this slot list; both indexes are bounds-checked before they
  // are used to look up the account ids.
  const std::vector<uint64_t>& slots = summary.AccountIds();
  for (size_t i = 0; i < stored.size(); ++i) {
    const TSummaryRow& row = summary.Rows()[i];
    const TTransaction& t = *stored[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(summary.Entry(i), &t);
    EXPECT_EQ(summary.Id(i), t.header.id);
    EXPECT_EQ(row.date, t.date.DayNumber());
    EXPECT_EQ(row.paid, t.amountPaid);
    EXPECT_EQ(row.received, t.amountReceived);
    EXPECT_EQ(row.status, t.status);
    // Visibility depends on the logged-in user, so it is asked of the summary together with the
    // database rather than read as a stored field.
    EXPECT_EQ(summary.Visible(db, i), !db.IsHiddenFromCurrentUser(t));
    EXPECT_EQ(row.hidden, t.header.hidden);
    // A row counts as finite only when both amounts are; a NaN or infinity in either one clears
    // the flag.
    EXPECT_EQ(row.finite, std::isfinite(t.amountPaid) && std::isfinite(t.amountReceived));
    ASSERT_LT(row.sourceSlot, slots.size());
    ASSERT_LT(row.targetSlot, slots.size());
    EXPECT_EQ(slots[row.sourceSlot], t.sourceAccountId);
    EXPECT_EQ(slots[row.targetSlot], t.targetAccountId);
  }
}

TEST(TransactionSummaryTest, FollowsEveryChangeToTheTable) {
  FixedEnvironment env;
  ScopedEnvironment scoped(env);
  TestDalvoDB db;
  ModelBuilder add(db);
  const uint64_t a = add.Account(u"A");
  const uint64_t b = add.Account(u"B");
  db.NewUndoStep(kUndoAdd);
  const uint64_t first = add.Transaction(a, b, 10, 10, 100);
  // The trailing triple sets access; its middle value 1 marks the transaction hidden, and
  // row.hidden must mirror that.
  const uint64_t second = add.Transaction(0, a, 0, 5, 90, {7, 1, 0});
  // This first call builds the summary from the two rows present, so the check after the third add
  // shows that an add updates a summary already built.
  ExpectMatchesTable(db);  // built once
  const uint64_t third = add.Transaction(b, 0, 3, 0, 95);
  ExpectMatchesTable(db);  // add

  db.NewUndoStep(kUndoEdit);
  // The edit changes paid amount, source account and date at once, so one replace must refresh the
  // amount, the account slot and the day number of that row; LoadTexts fills the copy's texts
  // before it is stored.
  auto changed = std::make_unique<TTransaction>(*Stored<TTransaction>(db, first));
  changed->LoadTexts(db);
  changed->amountPaid = 42;
  changed->sourceAccountId = b;
  changed->date = ADate(50);
  ASSERT_TRUE(db.UpdateEntry(std::move(changed)));
  ExpectMatchesTable(db);  // replace
  // Moving the date back to day 50 does not move the row: rows keep the table's order, so the
  // edited first transaction is still at the front.
  EXPECT_EQ(db.TransactionSummary().Rows().front().paid, 42);

  db.NewUndoStep(kUndoDelete);
  ASSERT_TRUE(db.DeleteEntry(kTableTransactions, second, true));
  ExpectMatchesTable(db);  // delete
  EXPECT_EQ(db.TransactionSummary().Rows().size(), 2u);

  // Each Undo reverses one step: first the delete, which brings back the third row, then the edit,
  // which restores the paid amount of 10.
  db.Undo();
  ExpectMatchesTable(db);  // the deletion taken back
  EXPECT_EQ(db.TransactionSummary().Rows().size(), 3u);
  db.Undo();
  ExpectMatchesTable(db);  // the replacement taken back
  EXPECT_EQ(Stored<TTransaction>(db, first)->amountPaid, 10);
  // Redo applies the edit again; the transaction added in the earlier step must still be there
  // afterwards.
  db.Redo();
  ExpectMatchesTable(db);
  EXPECT_NE(Stored<TTransaction>(db, third), nullptr);

  // Clear must leave an empty summary, not one holding stale rows.
  db.Clear();
  ExpectMatchesTable(db);
  EXPECT_TRUE(db.TransactionSummary().Rows().empty());
}

TEST(TransactionSummaryTest, FollowsLoadsAndMerges) {
  FixedEnvironment env;
  ScopedEnvironment scoped(env);
  TestDalvoDB source;
  ModelBuilder add(source);
  const uint64_t a = add.Account(u"A");
  // This is the transaction edited later, so that the merge brings in a newer version of it.
  const uint64_t kept = add.Transaction(a, 0, 1, 0, 10);
  add.Transaction(0, a, 0, 2, 20);
  MemoryOutputStream written;
  source.WriteRecords(written);

  TestDalvoDB db;
  // Asking for the summary here makes it exist while still empty, so the load below has to fill an
  // existing summary.
  db.TransactionSummary();  // an empty summary, built before the load
  MemoryInputStream initial(written.Bytes());
  // The true flag makes this an initial load; the later call with false merges into the filled
  // table.
  db.LoadRecords(initial, true);
  ExpectMatchesTable(db);
  EXPECT_EQ(db.TransactionSummary().Rows().size(), 2u);

  // A later version of one transaction and a new one come in by a merge.
  env.seconds += 10;
  auto newer = std::make_unique<TTransaction>(*Stored<TTransaction>(source, kept));
  newer->LoadTexts(source);
  newer->amountPaid = 9;
  source.NewUndoStep(kUndoEdit);
  ASSERT_TRUE(source.UpdateEntry(std::move(newer)));
  add.Transaction(a, 0, 4, 0, 30);
  MemoryOutputStream rewritten;
  source.WriteRecords(rewritten);
  db.NewUndoStep(kUndoImport);
  MemoryInputStream merged(rewritten.Bytes());
  // The merge both replaces the kept transaction, whose row must then show paid 9 at its old front
  // position, and adds the new transaction as a third row.
  db.LoadRecords(merged, false);
  ExpectMatchesTable(db);
  EXPECT_EQ(db.TransactionSummary().Rows().size(), 3u);
  EXPECT_EQ(db.TransactionSummary().Rows().front().paid, 9);

  // The import step opened before the merge holds both of its changes, so one Undo drops the added
  // row and restores the replaced one.
  db.Undo();  // the whole merge taken back
  ExpectMatchesTable(db);
  EXPECT_EQ(db.TransactionSummary().Rows().size(), 2u);
}

// An initial load builds the summary as it goes; records that do not come
// by ascending id, or a table that was not empty, leave it to be built from
// the table.
TEST(TransactionSummaryTest, InitialLoadsInAnyOrder) {
  FixedEnvironment env;
  ScopedEnvironment scoped(env);
  TestDalvoDB first;
  ModelBuilder addFirst(first);
  const uint64_t a = addFirst.Account(u"A");
  addFirst.Transaction(a, 0, 1, 0, 10);
  addFirst.Transaction(0, a, 0, 2, 20, {7, 1, 1});
  TestDalvoDB second;  // made later: its ids are higher
  ModelBuilder addSecond(second);
  const uint64_t b = addSecond.Account(u"B");
  addSecond.Transaction(b, 0, 3, 0, 30);
  addSecond.Transaction(b, a, 4, 4, 40);
  MemoryOutputStream firstRecords, secondRecords;
  first.WriteRecords(firstRecords);
  second.WriteRecords(secondRecords);
  // Concatenating two written streams gives one input whose records come in the order of the
  // arguments.
  auto joined = [](const MemoryOutputStream& x, const MemoryOutputStream& y) {
    std::vector<uint8_t> bytes = x.Bytes();
    bytes.insert(bytes.end(), y.Bytes().begin(), y.Bytes().end());
    return bytes;
  };

  struct Case {
    const char* name;
    std::vector<std::vector<uint8_t>> loads;
    size_t rows;
  };
  // The second database's ids are higher, so "descending" feeds records by falling id; the third
  // case loads into a table that is no longer empty, and the last loads the same ids twice, which
  // must not duplicate rows: 2 + 2 = 4 for the two distinct files, 2 for the repeat.
  const Case cases[] = {
      {"ascending", {joined(firstRecords, secondRecords)}, 4},
      {"descending", {joined(secondRecords, firstRecords)}, 4},
      {"into a table already filled", {firstRecords.Bytes(), secondRecords.Bytes()}, 4},
      {"the same file twice", {firstRecords.Bytes(), firstRecords.Bytes()}, 2},
  };
  // A fresh database per case keeps one case's rows out of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDalvoDB db;
    for (const std::vector<uint8_t>& bytes : c.loads) {
      MemoryInputStream in(bytes);
      db.LoadRecords(in, true);
    }
    ExpectMatchesTable(db);
    EXPECT_EQ(db.TransactionSummary().Rows().size(), c.rows);
  }
}

TEST(TransactionSummaryTest, FollowsReset) {
  FixedEnvironment env;
  ScopedEnvironment scoped(env);
  TestDalvoDB db;
  ModelBuilder add(db);
  const uint64_t a = add.Account(u"A");
  add.Transaction(a, 0, 1, 0, 10, {7, 1, 1});
  // Reading the summary here builds it before the reset, so the reset must update it; the middle
  // access value 1 is what makes this row hidden.
  EXPECT_EQ(db.TransactionSummary().Rows().front().hidden, 1);
  db.Reset(true, true, true, false);
  ExpectMatchesTable(db);
}

}  // namespace
}  // namespace dalvo::testing
