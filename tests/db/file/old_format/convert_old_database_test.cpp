// Converting an old block-format database file in place.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "db/file/file.h"
#include "db/file/old_format/old_format.h"
#include "tests/db/file/file_test_support.h"
#include "tests/db/file/old_format/converted_file.h"
#include "tests/db/file/old_format/old_file_writer.h"

namespace dalvo {
namespace {

using namespace testing::old_file;
using testing::ConvertedFile;
using testing::ReadBytes;
using testing::ReadConverted;
using testing::TempFolder;
using testing::WriteBytes;

// Each test gets a fixed environment for its lifetime and a fresh temporary folder whose database
// path is money.ovd.
class ConvertOldDataBaseTest : public ::testing::Test {
 protected:
  // The names in the folder besides the database and its lock file.
  std::set<std::string> Leftovers() const {
    std::set<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder_.path())) {
      std::string name = item.path().filename().string();
      // The database and its lock file are expected; any other name, such as a temporary or backup
      // copy, counts as left over.
      if (name != "money.ovd" && name != "money.ovd.lock") names.insert(name);
    }
    return names;
  }

  FixedEnvironment env_;
  // Declared after env_, so env_ exists when the scope installs it and is still alive when the
  // scope ends. Reordering these members would break that.
  ScopedEnvironment scope_{env_};
  TempFolder folder_;
  // Initialised from folder_, which must stay declared before it.
  std::filesystem::path path_ = folder_ / "money.ovd";
};

std::vector<uint8_t> SmallOldFile() {
  // A minimal old file: a built-in USD as the default currency, an account named by narrow text
  // 1003, a category under old root 2, a cleared payment using both, and the password held in wide
  // text 900.
  return OldFileWriter()
      .DefaultCurrency(200)
      .PasswordText(900)
      .WideText(900, u"mt\x1E")  // "pw!" stored shifted
      .NarrowText(1003, "Wallet")
      .Record(200, Currency{.builtIn = 1, .code = "USD"})
      .Record(300, Account{.nameText = 1003, .currency = 200, .initialBalance = 12.5})
      .Record(400, Category{.parent = 2})
      .Record(
          500,
          Transaction{
              .day = Floating(19000), .source = 300, .amountOut = 3, .cleared = 1, .category = 400})
      .Bytes();
}

TEST_F(ConvertOldDataBaseTest, ReplacesTheFileWithItsConversion) {
  WriteBytes(path_, SmallOldFile());
  // The conversion replaces the file in place, so the same path is read back.
  ASSERT_EQ(ConvertOldDataBase(path_), kStatusOk);

  ConvertedFile file = ReadConverted(ReadBytes(path_));
  // The converted file has version 410, which ReadConverted accepts only as kFileNeedsUpgrade; a
  // later save writes a newer version.
  ASSERT_EQ(file.status, kFileNeedsUpgrade);
  EXPECT_EQ(file.version, 410u);
  EXPECT_TRUE(file.report.Complete());
  EXPECT_EQ(file.All<TAccount>().size(), 1u);
  EXPECT_EQ(file.All<TTransaction>().size(), 1u);
  // The built-in USD lands on the standard id 100000, not on a shifted old id.
  EXPECT_TRUE(file.Entry<TCurrency>(100000));
  EXPECT_TRUE(VerifyPassword(file.header.PasswordText(), u"pw!"));
  // No temporary or other file is left beside the database.
  EXPECT_TRUE(Leftovers().empty());
  struct stat info {};
  ASSERT_EQ(::stat(path_.c_str(), &info), 0);
  // The result can be read and written by its owner only.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ConvertOldDataBaseTest, TheConvertedFileOpensAsAnUpgrade) {
  WriteBytes(path_, SmallOldFile());
  ASSERT_EQ(ConvertOldDataBase(path_), kStatusOk);

  TDataBase db;
  // The file is at version 410, so Open upgrades it and returns kStatusUpgraded rather than
  // kStatusOk.
  ASSERT_EQ(db.Open(path_), kStatusUpgraded);
  EXPECT_TRUE(db.HasPassword());
  EXPECT_TRUE(db.VerifyPassword(u"pw!"));
  // The shifted form the old file stored no longer verifies; only the password itself does.
  EXPECT_FALSE(db.VerifyPassword(u"mt\x1E"));
  TEntryList stored;
  db.GetEntriesOfType(kTypeAccount, kTableGeneral, stored);
  ASSERT_EQ(stored.size(), 1u);
  TAccount account = *static_cast<TAccount*>(stored.front());
  // The texts are loaded into a copy of the entry, and the name reads back through the shifted
  // text id.
  account.LoadTexts(db);
  EXPECT_EQ(account.name, u"Wallet");
  EXPECT_EQ(account.currencyId, 100000u);
  // A file of version 410 gains the added currencies on its upgrade.
  EXPECT_TRUE(db.GetEntry(AdditionalCurrencyId(0), kTableGeneral));
  EXPECT_EQ(db.DbHeader().defaultCurrencyId, 100000u);
}

