#include "db/file/database.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>

#include "db/core/file_header.h"
#include "db/file/compressed_body.h"
#include "db/file/parallel_inflate.h"
#include "db/file/safe_file_write.h"
#include "db/file/segmented_body.h"

namespace dalvo {

namespace {

std::atomic<bool>& SaveChecksByDefault() {
  static std::atomic<bool> on{false};
  return on;
}

std::unique_ptr<TDataBase>& TheDataBase() {
  static std::unique_ptr<TDataBase> database;
  return database;
}

// How many numbered names a damaged copy may try before giving up.
constexpr int kMaxDamagedCopyNames = 100;

// Passes writes on and remembers whether any came back short, since the
// header writer does not report its own writes.
class TCheckedOutput : public IOutputStream {
 public:
  explicit TCheckedOutput(IOutputStream& inner) : inner_(inner) {}
  uint32_t Write(const void* buffer, uint32_t count) override {
    uint32_t written = inner_.Write(buffer, count);
    if (written != count) shortWrite_ = true;
    return written;
  }
  uint64_t GetPosition() const override { return inner_.GetPosition(); }
  bool SetPosition(uint64_t position) override { return inner_.SetPosition(position); }
  uint64_t Size() const override { return inner_.Size(); }
  bool AllWritten() const { return !shortWrite_; }

