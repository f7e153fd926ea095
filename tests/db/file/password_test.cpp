/*
 * Exercises the passwords a TDataBase keeps for itself and for each user: setting, saving and
 * reopening, with the raw file and the inflated record stream searched for the plain text. It also
 * covers a legacy plain password patched into the header, which still opens and is hashed at its
 * next change, plus clearing, hint edits, and Login, which switches the current user only after
 * verification. User id 0 stands for the database password, as GetPasswordHint(0) returning the
 * database hint shows.
 */
#include <gtest/gtest.h>

#include "tests/db/file/database_fixture.h"

namespace dalvo {
namespace {

using testing::Bytes;
using testing::Contains;
using testing::ReadBytes;
using testing::Utf16Bytes;
using testing::WriteBytes;

using PasswordTest = testing::DatabaseFileTest;

TEST_F(PasswordTest, NeitherTheFileNorTheRecordStreamHoldsThePassword) {
  const std::u16string password = u"Tr0ub4dor&3";
  const std::u16string userPassword = u"kims-own-secret";
  uint64_t kim = 0;
  {
    TDataBase db;
    ASSERT_EQ(db.Open(path), kStatusOk);
    ASSERT_TRUE(db.SetPassword(password, u"the usual"));
    kim = AddUser(db, u"Kim");
    ASSERT_TRUE(db.SetUserPassword(kim, userPassword, u"Kim's hint"));
    ASSERT_EQ(db.Save(), kStatusOk);
    EXPECT_EQ(db.DbHeader().passwordLength, kPasswordRecordLength);
    // Units past the record must all be zero, so the header field carries nothing but the record.
    for (size_t i = kPasswordRecordLength; i < 60; ++i) EXPECT_EQ(db.DbHeader().password[i], 0);
  }
  const std::vector<uint8_t> file = ReadBytes(path);
  // The body is searched after inflating, since compression alone would hide a stored password
  // from a search of the raw file.
  const std::vector<uint8_t> records = InflatedBody(file);
  for (const std::u16string& secret : {password, userPassword}) {
    for (const auto& needle :
         {Utf16Bytes(secret), Bytes(std::string(secret.begin(), secret.end()))}) {
      EXPECT_FALSE(Contains(file, needle));
      EXPECT_FALSE(Contains(records, needle));
    }
  }

  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  EXPECT_TRUE(db.HasPassword());
  EXPECT_TRUE(db.VerifyPassword(password));
  EXPECT_FALSE(db.VerifyPassword(u"tr0ub4dor&3"));
  EXPECT_FALSE(db.VerifyPassword(u"Tr0ub4dor&"));
  EXPECT_FALSE(db.VerifyPassword(u""));
  EXPECT_EQ(db.GetPasswordHint(0), u"the usual");
  EXPECT_TRUE(db.HasUserPassword(kim));
  EXPECT_TRUE(db.VerifyUserPassword(kim, userPassword));
  EXPECT_FALSE(db.VerifyUserPassword(kim, password));
  // An unknown user id is refused, even with an empty password.
  EXPECT_FALSE(db.VerifyUserPassword(12345, u""));
  EXPECT_EQ(db.GetPasswordHint(kim), u"Kim's hint");
}

TEST_F(PasswordTest, ALegacyPlainPasswordStillOpensAndIsHashedAtItsNextChange) {
  std::vector<uint8_t> file = ReadBytes(path);
  const std::u16string legacy = u"old secret";
  // Writes a plain password straight into the file's bytes at these offsets, first a length byte
  // and then each unit as 16 bits, in the legacy plain form.
  file[32 + 48] = static_cast<uint8_t>(legacy.size());
  for (size_t i = 0; i < legacy.size(); ++i) EncodeU16(file.data() + 32 + 50 + 2 * i, legacy[i]);
  WriteBytes(path, file);

  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  EXPECT_TRUE(db.HasPassword());
  EXPECT_TRUE(db.VerifyPassword(legacy));
  EXPECT_FALSE(db.VerifyPassword(u"Old secret"));
  EXPECT_FALSE(db.VerifyPassword(u"old secre"));
  EXPECT_TRUE(db.Login(0, legacy));

  ASSERT_TRUE(db.SetPassword(u"new secret", u""));
  ASSERT_EQ(db.Save(), kStatusOk);
  // The new password is stored as a record, so its plain UTF-16 bytes are absent from the saved
  // file.
  EXPECT_FALSE(Contains(ReadBytes(path), Utf16Bytes(u"new secret")));
  TDataBase reread;
  ASSERT_EQ(reread.Open(path), kStatusOk);
  EXPECT_TRUE(reread.VerifyPassword(u"new secret"));
  EXPECT_FALSE(reread.VerifyPassword(legacy));
}

TEST_F(PasswordTest, ClearingThePasswordLeavesNoRecord) {
  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  ASSERT_TRUE(db.SetPassword(u"something", u"hint"));
  // The stamp is taken here to show that clearing the password moves it forward.
  const uint64_t stamp = db.DbHeader().passwordStamp;
  ASSERT_TRUE(db.SetPassword(u"", u""));
  EXPECT_FALSE(db.HasPassword());
  EXPECT_EQ(db.DbHeader().passwordLength, 0);
  EXPECT_EQ(db.DbHeader().password, (std::array<char16_t, 60>{}));
  EXPECT_GT(db.DbHeader().passwordStamp, stamp);
  EXPECT_EQ(db.TextSlots()[4].textId, 0u);
  // With nothing stored, any typed string verifies, matching VerifyPassword on an empty record.
  EXPECT_TRUE(db.VerifyPassword(u"whatever"));
  db.Close(true);
  EXPECT_FALSE(db.SetPassword(u"closed", u""));
}

TEST_F(PasswordTest, AHintChangesAloneAndAClearRemovesOnlyThePassword) {
  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  const uint64_t kim = AddUser(db, u"Kim");
  const uint64_t lee = AddUser(db, u"Lee");
  ASSERT_TRUE(db.SetUserPassword(kim, u"kim-pw", u"Kim's hint"));
  ASSERT_TRUE(db.SetUserPassword(lee, u"lee-pw", u""));
  ASSERT_TRUE(db.SetPassword(u"admin-pw", u"admin hint"));

  // Runs once for the database password (user 0) and once for Kim, each change in its own undo
  // step.
  for (auto [user, password] : {std::pair{uint64_t{0}, u"admin-pw"}, std::pair{kim, u"kim-pw"}}) {
    SCOPED_TRACE(user);
    db.NewUndoStep(kUndoEdit);
    ASSERT_TRUE(db.SetPasswordHint(user, u"changed hint"));
    EXPECT_EQ(db.GetPasswordHint(user), u"changed hint");
    EXPECT_TRUE(db.VerifyUserPassword(user, password));
    EXPECT_FALSE(db.VerifyUserPassword(user, u"wrong"));
    ASSERT_TRUE(db.ClearUserPassword(user));
    EXPECT_FALSE(db.HasUserPassword(user));
    EXPECT_EQ(db.GetPasswordHint(user), u"changed hint");
  }
  // A logged-in user reaches neither the database password nor another's.
  ASSERT_TRUE(db.Login(kim, u""));
  // Kim's password was cleared in the loop, so the empty string logs Kim in; from there neither
  // the database's hint nor Lee's password may be touched.
  EXPECT_FALSE(db.SetPasswordHint(0, u"taken over"));
  EXPECT_FALSE(db.ClearUserPassword(lee));
  EXPECT_TRUE(db.VerifyUserPassword(lee, u"lee-pw"));
  EXPECT_FALSE(db.VerifyUserPassword(lee, u""));
}

TEST_F(PasswordTest, LoginVerifiesBeforeTheUserBecomesCurrent) {
  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  const uint64_t kim = AddUser(db, u"Kim");
  const uint64_t lee = AddUser(db, u"Lee");
  ASSERT_TRUE(db.SetUserPassword(kim, u"kim-pw", u"Kim's hint"));
  ASSERT_TRUE(db.SetPassword(u"admin-pw", u""));

  // A failed login, whether by wrong case or by an unknown id, leaves the current user at 0.
  EXPECT_FALSE(db.Login(kim, u"KIM-PW"));
  EXPECT_EQ(db.CurrentUserId(), 0u);
  EXPECT_FALSE(db.Login(999, u""));
  EXPECT_EQ(db.CurrentUserId(), 0u);
  EXPECT_TRUE(db.Login(lee, u"anything"));  // Lee has no password
  EXPECT_EQ(db.CurrentUserId(), lee);
  EXPECT_TRUE(db.Login(kim, u"kim-pw"));
  EXPECT_EQ(db.CurrentUserId(), kim);

  // A user changes only their own password, never the database's.
  EXPECT_FALSE(db.SetUserPassword(lee, u"taken over", u""));
  EXPECT_FALSE(db.SetUserPassword(0, u"taken over", u""));
  EXPECT_TRUE(db.VerifyPassword(u"admin-pw"));
  // Logged in as Kim, SetPassword sets Kim's own password and hint; the database password stays as
  // it was.
  EXPECT_TRUE(db.SetPassword(u"kim-new", u"new hint"));
  EXPECT_TRUE(db.VerifyUserPassword(kim, u"kim-new"));
  EXPECT_EQ(db.GetPasswordHint(kim), u"new hint");
  EXPECT_TRUE(db.VerifyPassword(u"admin-pw"));
}

}  // namespace
}  // namespace dalvo
