/*
 * Checks Reset on a database that Fill loads with one entry of each kind, texts, links, text
 * slots, a deletion record, undo steps, a logged-in user and a filled header. The first test keeps
 * nothing: tables, history, slots and user are cleared, only the text that nothing refers to
 * survives, and the header gets a fresh identity. The second test resets a fresh database once for
 * each flag combination and checks which general entries stay, that their titles stay with them,
 * and that owners and flags stay only when users do.
 */
#include <gtest/gtest.h>

#include "tests/db/core/test_core_db.h"

namespace dalvo {
namespace {

using testing::GeneralNote;
using testing::RateNote;
using testing::TestAccGroup;
using testing::TestAccount;
using testing::TestCategory;
using testing::TestClock;
using testing::TestCoreDB;
using testing::TestCurrency;
using testing::TestUser;
using testing::TransactionNote;

// A database with one entry of every kind Reset tells apart, each owned by
// user 7 with both flags set, tree order for the account, a password, custom
// field names, a deletion record and undo steps.
struct Sample {
  // Ids as AddNote and StoreText returned them, so the tests can look each item up after Reset.
  uint64_t currency, account, group, category, user, budget, transaction, rate, orphanText;
};

Sample Fill(TestCoreDB& db) {
  Sample s{};
  // Opening a step first records every addition below in undo step 1, so Reset has history to
  // clear.
  db.NewUndoStep(kUndoAdd);
  s.currency = db.AddNote<TestCurrency>(u"Euro");
  s.account = db.AddNote<TestAccount>(u"Cash");
  s.group = db.AddNote<TestAccGroup>(u"Wallets");
  s.category = db.AddNote<TestCategory>(u"Food");
  s.user = db.AddNote<TestUser>(u"Anna");
  s.budget = db.AddNote<GeneralNote>(u"Budget", u"", {s.category});
  s.transaction = db.AddNote<TransactionNote>(u"Lunch", u"", {s.category});
  s.rate = db.AddNote<RateNote>(u"");
  // Id 0 asks for a fresh text; no entry, link or slot refers to it, and it is the one text the
  // first test expects Reset to keep.
  s.orphanText = db.StoreText(0, u"referred to by nothing");
  TOwnedEntryList orders;
  auto order = std::make_unique<TSortOrder>();
  order->itemId = s.account;
  orders.push_back(std::move(order));
  // The sort order is filed under kTypeSortOrder against the account; Reset is expected to empty
  // the links table along with the tags.
  db.StoreLinkedEntries(s.account, kTypeSortOrder, orders);
  // Runs after every entry above exists, the link included, so each gets owner 7 with hidden and
  // readOnly set; the second test reads them back in that order.
  for (uint8_t t = 0; t < kTableCount; ++t) {
    for (const auto& [id, entry] : db.EntryTable(t)) db.FindEntry(id, t)->SetAccess(1, 1, 7);
  }
  db.NewUndoStep(kUndoDelete);
  // The true argument leaves a deletion record behind, which both tests expect Reset to clear.
  db.DeleteEntry(kTableGeneral, db.AddNote<GeneralNote>(u"deleted"), true);

  // Nonzero values, so the first test can tell which header fields Reset clears and which it
  // keeps.
  db.dbHeader.databaseId = 1;
  db.dbHeader.stamp = 2;
  db.dbHeader.firstDayOfWeek = 6;
  db.dbHeader.defaultCurrencyId = s.currency;
  db.dbHeader.accountsPanelItemId = s.account;
  const std::u16string password = u"secret";
  std::copy(password.begin(), password.end(), db.dbHeader.password.begin());
  db.dbHeader.passwordLength = 6;
  db.dbHeader.passwordStamp = 3;
  for (int i = 0; i < kTextSlotCount; ++i) {
    // Each slot refers to its own stored text; the expected pool size of 1 after Reset shows that
    // these texts go as well.
    db.textSlots[i] = TTextSlot{db.StoreText(0, u"slot " + std::u16string(1, u'0' + i)), 5};
  }
  db.LogIn(7);
  return s;
}

TEST(ResetTest, KeepingNothingLeavesOnlyUnreferencedTextsAndANewIdentity) {
  TestClock clock;
  TestCoreDB db;
  const Sample s = Fill(db);
  const TDBHeader old = db.DbHeader();
  const uint64_t lastId = TCoreDB::LastId();
  // Four false flags: keep no currencies, accounts, categories or users.
  db.Reset(false, false, false, false);

  for (uint8_t t = 0; t < kTableCount; ++t) EXPECT_TRUE(db.EntryTable(t).empty()) << int(t);
  EXPECT_EQ(db.TextPool().Size(), 1u);
  EXPECT_EQ(db.Text(s.orphanText), u"referred to by nothing");
  EXPECT_TRUE(db.DeletedEntries().empty());
  EXPECT_EQ(db.UndoStepCount(), 0u);
  EXPECT_EQ(db.CurrentUndoStep(), 0u);
  EXPECT_EQ(db.CurrentUserId(), 0u);
  EXPECT_EQ(db.TextSlots(), TTextSlots{});

  const TDBHeader& h = db.DbHeader();
  // Reset draws a new id above every id issued so far, and LastId then reports it.
  EXPECT_GT(h.databaseId, lastId);
  EXPECT_EQ(TCoreDB::LastId(), h.databaseId);
  EXPECT_EQ(h.stamp, 0u);
  EXPECT_EQ(h.creationMark, 10000u);
  EXPECT_EQ(h.firstDayOfWeek, 0);
  EXPECT_EQ(h.passwordLength, 0);
  EXPECT_EQ(h.passwordStamp, 0u);
  EXPECT_TRUE(h.PasswordText().empty());
  EXPECT_EQ(h.password, (std::array<char16_t, 60>{}));
  // The working values stay.
  EXPECT_EQ(h.defaultCurrencyId, old.defaultCurrencyId);
  EXPECT_EQ(h.accountsPanelItemId, old.accountsPanelItemId);
  EXPECT_EQ(h.periodFirstDay, old.periodFirstDay);
}

TEST(ResetTest, KeptKindsFollowTheirFlagsWithTheirTexts) {
  TestClock clock;
  struct Case {
    bool currencies, accounts, categories, users;
  };
  // One case per flag alone, then one with all four set.
  for (const Case& c : {Case{true, false, false, false}, Case{false, true, false, false},
                        Case{false, false, true, false}, Case{false, false, false, true},
                        Case{true, true, true, true}}) {
    // A fresh database per case, since each Reset clears what the next case needs.
    TestCoreDB db;
    const Sample s = Fill(db);
    db.Reset(c.currencies, c.accounts, c.categories, c.users);
    // The group follows the accounts flag, and the budget is never kept, because it is an ordinary
    // general note.
    const std::pair<uint64_t, bool> expectations[] = {
        {s.currency, c.currencies}, {s.account, c.accounts}, {s.group, c.accounts},
        {s.category, c.categories}, {s.user, c.users},       {s.budget, false},
    };
    for (const auto& [id, kept] : expectations) {
      TBaseEntry* entry = db.FindEntry(id, kTableGeneral);
      ASSERT_EQ(entry != nullptr, kept) << id;
      if (!entry) continue;
      // The texts are loaded into a clone, so the stored entry stays as it is, and an empty title
      // would show that Reset dropped the text.
      auto copy = entry->Clone();
      copy->LoadTexts(db);
      EXPECT_FALSE(static_cast<testing::TestNoteBase&>(*copy).title.empty());
      // Owners and flags go unless the users stay.
      const THeader& h = entry->header;
      EXPECT_EQ(h.ownerId, c.users ? 7u : 0u);
      EXPECT_EQ(h.hidden, c.users ? 1 : 0);
      EXPECT_EQ(h.readOnly, c.users ? 1 : 0);
    }
    // Transactions, rates and links are cleared whatever the flags say.
    EXPECT_TRUE(db.EntryTable(kTableTransactions).empty());
    EXPECT_TRUE(db.EntryTable(kTableExRates).empty());
    EXPECT_TRUE(db.EntryTable(kTableLinks).empty());  // tags and tree order always go
    EXPECT_TRUE(db.DeletedEntries().empty());
  }
}

}  // namespace
}  // namespace dalvo
