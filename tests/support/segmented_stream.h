#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace dalvo::testing {

// records framed as the segmented body writer frames a body: the zlib
// header, pieces that end where cuts say (offsets into records, ascending),
// each deflated at level and ended by flush (begun afresh after a full
// flush; a sync flush keeps the window), an empty final block of fixed codes
// and the Adler-32 of records.
inline std::vector<uint8_t> SegmentedStream(const uint8_t* records, size_t size,
                                            std::vector<size_t> cuts, int level = 1,
                                            int flush = Z_FULL_FLUSH) {
  z_stream zs{};
  if (deflateInit2(&zs, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    std::abort();
  }
  std::vector<uint8_t> body{0x78, 0x01};
  std::vector<uint8_t> chunk(deflateBound(&zs, static_cast<uLong>(size)) + 1024);
  cuts.push_back(size);
  size_t from = 0;
  for (size_t to : cuts) {
    if (flush == Z_FULL_FLUSH) deflateReset(&zs);
    zs.next_in = const_cast<Bytef*>(records + from);
    zs.avail_in = static_cast<uInt>(to - from);
    zs.next_out = chunk.data();
    zs.avail_out = static_cast<uInt>(chunk.size());
    deflate(&zs, flush);
    body.insert(body.end(), chunk.data(), chunk.data() + (chunk.size() - zs.avail_out));
    from = to;
  }
  deflateEnd(&zs);
  const uLong adler = adler32_z(1, records, size);
  body.insert(body.end(),
              {0x03, 0x00, static_cast<uint8_t>(adler >> 24), static_cast<uint8_t>(adler >> 16),
               static_cast<uint8_t>(adler >> 8), static_cast<uint8_t>(adler)});
  return body;
}

inline std::vector<uint8_t> SegmentedStream(const std::vector<uint8_t>& records,
                                            std::vector<size_t> cuts, int level = 1,
                                            int flush = Z_FULL_FLUSH) {
  return SegmentedStream(records.data(), records.size(), std::move(cuts), level, flush);
}

// Offsets every so many bytes into a stream of size bytes, for cuts.
inline std::vector<size_t> Every(size_t bytes, size_t size) {
  std::vector<size_t> cuts;
  for (size_t at = bytes; at < size; at += bytes) cuts.push_back(at);
  return cuts;
}

}  // namespace dalvo::testing
