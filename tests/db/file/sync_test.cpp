/*
 * Tests Synchronize between an open database and a second copy of its file, each changed on its
 * own. SetUp gives the open database an unsaved payee and gives the copy a payee and a header
 * value, saved. The tests check a two-way merge, refusal of another database, a missing file and a
 * wrong password, and the one-way import. They also check that users come along only for the
 * administrator, that a damaged partner is never written, and that older file versions are read
 * and rewritten at 440.
 */
#include <gtest/gtest.h>

#include "tests/db/file/database_fixture.h"

namespace dalvo {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// An open database and a second copy of the same database file, each
// changed on its own.
class SyncTest : public testing::DatabaseFileTest {
 protected:
  void SetUp() override {
    DatabaseFileTest::SetUp();
    // The copy is taken before anything changes, so both files start as the same database and only
    // the two payees and the header value set them apart.
    std::filesystem::copy_file(path, partner);
    ASSERT_EQ(db.Open(path), kStatusOk);
    local = AddPayee(db, u"local");
    TDataBase other;
    ASSERT_EQ(other.Open(partner), kStatusOk);
    remote = AddPayee(other, u"remote");
    Tick();
    other.SetFirstDayOfWeek(6);
    ASSERT_EQ(other.Save(), kStatusOk);
  }

