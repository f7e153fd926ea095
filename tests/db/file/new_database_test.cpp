/*
 * Tests that New writes a default file and leaves the object closed, that the default period and
 * week start follow the environment, and that CreateNew builds a fresh file from an open database
 * keeping only the chosen kinds of entries. The last test checks the shared database object, which
 * starts empty. Each file test reopens what it wrote with Open, so its checks read the file the
 * way a session would. The fixture supplies the folder, the default path and an environment whose
 * today and first day of week the tests can set.
 */
#include <gtest/gtest.h>

#include "tests/db/file/database_fixture.h"

namespace dalvo {
namespace {

using NewDatabaseTest = testing::DatabaseFileTest;

TEST_F(NewDatabaseTest, NewWritesTheDefaultContentAndLeavesNothingOpen) {
  TDataBase db;
  EXPECT_EQ(db.New(folder / "fresh.ovd"), kStatusOk);
  // New writes the file and closes it again: the object reports no open file and no path, so the
  // file must be opened before its content can be read.
  EXPECT_FALSE(db.IsOpen());
  EXPECT_TRUE(db.GetPath().empty());

  ASSERT_EQ(db.Open(folder / "fresh.ovd"), kStatusOk);
  EXPECT_FALSE(db.OpenedDamaged());
  // 169 built-in currencies plus the one account make the 170 entries of the general table, and
  // every other table starts empty.
  EXPECT_EQ(CountOfType(db, kTypeCurrency), 169u);
  EXPECT_EQ(CountOfType(db, kTypeAccount), 1u);
  EXPECT_EQ(db.EntryTable(kTableGeneral).size(), 170u);
  for (uint8_t table = 1; table < kTableCount; ++table) EXPECT_TRUE(db.EntryTable(table).empty());
  EXPECT_TRUE(db.DeletedEntries().empty());

  std::vector<std::u16string> shown;
  // The currencies take consecutive ids from 100000, so 100000 to 100168 covers all 169. Each has
  // its id as its stamp, a locked code and a symbol text equal to its code.
  for (uint64_t id = 100000; id <= 100168; ++id) {
    const auto* currency = dynamic_cast<const TCurrency*>(db.FindEntry(id, kTableGeneral));
    ASSERT_NE(currency, nullptr) << id;
    EXPECT_EQ(currency->header.stamp, id);
    EXPECT_EQ(currency->codeLocked, 1);
    EXPECT_EQ(db.TextOf(currency->symbolTextId), currency->GetCode());
    if (currency->enabled) shown.push_back(currency->GetCode());
  }
  // Only three currencies start enabled, listed here in id order.
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"USD", u"EUR", u"GBP"}));

  const TDBHeader& header = db.DbHeader();
  // The last entry of the general table is expected to be the account, so its id must sort after
  // every currency id.
  const auto& [mainId, mainEntry] = *db.EntryTable(kTableGeneral).rbegin();
  const auto* main = dynamic_cast<const TAccount*>(mainEntry.get());
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(db.GetAccountName(mainId), u"Main");
  EXPECT_EQ(main->currencyId, 100000u);
  EXPECT_EQ(header.defaultCurrencyId, 100000u);
  // The default currency is the first one, 100000, and the accounts panel points at the new
  // account.
  EXPECT_EQ(header.accountsPanelItemId, mainId);
  EXPECT_EQ(header.periodFirstDay, ADate(2023, 10, 1));
  EXPECT_EQ(header.periodLastDay, ADate(2023, 10, 30));
  EXPECT_EQ(header.creationMark, 10000u);
  EXPECT_EQ(db.GetCustomFieldName(0), u"Custom field #1");
  EXPECT_EQ(db.GetCustomFieldName(1), u"Custom field #2");
  EXPECT_EQ(db.GetCustomFieldName(2), u"Custom field #3");
  // Text slots 3 and 4 are left at their empty default.
  EXPECT_EQ(db.TextSlots()[3], TTextSlot{});
  EXPECT_EQ(db.TextSlots()[4], TTextSlot{});
  EXPECT_FALSE(db.HasPassword());
  // With no password set, the empty string verifies.
  EXPECT_TRUE(db.VerifyPassword(u""));
  // The count traced: 169 × 2 = 338 currency texts, plus 1 and 3, gives 342.
  EXPECT_EQ(db.TextPool().Size(), 169u * 2 + 1 + 3);  // names, symbols, "Main", fields
}

