#pragma once

#include <cstdint>
#include <vector>

#include "db/core/core_db.h"
#include "db/core/record_segments.h"
#include "db/entries/streams.h"
#include "db/file/compressed_body.h"
#include "db/file/segment_file.h"

namespace dalvo {

// Writes the record stream of db at out's position as one zlib stream (level
// 1 in its header) made of the body segments: segments whose records did not
// change since the last write are copied as they were deflated (a stored
// one read back from file, or deflated again when it cannot be), the others
// deflated again, all of them when there are none yet. Any zlib reader
// inflates the result to the bytes TCoreDB::WriteRecords writes. Each
// segment's writtenAt is where out took its bytes. False when out did not take
// every byte or memory ran out; the segments stay true to the records
// either way (dropped when they could not be made), and hold their bytes
// until StoreSegmentBytes lets them go.
bool WriteSegmentedBody(const TCoreDB& db, TRecordSegments& segments, const TSegmentFile* file,
                        IOutputStream& out);

// The segments of a body read from a file, at bodyOffset in it, as the
// store keeps them: stored there, their keys still to be found.
std::vector<TRecordSegment> StoredSegments(const std::vector<TInflatedSegment>& inflated,
                                           uint64_t bodyOffset);

}  // namespace dalvo
