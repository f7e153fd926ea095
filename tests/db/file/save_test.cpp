/*
 * Tests how TDataBase saves when reading or writing fails, when the file on disk is gone, foreign
 * or damaged, and when another copy saved in between. FailingDataBase and ReadFailingDataBase
 * override the WriteThrough and ReadThrough hooks to wrap the save's stream in FailingOutput or
 * FailingInput, which let a byte budget through and then stop. A failed save must leave the bytes
 * on disk, the entries, the undo steps and the header as they were.
 */
#include <gtest/gtest.h>

#include "tests/db/file/database_fixture.h"

namespace dalvo {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// Passes writes on until a number of bytes has gone through, then takes
// nothing more, like a disk that fills up.
class FailingOutput : public IOutputStream {
 public:
  // The budget counts bytes still allowed through, over all writes on this wrapper together.
  FailingOutput(IOutputStream& inner, uint64_t budget) : inner_(inner), budget_(budget) {}
  uint32_t Write(const void* buffer, uint32_t count) override {
    // Each write is cut to what is left: with a budget of 100, writes of 60 and 60 pass 60 and
    // then 40, and a third returns 0 without reaching the inner stream. The budget drops by the
    // bytes allowed, not by what the inner stream reports.
    uint32_t allowed = budget_ < count ? static_cast<uint32_t>(budget_) : count;
    budget_ -= allowed;
    return allowed == 0 ? 0 : inner_.Write(buffer, allowed);
  }
  uint64_t GetPosition() const override { return inner_.GetPosition(); }
  bool SetPosition(uint64_t position) override { return inner_.SetPosition(position); }
  uint64_t Size() const override { return inner_.Size(); }

 private:
  IOutputStream& inner_;
  uint64_t budget_;
};

class FailingDataBase : public TDataBase {
 public:
  uint64_t budget = UINT64_MAX;

 protected:
  // Each call gets a fresh wrapper holding the current budget; keeping it in failing_ keeps the
  // returned reference valid until the next call replaces it.
  IOutputStream& WriteThrough(OutputStream& file) override {
    failing_ = std::make_unique<FailingOutput>(file, budget);
    return *failing_;
  }

 private:
  std::unique_ptr<FailingOutput> failing_;
};

// Passes reads on until a number of bytes has gone through, then fails
// every read, like a disk that returns an I/O error.
class FailingInput : public IInputStream {
 public:
  FailingInput(IInputStream& inner, uint64_t budget) : inner_(inner), budget_(budget) {}
  uint32_t Read(void* buffer, uint32_t count) override {
    const uint32_t allowed = budget_ < count ? static_cast<uint32_t>(budget_) : count;
    // Any read cut short marks the stream failed for good, even when part of it was served: with a
    // budget of 10, a read of 16 returns 10 bytes and sets the flag.
    if (allowed < count) failed_ = true;
    const uint32_t got = allowed == 0 ? 0 : inner_.Read(buffer, allowed);
    // The budget drops by the bytes the inner stream actually returned, so a short inner read
    // leaves more for later reads.
    budget_ -= got;
    return got;
  }
  uint64_t GetPosition() const override { return inner_.GetPosition(); }
  bool SetPosition(uint64_t position) override { return inner_.SetPosition(position); }
  uint64_t Size() const override { return inner_.Size(); }
  bool Failed() const override { return failed_ || inner_.Failed(); }

 private:
  IInputStream& inner_;
  uint64_t budget_;
  bool failed_ = false;
};

class ReadFailingDataBase : public TDataBase {
 public:
  uint64_t readBudget = UINT64_MAX;

 protected:
  IInputStream& ReadThrough(InputStream& file) override {
    failing_ = std::make_unique<FailingInput>(file, readBudget);
    return *failing_;
  }

