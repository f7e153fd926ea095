/*
 * Checks the file streams and the atomic writer on real files in a temporary folder. Create
 * truncates, writes after a seek leave a zero gap, reads stop at the end, and missing paths,
 * folders and existing names are refused. TAtomicFileWriter writes to a ".tmp" sibling and
 * replaces the target only on Commit.
 */
#include "db/file/file_streams.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <iterator>

#include "db/file/safe_file_write.h"
#include "tests/db/file/file_test_support.h"

namespace dalvo {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(FileStreams, WriteAfterAGapReadsBackZerosAndCreateTruncates) {
  TempFolder folder;
  auto path = folder / "gap.bin";
  // The file is filled beforehand so the test can show that Create truncates it to zero bytes.
  WriteBytes(path, std::vector<uint8_t>(5000, 0xAB));

  OutputStream out;
  ASSERT_TRUE(out.Create(path));
  EXPECT_EQ(out.Size(), 0u);
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  // Seeking past the end and then writing leaves a 1024-byte gap that reads back as zeros.
  out.SetPosition(1024);
  const uint8_t four[] = {1, 2, 3, 4};
  EXPECT_EQ(out.Write(four, 4), 4u);
  // A zero-length write returns 0 and does not move the position.
  EXPECT_EQ(out.Write(four, 0), 0u);
  EXPECT_EQ(out.GetPosition(), 1028u);
  ASSERT_TRUE(out.Close());

  // Built at its full size: GCC 12 takes an insert that grows the vector for
  // a write out of bounds at -O2 (a false -Warray-bounds).
  std::vector<uint8_t> expected(1024 + sizeof four, 0);
  std::copy(std::begin(four), std::end(four), expected.begin() + 1024);
  EXPECT_EQ(ReadBytes(path), expected);
}

TEST(FileStreams, ReadStopsAtTheEndAndBeyondIt) {
  TempFolder folder;
  auto path = folder / "data.bin";
  WriteBytes(path, {10, 20, 30});

  InputStream in;
  ASSERT_TRUE(in.Open(path));
  EXPECT_EQ(in.Size(), 3u);
  uint8_t buffer[8] = {};
  EXPECT_EQ(in.Read(buffer, 0), 0u);
  // Asking for 8 bytes of a 3-byte file returns 3 and sets Eof.
  EXPECT_EQ(in.Read(buffer, 8), 3u);
  EXPECT_EQ(buffer[2], 30);
  EXPECT_TRUE(in.Eof());
  EXPECT_EQ(in.Read(buffer, 8), 0u);
  // A position beyond the size reads nothing and does not count as a failure.
  in.SetPosition(100);
  EXPECT_EQ(in.Read(buffer, 1), 0u);
  in.SetPosition(1);
  EXPECT_EQ(in.Read(buffer, 1), 1u);
  EXPECT_EQ(buffer[0], 20);
  EXPECT_FALSE(in.Failed());
}

TEST(FileStreams, OpenRefusesMissingFilesAndFolders) {
  TempFolder folder;
  InputStream in;
  EXPECT_FALSE(in.Open(folder / "missing.ovd"));
  EXPECT_FALSE(in.Open(folder.path()));
  // An empty path is refused like a missing one.
  EXPECT_FALSE(in.Open(""));
  OutputStream out;
  // Create does not make missing parent folders.
  EXPECT_FALSE(out.Create(folder / "no-such-folder" / "x.ovd"));
}

TEST(FileStreams, ExclusiveCreationRefusesAnythingInPlaceAndIsOwnerOnly) {
  TempFolder folder;
  auto existing = folder / "existing";
  WriteBytes(existing, {1});
  auto link = folder / "link";
  // The link points at a target that does not exist, so following it would create "target".
  std::filesystem::create_symlink(folder / "target", link);

  OutputStream out;
  EXPECT_FALSE(out.CreateExclusive(existing));
  EXPECT_FALSE(out.CreateExclusive(link));
  // The refusal did not follow the link.
  EXPECT_FALSE(std::filesystem::exists(folder / "target"));
  ASSERT_TRUE(out.CreateExclusive(folder / "fresh"));
  ASSERT_TRUE(out.Close());
  struct stat info {};
  ASSERT_EQ(stat((folder / "fresh").c_str(), &info), 0);
  // Only the owner may read and write the new file.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(AtomicFileWriter, ReplacesOnlyOnCommitAndCleansUpOtherwise) {
  TempFolder folder;
  auto target = folder / "db.ovd";
  WriteBytes(target, {1, 1, 1});
  {
    TAtomicFileWriter writer(target);
    ASSERT_TRUE(writer.Begin());
    const uint8_t two[] = {2, 2};
    writer.Stream().Write(two, 2);
    // Until Commit the target keeps its old bytes.
    EXPECT_EQ(ReadBytes(target), (std::vector<uint8_t>{1, 1, 1}));
  }  // abandoned
  EXPECT_EQ(ReadBytes(target), (std::vector<uint8_t>{1, 1, 1}));
  // The destructor of an uncommitted writer removes its temporary file.
  EXPECT_FALSE(std::filesystem::exists(folder / "db.ovd.tmp"));

  // A leftover temporary file of a writer that died is replaced.
  WriteBytes(folder / "db.ovd.tmp", {9, 9, 9, 9});
  TAtomicFileWriter writer(target);
  ASSERT_TRUE(writer.Begin());
  const uint8_t two[] = {2, 2};
  writer.Stream().Write(two, 2);
  ASSERT_TRUE(writer.Commit());
  EXPECT_EQ(ReadBytes(target), (std::vector<uint8_t>{2, 2}));
  EXPECT_FALSE(std::filesystem::exists(folder / "db.ovd.tmp"));
}

TEST(AtomicFileWriter, ASymbolicLinkStaysAndItsTargetIsReplaced) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "real");
  WriteBytes(folder / "real" / "db.ovd", {1});
  std::filesystem::create_symlink(folder / "real" / "db.ovd", folder / "link.ovd");
  TAtomicFileWriter writer(folder / "link.ovd");
  ASSERT_TRUE(writer.Begin());
  const uint8_t two[] = {2};
  writer.Stream().Write(two, 1);
  ASSERT_TRUE(writer.Commit());
  // The link itself remains, and the file it points to receives the new bytes.
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.ovd"));
  EXPECT_EQ(ReadBytes(folder / "real" / "db.ovd"), (std::vector<uint8_t>{2}));
}

TEST(AtomicFileWriter, AFolderInPlaceOfTheTemporaryFileIsNotRemoved) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "db.ovd.tmp");
  TAtomicFileWriter writer(folder / "db.ovd");
  // Begin fails when a folder is in place of the temporary file, and leaves the folder as it is.
  EXPECT_FALSE(writer.Begin());
  EXPECT_TRUE(std::filesystem::is_directory(folder / "db.ovd.tmp"));
}

}  // namespace
}  // namespace dalvo