TEST_F(NewDatabaseTest, ThePeriodIsTheMonthOfTodayAndTheWeekStartsAsTheLocaleSays) {
  struct Case {
    ADate today;
    int weekStart;
    ADate first, last;
  } cases[] = {
      {ADate(2024, 1, 10), 6, ADate(2024, 1, 1), ADate(2024, 1, 29)},
      {ADate(2023, 1, 10), 0, ADate(2023, 1, 1), ADate(2023, 1, 28)},
      {ADate(2023, 11, 31), 2, ADate(2023, 11, 1), ADate(2023, 11, 31)},
  };
  // Each case sets the environment's today and first day of week before New, so the header's
  // period bounds and week start come from a fresh file made under that environment. Every case
  // writes to the same path.
  for (const Case& c : cases) {
    // The day number labels a failure with its case.
    SCOPED_TRACE(c.today.DayNumber());
    env.today = c.today.DayNumber();
    env.firstDayOfWeek = c.weekStart;
    TDataBase db;
    ASSERT_EQ(db.New(path), kStatusOk);
    ASSERT_EQ(db.Open(path), kStatusOk);
    EXPECT_EQ(db.DbHeader().periodFirstDay, c.first);
    EXPECT_EQ(db.DbHeader().periodLastDay, c.last);
    EXPECT_EQ(db.DbHeader().firstDayOfWeek, c.weekStart);
  }
}

TEST_F(NewDatabaseTest, CreateNewNeedsAnOpenDatabase) {
  TDataBase db;
  // On a closed object CreateNew fails with kStatusCannotOpen and creates no file.
  EXPECT_EQ(db.CreateNew(folder / "copy.ovd", true, true, true, true), kStatusCannotOpen);
  EXPECT_FALSE(std::filesystem::exists(folder / "copy.ovd"));
}

