#include "db/file/compressed_body.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

namespace dalvo {

namespace {

constexpr uint32_t kChunkSize = 1 << 16;

// zlib takes counts of type uInt.
constexpr uint64_t kMaxZlibInput = std::numeric_limits<uInt>::max();

// What the inflated body is first guessed to be, times the compressed size,
// and how much of the reserved room is opened for zlib at a time.
constexpr uint64_t kExpectedRatio = 6;
constexpr uint64_t kStep = 1 << 20;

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

TInflateResult InflateBody(IInputStream& in, std::vector<uint8_t>& records, uint64_t limit) {
  records.clear();
  if (in.Remaining() == 0) return TInflateResult::kDamaged;

  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return TInflateResult::kDamaged;
  std::array<uint8_t, kChunkSize> input{};
  // zlib writes straight into records: room is reserved for the expected
  // size (record streams deflate to about a fifth) and opened a step at a
  // time, so no byte is copied after it is inflated unless the guess was
  // short, and no page is touched before zlib writes to it.
  const uint64_t room = limit + 1;  // one byte past the limit shows it was passed
  const uint64_t expected =
      std::min<uint64_t>(room, std::max<uint64_t>(in.Remaining() * kExpectedRatio, kStep));
  records.reserve(static_cast<size_t>(expected));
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
    if (used == records.size()) {
      if (records.size() == records.capacity()) {
        records.reserve(static_cast<size_t>(std::min<uint64_t>(room, records.capacity() * 2)));
      }
      records.resize(static_cast<size_t>(std::min<uint64_t>(records.capacity(), used + kStep)));
    }
    const uint32_t space =
        static_cast<uint32_t>(std::min<uint64_t>(records.size() - used, kMaxZlibInput));
    zs.next_out = records.data() + used;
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
  records.resize(static_cast<size_t>(used));
  if (result != TInflateResult::kComplete && result != TInflateResult::kCutShort) records.clear();
  return result;
}

TInflateResult ReadPlainBody(IInputStream& in, std::vector<uint8_t>& records) {
  records.clear();
  const uint64_t size = in.Remaining();
  if (size > kMaxRecordStreamSize) return TInflateResult::kTooLarge;
  records.resize(size);
  uint64_t done = 0;
  while (done < size) {
    uint32_t want = static_cast<uint32_t>(std::min<uint64_t>(size - done, kChunkSize));
    uint32_t got = in.Read(records.data() + done, want);
    // The size was known: a short read is a failed one.
    if (got != want) {
      records.clear();
      return TInflateResult::kReadFailed;
    }
    done += got;
  }
  return TInflateResult::kComplete;
}

}  // namespace dalvo
