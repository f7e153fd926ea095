// Feeds the input as a record stream to a fresh model, as an initial load.
// What the load kept must write a record stream that loads completely and
// gives the same content again. Then the stream is merged into the loaded
// model (users left out) and into an empty one, and both merges are taken
// back, so the merge rules meet every record too.
#include <cstddef>
#include <cstdint>

#include "db/model/model.h"
#include "tests/fuzz/support/database_dump.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dalvo;
  using namespace dalvo::fuzzing;

  FixedEnvironment env;
  ScopedEnvironment scoped(env);

  TDalvoDB db;
  db.NewUndoStep(kUndoImport);
  MemoryInputStream in(data, size);
  TLoadReport report;
  db.LoadRecords(in, true, &report);
  db.DiscardUndoStep();
  FUZZ_CHECK(report.stopOffset <= size);

  MemoryOutputStream written;
  db.WriteRecords(written);
  TDalvoDB reloaded;
  MemoryInputStream writtenIn(written.Bytes());
  TLoadReport reloadReport;
  reloaded.LoadRecords(writtenIn, true, &reloadReport);
  FUZZ_CHECK(reloadReport.Complete());
  const TDatabaseDump loaded = DumpOf(db);
  const TDatabaseDump again = DumpOf(reloaded);
  if (!(again == loaded)) ReportDifference(loaded, again);
  FUZZ_CHECK(again == loaded);

  db.NewUndoStep(kUndoImport);
  MemoryInputStream mergedAgain(data, size);
  db.LoadRecords(mergedAgain, false, nullptr, /*takeUsers=*/false);
  db.Undo();
  db.RebuildExchangeRates();

  TDalvoDB empty;
  empty.NewUndoStep(kUndoImport);
  MemoryInputStream merged(data, size);
  empty.LoadRecords(merged, false);
  empty.RebuildExchangeRates();
  empty.Undo();
  return 0;
}
