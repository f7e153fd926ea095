#include "db/file/compressed_body.h"

#include <sys/mman.h>
#include <zlib.h>

#ifdef ORVELLA_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "db/entries/memory_pages.h"
#include "db/file/parallel_inflate.h"

namespace dalvo {

namespace {

constexpr uint32_t kChunkSize = 1 << 16;

// zlib takes counts of type uInt.
constexpr uint64_t kMaxZlibInput = std::numeric_limits<uInt>::max();

// The room first made for an inflated body: the compressed size times the
// usual ratio of record streams, within these bounds, so that a file padded
// to gigabytes asks for no more than a small body would.
constexpr uint64_t kExpectedRatio = 6;
constexpr uint64_t kSmallestFirstRoom = uint64_t{1} << 20;
constexpr uint64_t kLargestFirstRoom = uint64_t{64} << 20;

TInflateResult InflateStreaming(IInputStream& in, TBodyBuffer& records, uint64_t limit);

// A body up to this compressed size is read whole, inflated in segments
// where it is made of them, otherwise (with libdeflate) in one call, which
// does it two to three times as fast as zlib; a larger input (a real body
// that large would pass the bound) goes to zlib in chunks.
constexpr uint64_t kLargestWholeInput = uint64_t{256} << 20;

// Reads the rest of in, from its position, into input; done tells how many
// were read.
enum class TWholeRead : uint8_t {
  kRead,
  kNotRead,  // too large or memory short: in is where it was
  kFailed,   // a read of the input failed
};

TWholeRead ReadWholeInput(IInputStream& in, TBodyBuffer& input, uint64_t& done) {
  const uint64_t start = in.GetPosition();
  const uint64_t size = in.Remaining();
  done = 0;
  if (size == 0 || size > kLargestWholeInput) return TWholeRead::kNotRead;
  try {
    input.Reserve(size);
    input.Resize(size);
  } catch (const std::bad_alloc&) {
    input.Clear();
    in.SetPosition(start);
    return TWholeRead::kNotRead;
  }
  TakePagesAtOnce(input.Data(), size);
  while (done < size) {
    const auto want = static_cast<uint32_t>(std::min<uint64_t>(size - done, kMaxZlibInput));
    const uint32_t got = in.Read(input.Data() + done, want);
    done += got;
    if (in.Failed()) return TWholeRead::kFailed;
    if (got == 0) break;
  }
  return TWholeRead::kRead;
}

#ifdef ORVELLA_HAVE_LIBDEFLATE

// The room made for the one call: far more than record streams need. Only
// the pages written become resident.
constexpr uint64_t kWholeRoomRatio = 16;

struct TDecompressorDeleter {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// Makes the room for inflating size compressed bytes in one call: far more
// than record streams need, never past limit + 1. False when memory is short.
bool MakeWholeRoom(uint64_t size, uint64_t limit, TBodyBuffer& records, uint64_t& room) {
  room = std::min(limit + 1, std::max(size * kWholeRoomRatio, kSmallestFirstRoom));
  try {
    records.Resize(0);
    records.Reserve(room);
    return true;
  } catch (const std::bad_alloc&) {
    records.Clear();
    return false;
  }
}

// Inflates a zlib stream held in memory with libdeflate in one call, into
// the room made for it; what libdeflate refuses, or what does not fit, is
// handed to zlib, so every outcome is zlib's.
TInflateResult InflateHeld(const uint8_t* data, uint64_t size, TBodyBuffer& records, uint64_t room,
                           uint64_t limit) {
  std::unique_ptr<libdeflate_decompressor, TDecompressorDeleter> decompressor(
      libdeflate_alloc_decompressor());
  if (decompressor) {
    size_t produced = 0;
    const libdeflate_result status = libdeflate_zlib_decompress_ex(
        decompressor.get(), data, static_cast<size_t>(size), records.Data(),
        static_cast<size_t>(room), nullptr, &produced);
    if (status == LIBDEFLATE_SUCCESS && produced <= limit) {
      records.Resize(produced);
      return TInflateResult::kComplete;
    }
  }
  // Damaged, cut short or larger than the room: zlib tells which, and keeps
  // what a stream cut short holds.
  MemoryInputStream held(data, size);
  return InflateStreaming(held, records, limit);
}

// Inflates the rest of in whole with libdeflate. False, with in where it
// was, when zlib should do the work from the start: the input is too large
// or memory is short. Otherwise result holds the outcome.
bool InflateWhole(IInputStream& in, TBodyBuffer& records, uint64_t limit, TInflateResult& result) {
  const uint64_t size = in.Remaining();
  if (size == 0 || size > kLargestWholeInput) return false;
  // The room first: when memory is short, no input is held while zlib works.
  uint64_t room = 0;
  if (!MakeWholeRoom(size, limit, records, room)) return false;
  TBodyBuffer input;
  uint64_t done = 0;
  switch (ReadWholeInput(in, input, done)) {
    case TWholeRead::kNotRead:
      records.Clear();
      return false;
    case TWholeRead::kFailed:
      records.Clear();
      result = TInflateResult::kReadFailed;
      return true;
    case TWholeRead::kRead:
      break;
  }
  result = InflateHeld(input.Data(), done, records, room, limit);
  return true;
}

#endif

}  // namespace

bool CompressBody(const std::vector<uint8_t>& records, IOutputStream& out) {
  z_stream zs{};
  if (deflateInit(&zs, kBodyCompressionLevel) != Z_OK) return false;
  std::array<uint8_t, kChunkSize> chunk{};
  const uint8_t* next = records.data();
  uint64_t left = records.size();
  bool ok = true;
  int status = Z_OK;
  while (ok && status != Z_STREAM_END) {
    if (zs.avail_in == 0 && left > 0) {
      uint64_t take = std::min(left, kMaxZlibInput);
      zs.next_in = const_cast<Bytef*>(next);
      zs.avail_in = static_cast<uInt>(take);
      next += take;
      left -= take;
    }
    zs.next_out = chunk.data();
    zs.avail_out = kChunkSize;
    status = deflate(&zs, left == 0 ? Z_FINISH : Z_NO_FLUSH);
    if (status == Z_STREAM_ERROR) {
      ok = false;
      break;
    }
    uint32_t produced = kChunkSize - zs.avail_out;
    if (produced > 0 && out.Write(chunk.data(), produced) != produced) ok = false;
  }
  deflateEnd(&zs);
  return ok;
}

// --- TBodyBuffer ---

namespace {

// A block this large is backed by huge pages where the system allows it: a
// body written into fresh memory otherwise spends much of its time taking
// one page fault per 4 KiB.
constexpr uint64_t kHugePageThreshold = uint64_t{8} << 20;
constexpr uintptr_t kPageSize = 4096;

void AdviseHugePages(uint8_t* data, uint64_t capacity) {
  if (capacity < kHugePageThreshold) return;
  const auto start = (reinterpret_cast<uintptr_t>(data) + kPageSize - 1) & ~(kPageSize - 1);
  const auto end = (reinterpret_cast<uintptr_t>(data) + capacity) & ~(kPageSize - 1);
  // Only advice: without huge pages the block works as before.
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

}  // namespace

TBodyBuffer::~TBodyBuffer() { std::free(data_); }

TBodyBuffer::TBodyBuffer(TBodyBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

TBodyBuffer& TBodyBuffer::operator=(TBodyBuffer&& other) noexcept {
  if (this != &other) {
    std::free(data_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

void TBodyBuffer::Reserve(uint64_t capacity) {
  if (capacity <= capacity_) return;
  if (capacity > std::numeric_limits<size_t>::max()) throw std::bad_alloc();
  // realloc keeps the bytes held; a large block is moved by remapping its
  // pages, not by copying them.
  void* grown = std::realloc(data_, static_cast<size_t>(capacity));
  if (!grown) throw std::bad_alloc();
  data_ = static_cast<uint8_t*>(grown);
  capacity_ = capacity;
  AdviseHugePages(data_, capacity_);
}

void TBodyBuffer::Resize(uint64_t size) {
  Reserve(size);
  size_ = size;
}

void TBodyBuffer::Clear() {
  std::free(data_);
  data_ = nullptr;
  size_ = capacity_ = 0;
}

// --- Reading a body ---

TInflateResult InflateBody(IInputStream& in, TBodyBuffer& records, uint64_t limit) {
#ifdef ORVELLA_HAVE_LIBDEFLATE
  TInflateResult result = TInflateResult::kDamaged;
  if (InflateWhole(in, records, limit, result)) return result;
#endif
  return InflateStreaming(in, records, limit);
}

namespace {

TInflateResult InflateStreaming(IInputStream& in, TBodyBuffer& records, uint64_t limit) {
  records.Resize(0);
  if (in.Remaining() == 0) return TInflateResult::kDamaged;

  // zlib writes straight into the buffer's room, which doubles whenever it
  // is full, up to one byte past the limit: that byte shows it was passed.
  const uint64_t room = limit + 1;
  records.Reserve(std::min(
      room, std::clamp(in.Remaining() * kExpectedRatio, kSmallestFirstRoom, kLargestFirstRoom)));
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return TInflateResult::kDamaged;
  std::array<uint8_t, kChunkSize> input{};
  uint64_t used = 0;
  TInflateResult result = TInflateResult::kCutShort;
  bool inputEnded = false;
  for (;;) {
    if (zs.avail_in == 0 && !inputEnded) {
      uint32_t got = in.Read(input.data(), kChunkSize);
      // A failed read is no end of the input: what follows is unknown.
      if (in.Failed()) {
        result = TInflateResult::kReadFailed;
        break;
      }
      if (got == 0) inputEnded = true;
      zs.next_in = input.data();
      zs.avail_in = got;
    }
    if (used == records.Capacity()) {
      try {
        records.Reserve(std::min(room, records.Capacity() * 2));
      } catch (...) {
        inflateEnd(&zs);
        records.Clear();
        throw;
      }
    }
    const uint32_t space =
        static_cast<uint32_t>(std::min<uint64_t>(records.Capacity() - used, kMaxZlibInput));
    zs.next_out = records.Data() + used;
    zs.avail_out = space;
    int status = inflate(&zs, Z_NO_FLUSH);
    uint32_t produced = space - zs.avail_out;
    if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_MEM_ERROR ||
        status == Z_STREAM_ERROR) {
      result = TInflateResult::kDamaged;
      break;
    }
    used += produced;
    if (used > limit) {
      result = TInflateResult::kTooLarge;
      break;
    }
    if (status == Z_STREAM_END) {
      result = TInflateResult::kComplete;
      break;
    }
    // Z_BUF_ERROR: no progress was possible. With the input used up, the
    // stream was cut short.
    if (inputEnded && zs.avail_in == 0 && produced == 0) break;
  }
  inflateEnd(&zs);
  if (result == TInflateResult::kComplete || result == TInflateResult::kCutShort) {
    records.Resize(used);
  } else {
    records.Clear();
  }
  return result;
}

}  // namespace

namespace {

// Inflates the zlib stream held whole in input (read from in, at start),
// into records.
TInflateResult InflateHeldInput(TBodyBuffer& input, uint64_t size, TBodyBuffer& records,
                                uint64_t limit, IInputStream& in, uint64_t start) {
#ifdef ORVELLA_HAVE_LIBDEFLATE
  uint64_t room = 0;
  if (MakeWholeRoom(size, limit, records, room)) {
    return InflateHeld(input.Data(), size, records, room, limit);
  }
  // Memory is short: the input goes, and zlib reads the stream again.
  input.Clear();
  in.SetPosition(start);
  return InflateStreaming(in, records, limit);
#else
  (void)in;
  (void)start;
  MemoryInputStream held(input.Data(), size);
  return InflateStreaming(held, records, limit);
#endif
}

}  // namespace

TInflateResult InflateBodySlices(IInputStream& in, TBodySlices& slices, uint64_t limit,
                                 uint64_t leastSliceInput,
                                 std::vector<TInflatedSegment>* segments) {
  slices.clear();
  if (segments) segments->clear();
  const uint64_t start = in.GetPosition();
  TBodyBuffer input;
  uint64_t done = 0;
  switch (ReadWholeInput(in, input, done)) {
    case TWholeRead::kNotRead:
      break;
    case TWholeRead::kFailed:
      return TInflateResult::kReadFailed;
    case TWholeRead::kRead: {
      std::vector<TInflatedSegment> found;
      if (InflateSegments(input.Data(), done, limit, leastSliceInput, slices, found)) {
        if (segments) *segments = std::move(found);
        return TInflateResult::kComplete;
      }
      slices.emplace_back();
      return InflateHeldInput(input, done, slices.front(), limit, in, start);
    }
  }
  slices.emplace_back();
  return InflateBody(in, slices.front(), limit);
}

TInflateResult ReadCompressedBody(IInputStream& in, TBodyBuffer& bytes) {
  uint64_t done = 0;
  switch (ReadWholeInput(in, bytes, done)) {
    case TWholeRead::kRead:
      bytes.Resize(done);
      return TInflateResult::kComplete;
    case TWholeRead::kFailed:
      bytes.Clear();
      return TInflateResult::kReadFailed;
    case TWholeRead::kNotRead:
      break;
  }
  // Nothing to read is read whole; more than a body may be is not.
  bytes.Clear();
  return in.Remaining() == 0 ? TInflateResult::kComplete : TInflateResult::kTooLarge;
}

uint32_t DeflatedChecksum(const uint8_t* data, uint64_t size) {
#ifdef ORVELLA_HAVE_LIBDEFLATE
  return libdeflate_crc32(0, data, static_cast<size_t>(size));
#else
  return static_cast<uint32_t>(crc32_z(0, data, static_cast<z_size_t>(size)));
#endif
}

TInflateResult InflateBody(IInputStream& in, std::vector<uint8_t>& records, uint64_t limit) {
  TBodyBuffer body;
  const TInflateResult result = InflateBody(in, body, limit);
  records.assign(body.Data(), body.Data() + body.Size());
  return result;
}

TInflateResult ReadPlainBody(IInputStream& in, TBodyBuffer& records) {
  records.Resize(0);
  const uint64_t size = in.Remaining();
  if (size > kMaxRecordStreamSize) return TInflateResult::kTooLarge;
  records.Resize(size);
  uint64_t done = 0;
  while (done < size) {
    uint32_t want = static_cast<uint32_t>(std::min<uint64_t>(size - done, kChunkSize));
    uint32_t got = in.Read(records.Data() + done, want);
    // The size was known: a short read is a failed one.
    if (got != want) {
      records.Clear();
      return TInflateResult::kReadFailed;
    }
    done += got;
  }
  return TInflateResult::kComplete;
}

}  // namespace dalvo