 private:
  IOutputStream& inner_;
  bool shortWrite_ = false;
};

}  // namespace

TDataBase* GetDataBase() {
  std::unique_ptr<TDataBase>& database = TheDataBase();
  if (!database) database = std::make_unique<TDataBase>();
  return database.get();
}

void CreateDataBase() {
  std::unique_ptr<TDataBase>& database = TheDataBase();
  database.reset();
  database = std::make_unique<TDataBase>();
}

void DestroyDataBase() { TheDataBase().reset(); }

TDataBase::TDataBase() : saveChecks_(SaveChecksByDefault()) {}

void TDataBase::SetSaveChecksByDefault(bool on) { SaveChecksByDefault() = on; }

TDataBase::~TDataBase() { Close(true); }

TFileStatus TDataBase::Close(bool discard) {
  if (!isOpen_) return kStatusOk;
  if (!discard) {
    TFileStatus saved = Save(false);
    if (saved != kStatusOk) return saved;
  }
  ForgetContent();
  return kStatusOk;
}

void TDataBase::ForgetContent() {
  administrator_ = TUser();
  Clear();
  isOpen_ = false;
  path_.clear();
  openReport_ = TLoadReport{};
  openedDamaged_ = false;
  damagedPath_.clear();
  identity_.Forget();
  segmentFile_.Forget();
  lastSaveMerged_ = false;
  lastMergePassedOver_ = 0;
}

void TDataBase::AfterHistoryMove(uint32_t kind, bool fromOtherCopy) {
  TDalvoDB::AfterHistoryMove(kind, fromOtherCopy);
  // A merge taken back leaves the other copy's entries out of memory without
  // deletion records; only a merge brings them back from the file.
  if (fromOtherCopy) identity_.Forget();
}

// --- The record body ---

bool TDataBase::WriteBody(IOutputStream& out) const {
  // Only the segments whose records changed since the last write are
  // deflated again; the others are copied as they were.
  if (!saveChecks_) return WriteSegmentedBody(*this, WritableBodySegments(), &segmentFile_, out);
  MemoryOutputStream written;
  if (!WriteSegmentedBody(*this, WritableBodySegments(), &segmentFile_, written)) return false;
  std::vector<uint8_t> inflated;
  MemoryInputStream body(written.Bytes());
  MemoryOutputStream full;
  WriteRecords(full);
  if (InflateBody(body, inflated) != TInflateResult::kComplete || inflated != full.Bytes()) {
    ++saveCheckFailures_;
    return false;
  }
  // The segments lie where out takes the body, not where the check had it.
  const uint64_t start = out.GetPosition();
  for (TRecordSegment& segment : WritableBodySegments().Segments()) segment.writtenAt += start;
  const std::vector<uint8_t>& bytes = written.Bytes();
  for (size_t at = 0; at < bytes.size();) {
    const auto count = static_cast<uint32_t>(std::min<size_t>(bytes.size() - at, 1u << 30));
    if (out.Write(bytes.data() + at, count) != count) return false;
    at += count;
  }
  return true;
}

bool TDataBase::ReadBody(IInputStream& in, bool initialLoad, TLoadReport* report) {
  TBodyBuffer records;
  TInflateResult inflated = InflateBody(in, records);
  if (inflated != TInflateResult::kComplete && inflated != TInflateResult::kCutShort) return false;
  MemoryInputStream recordStream(records.Data(), records.Size());
  LoadRecords(recordStream, initialLoad, report);
  return true;
}

namespace {

TFileStatus StatusOfRead(TInflateResult result, bool& cutShort) {
  cutShort = false;
  switch (result) {
    case TInflateResult::kComplete:
      return kStatusOk;
    case TInflateResult::kCutShort:
      cutShort = true;
      return kStatusOk;
    case TInflateResult::kReadFailed:
      return kStatusCannotOpen;
    default:
      return kStatusInvalidFile;
  }
}

}  // namespace

TFileStatus TDataBase::ReadRecordStream(IInputStream& in, uint32_t version, TBodyBuffer& records,
                                        bool& cutShort) {
  return StatusOfRead(
      version < kFirstCompressedVersion ? ReadPlainBody(in, records) : InflateBody(in, records),
      cutShort);
}

TFileStatus TDataBase::ReadRecordStream(IInputStream& in, uint32_t version, TBodySlices& records,
                                        bool& cutShort, std::vector<TInflatedSegment>* segments) {
  if (segments) segments->clear();
  if (version >= kFirstCompressedVersion) {
    return StatusOfRead(
        InflateBodySlices(in, records, kMaxRecordStreamSize, kLeastParallelInflateInput, segments),
        cutShort);
  }
  records.clear();
  records.emplace_back();
  return StatusOfRead(ReadPlainBody(in, records.front()), cutShort);
}

bool TDataBase::DataOffsetValid(const IInputStream& in) {
  // ReadFileHeader leaves the stream at the data offset the file names.
  const uint64_t dataOffset = in.GetPosition();
  return dataOffset >= kDbHeaderOffset + TDBHeader::kSize && dataOffset <= in.Size();
}

TFileStatus TDataBase::ReadCopyHeader(IInputStream& in, TFileCopy& copy) {
  const TFileHeaderStatus status = ReadFileHeader(in, copy.header, copy.version);
  if (in.Failed()) return kStatusCannotOpen;
  if (status != kFileCurrent && status != kFileNeedsUpgrade) return FileStatusOf(status);
  if (!DataOffsetValid(in)) return kStatusInvalidFile;
  const uint64_t dataOffset = in.GetPosition();
  // Older versions keep no stamps for their text slots: they give none.
  copy.hasSlots = copy.version >= kFirstStampedSlotsVersion;
  if (copy.hasSlots && !ReadTextSlotBlock(in, copy.version, copy.slotBlock)) {
    return in.Failed() ? kStatusCannotOpen : kStatusInvalidFile;
  }
  in.SetPosition(dataOffset);
  return kStatusOk;
}

bool TDataBase::MergeRecords(const uint8_t* records, uint64_t size) {
  NewUndoStep(kUndoImport);
  MemoryInputStream recordStream(records, size);
  TLoadReport report;
  LoadRecords(recordStream, false, &report);
  return !report.Complete();
}

bool TDataBase::MergeOfWholeCopyChangesNothing(const TFileCopy& disk) {
  TBodyBuffer records;
  MemoryInputStream compressed(disk.compressed.Data(), disk.compressed.Size());
  if (InflateBody(compressed, records) != TInflateResult::kComplete) return false;
  MemoryOutputStream before;
  WriteRecords(before);
  MemoryInputStream recordStream(records.Data(), records.Size());
  LoadRecords(recordStream, false);
  MemoryOutputStream after;
  WriteRecords(after);
  return before.Bytes() == after.Bytes();
}

// --- Replacing a file ---

TFileStatus TDataBase::ReplaceFile(const std::filesystem::path& target, bool targetDamaged) {
  if ((targetDamaged || (!damagedPath_.empty() && target == damagedPath_)) &&
      !KeepDamagedCopy(target)) {
    return kStatusCannotOpen;
  }
  TAtomicFileWriter writer(target);
  if (!writer.Begin()) return kStatusCannotOpen;
  TCheckedOutput out(WriteThrough(writer.Stream()));
  WriteFileHeader(out);
  if (!WriteBody(out) || !out.AllWritten()) return kStatusCannotOpen;
  BeforeReplace(target);
  if (!writer.Commit()) return kStatusCannotOpen;
  if (target == damagedPath_) damagedPath_.clear();
  // The body's segments now lie in the file just written: their bytes are
  // read from there when a later write needs them.
  if (segmentFile_.Hold(target)) StoreSegmentBytes(WritableBodySegments());
  return kStatusOk;
}

bool TDataBase::KeepDamagedCopy(const std::filesystem::path& target) {
  InputStream source;
  if (!source.Open(target)) {
    // Nothing on disk is left to keep.
    return !std::filesystem::exists(target);
  }
  // An earlier copy is never overwritten: it may hold what this one lacks.
  std::filesystem::path copy = SiblingPath(target, ".damaged");
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(copy)); ++n) {
    if (n > kMaxDamagedCopyNames) return false;
    copy = SiblingPath(target, (".damaged." + std::to_string(n)).c_str());
  }
  return CopyToFileAtomically(source, copy);
}

}  // namespace dalvo
