// Outside input cannot make the open path run out of memory: in a process
// whose address space is limited, a body that would inflate past the bound
// and files padded to gigabytes end in a status, never in an abort.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "tests/db/file/database_fixture.h"

namespace dalvo {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kUnderSanitizer = true;
#else
constexpr bool kUnderSanitizer = false;
#endif

// Well below the bound on bodies, so that running out of memory comes first
// and comes soon.
constexpr uint64_t kAddressSpace = uint64_t{256} << 20;
constexpr uint64_t kMiB = uint64_t{1} << 20;

// The address space this process holds now, in bytes: a forked child starts
// with all of it (thread stacks and the heaps of threads that have ended
// included), whatever ran before in this test program.
uint64_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  uint64_t pages = 0;
  statm >> pages;
  return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

// Runs body in a child process limited to kAddressSpace bytes of address
// space beyond what it starts with: its exit code, or minus the signal that
// ended it. An exception that leaves body ends the child as it would end
// the program.
int InLimitedChild(const std::function<int()>& body) {
  const uint64_t bytes = AddressSpaceInUse() + kAddressSpace;
  const pid_t child = fork();
  if (child == 0) {
    const rlimit limit{bytes, bytes};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(100);
    try {
      _exit(body());
    } catch (...) {
      std::abort();
    }
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1000;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// A zlib stream of more zeros than the bound allows, about a thousandth of
// their size: one mebibyte of zeros deflated and flushed, its repeatable
// part repeated. It never ends, which no inflater gets to see.
std::vector<uint8_t> ZipBomb(uint64_t inflatedMiB) {
  z_stream zs{};
  EXPECT_EQ(deflateInit(&zs, 9), Z_OK);
  std::vector<uint8_t> zeros(kMiB, 0);
  std::vector<uint8_t> out(kMiB);
  auto deflateZeros = [&] {
    zs.next_in = zeros.data();
    zs.avail_in = static_cast<uInt>(zeros.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FULL_FLUSH), Z_OK);
    return std::vector<uint8_t>(out.begin(), out.end() - zs.avail_out);
  };
  std::vector<uint8_t> bomb = deflateZeros();  // with the zlib header
  const std::vector<uint8_t> repeated = deflateZeros();
  deflateEnd(&zs);
  for (uint64_t i = 1; i < inflatedMiB; ++i)
    bomb.insert(bomb.end(), repeated.begin(), repeated.end());
  return bomb;
}

using MemoryLimitTest = testing::DatabaseFileTest;

TEST_F(MemoryLimitTest, OversizedBodiesAndPaddedFilesEndInAStatusUnderAnAddressSpaceLimit) {
  if (kUnderSanitizer) GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
  const std::vector<uint8_t> small = ReadBytes(path);
  std::vector<uint8_t> bomb(small.begin(), small.begin() + kDataOffset);
  const std::vector<uint8_t> body = ZipBomb((kMaxRecordStreamSize >> 20) + 64);
  bomb.insert(bomb.end(), body.begin(), body.end());
  const auto bombPath = folder / "bomb.ovd";
  WriteBytes(bombPath, bomb);
  const auto padded200 = folder / "padded-200m.ovd";
  const auto padded3g = folder / "padded-3g.ovd";
  for (const auto& padded : {padded200, padded3g}) WriteBytes(padded, small);
  std::filesystem::resize_file(padded200, 200 * kMiB);
  std::filesystem::resize_file(padded3g, 3072 * kMiB);

  struct Case {
    const char* what;
    std::filesystem::path file;
    int status;
  } cases[] = {
      {"a body past the bound", bombPath, kStatusInvalidFile},
      {"a small database padded to 200 MiB", padded200, kStatusOk},
      {"a small database padded to 3 GiB", padded3g, kStatusOk},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InLimitedChild([&] { return static_cast<int>(TDataBase().Open(c.file)); }), c.status)
        << c.what;
  }

  // A save that meets such a body on disk stops without writing.
  const int saved = InLimitedChild([&] {
    TDataBase db;
    if (db.Open(path) != kStatusOk) return 1;
    WriteBytes(path, bomb);
    return static_cast<int>(db.Save());
  });
  EXPECT_EQ(saved, kStatusCannotOpen);
  EXPECT_EQ(ReadBytes(path), bomb);
}

}  // namespace
}  // namespace dalvo
