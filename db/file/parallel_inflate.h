#pragma once

#include <cstdint>
#include <vector>

#include "db/file/compressed_body.h"

namespace dalvo {

// Room that InflateSegmentsInParallel needs after the stream's bytes.
inline constexpr uint64_t kParallelInflateSpare = 64;

// How many threads an inflate may keep busy: the processors there are, and
// no more than eight.
unsigned ParallelInflateThreads();

// Inflates a zlib stream whose deflate data is cut into segments that each
// begin with an empty window, after a full flush (an empty stored block,
// 00 00 FF FF), as the segmented body writer makes them. The stream is split
// at such points into runs of about leastSliceInput compressed bytes or more,
// one per thread, and each run is inflated by libdeflate into a slice of its
// own. True only when every run inflated to its end, the slices together
// hold no more than limit bytes and their Adler-32 is the stream's; then
// slices holds them in order. Otherwise false, with slices empty and the
// stream's bytes as they were: the caller inflates them the usual way, which
// also tells damage from a stream that merely has no such points (a flush
// that kept the window, or four such bytes by chance, fails here and nowhere
// else). data must have kParallelInflateSpare bytes of room after size.
bool InflateSegmentsInParallel(uint8_t* data, uint64_t size, uint64_t limit,
                               uint64_t leastSliceInput, std::vector<TBodyBuffer>& slices);

}  // namespace dalvo