TEST_F(ConvertOldDataBaseTest, AFailedConversionLeavesTheFileAsItWas) {
  std::vector<uint8_t> good = SmallOldFile();
  // A converted file is not converted again.
  const std::filesystem::path scratch = folder_ / "scratch.ovd";
  WriteBytes(scratch, good);
  // A scratch path supplies the bytes of a converted file. The scratch file and its lock are then
  // removed, because Leftovers would count both.
  ASSERT_EQ(ConvertOldDataBase(scratch), kStatusOk);
  const std::vector<uint8_t> converted = ReadBytes(scratch);
  std::filesystem::remove(scratch);
  std::filesystem::remove(folder_ / "scratch.ovd.lock");

  std::vector<uint8_t> cutHeader = good;
  // The seven bytes appended are a block header that the end of the file cuts short.
  cutHeader.insert(cutHeader.end(), {0, 115, 0, 0, 9, 0, 0});
  std::vector<uint8_t> cutData = good;
  // Removing five bytes cuts the last block's data short.
  cutData.resize(cutData.size() - 5);
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  } cases[] = {
      {"block header cut by the end", cutHeader},
      {"block data cut by the end", cutData},
      {"size past the end", OldFileWriter()
                                .Record(300, Account{})
                                .Block(8, 1003, {'a', 0}, {.sizeField = 4000})
                                .Bytes()},
      {"size looping back",
       OldFileWriter().Block(115, 300, {}, {.sizeField = 0xFFFFFFF4u}).Bytes()},
      {"first block past the end", Cut(OldFileWriter().FirstBlockAt(70000).Bytes(), 2048)},
      {"first block inside the header values", OldFileWriter().FirstBlockAt(0).Bytes()},
      {"a converted file", converted},
      {"an empty file", {}},
  };
  // Every refused file returns kStatusUpdateFailed, keeps its bytes exactly and leaves nothing
  // beside it.
  for (const Case& c : cases) {
    WriteBytes(path_, c.file);
    EXPECT_EQ(ConvertOldDataBase(path_), kStatusUpdateFailed) << c.what;
    EXPECT_EQ(ReadBytes(path_), c.file) << c.what;
    EXPECT_TRUE(Leftovers().empty()) << c.what;
  }
  // A path with no file also fails, and no file is created there.
  EXPECT_EQ(ConvertOldDataBase(folder_ / "missing.ovd"), kStatusUpdateFailed);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing.ovd"));
}

TEST_F(ConvertOldDataBaseTest, ALinkAtTheTemporaryNameIsNotFollowed) {
  WriteBytes(path_, SmallOldFile());
  const std::filesystem::path victim = folder_ / "victim";
  WriteBytes(victim, {'k', 'e', 'e', 'p'});
  // A symbolic link sits at the name the conversion uses for its temporary file.
  std::filesystem::create_symlink(victim, folder_ / "money.ovd.tmp");

  ASSERT_EQ(ConvertOldDataBase(path_), kStatusOk);
  // The file the link points to keeps its four bytes, and the link is gone afterwards, so the
  // temporary file was made afresh rather than written through the link.
  EXPECT_EQ(ReadBytes(victim), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
  EXPECT_EQ(ReadConverted(ReadBytes(path_)).version, 410u);
  EXPECT_FALSE(std::filesystem::is_symlink(folder_ / "money.ovd.tmp"));
}

TEST_F(ConvertOldDataBaseTest, ACallerHoldingTheLockSaysSo) {
  WriteBytes(path_, SmallOldFile());
  TFileLock lock;
  // The lock is held here, and passing true tells the conversion so; it still succeeds.
  ASSERT_TRUE(lock.Acquire(path_));
  ASSERT_EQ(ConvertOldDataBase(path_, true), kStatusOk);
  EXPECT_EQ(ReadConverted(ReadBytes(path_)).version, 410u);
}

}  // namespace
}  // namespace dalvo