TEST_F(NewDatabaseTest, CreateNewKeepsTheChosenKindsAndCarriesClearedBalances) {
  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  const uint64_t oldId = db.DbHeader().databaseId;
  const uint64_t mainId = db.DbHeader().accountsPanelItemId;
  auto main = std::make_unique<TAccount>(
      *dynamic_cast<const TAccount*>(db.FindEntry(mainId, kTableGeneral)));
  main->LoadTexts(db);
  // The initial balance of 100 is set through an undo step and UpdateEntry, so the stored account
  // changes before the copy is made.
  main->initialBalance = 100;
  db.NewUndoStep(kUndoEdit);
  ASSERT_TRUE(db.UpdateEntry(std::move(main)));
  const ADate today = ADate::Today();
  struct Movement {
    int dayOffset;
    bool income;
    double amount;
    uint8_t status;
  } movements[] = {
      {-1, true, 50, kStatusCleared},
      {-1, false, 30, kStatusUncleared},
      {1, false, 20, kStatusCleared},
  };
  // Of the three movements only the cleared income dated yesterday is carried into the copy: the
  // uncleared payment is left out and the cleared payment is dated tomorrow. This gives 100 + 50 =
  // 150 as the copy's initial balance rather than 130.
  for (const Movement& m : movements) {
    auto transaction = std::make_unique<TTransaction>();
    // The conditional picks which side names the account: the target for an income, the source for
    // a payment.
    transaction->date = ADate(today.DayNumber() + m.dayOffset);
    (m.income ? transaction->targetAccountId : transaction->sourceAccountId) = mainId;
    (m.income ? transaction->amountReceived : transaction->amountPaid) = m.amount;
    transaction->status = m.status;
    db.AddEntry(std::move(transaction), TDataBase::NewId());
  }
  const uint64_t payee = AddPayee(db, u"Grocer");
  const uint64_t user = AddUser(db, u"Kim");
  // The password and hint set here must not reach the copy.
  ASSERT_TRUE(db.SetPassword(u"admin secret", u"admin hint"));

  // With all four keep flags true, the copy keeps the payee and the user. It drops the
  // transactions, the password and its hint, the deleted entries, and the header's default
  // currency and panel item.
  ASSERT_EQ(db.CreateNew(folder / "copy.ovd", true, true, true, true), kStatusOk);
  // Like New, CreateNew leaves the object closed.
  EXPECT_FALSE(db.IsOpen());

  ASSERT_EQ(db.Open(folder / "copy.ovd"), kStatusOk);
  // The copy gets a database id of its own.
  EXPECT_NE(db.DbHeader().databaseId, oldId);
  const auto* kept = dynamic_cast<const TAccount*>(db.FindEntry(mainId, kTableGeneral));
  ASSERT_NE(kept, nullptr);
  EXPECT_DOUBLE_EQ(kept->initialBalance, 150.0);
  EXPECT_EQ(NameOf(db, payee), u"Grocer");
  EXPECT_NE(db.FindEntry(user, kTableGeneral), nullptr);
  EXPECT_TRUE(db.EntryTable(kTableTransactions).empty());
  EXPECT_EQ(CountOfType(db, kTypeCurrency), 169u);
  EXPECT_EQ(CountOfType(db, kTypeAccount), 1u);
  EXPECT_EQ(db.DbHeader().defaultCurrencyId, 0u);
  EXPECT_EQ(db.DbHeader().accountsPanelItemId, 0u);
  EXPECT_FALSE(db.HasPassword());
  EXPECT_EQ(db.GetPasswordHint(0), u"");
  EXPECT_EQ(db.GetCustomFieldName(0), u"Custom field #1");
  EXPECT_TRUE(db.DeletedEntries().empty());
}

TEST_F(NewDatabaseTest, CreateNewWithoutKeepingMakesTheDefaultContentAgain) {
  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  const uint64_t payee = AddPayee(db, u"Grocer");
  AddUser(db, u"Kim");
  // With all keep flags false the copy is the default content again: the payee and the users are
  // gone, and the default currency is back at 100000 instead of the 0 seen when keeping.
  ASSERT_EQ(db.CreateNew(folder / "copy.ovd", false, false, false, false), kStatusOk);
  ASSERT_EQ(db.Open(folder / "copy.ovd"), kStatusOk);
  EXPECT_EQ(db.FindEntry(payee, kTableGeneral), nullptr);
  EXPECT_EQ(CountOfType(db, kTypeUser), 0u);
  EXPECT_EQ(CountOfType(db, kTypeCurrency), 169u);
  EXPECT_EQ(CountOfType(db, kTypeAccount), 1u);
  EXPECT_EQ(db.DbHeader().defaultCurrencyId, 100000u);
}

TEST(DataBaseObject, GetDataBaseMakesOneEmptyObjectOnFirstUse) {
  // The object is destroyed first so that the next call is a first use.
  DestroyDataBase();
  TDataBase* first = GetDataBase();
  ASSERT_NE(first, nullptr);
  // Later calls return the same pointer.
  EXPECT_EQ(GetDataBase(), first);
  EXPECT_FALSE(first->IsOpen());
  // Save, Close and Synchronize all return kStatusOk on the closed object, even when given a
  // folder path that does not exist.
  EXPECT_EQ(first->Save(), kStatusOk);
  EXPECT_EQ(first->Close(false), kStatusOk);
  EXPECT_EQ(first->Synchronize("/nonexistent", u"", false), kStatusOk);
  // After CreateDataBase, GetDataBase still gives a closed object.
  CreateDataBase();
  EXPECT_FALSE(GetDataBase()->IsOpen());
  // Destroyed again so the object made here does not outlive the test.
  DestroyDataBase();
}

}  // namespace
}  // namespace dalvo
