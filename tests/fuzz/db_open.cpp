// Opens the input as a database file. It must either open, and then its
// save under another name must open again with the same content, or be
// refused with one of the documented statuses. The input file is never
// changed, except that a file of the old block format is converted in place
// and then keeps its original bytes in "<name>.backup.old".
#include <cstddef>
#include <cstdint>
#include <vector>

#include "db/core/file_header.h"
#include "db/file/file.h"
#include "tests/fuzz/support/database_dump.h"
#include "tests/fuzz/support/fuzz_support.h"

namespace {

using namespace dalvo;
using namespace dalvo::fuzzing;

bool IsOpenStatus(uint8_t status) { return status == kStatusOk || status == kStatusUpgraded; }

bool IsRefusal(uint8_t status) {
  switch (status) {
    case kStatusNewerVersion:
    case kStatusTooOld:
    case kStatusBackupFailed:
    case kStatusUpdateFailed:
    case kStatusInvalidFile:
      return true;
    default:
      return false;
  }
}

bool IsOldBlockFormat(const uint8_t* data, size_t size) {
  MemoryInputStream in(data, size);
  TDBHeader header;
  uint32_t version = 0;
  return TCoreDB::ReadFileHeader(in, header, version) == kFileOldBlockFormat;
}

// The database as opened, saved under another name and opened from there.
void CheckSavedCopy(TDataBase& db, const std::filesystem::path& copyPath) {
  const TDatabaseDump opened = DumpOf(db);
  FUZZ_CHECK(db.SaveAs(copyPath) == kStatusOk);
  TDataBase copy;
  FUZZ_CHECK(copy.Open(copyPath) == kStatusOk);
  FUZZ_CHECK(!copy.OpenedDamaged());
  const TDatabaseDump reopened = DumpOf(copy);
  if (!(reopened == opened)) ReportDifference(opened, reopened);
  FUZZ_CHECK(reopened == opened);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScratchFolder& folder = ScratchFolder::Get();
  folder.Clear();
  const std::filesystem::path path = folder / "input.ovd";
  FUZZ_CHECK(WriteFileBytes(path, data, size));
  const std::vector<uint8_t> original(data, data + size);

  FixedEnvironment env;
  ScopedEnvironment scoped(env);
  {
    TDataBase db;
    const uint8_t status = db.Open(path);
    FUZZ_CHECK(IsOpenStatus(status) || IsRefusal(status));
    FUZZ_CHECK(db.IsOpen() == IsOpenStatus(status));
    if (db.IsOpen()) CheckSavedCopy(db, folder / "copy.ovd");
  }

  if (ReadFileBytes(path) != original) {
    FUZZ_CHECK(IsOldBlockFormat(data, size));
    FUZZ_CHECK(ReadFileBytes(folder / "input.ovd.backup.old") == original);
  }
  folder.Clear();
  return 0;
}
