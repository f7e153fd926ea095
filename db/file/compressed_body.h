#pragma once

#include <cstdint>
#include <vector>

#include "db/entries/streams.h"

namespace dalvo {

// The record stream of a database file is stored as one zlib stream at the
// fastest level, from the data offset to the end of the file.
inline constexpr int kBodyCompressionLevel = 1;
// No record stream may inflate to more than this; a larger one is taken as
// damaged rather than allowed to exhaust memory.
inline constexpr uint64_t kMaxRecordStreamSize = uint64_t{1} << 30;

// A record stream held in memory: one block that grows in place as it fills
// (the C library remaps a large block rather than copying it), so a body
// never needs room for itself twice while it grows, and never more room than
// it is allowed. A failed allocation throws std::bad_alloc.
class TBodyBuffer {
 public:
  TBodyBuffer() = default;
  ~TBodyBuffer();
  TBodyBuffer(TBodyBuffer&& other) noexcept;
  TBodyBuffer& operator=(TBodyBuffer&& other) noexcept;
  TBodyBuffer(const TBodyBuffer&) = delete;
  TBodyBuffer& operator=(const TBodyBuffer&) = delete;

  const uint8_t* Data() const { return data_; }
  uint8_t* Data() { return data_; }
  uint64_t Size() const { return size_; }
  uint64_t Capacity() const { return capacity_; }
  // Room for at least capacity bytes; what is held stays.
  void Reserve(uint64_t capacity);
  // Holds the first size bytes of its room (reserved first when needed);
  // bytes it did not hold before are undefined until written.
  void Resize(uint64_t size);
  // Holds nothing and gives its room back.
  void Clear();

 private:
  uint8_t* data_ = nullptr;
  uint64_t size_ = 0;
  uint64_t capacity_ = 0;
};

// Compresses bytes into out at its position as one zlib stream. False when
// out did not take every compressed byte.
bool CompressBody(const std::vector<uint8_t>& records, IOutputStream& out);

enum class TInflateResult : uint8_t {
  kComplete,    // the zlib stream ended properly; bytes after it are ignored
  kCutShort,    // the input ended inside the stream: what it held is kept
  kDamaged,     // zlib refused the data, or there was no input at all
  kTooLarge,    // the inflated data would pass kMaxRecordStreamSize
  kReadFailed,  // a read of the input failed: nothing is known of the rest
};

// Inflates the zlib stream that runs from in's position to its end, to at
// most limit bytes. Only kComplete and kCutShort leave usable bytes in
// records. The room grows with what is inflated, from a first guess that
// the input's size cannot push past a few tens of mebibytes, and never past
// limit + 1 bytes: a stream that passes the limit is refused as soon as it
// does.
TInflateResult InflateBody(IInputStream& in, TBodyBuffer& records,
                           uint64_t limit = kMaxRecordStreamSize);
// The same into a vector, for callers that want one.
TInflateResult InflateBody(IInputStream& in, std::vector<uint8_t>& records,
                           uint64_t limit = kMaxRecordStreamSize);

// An inflated record stream in one or more slices, in order: a body that
// several threads inflated stays in the slices they wrote.
using TBodySlices = std::vector<TBodyBuffer>;

// Below this many compressed bytes for each, a thread of its own does not
// pay for starting it.
inline constexpr uint64_t kLeastParallelInflateInput = uint64_t{4} << 20;

// One segment of a body deflated in segments (as this program writes it):
// where its deflate data lies in the body and what it inflated to.
struct TInflatedSegment {
  uint64_t offset = 0;  // from the start of the zlib stream
  uint32_t length = 0;
  uint32_t crc = 0;   // CRC-32 of its deflate data
  uint64_t head = 0;  // the first bytes of it (SegmentHead)
  uint64_t size = 0;  // inflated
  uint32_t adler = 1;
};

// Inflates as InflateBody, with the same outcomes, into slices: a large body
// deflated in segments that each start afresh (as this program writes it) is
// inflated by several threads at once, each into a slice of its own; any
// other body goes into one slice. leastSliceInput: the fewest compressed
// bytes given to one thread. segments, when given, receives the segments of
// a body that is made of them, and is left empty for any other.
TInflateResult InflateBodySlices(IInputStream& in, TBodySlices& slices,
                                 uint64_t limit = kMaxRecordStreamSize,
                                 uint64_t leastSliceInput = kLeastParallelInflateInput,
                                 std::vector<TInflatedSegment>* segments = nullptr);

// The CRC-32 of deflated bytes, which tells bytes read back from a file from
// those that were written there.
uint32_t DeflatedChecksum(const uint8_t* data, uint64_t size);

// Reads the rest of in, from its position, whole: kComplete, kTooLarge past
// the size of a body read whole, or kReadFailed.
TInflateResult ReadCompressedBody(IInputStream& in, TBodyBuffer& bytes);

// Reads the rest of in, from its position, as a plain record stream:
// kComplete, kTooLarge past kMaxRecordStreamSize, or kReadFailed.
TInflateResult ReadPlainBody(IInputStream& in, TBodyBuffer& records);

}  // namespace dalvo
