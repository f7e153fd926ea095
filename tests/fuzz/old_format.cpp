// Converts the input as a database file of the old block format. A refused
// file writes nothing; a converted one is a file of format version 410 whose
// record stream loads completely.
#include <cstddef>
#include <cstdint>

#include "db/file/file.h"
#include "db/file/old_format/old_format.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dalvo;

  FixedEnvironment env;
  ScopedEnvironment scoped(env);

  MemoryInputStream in(data, size);
  MemoryOutputStream out;
  if (!ConvertOldDataBase(in, out)) {
    FUZZ_CHECK(out.Size() == 0);
    return 0;
  }

  MemoryInputStream converted(out.Bytes());
  TDBHeader header;
  uint32_t version = 0;
  FUZZ_CHECK(TCoreDB::ReadFileHeader(converted, header, version) == kFileNeedsUpgrade);
  FUZZ_CHECK(version == 410);
  TDalvoDB db;
  TLoadReport report;
  db.LoadRecords(converted, true, &report);
  FUZZ_CHECK(report.Complete());
  return 0;
}
