#pragma once

#include <cstdint>
#include <vector>

#include "db/file/compressed_body.h"

namespace dalvo {

// How many threads an inflate may keep busy: the processors there are, and
// no more than eight.
unsigned ParallelInflateThreads();

// Inflates a zlib stream whose deflate data is cut into segments that each
// begin with an empty window, after a full flush (an empty stored block,
// 00 00 FF FF), and that ends with an empty final block, as the segmented
// body writer makes it. Each segment is inflated on its own, so it is known
// to depend on no byte before it; a flush point found by chance inside a
// segment (four such bytes) only joins two pieces into one segment. The
// segments are shared among threads in runs of about leastSliceInput
// compressed bytes or more, each run inflated into a slice of its own.
// True only when every segment inflated to its end, the slices together hold
// no more than limit bytes and their Adler-32 is the stream's; then slices
// holds them in order and segments where each segment lies in data and what
// it inflated to. Otherwise false, with both empty: the caller inflates the
// stream the usual way, which also tells damage from a stream that merely
// has no such segments.
bool InflateSegments(const uint8_t* data, uint64_t size, uint64_t limit, uint64_t leastSliceInput,
                     TBodySlices& slices, std::vector<TInflatedSegment>& segments);

// Inflates the deflate data of one segment or of a run of them, which
// begins afresh and ends after a full flush, into out (replacing what it
// held): false unless it inflated to exactly its end.
bool InflateSegmentBytes(const uint8_t* data, uint64_t size, uint64_t limit,
                         std::vector<uint8_t>& out);

}  // namespace dalvo