  std::filesystem::path partner = folder / "partner.ovd";
  TDataBase db;
  uint64_t local = 0;
  uint64_t remote = 0;
};

TEST_F(SyncTest, ChangesFlowBothWays) {
  // With false the exchange runs both ways: db takes the remote payee and the header value, and
  // the partner, reopened below, holds the local payee too.
  ASSERT_EQ(db.Synchronize(partner, u"", false), kStatusOk);
  EXPECT_EQ(NameOf(db, remote), u"remote");
  EXPECT_EQ(db.DbHeader().firstDayOfWeek, 6);

  TDataBase other;
  ASSERT_EQ(other.Open(partner), kStatusOk);
  EXPECT_EQ(NameOf(other, local), u"local");
  EXPECT_EQ(NameOf(other, remote), u"remote");

  // Undo takes the merged records back but not the header values.
  db.Undo();
  // Undo removes the merged records, but the first day of the week stays 6.
  EXPECT_EQ(db.FindEntry(remote, kTableGeneral), nullptr);
  EXPECT_EQ(db.DbHeader().firstDayOfWeek, 6);

  // Nothing new: the partner is written again with the same content.
  TDataBase second;
  ASSERT_EQ(second.Open(partner), kStatusOk);
  // Synchronizing a freshly opened copy with its own file brings nothing new, so no undo step is
  // recorded.
  ASSERT_EQ(second.Synchronize(partner, u"", false), kStatusOk);
  EXPECT_EQ(second.CanUndo(), 0u);
}

TEST_F(SyncTest, RefusesAnotherDatabaseAndAWrongPassword) {
  TDataBase stranger;
  ASSERT_EQ(stranger.New(folder / "stranger.ovd"), kStatusOk);
  const auto strangerBytes = ReadBytes(folder / "stranger.ovd");
  // The count before the refused calls shows that a refusal leaves no undo step behind.
  const size_t steps = db.UndoStepCount();
  // A file made by New belongs to another database, so two-way sync refuses it and leaves its
  // bytes as they were.
  EXPECT_EQ(db.Synchronize(folder / "stranger.ovd", u"", false), kStatusOtherDatabase);
  EXPECT_EQ(db.Synchronize(folder / "missing.ovd", u"", false), kStatusCannotOpen);
  EXPECT_EQ(db.UndoStepCount(), steps);
  EXPECT_EQ(ReadBytes(folder / "stranger.ovd"), strangerBytes);

  {
    TDataBase other;
    ASSERT_EQ(other.Open(partner), kStatusOk);
    ASSERT_TRUE(other.SetPassword(u"Partner", u""));
    ASSERT_EQ(other.Save(), kStatusOk);
  }
  // These bytes show that the import below, which succeeds, leaves the protected partner
  // untouched.
  const auto locked = ReadBytes(partner);
  EXPECT_EQ(db.Synchronize(partner, u"", false), kStatusWrongPassword);
  // The password is compared case by case: "partner" is refused where "Partner" is accepted.
  EXPECT_EQ(db.Synchronize(partner, u"partner", false), kStatusWrongPassword);
  EXPECT_EQ(db.Synchronize(partner, u"Partner", true), kStatusOk);
  EXPECT_EQ(ReadBytes(partner), locked);
  EXPECT_EQ(db.Synchronize(partner, u"Partner", false), kStatusOk);
  EXPECT_NE(db.FindEntry(remote, kTableGeneral), nullptr);
  // The newer password came along; the same password record needs no
  // password at all.
  EXPECT_TRUE(db.VerifyPassword(u"Partner"));
  EXPECT_EQ(db.Synchronize(partner, u"", false), kStatusOk);
}

TEST_F(SyncTest, ImportIsOneWayAndTakesRecordsOnly) {
  TDataBase stranger;
  ASSERT_EQ(stranger.Open(partner), kStatusOk);
  const auto partnerBytes = ReadBytes(partner);
  ASSERT_EQ(db.Synchronize(partner, u"", true), kStatusOk);
  EXPECT_EQ(NameOf(db, remote), u"remote");
  // An import takes records only, so the header value stays 0 and the partner file is not
  // rewritten.
  EXPECT_EQ(db.DbHeader().firstDayOfWeek, 0);
  EXPECT_EQ(ReadBytes(partner), partnerBytes);

  // Another database's file may be imported.
  TDataBase other;
  ASSERT_EQ(other.New(folder / "other.ovd"), kStatusOk);
  ASSERT_EQ(other.Open(folder / "other.ovd"), kStatusOk);
  uint64_t foreign = AddPayee(other, u"foreign");
  ASSERT_EQ(other.Save(), kStatusOk);
  const auto otherBytes = ReadBytes(folder / "other.ovd");
  // Unlike two-way sync, an import accepts the file of another database.
  ASSERT_EQ(db.Synchronize(folder / "other.ovd", u"", true), kStatusOk);
  EXPECT_EQ(NameOf(db, foreign), u"foreign");
  EXPECT_EQ(ReadBytes(folder / "other.ovd"), otherBytes);
}

TEST_F(SyncTest, UsersComeWithAnImportOnlyWhenTheAdministratorRunsIt) {
  const uint64_t me = AddUser(db, u"Me");
  uint64_t newcomer = 0;
  {
    TDataBase other;
    ASSERT_EQ(other.New(folder / "other.ovd"), kStatusOk);
    ASSERT_EQ(other.Open(folder / "other.ovd"), kStatusOk);
    newcomer = AddUser(other, u"Newcomer");
    ASSERT_TRUE(other.SetUserPassword(newcomer, u"pw", u"hint"));
    ASSERT_EQ(other.Save(), kStatusOk);
  }
  // With a non-administrator current, the import skips the new user and every text that belongs to
  // it.
  ASSERT_TRUE(db.SetCurrentUser(me));
  ASSERT_EQ(db.Synchronize(folder / "other.ovd", u"", true), kStatusOk);
  EXPECT_EQ(db.FindEntry(newcomer, kTableGeneral), nullptr);
  // No text of the user came along either, the password record least of all.
  for (const auto& [id, text] : db.TextPool()) {
    EXPECT_NE(text.text, u"Newcomer");
    EXPECT_NE(text.text, u"hint");
    EXPECT_FALSE(IsPasswordRecord(text.text));
  }
  EXPECT_EQ(NameOf(db, local), u"local");

  ASSERT_TRUE(db.SetCurrentUser(0));
  // Id 0 makes the administrator current, and the same import now brings the user and its
  // password.
  ASSERT_EQ(db.Synchronize(folder / "other.ovd", u"", true), kStatusOk);
  EXPECT_NE(db.FindEntry(newcomer, kTableGeneral), nullptr);
  EXPECT_TRUE(db.VerifyUserPassword(newcomer, u"pw"));
}

TEST_F(SyncTest, APartnerReadOnlyInPartIsNotWrittenBack) {
  std::vector<uint8_t> bytes = ReadBytes(partner);
  // Cutting off the last 8 bytes makes the partner invalid, and the failed sync does not rewrite
  // it.
  bytes.resize(bytes.size() - 8);
  WriteBytes(partner, bytes);
  EXPECT_EQ(db.Synchronize(partner, u"", false), kStatusInvalidFile);
  EXPECT_EQ(ReadBytes(partner), bytes);

  // This flips one bit halfway through the bytes past the first 1024. For example, with 5000 bytes
  // it hits index 1024 + 1988 = 3012.
  bytes[1024 + (bytes.size() - 1024) / 2] ^= 0x20;
  WriteBytes(partner, bytes);
  const size_t entries = db.EntryTable(kTableGeneral).size();
  EXPECT_EQ(db.Synchronize(partner, u"", false), kStatusInvalidFile);
  EXPECT_EQ(db.EntryTable(kTableGeneral).size(), entries);
  EXPECT_EQ(ReadBytes(partner), bytes);
}

TEST_F(SyncTest, OlderPartnerVersionsAreReadAndRewrittenCurrent) {
  for (uint32_t version : {425u, 435u}) {
    SCOPED_TRACE(version);
    WriteBytes(partner, AsVersion(ReadBytes(partner), version));
    ASSERT_EQ(db.Synchronize(partner, u"", false), kStatusOk);
    EXPECT_EQ(NameOf(db, remote), u"remote");
    // The version is the u32 at byte offset 4, and after the sync it reads 440 whatever version
    // the partner held before.
    EXPECT_EQ(DecodeU32(ReadBytes(partner).data() + 4), 440u);
  }
  std::vector<uint8_t> old = ReadBytes(partner);
  EncodeU32(old.data() + 4, 300);
  WriteBytes(partner, old);
  // Version 300 is refused with kStatusOldBlockFormat.
  EXPECT_EQ(db.Synchronize(partner, u"", false), kStatusOldBlockFormat);
}

}  // namespace
}  // namespace dalvo
