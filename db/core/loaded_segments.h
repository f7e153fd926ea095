#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "db/core/record_segments.h"

namespace dalvo {

// Follows an initial load through a record stream that was read from
// segments (a body deflated in pieces), to tell whether the store can keep
// them: each segment learns the key of the first record it holds, and a
// segment is marked changed when one of its records will not be written back
// to the bytes it was read from, or when it is larger than the store makes
// its segments. The segments as a whole cannot be kept when a boundary falls
// inside a record, the keys do not ascend as the store writes them, a
// record was passed over, or the stream was not read to its end; then the
// next write deflates the whole body afresh.
class TLoadedSegments {
 public:
  // segments: in stream order, with their sizes before deflating.
  TLoadedSegments(std::vector<TRecordSegment> segments, uint32_t targetSize);

  // A record of the stream begins at position (from the stream's start)
  // with key; rewrites tells whether the store writes it back unchanged.
  void Record(uint64_t position, TRecordKey key, bool rewrites);
  // A record the store does not keep as a record of its own.
  void PassedOver() { valid_ = false; }
  // The load stopped at position; readToEnd when it understood every
  // record. True when the segments may be kept.
  bool Finish(uint64_t position, bool readToEnd);
  std::vector<TRecordSegment> Take() { return std::move(segments_); }

 private:
  std::vector<TRecordSegment> segments_;
  std::vector<uint64_t> starts_;  // of each segment, then the end of all
  uint32_t targetSize_;
  size_t current_ = 0;
  bool any_ = false;
  TRecordKey last_;
  bool valid_ = true;
};

}  // namespace dalvo
