#include "db/file/parallel_inflate.h"

#include <zlib.h>

#ifdef ORVELLA_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <thread>

#include "db/entries/parallel_runs.h"
#include "db/file/segment_framing.h"

namespace dalvo {

namespace {

constexpr unsigned kMostThreads = 8;
// The room first made for a run, as for a whole body: far more than record
// streams need, and only the pages written become resident; it grows when
// a piece needs more.
constexpr uint64_t kRunRoomRatio = 16;
constexpr uint64_t kLeastRunRoom = uint64_t{64} << 10;
// A piece that does not inflate on its own is joined with the pieces after
// it, as a flush marker found by chance splits a segment; so many pieces and
// no more, so that damage is not inflated again and again.
constexpr size_t kMostJoinedPieces = 4;

uint32_t AdlerOf(const uint8_t* data, uint64_t size) {
#ifdef ORVELLA_HAVE_LIBDEFLATE
  return libdeflate_adler32(1, data, static_cast<size_t>(size));
#else
  return static_cast<uint32_t>(adler32_z(1, data, static_cast<z_size_t>(size)));
#endif
}

// Inflates pieces of raw deflate data that each begin afresh and end after a
// full flush: a copy of a piece followed by an empty final block is
// inflated in one call, which must end exactly at that block.
class TPieceInflater {
 public:
  enum class TResult : uint8_t { kDone, kNoRoom, kFailed };

  TPieceInflater() {
#ifdef ORVELLA_HAVE_LIBDEFLATE
    decompressor_ = libdeflate_alloc_decompressor();
#else
    ready_ = inflateInit2(&zs_, -MAX_WBITS) == Z_OK;
#endif
  }
  ~TPieceInflater() {
#ifdef ORVELLA_HAVE_LIBDEFLATE
    if (decompressor_) libdeflate_free_decompressor(decompressor_);
#else
    if (ready_) inflateEnd(&zs_);
#endif
  }
  TPieceInflater(const TPieceInflater&) = delete;
  TPieceInflater& operator=(const TPieceInflater&) = delete;

  // Inflates data[0, size) into out[0, room); produced tells how much.
  TResult Inflate(const uint8_t* data, uint64_t size, uint8_t* out, uint64_t room,
                  uint64_t& produced) {
    produced = 0;
    try {
      scratch_.resize(static_cast<size_t>(size) + sizeof kFinalBlock);
    } catch (const std::bad_alloc&) {
      return TResult::kFailed;
    }
    std::memcpy(scratch_.data(), data, static_cast<size_t>(size));
    std::memcpy(scratch_.data() + size, kFinalBlock, sizeof kFinalBlock);
#ifdef ORVELLA_HAVE_LIBDEFLATE
    if (!decompressor_) return TResult::kFailed;
    size_t consumed = 0, made = 0;
    const libdeflate_result status =
        libdeflate_deflate_decompress_ex(decompressor_, scratch_.data(), scratch_.size(), out,
                                         static_cast<size_t>(room), &consumed, &made);
    if (status == LIBDEFLATE_INSUFFICIENT_SPACE) return TResult::kNoRoom;
    if (status != LIBDEFLATE_SUCCESS || consumed != scratch_.size()) return TResult::kFailed;
    produced = made;
    return TResult::kDone;
#else
    constexpr uint64_t kMostBytes = std::numeric_limits<uInt>::max();
    if (!ready_ || scratch_.size() > kMostBytes || inflateReset(&zs_) != Z_OK) {
      return TResult::kFailed;
    }
    const auto space = static_cast<uInt>(std::min(room, kMostBytes));
    zs_.next_in = scratch_.data();
    zs_.avail_in = static_cast<uInt>(scratch_.size());
    zs_.next_out = out;
    zs_.avail_out = space;
    const int status = inflate(&zs_, Z_FINISH);
    if (status == Z_STREAM_END) {
      if (zs_.avail_in != 0) return TResult::kFailed;
      produced = space - zs_.avail_out;
      return TResult::kDone;
    }
    return status == Z_BUF_ERROR && zs_.avail_out == 0 && space < kMostBytes ? TResult::kNoRoom
                                                                             : TResult::kFailed;
#endif
  }

