// Feeds the input as a record stream to a fresh model, as an initial load.
// What the load kept must write a record stream that loads completely and
// gives the same content again. Then the stream is merged into the loaded
// model (users left out) and into an empty one, and both merges are taken
// back, so the merge rules meet every record too. After the load, the merge
// and the undo, the body written in segments inflates to the record stream
// a full rewrite gives, whole or in slices, and damaged it inflates in
// slices as it does whole.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "db/file/compressed_body.h"
#include "db/file/segmented_body.h"
#include "db/model/model.h"
#include "tests/fuzz/support/database_dump.h"
#include "tests/fuzz/support/fuzz_support.h"

namespace {

// Inflating a body in slices, with a thread for every byte, ends as
// inflating it whole does.
bool InflatesAsWhole(const std::vector<uint8_t>& body) {
  using namespace dalvo;
  std::vector<uint8_t> whole;
  MemoryInputStream wholeIn(body);
  const TInflateResult wholeResult = InflateBody(wholeIn, whole);
  TBodySlices slices;
  MemoryInputStream slicesIn(body);
  if (InflateBodySlices(slicesIn, slices, kMaxRecordStreamSize, 1) != wholeResult) return false;
  std::vector<uint8_t> joined;
  for (const TBodyBuffer& slice : slices) {
    joined.insert(joined.end(), slice.Data(), slice.Data() + slice.Size());
  }
  return joined == whole;
}

class TSegmentedModel : public dalvo::TDalvoDB {
 public:
  TSegmentedModel() { SetBodySegmentSize(64); }
  void CheckBody() const {
    using namespace dalvo;
    MemoryOutputStream body;
    FUZZ_CHECK(WriteSegmentedBody(*this, WritableBodySegments(), nullptr, body));
    MemoryOutputStream full;
    WriteRecords(full);
    std::vector<uint8_t> inflated;
    MemoryInputStream in(body.Bytes());
    FUZZ_CHECK(InflateBody(in, inflated) == TInflateResult::kComplete);
    FUZZ_CHECK(inflated == full.Bytes());
    // The same body in slices, and damaged or cut short.
    FUZZ_CHECK(InflatesAsWhole(body.Bytes()));
    std::vector<uint8_t> damaged = body.Bytes();
    damaged[damaged.size() / 2] ^= 0x24;
    FUZZ_CHECK(InflatesAsWhole(damaged));
    damaged.resize(damaged.size() * 2 / 3);
    FUZZ_CHECK(InflatesAsWhole(damaged));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dalvo;
  using namespace dalvo::fuzzing;

  FixedEnvironment env;
  ScopedEnvironment scoped(env);

  TSegmentedModel db;
  db.NewUndoStep(kUndoImport);
  MemoryInputStream in(data, size);
  TLoadReport report;
  db.LoadRecords(in, true, &report);
  db.DiscardUndoStep();
  FUZZ_CHECK(report.stopOffset <= size);
  db.CheckBody();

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
  db.CheckBody();
  db.Undo();
  db.RebuildExchangeRates();
  db.CheckBody();

  TDalvoDB empty;
  empty.NewUndoStep(kUndoImport);
  MemoryInputStream merged(data, size);
  empty.LoadRecords(merged, false);
  empty.RebuildExchangeRates();
  empty.Undo();
  return 0;
}