namespace dalvo {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Opening an old file converts it, keeps the original beside it as
// ".backup.old" and the version-410 result as ".backup", and the next save
// writes the current version.
TEST(OpenOldBlockFileTest, OpensAsAnUpgradeKeepingBothCopies) {
  FixedEnvironment env;
  ScopedEnvironment scope(env);
  TempFolder folder;
  std::filesystem::path path = folder / "old.ovd";
  std::vector<uint8_t> original =
      testing::old_file::OldFileWriter()
          .NarrowText(1003, "Wallet")
          .Record(200, testing::old_file::Currency{.builtIn = 1, .code = "EUR"})
          .Record(300, testing::old_file::Account{.nameText = 1003, .currency = 200})
          .Bytes();
  WriteBytes(path, original);

  TDataBase db;
  // Open converts the old file and reports kStatusUpgraded.
  ASSERT_EQ(db.Open(path), kStatusUpgraded);
  // The original bytes are kept under the .backup.old sibling.
  EXPECT_EQ(ReadBytes(SiblingPath(path, ".backup.old")), original);
  std::vector<uint8_t> converted = ReadBytes(SiblingPath(path, ".backup"));
  ASSERT_GE(converted.size(), 8u);
  // The version is the 32-bit value at offset 4; the .backup copy holds the converted 410.
  EXPECT_EQ(DecodeU32(converted.data() + 4), 410u);
  std::set<uint64_t> accounts;
  db.GetAccountIds(accounts, true);
  ASSERT_EQ(accounts.size(), 1u);
  // The account's built-in EUR becomes StandardCurrencyId(1).
  EXPECT_EQ(db.GetAccountCurrency(*accounts.begin()), StandardCurrencyId(1));

  ASSERT_EQ(db.Save(), kStatusOk);
  // Save writes the current version, 440, over the database file.
  EXPECT_EQ(DecodeU32(ReadBytes(path).data() + 4), 440u);
}

// The copies an open keeps beside the database are made afresh: a symbolic
// link planted under a copy's name is replaced, and the file it points to is
// never written.
TEST(OpenOldBlockFileTest, LinksPlantedAtTheCopiesNamesAreReplacedNotFollowed) {
  FixedEnvironment env;
  ScopedEnvironment scope(env);
  TempFolder folder;
  const std::filesystem::path path = folder / "old.ovd";
  const std::vector<uint8_t> original =
      testing::old_file::OldFileWriter().NarrowText(1003, "Wallet").Bytes();
  WriteBytes(path, original);
  const std::vector<uint8_t> victimBytes = {'k', 'e', 'e', 'p'};
  for (const char* name : {"victim.backup", "victim.old"}) {
    WriteBytes(folder / name, victimBytes);
  }
  // Both copy names are links to existing files before Open.
  std::filesystem::create_symlink(folder / "victim.backup", SiblingPath(path, ".backup"));
  std::filesystem::create_symlink(folder / "victim.old", SiblingPath(path, ".backup.old"));

  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusUpgraded);
  for (const char* name : {"victim.backup", "victim.old"}) {
    // The files behind the links keep their bytes.
    EXPECT_EQ(ReadBytes(folder / name), victimBytes) << name;
  }
  for (const char* suffix : {".backup", ".backup.old"}) {
    // The copies are regular files holding the original and the converted bytes.
    EXPECT_FALSE(std::filesystem::is_symlink(SiblingPath(path, suffix))) << suffix;
  }
  EXPECT_EQ(ReadBytes(SiblingPath(path, ".backup.old")), original);
  EXPECT_EQ(DecodeU32(ReadBytes(SiblingPath(path, ".backup")).data() + 4), 410u);
}

TEST(OpenOldBlockFileTest, AFileThatCannotBeConvertedIsLeftAsItWas) {
  FixedEnvironment env;
  ScopedEnvironment scope(env);
  TempFolder folder;
  std::filesystem::path path = folder / "old.ovd";
  std::vector<uint8_t> damaged =
      testing::old_file::OldFileWriter().NarrowText(1003, "Wallet").Bytes();
  damaged.resize(damaged.size() - 3);  // the last block runs past the end
  WriteBytes(path, damaged);

  TDataBase db;
  // A conversion that fails makes Open fail with kStatusUpdateFailed, with the file unchanged and
  // the object left closed.
  EXPECT_EQ(db.Open(path), kStatusUpdateFailed);
  EXPECT_EQ(ReadBytes(path), damaged);
  EXPECT_FALSE(db.IsOpen());
}

}  // namespace
}  // namespace dalvo
