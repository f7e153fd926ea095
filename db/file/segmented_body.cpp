#include "db/file/segmented_body.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "db/file/compressed_body.h"
#include "db/file/segment_framing.h"

namespace dalvo {

namespace {

// The zlib header of a deflate stream at level 1 with the default window.
constexpr uint8_t kZlibHeader[kZlibHeaderSize] = {0x78, 0x01};

// Deflates pieces of the record stream each on its own, with the raw deflate
// format and the body's level, ending each with a full flush: on a byte
// boundary and without a final block.
class TPieceDeflater {
 public:
  TPieceDeflater() {
    ready_ = deflateInit2(&zs_, kBodyCompressionLevel, Z_DEFLATED, -MAX_WBITS, 8,
                          Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~TPieceDeflater() {
    if (ready_) deflateEnd(&zs_);
  }
  TPieceDeflater(const TPieceDeflater&) = delete;
  TPieceDeflater& operator=(const TPieceDeflater&) = delete;

  bool Deflate(const std::vector<uint8_t>& input, std::vector<uint8_t>& output) {
    if (!ready_ || deflateReset(&zs_) != Z_OK) return false;
    output.resize(deflateBound(&zs_, static_cast<uLong>(input.size())) + 16);
    zs_.next_in = const_cast<Bytef*>(input.data());
    zs_.avail_in = static_cast<uInt>(input.size());
    size_t produced = 0;
    for (;;) {
      zs_.next_out = output.data() + produced;
      zs_.avail_out = static_cast<uInt>(output.size() - produced);
      if (deflate(&zs_, Z_FULL_FLUSH) == Z_STREAM_ERROR) return false;
      produced = output.size() - zs_.avail_out;
      if (zs_.avail_out != 0) break;
      output.resize(output.size() * 2);
    }
    output.resize(produced);
    output.shrink_to_fit();
    return true;
  }

 private:
  z_stream zs_{};
  bool ready_ = false;
};

// Gathers the records of one key range and cuts them into segments of about
// the target size, at record boundaries; the first segment starts at the
// range's first key, so that the segments still cover every key.
class TSegmentBuilder : public IRecordSink {
 public:
  TSegmentBuilder(uint32_t targetSize, TRecordKey first, TPieceDeflater& deflater,
                  std::vector<TRecordSegment>& segments)
      : targetSize_(targetSize), first_(first), deflater_(deflater), segments_(segments) {
    pending_.reserve(targetSize_ + (targetSize_ >> 2));
  }

  void BeginRecord(TRecordKey key) override {
    if (pending_.size() < targetSize_) return;
    Cut();
    first_ = key;
  }
  uint32_t Write(const void* buffer, uint32_t count) override {
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    pending_.insert(pending_.end(), bytes, bytes + count);
    taken_ += count;
    return count;
  }
  uint64_t GetPosition() const override { return taken_; }
  bool SetPosition(uint64_t position) override { return position == taken_; }
  uint64_t Size() const override { return taken_; }

  // Deflates what is left; a range without records makes no segment.
  bool Finish() {
    if (!pending_.empty()) Cut();
    return ok_;
  }

 private:
  void Cut() {
    TRecordSegment segment;
    segment.first = first_;
    segment.size = pending_.size();
    segment.adler = static_cast<uint32_t>(adler32_z(1, pending_.data(), pending_.size()));
    if (!deflater_.Deflate(pending_, segment.deflated)) ok_ = false;
    segment.length = static_cast<uint32_t>(segment.deflated.size());
    segment.crc = DeflatedChecksum(segment.deflated.data(), segment.deflated.size());
    segment.head = SegmentHead(segment.deflated.data(), segment.deflated.size());
    segments_.push_back(std::move(segment));
    pending_.clear();
  }

  uint32_t targetSize_;
  TRecordKey first_;
  TPieceDeflater& deflater_;
  std::vector<TRecordSegment>& segments_;
  std::vector<uint8_t> pending_;
  uint64_t taken_ = 0;
  bool ok_ = true;
};

// Makes the segments anew where they changed (all of them when there are
// none); false when zlib failed.
bool RenewSegments(const TCoreDB& db, TRecordSegments& cache) {
  TPieceDeflater deflater;
  std::vector<TRecordSegment>& old = cache.Segments();
  std::vector<TRecordSegment> renewed;
  bool ok = true;
  if (old.empty()) {
    const std::vector<std::pair<TRecordKey, TRecordKey>> all{{kFirstRecordKey, kPastLastRecordKey}};
    TSegmentBuilder builder(cache.TargetSize(), kFirstRecordKey, deflater, renewed);
    db.WriteRecordRange(builder, kFirstRecordKey, kPastLastRecordKey, db.TextsOfRanges(all));
    ok = builder.Finish();
  } else {
    // Each run of changed segments is written again as one range, so that
    // small neighbours join and a grown segment is cut in pieces.
    std::vector<std::pair<size_t, size_t>> runs;
    std::vector<std::pair<TRecordKey, TRecordKey>> ranges;
    for (size_t i = 0; i < old.size(); ++i) {
      if (!old[i].changed) continue;
      size_t end = i + 1;
      while (end < old.size() && old[end].changed) ++end;
      runs.emplace_back(i, end);
      ranges.emplace_back(old[i].first, end < old.size() ? old[end].first : kPastLastRecordKey);
      i = end;
    }
    const std::vector<const TTextPool::TSlot*> texts = db.TextsOfRanges(ranges);
    size_t next = 0;
    for (size_t r = 0; r < runs.size(); ++r) {
      for (; next < runs[r].first; ++next) renewed.push_back(std::move(old[next]));
      TSegmentBuilder builder(cache.TargetSize(), ranges[r].first, deflater, renewed);
      db.WriteRecordRange(builder, ranges[r].first, ranges[r].second, texts);
      ok = builder.Finish() && ok;
      next = runs[r].second;
    }
    for (; next < old.size(); ++next) renewed.push_back(std::move(old[next]));
  }
  // A first range that held no records leaves the keys below the next one
  // to it.
  if (!renewed.empty()) renewed.front().first = kFirstRecordKey;
  old = std::move(renewed);
  return ok;
}

// Deflates the records of segments[i] afresh, as one segment in its place:
// its stored bytes could not be read back as they were written.
bool RenewInPlace(const TCoreDB& db, std::vector<TRecordSegment>& segments, size_t i,
                  TPieceDeflater& deflater) {
  const TRecordKey from = segments[i].first;
  const TRecordKey to = i + 1 < segments.size() ? segments[i + 1].first : kPastLastRecordKey;
  std::vector<TRecordSegment> made;
  // Its records are as they were, so they make one segment of the same size.
  const auto size = static_cast<uint32_t>(std::max<uint64_t>(segments[i].size, 1));
  TSegmentBuilder builder(size, from, deflater, made);
  db.WriteRecordRange(builder, from, to, db.TextsOfRanges({{from, to}}));
  if (!builder.Finish() || made.size() != 1) return false;
  segments[i] = std::move(made.front());
  return true;
}

// Writes the segments one after another; a stored one is copied from file
// (through scratch), or deflated again when it cannot be. False when out
// did not take every byte, or a segment could not be made.
bool WriteSegments(const TCoreDB& db, std::vector<TRecordSegment>& segments,
                   const TSegmentFile* file, IOutputStream& out, uLong& adler) {
  std::vector<uint8_t> scratch;
  std::optional<TPieceDeflater> deflater;
  bool ok = true;
  for (size_t i = 0; i < segments.size(); ++i) {
    const std::vector<uint8_t>* bytes = &segments[i].deflated;
    if (segments[i].stored) {
      if (file && file->Read(segments[i], scratch)) {
        bytes = &scratch;
      } else {
        if (!deflater) deflater.emplace();
        if (!RenewInPlace(db, segments, i, *deflater)) return false;
      }
    }
    TRecordSegment& segment = segments[i];
    const auto size = static_cast<uint32_t>(bytes->size());
    segment.writtenAt = out.GetPosition();
    ok = out.Write(bytes->data(), size) == size && ok;
    adler = adler32_combine(adler, segment.adler, static_cast<z_off_t>(segment.size));
  }
  return ok;
}

}  // namespace

bool WriteSegmentedBody(const TCoreDB& db, TRecordSegments& segments, const TSegmentFile* file,
                        IOutputStream& out) {
  bool ok = out.Write(kZlibHeader, sizeof kZlibHeader) == sizeof kZlibHeader;
  uLong adler = adler32(0, nullptr, 0);
  try {
    if (!RenewSegments(db, segments) || !WriteSegments(db, segments.Segments(), file, out, adler)) {
      segments.Drop();
      return false;
    }
  } catch (const std::bad_alloc&) {
    segments.Drop();
    return false;
  }
  ok = out.Write(kFinalBlock, sizeof kFinalBlock) == sizeof kFinalBlock && ok;
  const uint8_t trailer[4] = {static_cast<uint8_t>(adler >> 24), static_cast<uint8_t>(adler >> 16),
                              static_cast<uint8_t>(adler >> 8), static_cast<uint8_t>(adler)};
  ok = out.Write(trailer, sizeof trailer) == sizeof trailer && ok;
  return ok;
}

std::vector<TRecordSegment> StoredSegments(const std::vector<TInflatedSegment>& inflated,
                                           uint64_t bodyOffset) {
  std::vector<TRecordSegment> segments(inflated.size());
  for (size_t i = 0; i < inflated.size(); ++i) {
    TRecordSegment& segment = segments[i];
    segment.stored = true;
    segment.offset = bodyOffset + inflated[i].offset;
    segment.length = inflated[i].length;
    segment.crc = inflated[i].crc;
    segment.head = inflated[i].head;
    segment.size = inflated[i].size;
    segment.adler = inflated[i].adler;
  }
  return segments;
}

}  // namespace dalvo
