// The database seeds must reach the readers' success paths, or the fuzzers
// start from inputs refused at the door: every seed file opens, loads or
// converts, except those named as cut short.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/file/file.h"
#include "db/file/old_format/old_format.h"
#include "tests/fuzz/support/fuzz_support.h"

namespace dalvo {
namespace {

using fuzzing::ReadFileBytes;

// Collects every entry of the target's corpus folder in directory order, folders included; the
// non-error_code iterator throws when that folder is missing.
std::vector<std::filesystem::path> SeedsOf(const std::string& target) {
  std::vector<std::filesystem::path> seeds;
  for (const auto& item :
       std::filesystem::directory_iterator(std::filesystem::path(ORVELLA_FUZZ_CORPUS) / target)) {
    seeds.push_back(item.path());
  }
  return seeds;
}

// Matches "cut" anywhere in the file name, so "header_cut.ovd" counts and so would "cutoff.ovd".
bool NamedCutShort(const std::filesystem::path& seed) {
  return seed.filename().string().find("cut") != std::string::npos;
}

// env is declared before scoped so that it exists when scoped binds to it.
class DatabaseSeedsTest : public ::testing::Test {
 protected:
  FixedEnvironment env;
  ScopedEnvironment scoped{env};
};

TEST_F(DatabaseSeedsTest, EveryDatabaseSeedOpens) {
  fuzzing::ScratchFolder& folder = fuzzing::ScratchFolder::Get();
  const std::vector<std::filesystem::path> seeds = SeedsOf("db_open");
  ASSERT_FALSE(seeds.empty());
  for (const std::filesystem::path& seed : seeds) {
    SCOPED_TRACE(seed.filename().string());
    // Emptied before each seed so that files left by an earlier Open cannot affect this one.
    folder.Clear();
    const std::vector<uint8_t> bytes = ReadFileBytes(seed);
    ASSERT_TRUE(fuzzing::WriteFileBytes(folder / "seed.ovd", bytes.data(), bytes.size()));
    TDataBase db;
    const uint8_t status = db.Open(folder / "seed.ovd");
    EXPECT_TRUE(status == kStatusOk || status == kStatusUpgraded) << int{status};
    // Both directions are checked: an intact seed whose name holds "cut" fails just as a damaged
    // one without it does.
    EXPECT_EQ(db.OpenedDamaged(), NamedCutShort(seed));
  }
  folder.Clear();
}

TEST_F(DatabaseSeedsTest, EveryRecordStreamSeedLoadsWhole) {
  const std::vector<std::filesystem::path> seeds = SeedsOf("db_records");
  ASSERT_FALSE(seeds.empty());
  for (const std::filesystem::path& seed : seeds) {
    SCOPED_TRACE(seed.filename().string());
    const std::vector<uint8_t> bytes = ReadFileBytes(seed);
    TDalvoDB db;
    MemoryInputStream in(bytes);
    TLoadReport report;
    db.LoadRecords(in, true, &report);
    EXPECT_TRUE(report.Complete());
    // A stream that is complete but holds no records would not exercise the loader, so it fails
    // here.
    EXPECT_GT(report.recordsRead, 0u);
  }
}

TEST_F(DatabaseSeedsTest, EveryOldBlockSeedConverts) {
  const std::vector<std::filesystem::path> seeds = SeedsOf("old_format");
  ASSERT_FALSE(seeds.empty());
  for (const std::filesystem::path& seed : seeds) {
    SCOPED_TRACE(seed.filename().string());
    const std::vector<uint8_t> bytes = ReadFileBytes(seed);
    MemoryInputStream in(bytes);
    MemoryOutputStream out;
    // Conversion must succeed exactly when the name lacks "cut"; the converted bytes are not
    // examined further.
    EXPECT_EQ(ConvertOldDataBase(in, out), !NamedCutShort(seed));
  }
}

}  // namespace
}  // namespace dalvo