 private:
  std::unique_ptr<FailingInput> failing_;
};

using SaveTest = testing::DatabaseFileTest;

TEST_F(SaveTest, AReadErrorOnTheCopyOnDiskStopsTheSaveAndChangesNothing) {
  ReadFailingDataBase a;
  ASSERT_EQ(a.Open(path), kStatusOk);
  const uint64_t fromA = AddPayee(a, u"from A");
  TDataBase b;
  ASSERT_EQ(b.Open(path), kStatusOk);
  const uint64_t fromB = AddPayee(b, u"from B");
  Tick();
  ASSERT_EQ(b.SetPassword(u"b's password", u"b's hint"), true);
  // B saves after A opened, so A's next save has to read B's copy and merge it.
  ASSERT_EQ(b.Save(), kStatusOk);

  // Whichever read fails (header, text slots or body, at any byte), the
  // save stops: B's entry is neither taken nor lost.
  const std::vector<uint8_t> onDisk = ReadBytes(path);
  // The undo count and header are taken before the loop to show that a failed save changes
  // neither.
  const size_t steps = a.UndoStepCount();
  const TDBHeader header = a.DbHeader();
  // Every budget from 0 to one byte short of the file's size is tried, so the read fails at each
  // possible byte.
  for (uint64_t budget = 0; budget < onDisk.size(); ++budget) {
    a.readBudget = budget;
    ASSERT_EQ(a.Save(), kStatusCannotOpen) << budget;
    ASSERT_EQ(ReadBytes(path), onDisk) << budget;
    ASSERT_EQ(a.FindEntry(fromB, kTableGeneral), nullptr) << budget;
    ASSERT_EQ(a.UndoStepCount(), steps) << budget;
    ASSERT_EQ(a.DbHeader().passwordStamp, header.passwordStamp) << budget;
  }
  a.readBudget = UINT64_MAX;
  ASSERT_EQ(a.Save(), kStatusOk);
  TDataBase reread;
  ASSERT_EQ(reread.Open(path), kStatusOk);
  EXPECT_EQ(NameOf(reread, fromA), u"from A");
  EXPECT_EQ(NameOf(reread, fromB), u"from B");
}

TEST_F(SaveTest, AWriteThatFailsHalfWayLeavesTheFileAsItWas) {
  const std::vector<uint8_t> before = ReadBytes(path);
  // The budgets stop the write at several points, from zero bytes up to one byte short of the file
  // as it was.
  for (uint64_t budget : {uint64_t{0}, uint64_t{100}, uint64_t{1023}, uint64_t{1024},
                          uint64_t{1030}, uint64_t{before.size() - 1}}) {
    SCOPED_TRACE(budget);
    FailingDataBase db;
    ASSERT_EQ(db.Open(path), kStatusOk);
    AddPayee(db, u"never written");
    db.budget = budget;
    EXPECT_EQ(db.Save(), kStatusCannotOpen);
    EXPECT_EQ(db.SaveAs(path), kStatusCannotOpen);
    EXPECT_EQ(ReadBytes(path), before);
    // No temporary file is left beside the database after the failure.
    EXPECT_FALSE(std::filesystem::exists(folder / "home.ovd.tmp"));
    EXPECT_TRUE(db.IsOpen());
    // Close(false) saves first; when that fails the database stays open, so the unsaved payee is
    // not lost.
    EXPECT_NE(db.Close(false), kStatusOk);
    EXPECT_TRUE(db.IsOpen());
  }
}

TEST_F(SaveTest, ATemporaryFileThatCannotBeMadeLeavesTheFileAsItWas) {
  const std::vector<uint8_t> before = ReadBytes(path);
  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  uint64_t payee = AddPayee(db, u"later");
  // A folder with the temporary file's name makes that file impossible to create.
  std::filesystem::create_directory(folder / "home.ovd.tmp");
  EXPECT_EQ(db.Save(), kStatusCannotOpen);
  EXPECT_EQ(ReadBytes(path), before);

  std::filesystem::remove(folder / "home.ovd.tmp");
  ASSERT_EQ(db.Save(), kStatusOk);
  TDataBase reread;
  ASSERT_EQ(reread.Open(path), kStatusOk);
  EXPECT_EQ(NameOf(reread, payee), u"later");
}

TEST_F(SaveTest, WhatIsOnDiskDecidesWhetherASaveMayWrite) {
  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  AddPayee(db, u"pending");

  // Removed from the disk: only a save with overwrite makes it again.
  const std::vector<uint8_t> original = ReadBytes(path);
  std::filesystem::remove(path);
  // A save without overwrite does not make the file again, and Close(false) fails with the same
  // status and keeps the database open.
  EXPECT_EQ(db.Save(), kStatusCannotOpen);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(db.Close(false), kStatusCannotOpen);
  EXPECT_TRUE(db.IsOpen());

  struct Case {
    const char* name;
    std::vector<uint8_t> onDisk;
    uint8_t status;
  };
  TDataBase other;
  ASSERT_EQ(other.New(folder / "other.ovd"), kStatusOk);
  std::vector<uint8_t> flipped = original;
  // Flips bit 0x40 of the byte halfway through everything after the first 1024 bytes; for a
  // 3024-byte file that is byte 2024.
  flipped[1024 + (flipped.size() - 1024) / 2] ^= 0x40;
  std::vector<uint8_t> newer = original;
  // These two overwrite four bytes at offset 4 with the values the cases' names call a newer
  // version and an old block format.
  EncodeU32(newer.data() + 4, 441);
  std::vector<uint8_t> oldFormat = original;
  EncodeU32(oldFormat.data() + 4, 350);
  Case cases[] = {
      {"another database", ReadBytes(folder / "other.ovd"), kStatusOtherDatabase},
      {"damaged body", flipped, kStatusInvalidFile},
      {"newer version", newer, kStatusNewerVersion},
      {"old block format", oldFormat, kStatusOldBlockFormat},
      {"not a database", std::vector<uint8_t>(2000, 7), kStatusInvalidFile},
  };
  // Each case puts different bytes at the path; the save must return that case's status and leave
  // the disk, the entries and the undo steps untouched.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(path, c.onDisk);
    const size_t entries = db.EntryTable(kTableGeneral).size();
    const size_t steps = db.UndoStepCount();
    EXPECT_EQ(db.Save(), c.status);
    EXPECT_EQ(ReadBytes(path), c.onDisk);
    EXPECT_EQ(db.EntryTable(kTableGeneral).size(), entries);
    EXPECT_EQ(db.UndoStepCount(), steps);
  }
  // Save(true) writes over whatever is there; the file is then the database's own again, so a
  // plain save succeeds.
  EXPECT_EQ(db.Save(true), kStatusOk);
  EXPECT_EQ(db.Save(), kStatusOk);
}

