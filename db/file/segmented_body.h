#pragma once

#include "db/core/core_db.h"
#include "db/core/record_segments.h"
#include "db/entries/streams.h"

namespace dalvo {

// Writes the record stream of db at out's position as one zlib stream (level
// 1 in its header) made of the body segments: segments whose records did not
// change since the last write are copied as they were deflated, the others
// deflated again, all of them when there are none yet. Any zlib reader
// inflates the result to the bytes TCoreDB::WriteRecords writes. False when
// out did not take every byte or memory ran out; the segments stay true to
// the records either way (dropped when they could not be made).
bool WriteSegmentedBody(const TCoreDB& db, TRecordSegments& segments, IOutputStream& out);

}  // namespace dalvo
