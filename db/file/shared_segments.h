#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "db/core/record_segments.h"
#include "db/file/segment_file.h"

namespace dalvo {

class TCoreDB;

// The body of another copy of the database set against this database's body
// segments. A copy this program wrote from a file this database read or
// wrote shares most of its segments with it, byte for byte: a segment it
// shares holds exactly the records this database held when the segment was
// deflated, so merging it changes nothing as long as the segment has not
// changed here (by then: an earlier part of the merge may change it), and it
// need not be read again. What differs is inflated, as the record streams a
// merge has to read.
class TSharedSegments {
 public:
  // body: the other copy's zlib stream; segments: this database's, a stored
  // one read back from file to be compared. False when the body is not made
  // of segments this way or does not inflate whole and sound (damaged, cut
  // short, larger than limit, its parts not made of whole records): the
  // merge then reads the whole body.
  bool Match(const uint8_t* body, uint64_t size, const std::vector<TRecordSegment>& segments,
             const TSegmentFile& file, uint64_t limit);
  // Merges what Match found into db, whose segments were matched, in the
  // body's order (the same body given): what differs, and each shared
  // segment that changed in db by the time the merge comes to it. As a
  // merge of the whole stream, the first record that cannot be read ends it.
  // True when the records could not all be read to their end.
  bool MergeInto(TCoreDB& db, const uint8_t* body);
  // How many shared segments the last merge passed over.
  size_t PassedOver() const { return passedOver_; }

 private:
  // One part of the body: the records that differ from this database's
  // segments, or one of its segments, at [begin, end) of the body.
  struct TPart {
    static constexpr size_t kNoSegment = static_cast<size_t>(-1);
    std::vector<uint8_t> records;  // when it differs
    size_t segment = kNoSegment;   // the segment it shares
    uint64_t begin = 0;
    uint64_t end = 0;
  };

  std::vector<TPart> parts_;
  size_t passedOver_ = 0;
};

}  // namespace dalvo