TEST_F(SaveTest, TwoCopiesKeepEachOthersChanges) {
  TDataBase a, b;
  ASSERT_EQ(a.Open(path), kStatusOk);
  ASSERT_EQ(b.Open(path), kStatusOk);
  uint64_t fromA = AddPayee(a, u"from A");
  uint64_t fromB = AddPayee(b, u"from B");
  Tick();
  b.SetFirstDayOfWeek(4);
  ASSERT_EQ(b.SetPassword(u"b's password", u"b's hint"), true);
  ASSERT_EQ(b.Save(), kStatusOk);

  // B changed and saved first, so A's save must take in B's payee, first day of week, password and
  // hint.
  ASSERT_EQ(a.Save(), kStatusOk);
  EXPECT_EQ(NameOf(a, fromB), u"from B");
  EXPECT_EQ(a.DbHeader().firstDayOfWeek, 4);
  EXPECT_TRUE(a.VerifyPassword(u"b's password"));
  EXPECT_EQ(a.GetPasswordHint(0), u"b's hint");

  TDataBase reread;
  ASSERT_EQ(reread.Open(path), kStatusOk);
  EXPECT_EQ(NameOf(reread, fromA), u"from A");
  EXPECT_EQ(NameOf(reread, fromB), u"from B");

  // One undo takes back exactly what the merge brought in.
  EXPECT_EQ(a.CanUndo(), kUndoImport);
  a.Undo();
  // One undo of the import removes B's payee from A and keeps A's own.
  EXPECT_EQ(a.FindEntry(fromB, kTableGeneral), nullptr);
  EXPECT_EQ(NameOf(a, fromA), u"from A");
}

