#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "db/file/file.h"

namespace dalvo::testing {

// The record stream a full rewrite of db writes.
inline std::vector<uint8_t> FullRecordStream(const TDataBase& db) {
  MemoryOutputStream out;
  db.WriteRecords(out);
  return out.TakeBytes();
}

// The deflated bytes of each body segment db keeps, told by their length
// and checksum (a saved segment's bytes lie in its file).
inline std::vector<std::pair<uint32_t, uint32_t>> SegmentBytes(const TDataBase& db) {
  std::vector<std::pair<uint32_t, uint32_t>> bytes;
  for (const TRecordSegment& segment : db.BodySegments().Segments()) {
    bytes.emplace_back(segment.length, segment.crc);
  }
  return bytes;
}

// How many segments were deflated again between two SegmentBytes of one
// database whose segments stayed in number.
inline size_t DeflatedAgain(const std::vector<std::pair<uint32_t, uint32_t>>& before,
                            const std::vector<std::pair<uint32_t, uint32_t>>& after) {
  size_t count = 0;
  for (size_t i = 0; i < before.size() && i < after.size(); ++i) count += before[i] != after[i];
  return count;
}

}  // namespace dalvo::testing
