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
// records.
TInflateResult InflateBody(IInputStream& in, std::vector<uint8_t>& records,
                           uint64_t limit = kMaxRecordStreamSize);

// Reads the rest of in, from its position, as a plain record stream:
// kComplete, kTooLarge past kMaxRecordStreamSize, or kReadFailed.
TInflateResult ReadPlainBody(IInputStream& in, std::vector<uint8_t>& records);

}  // namespace dalvo
