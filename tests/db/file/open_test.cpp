/*
 * Tests that opening a database file gives back what was saved, and that opening never rewrites
 * the file. They check the layout of the saved header area and compressed body, how each format
 * version and signature is received, and what happens with a missing path, a folder, an empty
 * path, a flipped or missing body, a body cut short, a named pipe in the file's place, and
 * reopening with unsaved changes. Most tests start from `FillAndSave`, which leaves a saved file
 * at the fixture's `path` with one kept payee and one deletion.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>

#include "tests/db/file/database_fixture.h"

namespace dalvo {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

class OpenTest : public testing::DatabaseFileTest {
 protected:
  // Adds a payee with a text that needs escaping, deletes another, saves.
  void FillAndSave() {
    TDataBase db;
    ASSERT_EQ(db.Open(path), kStatusOk);
    // The name holds a non-ASCII letter and a line break, so the round trip shows that the stored
    // text comes back unchanged.
    kept = AddPayee(db, u"Bäcker\nline two");
    uint64_t gone = AddPayee(db, u"Gone");
    db.NewUndoStep(kUndoDelete);
    // The deletion is recorded in its own delete undo step. After saving, it shows up as entries
    // in `DeletedEntries()`.
    ASSERT_TRUE(db.DeleteEntry(kTableGeneral, gone, true));
    ASSERT_EQ(db.Save(), kStatusOk);
  }

  // Holds the id of the payee that `FillAndSave` keeps. It is only valid after that call.
  uint64_t kept = 0;
};

TEST_F(OpenTest, EntriesTextsAndDeletionsSurviveSaveAndReopen) {
  FillAndSave();
  TDataBase saved;
  ASSERT_EQ(saved.Open(path), kStatusOk);
  EXPECT_EQ(NameOf(saved, kept), u"Bäcker\nline two");
  // Deleting the payee also drops its name text, which is why two deletions are expected from one
  // `DeleteEntry`.
  EXPECT_EQ(saved.DeletedEntries().size(), 2u);  // the payee and its name

  // A second save and open changes nothing.
  ASSERT_EQ(saved.Save(), kStatusOk);
  TDataBase again;
  ASSERT_EQ(again.Open(path), kStatusOk);
  // Each table is compared id by id, including the header of each entry, so a second round trip
  // that lost, added or re-stamped any entry would fail here.
  for (uint8_t table = 0; table < kTableCount; ++table) {
    ASSERT_EQ(again.EntryTable(table).size(), saved.EntryTable(table).size());
    for (const auto& [id, entry] : saved.EntryTable(table)) {
      ASSERT_EQ(again.EntryTable(table).count(id), 1u);
      EXPECT_EQ(again.EntryTable(table).at(id)->header, entry->header);
    }
  }
  EXPECT_EQ(again.TextPool(), saved.TextPool());
  EXPECT_EQ(again.DeletedEntries(), saved.DeletedEntries());
  EXPECT_EQ(again.TextSlots(), saved.TextSlots());
  EXPECT_EQ(again.DbHeader(), saved.DbHeader());
}

TEST_F(OpenTest, TheFileFollowsTheHeaderAreaLayoutWithOneZlibStreamFrom1024) {
  FillAndSave();
  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  std::vector<uint8_t> file = ReadBytes(path);
  ASSERT_GT(file.size(), 1024u);
  // The data offset sits at byte 0 and the format version at byte 4. This program writes 1024 and
  // 440.
  EXPECT_EQ(DecodeU32(file.data()), 1024u);
  EXPECT_EQ(DecodeU32(file.data() + 4), 440u);
  EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 17), "Dalvo DBE");
  EXPECT_EQ(TDBHeader::Decode(file.data() + 32), db.DbHeader());
  EXPECT_EQ(DecodeTextSlots(file.data() + 512), db.TextSlots());
  auto zero = [&](size_t from, size_t to) {
    return std::all_of(file.begin() + from, file.begin() + to, [](uint8_t b) { return b == 0; });
  };
  // The 9 signature bytes fill 8 to 16, so 17 to 31 stay zero. The zero runs from 212 to 512 and
  // from 592 to 1024 bound the database header to 32 to 211 and the text slots to 512 to 591.
  EXPECT_TRUE(zero(17, 32));
  EXPECT_TRUE(zero(212, 512));
  EXPECT_TRUE(zero(592, 1024));

  MemoryOutputStream records;
  db.WriteRecords(records);
  // The body must inflate to exactly the record stream. The raw comparison at 418 also requires
  // that writing the body twice gives the same compressed bytes.
  EXPECT_EQ(InflatedBody(file), records.Bytes());
  MemoryOutputStream body;
  ASSERT_TRUE(db.WriteBody(body));
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 1024, file.end()), body.Bytes());
}

TEST_F(OpenTest, FormatVersionsAndSignatures) {
  // A stored week start of 3 against a locale that says 5.
  {
    TDataBase db;
    ASSERT_EQ(db.Open(path), kStatusOk);
    // Week start is stored as 3 while the locale (`env`) later says 5. The cases then show which
    // versions keep the stored value (430 and up) and which take the locale's (425 and below).
    db.SetFirstDayOfWeek(3);
    // Without the added currencies, so an upgrade from below 420 shows.
    for (size_t row = 0; row < AdditionalCurrencies.size(); ++row) {
      db.DeleteEntry(kTableGeneral, AdditionalCurrencyId(row), false);
    }
    // Overwritten: a merge would bring back what left without a trace.
    ASSERT_EQ(db.Save(true), kStatusOk);
  }
  env.firstDayOfWeek = 5;
  const std::vector<uint8_t> current = ReadBytes(path);
  std::vector<uint8_t> wrongSignature = current;
  // Byte 9 is the second signature byte, so only the signature differs from a valid current file.
  wrongSignature[9] = 'x';

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    uint8_t status;
    bool backup;
    int weekStart;
    size_t currencies;
    bool slotStamps;
  } cases[] = {
      {"441", AsVersion(current, 441), kStatusNewerVersion, false, 0, 0, false},
      {"440", current, kStatusOk, false, 3, 65, true},
      {"435", AsVersion(current, 435), kStatusUpgraded, true, 3, 65, false},
      {"430", AsVersion(current, 430), kStatusUpgraded, true, 3, 65, false},
      {"425", AsVersion(current, 425), kStatusUpgraded, true, 5, 65, false},
      {"420", AsVersion(current, 420), kStatusUpgraded, true, 5, 65, false},
      {"410", AsVersion(current, 410), kStatusUpgraded, true, 5, 169, false},
      {"400", AsVersion(current, 400), kStatusUpgraded, true, 5, 169, false},
      // The old block format cannot be converted yet.
      {"399", AsVersion(current, 399), kStatusUpdateFailed, false, 0, 0, false},
      {"280", AsVersion(current, 280), kStatusUpdateFailed, false, 0, 0, false},
      {"279", AsVersion(current, 279), kStatusTooOld, false, 0, 0, false},
      {"signature", wrongSignature, kStatusInvalidFile, false, 0, 0, false},
      {"empty", {}, kStatusInvalidFile, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own file, so a backup left by one case cannot be mistaken for another's.
    auto file = folder / (std::string(c.name) + ".ovd");
    auto backup = folder / (std::string(c.name) + ".ovd.backup");
    WriteBytes(file, c.bytes);
    TDataBase db;
    ASSERT_EQ(db.Open(file), c.status);
    // Only an upgrade, from 400 to 435, leaves a `.backup`, and its contents must be the file
    // exactly as it was before opening.
    EXPECT_EQ(std::filesystem::exists(backup), c.backup);
    if (c.backup) {
      EXPECT_EQ(ReadBytes(backup), c.bytes);
    }
    EXPECT_EQ(ReadBytes(file), c.bytes);  // opening never writes the file
    bool opened = c.status == kStatusOk || c.status == kStatusUpgraded;
    EXPECT_EQ(db.IsOpen(), opened);
    // A refused open leaves the database closed and empty, and saving it still reports OK.
    if (!opened) {
      EXPECT_TRUE(db.EntryTable(kTableGeneral).empty());
      EXPECT_EQ(db.Save(), kStatusOk);
      continue;
    }
    EXPECT_FALSE(db.OpenedDamaged());
    EXPECT_EQ(db.DbHeader().firstDayOfWeek, c.weekStart);
    EXPECT_EQ(CountOfType(db, kTypeCurrency), c.currencies);
    EXPECT_EQ(db.GetCustomFieldName(0), u"Custom field #1");
    // Only the current version 440 comes back with non-zero slot stamps. Upgraded files have none.
    EXPECT_EQ(db.TextSlots()[0].stamp != 0, c.slotStamps);
    EXPECT_EQ(db.CanUndo(), 0u);
    // Versions below 420 gain the added currencies, so the count goes from 65 to 169. Id 100168 is
    // then present but disabled, with its code locked and a stamp equal to its id.
    const auto* added = dynamic_cast<const TCurrency*>(db.FindEntry(100168, kTableGeneral));
    if (c.currencies == 169) {
      ASSERT_NE(added, nullptr);
      EXPECT_EQ(added->enabled, 0);
      EXPECT_EQ(added->codeLocked, 1);
      EXPECT_EQ(added->header.stamp, 100168u);
    }
    // The next save writes the current version.
    ASSERT_EQ(db.Save(), kStatusOk);
    // Whatever version was opened, the save writes 440 at byte 4.
    EXPECT_EQ(DecodeU32(ReadBytes(file).data() + 4), 440u);
  }
}

TEST_F(OpenTest, AMissingFileOrAFolderIsRefusedAndTheOpenDatabaseClosed) {
  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  AddPayee(db, u"unsaved");
  const auto before = ReadBytes(path);
  // A failed open also closes the database that was open. The unsaved payee is dropped without
  // being written, as the unchanged bytes at 510 show.
  EXPECT_EQ(db.Open(folder / "missing.ovd"), kStatusCannotOpen);
  EXPECT_FALSE(db.IsOpen());
  EXPECT_EQ(db.Open(folder.path()), kStatusCannotOpen);
  EXPECT_EQ(db.Open(""), kStatusCannotOpen);
  EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(OpenTest, AFlippedByteInTheBodyIsRefusedAndChangesNothing) {
  FillAndSave();
  std::vector<uint8_t> bytes = ReadBytes(path);
  // Bit 0x04 of the middle body byte is flipped. With a body of 3000 bytes, that is byte 1024 +
  // 1500. Unlike the cut file further on, it is refused outright rather than opened as damaged.
  bytes[1024 + (bytes.size() - 1024) / 2] ^= 0x04;
  auto damaged = folder / "flipped.ovd";
  WriteBytes(damaged, bytes);

  TDataBase db;
  EXPECT_EQ(db.Open(damaged), kStatusInvalidFile);
  EXPECT_FALSE(db.IsOpen());
  EXPECT_TRUE(db.EntryTable(kTableGeneral).empty());
  EXPECT_EQ(ReadBytes(damaged), bytes);

  // A body that is not there at all, and a data offset past the end.
  bytes.resize(1024);
  WriteBytes(damaged, bytes);
  EXPECT_EQ(db.Open(damaged), kStatusInvalidFile);
  std::vector<uint8_t> farOffset = ReadBytes(path);
  // The stored data offset becomes one past the file's last byte, so no body can be found at it.
  EncodeU32(farOffset.data(), static_cast<uint32_t>(farOffset.size() + 1));
  WriteBytes(damaged, farOffset);
  EXPECT_EQ(db.Open(damaged), kStatusInvalidFile);
}

TEST_F(OpenTest, AFileCutInItsBodyOpensWithWhatPrecedesTheCutAndIsCopiedBeforeReplacement) {
  std::vector<uint64_t> payees;
  {
    TDataBase db;
    ASSERT_EQ(db.Open(path), kStatusOk);
    // 400 payees, with names of 8 to 57 characters, make a body long enough that cutting a third
    // of it still leaves every payee record and removes only later texts.
    for (int i = 0; i < 400; ++i)
      payees.push_back(AddPayee(
          db, u"Payee " + std::u16string(1, u'A' + i % 26) + u" " + std::u16string(i % 50, u'x')));
    ASSERT_EQ(db.Save(), kStatusOk);
  }
  std::vector<uint8_t> cut = ReadBytes(path);
  // Keeps the header area and two-thirds of the body. A 9000-byte body would be cut to 1024 + 6000
  // bytes.
  cut.resize(1024 + (cut.size() - 1024) * 2 / 3);
  WriteBytes(path, cut);

  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  EXPECT_TRUE(db.OpenedDamaged());
  // Currencies and the account come first in the stream and are all there;
  // the texts at the end are not.
  EXPECT_EQ(CountOfType(db, kTypeCurrency), 169u);
  EXPECT_EQ(CountOfType(db, kTypeCategory), payees.size());
  // A complete pool would hold at least 169 × 2 + 4 + 400 = 746 texts. Fewer shows that the texts
  // after the cut are gone.
  EXPECT_LT(db.TextPool().Size(), 169u * 2 + 4 + payees.size());

  ASSERT_EQ(db.Save(), kStatusOk);
  // The first save after a damaged open copies the cut file to `home.ovd.damaged` before writing
  // over it.
  EXPECT_EQ(ReadBytes(folder / "home.ovd.damaged"), cut);
  TDataBase reread;
  ASSERT_EQ(reread.Open(path), kStatusOk);
  EXPECT_FALSE(reread.OpenedDamaged());
  // Only the first replacement keeps a copy.
  ASSERT_EQ(db.Save(), kStatusOk);
  EXPECT_FALSE(std::filesystem::exists(folder / "home.ovd.damaged.2"));
}

TEST_F(OpenTest, ABodyWrittenAndReadBackYieldsTheSameRecords) {
  FillAndSave();
  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  MemoryOutputStream body;
  ASSERT_TRUE(db.WriteBody(body));

  TDataBase empty;
  MemoryInputStream in(body.Bytes());
  TLoadReport report;
  // The body is read into a fresh database with a report that must come back complete. Writing the
  // records again must then reproduce the original stream byte for byte.
  ASSERT_TRUE(empty.ReadBody(in, true, &report));
  EXPECT_TRUE(report.Complete());
  MemoryOutputStream original, copy;
  db.WriteRecords(original);
  empty.WriteRecords(copy);
  EXPECT_EQ(copy.Bytes(), original.Bytes());

  std::vector<uint8_t> damaged = body.Bytes();
  damaged[damaged.size() / 2] ^= 1;
  TDataBase other;
  MemoryInputStream bad(damaged);
  // Flipping one bit makes `ReadBody` fail, and the database keeps no entries from the part read
  // before the damage.
  EXPECT_FALSE(other.ReadBody(bad, true));
  EXPECT_TRUE(other.EntryTable(kTableGeneral).empty());
}

// Runs a file operation on a thread of its own and waits for it far longer
// than it needs. One that is still waiting then for a writer to come to the
// pipe at pipePath has hung: a writer is let in so that it ends, and its
// status is returned with hung set.
TFileStatus StatusUnlessHung(const std::function<TFileStatus()>& operation,
                             const std::filesystem::path& pipePath, bool& hung) {
  std::future<TFileStatus> status = std::async(std::launch::async, operation);
  // Twenty seconds is far longer than any open or save needs, so not being ready by then is taken
  // as blocking on the pipe.
  hung = status.wait_for(std::chrono::seconds(20)) != std::future_status::ready;
  // A non-blocking write open succeeds only while a reader is waiting in open. That lets the
  // blocked operation go on, so `get()` does not wait forever.
  if (hung) ::close(::open(pipePath.c_str(), O_WRONLY | O_NONBLOCK));
  return status.get();
}

TEST_F(OpenTest, ANamedPipeAtThePathIsRefusedWithoutWaitingForAWriter) {
  const auto pipe = folder / "pipe.ovd";
  // The fifo has no writer, so a plain read open of it would block. `Open` must refuse with
  // `kStatusCannotOpen` instead.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  bool hung = false;
  EXPECT_EQ(StatusUnlessHung([&] { return TDataBase().Open(pipe); }, pipe, hung),
            kStatusCannotOpen);
  EXPECT_FALSE(hung) << "open";

  // A pipe put in the database's place meanwhile stops a save, which would
  // otherwise wait while holding the lock.
  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  AddPayee(db, u"unsaved");
  std::filesystem::remove(path);
  // The database file is replaced by a fifo while the database is still open, so `Save` meets the
  // pipe at its own path.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(StatusUnlessHung([&] { return db.Save(); }, path, hung), kStatusCannotOpen);
  EXPECT_FALSE(hung) << "save";
}

TEST_F(OpenTest, OpeningTheOpenFileAgainDropsUnsavedChanges) {
  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  uint64_t unsaved = AddPayee(db, u"unsaved");
  // Opening the same path again rereads the file, and the payee added since the last save is not
  // found.
  ASSERT_EQ(db.Open(path), kStatusOk);
  EXPECT_EQ(db.FindEntry(unsaved, kTableGeneral), nullptr);
}

}  // namespace
}  // namespace dalvo
