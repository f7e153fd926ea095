#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "db/core/record_segments.h"
#include "db/file/segment_file.h"

namespace dalvo {

// One part of another copy's body, in the body's order: the records that
// differ from this database's segments, or one of its segments that the
// body holds byte for byte, at [begin, end) of the body.
struct TBodyPart {
  static constexpr size_t kNoSegment = static_cast<size_t>(-1);
  std::vector<uint8_t> records;  // when it differs
  size_t segment = kNoSegment;   // the segment it shares
  uint64_t begin = 0;
  uint64_t end = 0;
};

// The body of another copy of the database set against this database's body
// segments. A copy this program wrote from a file this database read or
// wrote shares most of its segments with it, byte for byte: a segment it
// shares holds exactly the records this database held when the segment was
// deflated, so merging it changes nothing as long as the segment has not
// changed here (by then: an earlier part of the merge may change it), and it
// need not be read again. What differs is inflated here, as the record
// streams a merge has to read.
class TSharedSegments {
 public:
  // body: the other copy's zlib stream; segments: this database's, a stored
  // one read back from file to be compared. False when the body is not made
  // of segments this way or does not inflate whole and sound (damaged, cut
  // short, larger than limit, its parts not made of whole records): the
  // merge then reads the whole body.
  bool Match(const uint8_t* body, uint64_t size, const std::vector<TRecordSegment>& segments,
             const TSegmentFile& file, uint64_t limit);
  std::vector<TBodyPart> TakeParts() { return std::move(parts_); }

 private:
  std::vector<TBodyPart> parts_;
};

}  // namespace dalvo
