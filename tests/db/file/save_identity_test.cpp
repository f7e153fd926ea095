// A save reads and merges the copy on disk only when the file is not the one
// this database last read or wrote.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "tests/db/file/database_fixture.h"

namespace dalvo {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

using SaveIdentityTest = testing::DatabaseFileTest;

TEST_F(SaveIdentityTest, ASaveMergesOnlyWhenTheFileChangedSinceItWasLastReadOrWritten) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> meanwhile;
    bool merges;
  } cases[] = {
      {"nothing", [](const std::filesystem::path&) {}, false},
      {"another copy saved",
       [](const std::filesystem::path& file) {
         TDataBase other;
         ASSERT_EQ(other.Open(file), kStatusOk);
         AddPayee(other, u"other");
         ASSERT_EQ(other.Save(), kStatusOk);
       },
       true},
      {"written again in place, same bytes",
       [](const std::filesystem::path& file) { WriteBytes(file, ReadBytes(file)); }, true},
      {"its times set back after an in-place write",
       [](const std::filesystem::path& file) {
         struct stat before {};
         ASSERT_EQ(::stat(file.c_str(), &before), 0);
         std::vector<uint8_t> bytes = ReadBytes(file);
         bytes[40] ^= 1;  // a header byte
         WriteBytes(file, bytes);
         bytes[40] ^= 1;
         WriteBytes(file, bytes);
         const timespec times[2] = {before.st_atim, before.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TDataBase db;
    ASSERT_EQ(db.Open(path), kStatusOk);
    AddPayee(db, u"first");
    ASSERT_EQ(db.Save(), kStatusOk);
    EXPECT_FALSE(db.LastSaveMerged()) << "unchanged since the open";
    c.meanwhile(path);
    Tick();
    const uint64_t second = AddPayee(db, u"second");
    ASSERT_EQ(db.Save(), kStatusOk);
    EXPECT_EQ(db.LastSaveMerged(), c.merges);
    TDataBase reread;
    ASSERT_EQ(reread.Open(path), kStatusOk);
    EXPECT_EQ(NameOf(reread, second), u"second");
    EXPECT_EQ(reread.EntryTable(kTableGeneral).size(), db.EntryTable(kTableGeneral).size());
  }
}

// Taking back a merge removes the other copy's entries from memory without
// deletion records; a save that did not merge again would drop them from
// the file as well.
TEST_F(SaveIdentityTest, AfterAMergeIsTakenBackTheNextSaveMergesAgain) {
  TDataBase a;
  ASSERT_EQ(a.Open(path), kStatusOk);
  TDataBase b;
  ASSERT_EQ(b.Open(path), kStatusOk);
  const uint64_t fromB = AddPayee(b, u"from B");
  ASSERT_EQ(b.Save(), kStatusOk);
  AddPayee(a, u"from A");
  ASSERT_EQ(a.Save(), kStatusOk);
  ASSERT_TRUE(a.LastSaveMerged());
  ASSERT_EQ(a.CanUndo(), uint32_t{kUndoImport});
  a.Undo();
  ASSERT_EQ(a.FindEntry(fromB, kTableGeneral), nullptr);
  ASSERT_EQ(a.Save(), kStatusOk);
  EXPECT_TRUE(a.LastSaveMerged());
  TDataBase reread;
  ASSERT_EQ(reread.Open(path), kStatusOk);
  EXPECT_EQ(NameOf(reread, fromB), u"from B");
}

// Two processes take turns changing and saving one file: every save after
// the other's merges it, a second save in a row does not, and nothing is
// lost.
TEST_F(SaveIdentityTest, TwoProcessesTakingTurnsForAThousandRoundsLoseNothing) {
  constexpr int kRounds = 1000;
  constexpr uint64_t kFirstId = uint64_t{1} << 40;
  auto idOf = [](int round, int process) { return kFirstId + 2 * round + process; };
  int toChild[2], toParent[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(toParent), 0);

  // Each turn adds one payee under an id of its own (and a name text under a
  // fresh one: the child's clock runs a day ahead, so fresh ids never meet).
  auto turn = [&](TDataBase& db, int round, int process) {
    db.NewUndoStep(kUndoAdd);
    auto item = std::make_unique<TCategory>();
    item->name = u"payee " + std::u16string(process ? u"B" : u"A");
    item->parentId = TCategory::kRootPayees;
    return db.AddEntry(std::move(item), idOf(round, process)) != 0 && db.Save() == kStatusOk;
  };
  auto hasEverything = [&](const TDataBase& db, int rounds) {
    for (int round = 0; round < rounds; ++round) {
      for (int process : {0, 1}) {
        if (!db.FindEntry(idOf(round, process), kTableGeneral)) return false;
      }
    }
    return true;
  };

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  const int process = child == 0 ? 1 : 0;
  const int readFrom = process ? toChild[0] : toParent[0];
  const int writeTo = process ? toParent[1] : toChild[1];
  // With the other's ends closed, a process that stops ends the other's wait.
  ::close(process ? toChild[1] : toParent[1]);
  ::close(process ? toParent[0] : toChild[0]);
  if (process == 1) env.seconds += 86400;
  int failure = 0;
  {
    TDataBase db;
    if (db.Open(path) != kStatusOk) failure = 1;
    char token = 0;
    // The child has opened the file before the parent's first save.
    if (process == 1 && ::write(writeTo, &token, 1) != 1) failure = 6;
    for (int round = 0; round < kRounds && failure == 0; ++round) {
      // Each waits for the other's save.
      if (::read(readFrom, &token, 1) != 1) failure = 2;
      if (failure == 0 && !turn(db, round, process)) failure = 3;
      if (failure == 0 && db.LastSaveMerged() != (process == 1 || round > 0)) failure = 4;
      if (failure == 0 && round % 100 == 7) {
        // A second save in a row finds its own file.
        db.NewUndoStep(kUndoEdit);
        db.SetFirstDayOfWeek(static_cast<uint8_t>(round % 7));
        if (db.Save() != kStatusOk || db.LastSaveMerged()) failure = 5;
      }
      if (failure == 0 && ::write(writeTo, &token, 1) != 1) failure = 6;
    }
    ::close(writeTo);
    if (failure == 0 && !hasEverything(db, process == 1 ? kRounds : kRounds - 1)) failure = 7;
  }
  if (process == 1) {
    ::close(readFrom);
    ::_exit(failure);
  }

  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(failure, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  TDataBase reread;
  ASSERT_EQ(reread.Open(path), kStatusOk);
  EXPECT_TRUE(hasEverything(reread, kRounds));
  ::close(readFrom);
}

}  // namespace
}  // namespace dalvo
