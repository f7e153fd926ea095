/*
 * Tests the users of a database. SetUp adds Zed and then Amy, gives Amy a password and hint, and
 * sets an administrator password and hint. The tests cover how GetUsers lists users, how a hidden
 * user is listed, and how SetCurrentUser loads the working values. They also cover passwords
 * surviving the storing of user entries, exchange rates hidden from a user at login, and user
 * changes refused to anyone but the administrator.
 */
#include <gtest/gtest.h>

#include "tests/db/file/database_fixture.h"

namespace dalvo {
namespace {

class UsersTest : public testing::DatabaseFileTest {
 protected:
  void SetUp() override {
    DatabaseFileTest::SetUp();
    ASSERT_EQ(db.Open(path), kStatusOk);
    zed = AddUser(db, u"Zed");
    amy = AddUser(db, u"Amy");
    ASSERT_TRUE(db.SetUserPassword(amy, u"amy-pw", u"Amy's hint"));
    ASSERT_TRUE(db.SetPassword(u"admin-pw", u"admin hint"));
  }

  // With true, GetUsers puts the administrator first; the names come back in the order GetUsers
  // fills them.
  std::vector<std::u16string> Names(bool withAdministrator) {
    std::vector<TUser> users;
    db.GetUsers(users, withAdministrator);
    std::vector<std::u16string> names;
    for (const TUser& user : users) names.push_back(user.name);
    return names;
  }

