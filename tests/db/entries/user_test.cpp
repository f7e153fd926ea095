/*
 * Tests the user entry, a 64-byte record in the general table. It holds four 8-byte text ids, a
 * reserved flag byte at 32 followed by three pad bytes, an icon index at 36, a default currency
 * and an accounts panel item at 40 and 48, and period days at 56 and 60. Texts move through an
 * entry store, and the password text is the one StoreTexts leaves alone while ReleaseTexts frees
 * it.
 */
#include "db/entries/user.h"

#include <gtest/gtest.h>

#include "support/fake_entry_store.h"
#include "support/record_bytes.h"
#include "support/record_read_checks.h"

namespace dalvo {
namespace {

using testing::ByteImage;
using testing::FakeEntryStore;
using testing::ReadRecordFrom;
using testing::RecordBytes;
using testing::RefusesEveryShortRecord;
using testing::RefusesVersion;

// Each byte of the four text ids is different, so a shifted or swapped field alters the image; the
// last day of -1 checks that dates are written signed.
ByteImage UserImage() {
  return ByteImage(64)
      .U64(0, 0x0102030405060708ull)
      .U64(8, 0x1112131415161718ull)
      .U64(16, 0x2122232425262728ull)
      .U64(24, 0x3132333435363738ull)
      .U8(32, 1)
      .U32(36, 0xCAFEF00Du)
      .U64(40, 300)
      .U64(48, 400)
      .I32(56, 19358)
      .I32(60, -1);
}

// New users take the environment's today for both period days, so each test sets today as it
// needs.
class UserTest : public ::testing::Test {
 protected:
  FixedEnvironment env_;
  ScopedEnvironment scope_{env_};
};

TEST_F(UserTest, NewUserDefaults) {
  env_.today = 20000;
  TUser user;
  EXPECT_EQ(user.header, (THeader{0, 0, 0, 110, 0, 64, 0, 0}));
  EXPECT_EQ(user.GetTableIndex(), kTableGeneral);
  EXPECT_EQ(user.GetLinkId(), 0u);
  EXPECT_EQ(user.periodFirstDay, ADate(20000));
  EXPECT_EQ(user.periodLastDay, ADate(20000));
  EXPECT_TRUE(user.name.empty() && user.comment.empty() && user.hint.empty());
  // Icon 0, no default currency, no texts: only the two days are set.
  EXPECT_EQ(RecordBytes(user), ByteImage(64).I32(56, 20000).I32(60, 20000).Bytes());
}

TEST_F(UserTest, RecordLayoutAndReadBack) {
  TUser user;
  user.nameTextId = 0x0102030405060708ull;
  user.commentTextId = 0x1112131415161718ull;
  user.passwordTextId = 0x2122232425262728ull;
  user.hintTextId = 0x3132333435363738ull;
  user.reservedFlag = 1;
  user.iconIndex = 0xCAFEF00Du;
  user.defaultCurrencyId = 300;
  user.accountsPanelItemId = 400;
  user.periodFirstDay = ADate(19358);
  user.periodLastDay = ADate(-1);
  user.name = u"Anna";  // texts never reach the record
  MemoryOutputStream out;
  EXPECT_EQ(user.WriteRecord(out), 64u);
  EXPECT_EQ(out.Bytes(), UserImage().Bytes());

  // Dirty pad bytes at 33 and 35 are ignored on reading and come back as zero on writing.
  auto dirty = UserImage().U8(33, 0xEE).U8(35, 0xEE).Bytes();
  TUser read;
  ASSERT_TRUE(ReadRecordFrom(read, dirty, 0));
  EXPECT_EQ(read.nameTextId, user.nameTextId);
  EXPECT_EQ(read.commentTextId, user.commentTextId);
  EXPECT_EQ(read.passwordTextId, user.passwordTextId);
  EXPECT_EQ(read.hintTextId, user.hintTextId);
  EXPECT_EQ(read.reservedFlag, 1);
  EXPECT_EQ(read.iconIndex, 0xCAFEF00Du);
  EXPECT_EQ(read.defaultCurrencyId, 300u);
  EXPECT_EQ(read.accountsPanelItemId, 400u);
  EXPECT_EQ(read.periodFirstDay, ADate(19358));
  EXPECT_EQ(read.periodLastDay, ADate(-1));
  EXPECT_TRUE(read.name.empty());
  EXPECT_EQ(RecordBytes(read), UserImage().Bytes()) << "pads come out 0";
}

TEST_F(UserTest, RefusesOtherVersionsAndShortRecords) {
  TUser user;
  // Only version 0 is accepted; version 1 and every shorter prefix are refused.
  EXPECT_TRUE(RefusesVersion(user, UserImage().Bytes(), 1));
  EXPECT_TRUE(RefusesEveryShortRecord(user, UserImage().Bytes(), 0));
}

TEST_F(UserTest, TextsStoreLoadAndReleaseButStoringNeverTouchesThePassword) {
  FakeEntryStore db;
  TUser user;
  user.name = u"Anna";
  user.comment = u"Household";
  user.hint = u"umlaut";
  user.passwordTextId = db.StoreText(0, u"hash record");
  const uint64_t passwordTextId = user.passwordTextId;
  // StoreTexts writes the name, comment and hint but must keep the password's text id and text
  // unchanged.
  user.StoreTexts(db);
  EXPECT_EQ(user.passwordTextId, passwordTextId);
  EXPECT_EQ(db.texts.at(user.nameTextId), u"Anna");
  EXPECT_EQ(db.texts.at(user.hintTextId), u"umlaut");
  EXPECT_EQ(db.texts.at(passwordTextId), u"hash record");

  user.ClearTexts();
  // The clone carries the text ids left by ClearTexts, so LoadTexts on it fetches all three texts
  // back.
  TEntryPtr copy = user.Clone();
  auto& loaded = static_cast<TUser&>(*copy);
  loaded.LoadTexts(db);
  EXPECT_EQ(loaded.name, u"Anna");
  EXPECT_EQ(loaded.comment, u"Household");
  EXPECT_EQ(loaded.hint, u"umlaut");

  // An emptied hint drops its text; the password's stays.
  loaded.hint.clear();
  loaded.StoreTexts(db);
  EXPECT_EQ(loaded.hintTextId, 0u);
  EXPECT_EQ(loaded.passwordTextId, passwordTextId);
  // Three texts are left: name, comment and the password; the hint's text was removed when it
  // became empty.
  EXPECT_EQ(db.texts.size(), 3u);

  // Deleting the user releases every text, the password's too.
  loaded.ReleaseTexts(db);
  EXPECT_TRUE(db.texts.empty());
  EXPECT_TRUE(loaded.name.empty() && loaded.hint.empty());
}

}  // namespace
}  // namespace dalvo
