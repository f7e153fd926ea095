#include "db/file/parallel_inflate.h"

#ifdef ORVELLA_HAVE_LIBDEFLATE

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <thread>

#include "db/entries/parallel_runs.h"

namespace dalvo {

namespace {

constexpr unsigned kMostThreads = 8;
constexpr uint64_t kZlibHeaderSize = 2;
constexpr uint64_t kZlibTrailerSize = 4;
// The empty stored block a full flush ends with, on a byte boundary.
constexpr uint8_t kFlushMarker[4] = {0x00, 0x00, 0xFF, 0xFF};
// An empty final block of fixed codes: put after a run that ends at a flush,
// it ends the deflate data there, as libdeflate wants it ended.
constexpr uint8_t kFinalBlock[2] = {0x03, 0x00};
// The room made for a slice, as for a whole body: far more than record
// streams need, and only the pages written become resident.
constexpr uint64_t kSliceRoomRatio = 16;
constexpr uint64_t kLeastSliceRoom = uint64_t{1} << 20;

static_assert(kParallelInflateSpare >= kMostThreads * sizeof kFinalBlock);

bool PlainZlibHeader(const uint8_t* data) {
  const unsigned method = data[0], flags = data[1];
  const bool deflate = (method & 0x0F) == 8 && (method >> 4) <= 7;
  const bool presetDictionary = (flags & 0x20) != 0;
  return deflate && !presetDictionary && ((method << 8) | flags) % 31 == 0;
}

// The position just after the first flush marker that starts at or after
// from; 0 when there is none before end.
uint64_t FlushPointAfter(const uint8_t* data, uint64_t from, uint64_t end) {
  if (from >= end) return 0;
  const void* found = memmem(data + from, end - from, kFlushMarker, sizeof kFlushMarker);
  if (!found) return 0;
  return static_cast<uint64_t>(static_cast<const uint8_t*>(found) - data) + sizeof kFlushMarker;
}

// One run of segments, where it lies once the runs are moved apart to make
// room for the final blocks, and what inflating it gave.
struct TRun {
  uint64_t begin = 0;
  uint64_t end = 0;  // with its final block, but for the last run
  bool ok = false;
  uint64_t consumed = 0;
  uint32_t adler = 1;
};

struct TDecompressorDeleter {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

void InflateRun(const uint8_t* data, uint64_t limit, TRun& run, TBodyBuffer& slice) {
  std::unique_ptr<libdeflate_decompressor, TDecompressorDeleter> decompressor(
      libdeflate_alloc_decompressor());
  if (!decompressor) return;
  const uint64_t length = run.end - run.begin;
  const uint64_t room = std::min(limit + 1, std::max(length * kSliceRoomRatio, kLeastSliceRoom));
  try {
    slice.Reserve(room);
  } catch (const std::bad_alloc&) {
    return;
  }
  size_t consumed = 0;
  size_t produced = 0;
  const libdeflate_result status = libdeflate_deflate_decompress_ex(
      decompressor.get(), data + run.begin, static_cast<size_t>(length), slice.Data(),
      static_cast<size_t>(room), &consumed, &produced);
  if (status != LIBDEFLATE_SUCCESS) return;
  slice.Resize(produced);
  run.consumed = consumed;
  run.adler = libdeflate_adler32(1, slice.Data(), produced);
  run.ok = true;
}

}  // namespace

unsigned ParallelInflateThreads() {
  return std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
}

bool InflateSegmentsInParallel(uint8_t* data, uint64_t size, uint64_t limit,
                               uint64_t leastSliceInput, std::vector<TBodyBuffer>& slices) {
  slices.clear();
  if (size < kZlibHeaderSize + kZlibTrailerSize || !PlainZlibHeader(data)) return false;
  const uint64_t wanted =
      std::min<uint64_t>(ParallelInflateThreads(), size / std::max<uint64_t>(leastSliceInput, 1));
  if (wanted < 2) return false;

  // Where each run starts in the stream as it is: the first flush point past
  // an even share of the bytes.
  std::vector<uint64_t> starts{kZlibHeaderSize};
  for (uint64_t k = 1; k < wanted; ++k) {
    const uint64_t share = kZlibHeaderSize + (size - kZlibHeaderSize) * k / wanted;
    const uint64_t start = FlushPointAfter(data, std::max(share, starts.back()), size);
    if (start == 0 || start >= size) break;
    starts.push_back(start);
  }
  if (starts.size() < 2) return false;

  // Run k moves up by k final blocks, the last run first, and each run but
  // the last is followed by a final block.
  const size_t count = starts.size();
  std::vector<TRun> runs(count);
  for (size_t k = count; k-- > 0;) {
    const uint64_t end = k + 1 < count ? starts[k + 1] : size;
    const uint64_t shift = k * sizeof kFinalBlock;
    if (shift != 0) std::memmove(data + starts[k] + shift, data + starts[k], end - starts[k]);
    runs[k].begin = starts[k] + shift;
    runs[k].end = end + shift;
    if (k + 1 < count) {
      std::memcpy(data + runs[k].end, kFinalBlock, sizeof kFinalBlock);
      runs[k].end += sizeof kFinalBlock;
    }
  }

  slices.resize(count);
  RunInThreads(count, [&](size_t k) { InflateRun(data, limit, runs[k], slices[k]); });

  // Every run but the last must end exactly with its final block; the last
  // ends where the deflate data does, and the stream's checksum follows it.
  bool whole = true;
  uint64_t total = 0;
  uint32_t adler = 1;
  for (size_t k = 0; k < count && whole; ++k) {
    const TRun& run = runs[k];
    whole = run.ok && (k + 1 == count || run.consumed == run.end - run.begin);
    total += slices[k].Size();
    adler = static_cast<uint32_t>(
        adler32_combine64(adler, run.adler, static_cast<z_off64_t>(slices[k].Size())));
  }
  const uint64_t trailer = runs.back().begin + runs.back().consumed;
  if (whole && total <= limit && trailer + kZlibTrailerSize <= runs.back().end) {
    const uint8_t* stored = data + trailer;
    const uint32_t expected = (uint32_t{stored[0]} << 24) | (uint32_t{stored[1]} << 16) |
                              (uint32_t{stored[2]} << 8) | uint32_t{stored[3]};
    if (expected == adler) return true;
  }

  // Not this way: the stream goes back as it was.
  slices.clear();
  for (size_t k = 1; k < count; ++k) {
    const uint64_t end = k + 1 < count ? starts[k + 1] : size;
    std::memmove(data + starts[k], data + runs[k].begin, end - starts[k]);
  }
  return false;
}

}  // namespace dalvo

#else

namespace dalvo {

unsigned ParallelInflateThreads() { return 1; }

bool InflateSegmentsInParallel(uint8_t*, uint64_t, uint64_t, uint64_t,
                               std::vector<TBodyBuffer>& slices) {
  slices.clear();
  return false;
}

}  // namespace dalvo

#endif