  TDataBase db;
  uint64_t zed = 0;
  uint64_t amy = 0;
};

TEST_F(UsersTest, ListedByIdAfterTheAdministratorWithoutPasswords) {
  // The administrator has an empty name and id 0, and Zed, added first, comes before Amy.
  EXPECT_EQ(Names(true), (std::vector<std::u16string>{u"", u"Zed", u"Amy"}));
  EXPECT_EQ(Names(false), (std::vector<std::u16string>{u"Zed", u"Amy"}));
  std::vector<TUser> users;
  db.GetUsers(users, true);
  EXPECT_EQ(users[0].header.id, 0u);
  EXPECT_EQ(users[0].hint, u"admin hint");
  EXPECT_EQ(users[2].hint, u"Amy's hint");
  // GetUsers fills copies, so changing one does not rename the stored user.
  users[2].name = u"changed";
  EXPECT_EQ(Names(false)[1], u"Amy");

  std::list<TUser> collected;
  ASSERT_TRUE(db.CollectUsers(collected, false));
  ASSERT_EQ(collected.size(), 2u);
  EXPECT_TRUE(collected.front().name.empty());
}

TEST_F(UsersTest, AHiddenUserIsListedOnlyForItsOwnerAndTheAdministrator) {
  auto hidden =
      std::make_unique<TUser>(*dynamic_cast<const TUser*>(db.FindEntry(zed, kTableGeneral)));
  hidden->LoadTexts(db);
  // Zed's access is set with zed as owner: Amy then sees only herself, while Zed sees both users.
  hidden->SetAccess(0, 1, zed);
  db.NewUndoStep(kUndoEdit);
  ASSERT_TRUE(db.UpdateEntry(std::move(hidden)));
  ASSERT_TRUE(db.SetCurrentUser(amy));
  EXPECT_EQ(Names(false), (std::vector<std::u16string>{u"Amy"}));
  ASSERT_TRUE(db.SetCurrentUser(zed));
  EXPECT_EQ(Names(false), (std::vector<std::u16string>{u"Zed", u"Amy"}));
}

TEST_F(UsersTest, SetCurrentUserLoadsTheWorkingValues) {
  auto amyEntry =
      std::make_unique<TUser>(*dynamic_cast<const TUser*>(db.FindEntry(amy, kTableGeneral)));
  amyEntry->LoadTexts(db);
  amyEntry->defaultCurrencyId = 100002;
  db.NewUndoStep(kUndoEdit);
  ASSERT_TRUE(db.UpdateEntry(std::move(amyEntry)));
  ASSERT_EQ(db.Save(), kStatusOk);
  ASSERT_EQ(db.Open(path), kStatusOk);
  // The 7 stands in place so the test can show that SetCurrentUser overwrites the working value.
  db.defaultCurrencyId = 7;

  EXPECT_TRUE(db.SetCurrentUser(amy));
  // Amy's stored currency is loaded, and periodFirstDay comes from the header.
  EXPECT_EQ(db.defaultCurrencyId, 100002u);
  EXPECT_EQ(db.periodFirstDay, db.DbHeader().periodFirstDay);
  EXPECT_TRUE(db.SetCurrentUser(zed));
  EXPECT_EQ(db.defaultCurrencyId, 0u);
  EXPECT_TRUE(db.SetCurrentUser(0));
  EXPECT_EQ(db.defaultCurrencyId, 100000u);
  // For an unknown id SetCurrentUser returns false, yet CurrentUserId becomes that id and the
  // working values stay the administrator's.
  EXPECT_FALSE(db.SetCurrentUser(424242));
  EXPECT_EQ(db.CurrentUserId(), 424242u);
  EXPECT_EQ(db.defaultCurrencyId, 100000u);

  // A close makes the administrator current again and forgets the record.
  ASSERT_EQ(db.Close(true), kStatusOk);
  // After Close only the administrator is listed, and its hint is gone.
  EXPECT_EQ(db.CurrentUserId(), 0u);
  EXPECT_EQ(Names(true), (std::vector<std::u16string>{u""}));
  EXPECT_TRUE(db.Administrator().hint.empty());
}

TEST_F(UsersTest, StoringAUserEntryKeepsItsPassword) {
  // A listed copy carries no password; storing it back renames the user and
  // leaves the password as it was.
  std::vector<TUser> users;
  db.GetUsers(users, false);
  ASSERT_EQ(users[1].header.id, amy);
  users[1].name = u"Amelia";
  db.NewUndoStep(kUndoEdit);
  // A listed copy holds no password, so storing it back renames Amy and keeps her password.
  ASSERT_TRUE(db.UpdateEntry(std::make_unique<TUser>(users[1])));
  EXPECT_EQ(Names(false)[1], u"Amelia");
  EXPECT_TRUE(db.VerifyUserPassword(amy, u"amy-pw"));
  EXPECT_FALSE(db.VerifyUserPassword(amy, u"any other"));

  // Nor does an entry built from nothing under the user's id, or a new user
  // made from a copy of one that has a password.
  auto rebuilt = std::make_unique<TUser>();
  rebuilt->header.id = amy;
  rebuilt->name = u"Amy";
  db.NewUndoStep(kUndoEdit);
  // An entry built from nothing under Amy's id also leaves her password as it was.
  ASSERT_TRUE(db.UpdateEntry(std::move(rebuilt)));
  auto copied = std::make_unique<TUser>(*dynamic_cast<const TUser*>(db.FindEntry(amy, 0)));
  copied->LoadTexts(db);
  copied->name = u"Amy's twin";
  db.NewUndoStep(kUndoAdd);
  // A new user made from a copy of Amy's entry starts without a password.
  const uint64_t twin = db.AddEntry(std::move(copied), TDataBase::NewId());
  ASSERT_NE(twin, 0u);
  EXPECT_FALSE(db.HasUserPassword(twin));

  // After saving and rereading, Amy's password still verifies from the file.
  ASSERT_EQ(db.Save(), kStatusOk);
  TDataBase reread;
  ASSERT_EQ(reread.Open(path), kStatusOk);
  EXPECT_TRUE(reread.VerifyUserPassword(amy, u"amy-pw"));
  EXPECT_FALSE(reread.VerifyUserPassword(amy, u"any other"));
}

TEST_F(UsersTest, ALoginLeavesOutTheRatesHiddenFromTheUser) {
  ASSERT_TRUE(db.SetExchangeRate(100000, 100001, 2.0));
  TExRates rates;
  ASSERT_TRUE(db.GetExRateList(rates));
  ASSERT_EQ(rates.size(), 1u);
  auto hidden = std::make_unique<TExRate>(rates.front());
  // Amy is set as the rate's owner, so a login as Zed no longer sees the 2.0 rate, while a login
  // as Amy does.
  hidden->SetAccess(0, 1, amy);
  db.NewUndoStep(kUndoEdit);
  ASSERT_TRUE(db.UpdateEntry(std::move(hidden)));
  db.RebuildExchangeRates();
  ASSERT_EQ(db.GetExchangeRate(100000, 100001), 2.0);

  ASSERT_TRUE(db.Login(zed, u""));
  EXPECT_NE(db.GetExchangeRate(100000, 100001), 2.0);
  ASSERT_TRUE(db.Login(amy, u"amy-pw"));
  EXPECT_EQ(db.GetExchangeRate(100000, 100001), 2.0);
}

TEST_F(UsersTest, OnlyTheAdministratorAddsOrDeletesUsers) {
  ASSERT_TRUE(db.SetCurrentUser(amy));
  // While Amy is current, AddUser yields 0 and deleting Zed fails, so the list still holds two
  // users.
  EXPECT_EQ(AddUser(db, u"Intruder"), 0u);
  db.NewUndoStep(kUndoDelete);
  EXPECT_FALSE(db.DeleteEntry(kTableGeneral, zed, true));
  EXPECT_EQ(Names(false).size(), 2u);
}

}  // namespace
}  // namespace dalvo
