/*
 * Tests account deletion against a fixture whose constructor stores three accounts and one
 * transaction of each shape around A, then snapshots every entry of the general and transaction
 * tables. Each test opens a delete undo step before calling DeleteAccount, so the undo test can
 * undo exactly that step and the refusal test can check that it stays empty. Snapshots taken
 * afterwards are compared with the stored one by id. Stamps show which entries were rewritten,
 * while accounts and amounts show what undo brought back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "tests/db/model/model_fixture.h"

namespace dalvo {
namespace {

using testing::Access;
using testing::ModelTest;
using testing::NewTransaction;
using testing::Stored;

// Accounts A, B and C with transactions of every kind around A.
class DeleteAccountTest : public ModelTest {
 protected:
  DeleteAccountTest() {
    a = build.Account(u"A");
    b = build.Account(u"B");
    c = build.Account(u"C");
    expense = build.Transaction(a, 0, 10, 0, 100);
    income = build.Transaction(0, a, 0, 20, 101);
    // Built by hand rather than with build.Transaction so that description, comment, category and
    // a tag can be set. The first test checks that all of them survive the repair.
    auto t = NewTransaction(a, b, 30, 27, 102);
    t->description = u"to savings";
    t->comment = u"monthly";
    t->categoryId = 4711;
    t->AddTag(b);  // any existing entry serves as a tag
    transferOut = build.Add(std::move(t));
    transferIn = build.Transaction(b, a, 40, 44, 103);
    // Names A on both sides, so removing A leaves it with no account at all and it is expected to
    // be deleted, not repaired.
    selfTransfer = build.Transaction(a, a, 5, 5, 104);
    // Names only C and B, so its stamp must not change when A goes.
    unrelated = build.Transaction(c, b, 6, 6, 105);
    auto part = NewTransaction(a, 0, 7, 0, 106);
    // The split head is added first, and its id goes both into split and into the part's parentId,
    // so the part belongs to that head.
    part->parentId = split = build.Add(std::make_unique<TSplit>());
    splitPart = build.Add(std::move(part));
    // Names A as source, yet the tests expect it to be left untouched and still naming A.
    auto schedule = std::make_unique<TScheduledTransaction>();
    schedule->sourceAccountId = a;
    scheduled = build.Add(std::move(schedule));
    // Taken last so before covers every entry the constructor made. Tests that add entries
    // afterwards take it again.
    before = Snapshot();
  }

  // Every stored transaction (and the schedule and split head) by id.
  struct Kept {
    // Entries that are not transactions, such as accounts and the split head, get zero accounts
    // and amounts, so only their stamp says anything.
    uint64_t stamp, source, target;
    double paid, received;
  };
  // Copies plain values rather than keeping pointers, so later comparisons never read entries that
  // the deletion or undo rewrote. dynamic_cast also matches any class derived from TTransaction.
  std::map<uint64_t, Kept> Snapshot() const {
    std::map<uint64_t, Kept> all;
    // Only these two tables are scanned. Entries kept in any other table never appear in a
    // snapshot.
    for (uint8_t table : {kTableGeneral, kTableTransactions}) {
      for (const auto& [id, entry] : db.EntryTable(table)) {
        const auto* t = dynamic_cast<const TTransaction*>(entry.get());
        // Keyed by id. An id found in both tables keeps the values from the transaction table,
        // because that table is scanned second.
        all[id] = t ? Kept{t->header.stamp, t->sourceAccountId, t->targetAccountId, t->amountPaid,
                           t->amountReceived}
                    : Kept{entry->header.stamp, 0, 0, 0, 0};
      }
    }
    return all;
  }

  uint64_t a = 0, b = 0, c = 0, split = 0, scheduled = 0;
  uint64_t expense = 0, income = 0, transferOut = 0, transferIn = 0, selfTransfer = 0;
  uint64_t unrelated = 0, splitPart = 0;
  std::map<uint64_t, Kept> before;
};

// Deletes A and checks each kind of transaction. Those left with no account are deleted with a
// record, transfers lose only their A side and get a newer stamp, and entries that do not name A
// keep their stamps.
TEST_F(DeleteAccountTest, RepairsOrDeletesEveryTransactionThatNamesTheAccount) {
  db.NewUndoStep(kUndoDelete);
  ASSERT_TRUE(db.DeleteAccount(a));

  EXPECT_EQ(db.FindEntry(a, kTableGeneral), nullptr);
  EXPECT_EQ(db.DeletedEntries().count(a), 1u);
  // Left without any account: deleted with a deletion record.
  for (uint64_t gone : {expense, income, selfTransfer, splitPart}) {
    EXPECT_EQ(db.FindEntry(gone, kTableTransactions), nullptr) << gone;
    EXPECT_EQ(db.DeletedEntries().count(gone), 1u) << gone;
  }
  // A transfer keeps its other side, amounts, texts and tags.
  const TTransaction* out = Stored<TTransaction>(db, transferOut);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->sourceAccountId, 0u);
  EXPECT_EQ(out->targetAccountId, b);
  EXPECT_EQ(out->amountPaid, 30);
  EXPECT_EQ(out->amountReceived, 27);
  EXPECT_EQ(out->categoryId, 4711u);
  // A newer stamp shows the transfer was rewritten in place rather than deleted and added again
  // under a new id.
  EXPECT_GT(out->header.stamp, before[transferOut].stamp);
  // Texts are loaded into a copy, so the stored entry itself is not changed by the check.
  TTransaction loaded = *out;
  loaded.LoadTexts(db);
  EXPECT_EQ(loaded.description, u"to savings");
  EXPECT_EQ(loaded.comment, u"monthly");
  EXPECT_EQ(loaded.tagIds, std::vector<uint64_t>{b});
  // transferIn had A as its target, so here the target side becomes 0 and B stays the source.
  const TTransaction* in = Stored<TTransaction>(db, transferIn);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->sourceAccountId, b);
  EXPECT_EQ(in->targetAccountId, 0u);
  EXPECT_EQ(in->amountReceived, 44);

  // Untouched: the unrelated transaction, the split head, the schedule and
  // the other accounts keep their stamps.
  const auto after = Snapshot();
  for (uint64_t kept : {unrelated, split, scheduled, b, c}) {
    ASSERT_EQ(after.count(kept), 1u) << kept;
    EXPECT_EQ(after.at(kept).stamp, before[kept].stamp) << kept;
  }
  // The schedule is expected to keep naming the deleted account.
  EXPECT_EQ(Stored<TScheduledTransaction>(db, scheduled)->sourceAccountId, a);
}

// A single Undo of the step opened before DeleteAccount must bring back every entry, including the
// deleted ones, with their accounts, amounts, texts and tags, and the account's own name.
TEST_F(DeleteAccountTest, OneUndoOfTheCallersStepRestoresEverything) {
  db.NewUndoStep(kUndoDelete);
  ASSERT_TRUE(db.DeleteAccount(a));
  // Expected to report the caller's kUndoDelete step as the one to undo next.
  EXPECT_EQ(db.CanUndo(), uint32_t{kUndoDelete});
  db.Undo();

  const auto after = Snapshot();
  // Equal size shows the deleted entries came back and nothing added by the deletion remains.
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [id, was] : before) {
    ASSERT_EQ(after.count(id), 1u) << id;
    const Kept& now = after.at(id);
    EXPECT_EQ(now.source, was.source) << id;
    EXPECT_EQ(now.target, was.target) << id;
    EXPECT_EQ(now.paid, was.paid) << id;
    EXPECT_EQ(now.received, was.received) << id;
  }
  TTransaction loaded = *Stored<TTransaction>(db, transferOut);
  loaded.LoadTexts(db);
  EXPECT_EQ(loaded.description, u"to savings");
  EXPECT_EQ(loaded.tagIds, std::vector<uint64_t>{b});
  TAccount account = *Stored<TAccount>(db, a);
  account.LoadTexts(db);
  EXPECT_EQ(account.name, u"A");
}

TEST_F(DeleteAccountTest, AnAccountNoTransactionNamesGoesAlone) {
  const uint64_t spare = build.Account(u"Spare");
  // Taken again because spare was added after the constructor's snapshot.
  before = Snapshot();
  db.NewUndoStep(kUndoDelete);
  ASSERT_TRUE(db.DeleteAccount(spare));
  const auto after = Snapshot();
  // Exactly one entry is gone, and every remaining one keeps its stamp.
  EXPECT_EQ(after.size(), before.size() - 1);
  for (const auto& [id, now] : after) EXPECT_EQ(now.stamp, before[id].stamp) << id;
}

// As user 7, each id is refused: zero, an id never stored, a category, the hidden and the
// read-only account, and the split head. Entries, deletion records and the open undo step must all
// stay as they were.
TEST_F(DeleteAccountTest, ARefusedDeletionChangesNothing) {
  const uint64_t category = build.Category(u"Food", TCategory::kRootExpense);
  const uint64_t hidden = build.Account(u"Hidden", 0, 0, Access{0, 1, 0});
  const uint64_t readOnly = build.Account(u"Locked", 0, 0, Access{0, 0, 1});
  // Giving the refused accounts transactions means that a refusal which still repaired
  // transactions would show up in the snapshot.
  build.Transaction(readOnly, b, 1, 1, 100);
  build.Transaction(hidden, b, 1, 1, 100);
  // Logged in before the snapshot and the calls, so every call runs with user 7's access.
  db.LogIn(7);
  before = Snapshot();
  db.NewUndoStep(kUndoDelete);
  for (uint64_t id : {uint64_t{0}, uint64_t{12345}, category, hidden, readOnly, split}) {
    EXPECT_FALSE(db.DeleteAccount(id)) << id;
  }
  const auto after = Snapshot();
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [id, now] : after) {
    EXPECT_EQ(now.stamp, before[id].stamp) << id;
    EXPECT_EQ(now.source, before[id].source) << id;
    EXPECT_EQ(now.target, before[id].target) << id;
  }
  EXPECT_TRUE(db.DeletedEntries().empty());
  // No change was recorded into the caller's step.
  EXPECT_TRUE(db.FindUndoStep(db.CurrentUndoStep())->IsEmpty());
}

// Transactions that user 7 may not change keep A as their source after A is deleted, while an
// ordinary one such as expense is still deleted.
TEST_F(DeleteAccountTest, TransactionsTheUserMayNotChangeKeepNamingTheAccount) {
  const uint64_t hiddenOne = build.Transaction(a, b, 1, 1, 100, Access{0, 1, 0});
  const uint64_t lockedOne = build.Transaction(a, 0, 1, 0, 100, Access{0, 0, 1});
  db.LogIn(7);
  db.NewUndoStep(kUndoDelete);
  ASSERT_TRUE(db.DeleteAccount(a));
  EXPECT_EQ(Stored<TTransaction>(db, hiddenOne)->sourceAccountId, a);
  EXPECT_EQ(Stored<TTransaction>(db, lockedOne)->sourceAccountId, a);
  EXPECT_EQ(db.FindEntry(expense, kTableTransactions), nullptr);
}

}  // namespace
}  // namespace dalvo
