// Feeds the input as a record stream to a fresh model, as an initial load.
// What the load kept must write a record stream that loads completely and
// gives the same content again. Then the stream is merged into the loaded
// model (users left out) and into an empty one, and both merges are taken
// back, so the merge rules meet every record too. After the load, the merge
// and the undo, the body written in segments inflates to the record stream
// a full rewrite gives, whole or in slices, and damaged it inflates in
// slices as it does whole.
//
// The input is also deflated in pieces (cut at record starts or every few
// bytes), as a file holds its body, and loaded keeping the segments it was
// read from: whatever was kept, a write after a change is the full record
// stream. A second model keeps the segments of that write, changes a record
// and writes again; its body (damaged or cut short now and then) merged into
// the first model in the parts that differ gives what a merge of the whole
// body gives.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <zlib.h>

#include "db/file/body_slices_stream.h"
#include "db/file/compressed_body.h"
#include "db/file/segmented_body.h"
#include "db/file/shared_segments.h"
#include "db/model/model.h"
#include "tests/fuzz/support/database_dump.h"
#include "tests/fuzz/support/fuzz_support.h"
#include "tests/support/segmented_stream.h"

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
  // The body as it is written, which must be the full record stream;
  // withSlices, also read in slices, whole, damaged and cut short.
  std::vector<uint8_t> CheckBody(bool withSlices = true) const {
    using namespace dalvo;
    MemoryOutputStream body;
    FUZZ_CHECK(WriteSegmentedBody(*this, WritableBodySegments(), nullptr, body));
    MemoryOutputStream full;
    WriteRecords(full);
    std::vector<uint8_t> inflated;
    MemoryInputStream in(body.Bytes());
    FUZZ_CHECK(InflateBody(in, inflated) == TInflateResult::kComplete);
    FUZZ_CHECK(inflated == full.Bytes());
    if (!withSlices) return body.TakeBytes();
    // The same body in slices, and damaged or cut short.
    FUZZ_CHECK(InflatesAsWhole(body.Bytes()));
    std::vector<uint8_t> damaged = body.Bytes();
    damaged[damaged.size() / 2] ^= 0x24;
    FUZZ_CHECK(InflatesAsWhole(damaged));
    damaged.resize(damaged.size() * 2 / 3);
    FUZZ_CHECK(InflatesAsWhole(damaged));
    return body.TakeBytes();
  }
  // Loads a body, keeping the segments it finds; those at odd places hold
  // their bytes, the others are deflated again when written (no file holds
  // them here).
  void LoadKeeping(const std::vector<uint8_t>& body) {
    using namespace dalvo;
    MemoryInputStream in(body);
    TBodySlices slices;
    std::vector<TInflatedSegment> inflated;
    if (InflateBodySlices(in, slices, kMaxRecordStreamSize, kLeastParallelInflateInput,
                          &inflated) != TInflateResult::kComplete) {
      return;
    }
    NewUndoStep(kUndoImport);
    TBodySlicesStream records(slices);
    LoadRecordsKeepingSegments(records, StoredSegments(inflated, 0));
    DiscardUndoStep();
    std::vector<TRecordSegment>& segments = WritableBodySegments().Segments();
    for (size_t i = 1; i < segments.size(); i += 2) {
      TRecordSegment& segment = segments[i];
      segment.deflated.assign(
          body.begin() + static_cast<std::ptrdiff_t>(segment.offset),
          body.begin() + static_cast<std::ptrdiff_t>(segment.offset) + segment.length);
      segment.stored = false;
    }
  }
  void MarkSharedIds() { MarkRecordsSharingDeletedIds(); }
};

// Cuts at every other record start (by the headers' sizes), or every few
// bytes, as the first byte of the input says.
std::vector<size_t> Cuts(const uint8_t* data, size_t size) {
  std::vector<size_t> cuts;
  if (size == 0) return cuts;
  const size_t every = 30 + data[0];
  if (data[0] % 2 == 0) return dalvo::testing::Every(every, size);
  size_t records = 0;
  for (size_t at = 0; at + dalvo::THeader::kSize <= size;) {
    const dalvo::THeader header = dalvo::THeader::Decode(data + at);
    at += dalvo::THeader::kSize + (header.typeCode == dalvo::kTypeDeletion ? 0 : header.recordSize);
    if (at < size && ++records % 2 == 0) cuts.push_back(at);
  }
  return cuts;
}

// A body kept by one model, changed and written by another that keeps its
// segments, merged in parts into the first gives what a merge of the whole
// body gives.
void CheckMergeInParts(const std::vector<uint8_t>& written, const uint8_t* data, size_t size) {
  using namespace dalvo;
  TSegmentedModel ours;
  ours.LoadKeeping(written);
  const std::vector<uint8_t> ourBody = ours.CheckBody(false);
  TSegmentedModel theirs;
  theirs.LoadKeeping(ourBody);
  theirs.NewUndoStep(kUndoAdd);
  theirs.StoreText(0, u"theirs");
  if (!theirs.EntryTable(kTableTransactions).empty()) {
    theirs.DeleteEntry(kTableTransactions, theirs.EntryTable(kTableTransactions).begin()->first,
                       true);
  }
  std::vector<uint8_t> body = theirs.CheckBody(false);
  // Now and then damaged, or cut short.
  if (size > 1 && data[1] % 4 == 1) body[data[size - 1] % body.size()] ^= 0x10;
  if (size > 1 && data[1] % 4 == 2) body.resize(body.size() - 1 - data[size - 1] % body.size());

  TSegmentedModel whole;
  std::vector<uint8_t> inflatedOurs;
  MemoryInputStream ourIn(ourBody);
  FUZZ_CHECK(InflateBody(ourIn, inflatedOurs) == TInflateResult::kComplete);
  MemoryInputStream wholeIn(inflatedOurs);
  whole.LoadRecords(wholeIn, true);

  ours.MarkSharedIds();
  TSharedSegments shared;
  TSegmentFile noFile;
  if (!shared.Match(body.data(), body.size(), ours.BodySegments().Segments(), noFile,
                    kMaxRecordStreamSize)) {
    return;
  }
  shared.MergeInto(ours, body.data());
  std::vector<uint8_t> inflated;
  MemoryInputStream bodyIn(body);
  FUZZ_CHECK(InflateBody(bodyIn, inflated) == TInflateResult::kComplete);
  whole.NewUndoStep(kUndoImport);
  MemoryInputStream theirRecords(inflated);
  whole.LoadRecords(theirRecords, false);
  MemoryOutputStream mergedInParts, mergedWhole;
  ours.WriteRecords(mergedInParts);
  whole.WriteRecords(mergedWhole);
  FUZZ_CHECK(mergedInParts.Bytes() == mergedWhole.Bytes());
  ours.CheckBody(false);
}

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

  // The input deflated in pieces, loaded keeping what it can of them.
  const std::vector<uint8_t> segmented =
      dalvo::testing::SegmentedStream(data, size, Cuts(data, size));
  TSegmentedModel kept;
  kept.LoadKeeping(segmented);
  kept.CheckBody(false);
  kept.NewUndoStep(kUndoAdd);
  kept.StoreText(0, u"changed");
  CheckMergeInParts(kept.CheckBody(false), data, size);
  return 0;
}