TEST_F(SaveTest, ARetagJustAfterABurstOfNewIdsSurvivesTheNextSave) {
  // New has just filed its currencies: on the fixed clock the ids, and with
  // them the stamps of entries added under them, run far ahead of the clock.
  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  const uint64_t red = AddItem(db, u"red", TCategory::kRootTags);
  const uint64_t blue = AddItem(db, u"blue", TCategory::kRootTags);
  db.NewUndoStep(kUndoAdd);
  auto transaction = std::make_unique<TTransaction>();
  transaction->tagIds = {red};
  const uint64_t id = db.AddEntry(std::move(transaction), TDataBase::NewId());
  ASSERT_NE(id, 0u);
  ASSERT_EQ(db.Save(), kStatusOk);

  // The re-tag reuses the link's id with a fresh link object of stamp 0.
  auto retagged = db.FindEntry(id, kTableTransactions)->Clone();
  retagged->LoadTexts(db);
  dynamic_cast<TTransaction&>(*retagged).tagIds = {blue};
  db.NewUndoStep(kUndoEdit);
  ASSERT_TRUE(db.UpdateEntry(std::move(retagged)));
  ASSERT_EQ(db.Save(), kStatusOk);

  auto tagsOf = [id](TDataBase& database) {
    TTransaction copy;
    copy.header.id = id;
    copy.LoadTags(id, database);
    return copy.tagIds;
  };
  EXPECT_EQ(tagsOf(db), std::vector<uint64_t>{blue});
  TDataBase reread;
  ASSERT_EQ(reread.Open(path), kStatusOk);
  EXPECT_EQ(tagsOf(reread), std::vector<uint64_t>{blue});
}

TEST_F(SaveTest, TheWorkingValuesGoIntoTheHeaderOrTheUsersEntry) {
  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  const uint64_t user = AddUser(db, u"Kim");
  // With user 0 current, the working values go into the header, and the save moves the header
  // stamp forward.
  ASSERT_TRUE(db.SetCurrentUser(0));
  const uint64_t stamp = db.DbHeader().stamp;
  db.defaultCurrencyId = 100001;
  db.periodFirstDay = ADate(2023, 0, 1);
  db.periodLastDay = ADate(2023, 0, 31);
  ASSERT_EQ(db.Save(), kStatusOk);
  EXPECT_EQ(db.DbHeader().defaultCurrencyId, 100001u);
  EXPECT_GT(db.DbHeader().stamp, stamp);
  EXPECT_EQ(db.DbHeader().periodLastDay, ADate(2023, 0, 31));

  ASSERT_TRUE(db.SetCurrentUser(user));
  db.defaultCurrencyId = 100002;
  ASSERT_EQ(db.Save(), kStatusOk);
  // With Kim current, the new currency goes into Kim's entry while the header keeps the earlier
  // value.
  EXPECT_EQ(db.DbHeader().defaultCurrencyId, 100001u);
  const auto* entry = dynamic_cast<const TUser*>(db.FindEntry(user, kTableGeneral));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->defaultCurrencyId, 100002u);
  EXPECT_EQ(db.TextOf(entry->nameTextId), u"Kim");
}

TEST_F(SaveTest, SaveAsWritesACopyAndKeepsTheOwnPath) {
  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  uint64_t payee = AddPayee(db, u"copied");
  auto copy = folder / "copy.ovd";
  ASSERT_EQ(db.SaveAs(copy), kStatusOk);
  // SaveAs leaves the database on its own path, and the copy keeps the same database id.
  EXPECT_EQ(db.GetPath(), path);
  TDataBase reread;
  ASSERT_EQ(reread.Open(copy), kStatusOk);
  EXPECT_EQ(NameOf(reread, payee), u"copied");
  EXPECT_EQ(reread.DbHeader().databaseId, db.DbHeader().databaseId);
  EXPECT_EQ(db.SaveAs(folder / "no-such-folder" / "x.ovd"), kStatusCannotOpen);
}

TEST_F(SaveTest, CloseSavesUnlessDiscarding) {
  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  uint64_t saved = AddPayee(db, u"saved on close");
  // Close(false) saves, then resets the current user to 0 and leaves nothing to undo.
  ASSERT_EQ(db.Close(false), kStatusOk);
  EXPECT_FALSE(db.IsOpen());
  EXPECT_EQ(db.CurrentUserId(), 0u);
  EXPECT_EQ(db.CanUndo(), 0u);
  ASSERT_EQ(db.Open(path), kStatusOk);
  EXPECT_EQ(NameOf(db, saved), u"saved on close");

  const std::vector<uint8_t> before = ReadBytes(path);
  AddPayee(db, u"dropped");
  // Close(true) drops the unsaved payee, so the file keeps its earlier bytes.
  ASSERT_EQ(db.Close(true), kStatusOk);
  EXPECT_EQ(ReadBytes(path), before);
}

}  // namespace
}  // namespace dalvo