 private:
  std::vector<uint8_t> scratch_;
#ifdef ORVELLA_HAVE_LIBDEFLATE
  libdeflate_decompressor* decompressor_ = nullptr;
#else
  z_stream zs_{};
  bool ready_ = false;
#endif
};

// Makes room for at least one byte more than out holds, up to limit + 1;
// false when there is none to make.
bool GrowRoom(TBodyBuffer& out, uint64_t limit) {
  if (out.Capacity() > limit) return false;
  try {
    out.Reserve(std::min(limit + 1, std::max(out.Capacity() * 2, kLeastRunRoom)));
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// One run of segments, [begin, end) of the stream, and what inflating it
// gave.
struct TRun {
  uint64_t begin = 0;
  uint64_t end = 0;
  bool ok = false;
  std::vector<TInflatedSegment> segments;
};

// Inflates the segments of a run, each piece up to the next flush point on
// its own, into slice.
void InflateRun(const uint8_t* data, uint64_t limit, TRun& run, TBodyBuffer& slice) {
  TPieceInflater inflater;
  try {
    slice.Reserve(
        std::min(limit + 1, std::max((run.end - run.begin) * kRunRoomRatio, kLeastRunRoom)));
  } catch (const std::bad_alloc&) {
    return;
  }
  uint64_t used = 0;
  for (uint64_t begin = run.begin; begin < run.end;) {
    uint64_t end = FlushPointAfter(data, begin, run.end);
    uint64_t produced = 0;
    for (size_t joined = 1; end != 0;) {
      const auto result = inflater.Inflate(data + begin, end - begin, slice.Data() + used,
                                           slice.Capacity() - used, produced);
      if (result == TPieceInflater::TResult::kNoRoom) {
        if (!GrowRoom(slice, limit)) return;
        continue;
      }
      // A segment inflates to something: an empty piece joins the next.
      if (result == TPieceInflater::TResult::kDone && produced > 0) break;
      if (joined == kMostJoinedPieces) return;
      end = FlushPointAfter(data, end, run.end);
      ++joined;
    }
    // The run does not end at a flush point.
    if (end == 0) return;
    const uint64_t size = end - begin;
    if (size > std::numeric_limits<uint32_t>::max()) return;
    TInflatedSegment segment;
    segment.offset = begin;
    segment.length = static_cast<uint32_t>(size);
    segment.crc = DeflatedChecksum(data + begin, size);
    segment.head = SegmentHead(data + begin, size);
    segment.size = produced;
    segment.adler = AdlerOf(slice.Data() + used, produced);
    used += produced;
    if (used > limit) return;
    run.segments.push_back(segment);
    begin = end;
  }
  slice.Resize(used);
  run.ok = true;
}

}  // namespace

unsigned ParallelInflateThreads() {
  return std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
}

bool InflateSegments(const uint8_t* data, uint64_t size, uint64_t limit, uint64_t leastSliceInput,
                     TBodySlices& slices, std::vector<TInflatedSegment>& segments) {
  slices.clear();
  segments.clear();
  // The deflate data: segments each ended by a flush, then the final block.
  const uint64_t end = SegmentDataEnd(data, size);
  if (end == 0) return false;
  // Runs of about an even share of the bytes each, each from the first
  // flush point past its share; a run finds its own segments.
  const uint64_t dataBytes = end - kZlibHeaderSize;
  const uint64_t wanted = std::clamp<uint64_t>(dataBytes / std::max<uint64_t>(leastSliceInput, 1),
                                               1, ParallelInflateThreads());
  std::vector<uint64_t> starts{kZlibHeaderSize};
  for (uint64_t k = 1; k < wanted; ++k) {
    const uint64_t share = kZlibHeaderSize + dataBytes * k / wanted;
    const uint64_t start = FlushPointAfter(data, std::max(share, starts.back()), end);
    if (start == 0 || start >= end) break;
    starts.push_back(start);
  }
  std::vector<TRun> runs(starts.size());
  for (size_t k = 0; k < runs.size(); ++k) {
    runs[k].begin = starts[k];
    runs[k].end = k + 1 < starts.size() ? starts[k + 1] : end;
  }

  slices.resize(runs.size());
  RunInThreads(runs.size(), [&](size_t k) { InflateRun(data, limit, runs[k], slices[k]); });
  // A run may have been made to start at four such bytes inside a segment:
  // the whole is inflated again as one run, which joins such pieces.
  const auto failed = [](const TRun& run) { return !run.ok; };
  if (runs.size() > 1 && std::any_of(runs.begin(), runs.end(), failed)) {
    runs.assign(1, TRun{});
    runs.front().begin = kZlibHeaderSize;
    runs.front().end = end;
    slices.clear();
    slices.emplace_back();
    InflateRun(data, limit, runs.front(), slices.front());
  }

  bool whole = true;
  uint64_t total = 0;
  uLong adler = adler32(0, nullptr, 0);
  for (size_t k = 0; k < runs.size() && whole; ++k) {
    whole = runs[k].ok;
    total += slices[k].Size();
    for (const TInflatedSegment& segment : runs[k].segments) {
      adler = adler32_combine64(adler, segment.adler, static_cast<z_off64_t>(segment.size));
    }
  }
  if (!whole || total > limit || StoredAdler(data, size) != adler) {
    slices.clear();
    return false;
  }
  for (TRun& run : runs) {
    segments.insert(segments.end(), run.segments.begin(), run.segments.end());
  }
  return true;
}

bool InflateSegmentBytes(const uint8_t* data, uint64_t size, uint64_t limit,
                         std::vector<uint8_t>& out) {
  TPieceInflater inflater;
  TBodyBuffer room;
  try {
    room.Reserve(std::min(limit + 1, std::max(size * kRunRoomRatio, kLeastRunRoom)));
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (;;) {
    uint64_t produced = 0;
    switch (inflater.Inflate(data, size, room.Data(), room.Capacity(), produced)) {
      case TPieceInflater::TResult::kDone:
        if (produced > limit) return false;
        out.assign(room.Data(), room.Data() + produced);
        return true;
      case TPieceInflater::TResult::kNoRoom:
        if (!GrowRoom(room, limit)) return false;
        break;
      case TPieceInflater::TResult::kFailed:
        return false;
    }
  }
}

}  // namespace dalvo
