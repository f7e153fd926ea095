#pragma once

#include <cstdint>
#include <cstring>

namespace dalvo {

// How the segmented writer frames its body: a zlib header, the segments'
// deflate data, each begun afresh and ended by a full flush, an empty final
// block, and the Adler-32 of the records.
inline constexpr uint64_t kZlibHeaderSize = 2;
inline constexpr uint64_t kZlibTrailerSize = 4;
// The empty stored block a full flush ends with, on a byte boundary.
inline constexpr uint8_t kFlushMarker[4] = {0x00, 0x00, 0xFF, 0xFF};
// An empty final block of fixed codes: it ends the deflate data after the
// last segment, and put after any piece that ends at a flush it ends the
// deflate data there, as an inflater wants it ended.
inline constexpr uint8_t kFinalBlock[2] = {0x03, 0x00};
// Header, final block and trailer: the least a body has.
inline constexpr uint64_t kSegmentFrameSize =
    kZlibHeaderSize + sizeof kFinalBlock + kZlibTrailerSize;

// A zlib header of deflate data without a preset dictionary.
inline bool PlainZlibHeader(const uint8_t* data) {
  const unsigned method = data[0], flags = data[1];
  const bool deflate = (method & 0x0F) == 8 && (method >> 4) <= 7;
  const bool presetDictionary = (flags & 0x20) != 0;
  return deflate && !presetDictionary && ((method << 8) | flags) % 31 == 0;
}

// The position just after the first flush marker that lies in [from, end);
// 0 when there is none. A marker may also be four such bytes by chance. Its
// last two bytes are looked for first, with memchr, which passes over most
// of the deflate data many bytes at a time.
inline uint64_t FlushPointAfter(const uint8_t* data, uint64_t from, uint64_t end) {
  constexpr uint64_t kMarkerSize = sizeof kFlushMarker;
  for (uint64_t at = from + 2; at + 2 <= end;) {
    const void* found = std::memchr(data + at, 0xFF, end - at - 1);
    if (!found) return 0;
    at = static_cast<uint64_t>(static_cast<const uint8_t*>(found) - data);
    const uint64_t start = at - 2;
    if (std::memcmp(data + start, kFlushMarker, kMarkerSize) == 0) return start + kMarkerSize;
    ++at;
  }
  return 0;
}

// The Adler-32 a zlib stream of size bytes ends with.
inline uint32_t StoredAdler(const uint8_t* data, uint64_t size) {
  const uint8_t* stored = data + size - kZlibTrailerSize;
  return (uint32_t{stored[0]} << 24) | (uint32_t{stored[1]} << 16) | (uint32_t{stored[2]} << 8) |
         uint32_t{stored[3]};
}

// The first eight bytes of a segment's deflate data (fewer, zero-padded,
// when it is shorter), by which a reader finds the segment again.
inline uint64_t SegmentHead(const uint8_t* bytes, uint64_t length) {
  uint64_t head = 0;
  std::memcpy(&head, bytes, length < sizeof head ? static_cast<size_t>(length) : sizeof head);
  return head;
}

// Where the segments' deflate data ends in a body framed this way; 0 when
// the body is not.
inline uint64_t SegmentDataEnd(const uint8_t* data, uint64_t size) {
  if (size < kSegmentFrameSize || !PlainZlibHeader(data)) return 0;
  const uint64_t end = size - sizeof kFinalBlock - kZlibTrailerSize;
  return std::memcmp(data + end, kFinalBlock, sizeof kFinalBlock) == 0 ? end : 0;
}

}  // namespace dalvo
