/*
 * Tests the compression of record bodies with zlib at its fastest level, and inflating them whole,
 * where the outcome is complete, damaged, cut short or too large. Bodies written in fully flushed
 * segments can also be inflated in slices on several threads, and the slice path must always end
 * as whole inflation does, with the same result and bytes. TBodySlicesStream then reads such
 * slices back as one continuous stream.
 */
#include "db/file/compressed_body.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "db/file/body_slices_stream.h"
#include "db/file/parallel_inflate.h"
#include "tests/support/segmented_stream.h"

namespace dalvo {
namespace {

// A failed compression is reported by the expectation, but whatever bytes were written are still
// returned.
std::vector<uint8_t> Compress(const std::vector<uint8_t>& data) {
  MemoryOutputStream out;
  EXPECT_TRUE(CompressBody(data, out));
  return out.Bytes();
}

std::vector<uint8_t> Sample(size_t size) {
  std::vector<uint8_t> data(size);
  // Bytes follow (i * 7919) >> 5 cut to 8 bits, so i = 1 gives 247 and i = 2 gives 494, kept as
  // 238.
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>((i * 7919) >> 5);
  return data;
}

// Inflates with the default size bound.
TInflateResult Inflate(const std::vector<uint8_t>& body, std::vector<uint8_t>& out) {
  MemoryInputStream in(body);
  return InflateBody(in, out);
}

TEST(CompressedBody, RoundTripsAtTheFastestLevel) {
  for (size_t size : {size_t{0}, size_t{1}, size_t{70000}, size_t{300000}}) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> data = Sample(size);
    std::vector<uint8_t> body = Compress(data);
    ASSERT_GE(body.size(), 2u);
    // A zlib header (RFC 1950) announcing the fastest level.
    EXPECT_EQ(body[0], 0x78);
    // As a 16-bit number the header 0x7801 is 30721, which is 31 times 991 as RFC 1950 requires.
    // Even an empty input gives at least this header.
    EXPECT_EQ(body[1], 0x01);
    std::vector<uint8_t> back;
    EXPECT_EQ(Inflate(body, back), TInflateResult::kComplete);
    EXPECT_EQ(back, data);
  }
}

TEST(CompressedBody, BytesAfterTheStreamAreIgnored) {
  std::vector<uint8_t> data = Sample(1000);
  std::vector<uint8_t> body = Compress(data);
  // Bytes after the end of the zlib stream are not read, so the result stays complete.
  body.insert(body.end(), {1, 2, 3});
  std::vector<uint8_t> back;
  EXPECT_EQ(Inflate(body, back), TInflateResult::kComplete);
  EXPECT_EQ(back, data);
}

TEST(CompressedBody, DamageIsRefusedAndNothingIsKept) {
  std::vector<uint8_t> data = Sample(50000);
  std::vector<uint8_t> body = Compress(data);
  std::vector<uint8_t> back;
  // An empty body counts as damaged, not as cut short.
  EXPECT_EQ(Inflate({}, back), TInflateResult::kDamaged);

  std::vector<uint8_t> badHeader = body;
  badHeader[0] = 0x00;
  EXPECT_EQ(Inflate(badHeader, back), TInflateResult::kDamaged);
  EXPECT_TRUE(back.empty());

  // Whatever byte is flipped, the data or its checksum gives it away.
  for (size_t at : {body.size() / 3, body.size() / 2, body.size() - 2}) {
    SCOPED_TRACE(at);
    // The last flip, two bytes from the end, falls inside the Adler-32 trailer, so only the
    // checksum can catch it. After any damage the output must be empty.
    std::vector<uint8_t> flipped = body;
    flipped[at] ^= 0x10;
    EXPECT_EQ(Inflate(flipped, back), TInflateResult::kDamaged);
    EXPECT_TRUE(back.empty());
  }
}

TEST(CompressedBody, AStreamCutShortKeepsWhatPrecedesTheCut) {
  std::vector<uint8_t> data = Sample(200000);
  std::vector<uint8_t> body = Compress(data);
  // Half a stream inflates to a non-empty prefix of the data that is shorter than the data.
  body.resize(body.size() / 2);
  std::vector<uint8_t> back;
  EXPECT_EQ(Inflate(body, back), TInflateResult::kCutShort);
  ASSERT_FALSE(back.empty());
  ASSERT_LT(back.size(), data.size());
  EXPECT_TRUE(std::equal(back.begin(), back.end(), data.begin()));
}

TEST(CompressedBody, InflatingPastTheBoundIsRefused) {
  // The default bound is 1 GiB.
  EXPECT_EQ(kMaxRecordStreamSize, uint64_t{1} << 30);
  std::vector<uint8_t> data(100000, 0);
  std::vector<uint8_t> body = Compress(data);
  std::vector<uint8_t> back;
  MemoryInputStream atBound(body);
  EXPECT_EQ(InflateBody(atBound, back, data.size()), TInflateResult::kComplete);
  MemoryInputStream pastBound(body);
  // A bound equal to the inflated size passes; one byte less is too large, and the output is
  // emptied.
  EXPECT_EQ(InflateBody(pastBound, back, data.size() - 1), TInflateResult::kTooLarge);
  EXPECT_TRUE(back.empty());
}

TEST(CompressedBody, PlainBodyIsReadWhole) {
  std::vector<uint8_t> data = Sample(100000);
  MemoryInputStream in(data);
  // A plain body is read from the current position to the end: 100000 - 10 bytes.
  in.SetPosition(10);
  TBodyBuffer back;
  ASSERT_EQ(ReadPlainBody(in, back), TInflateResult::kComplete);
  ASSERT_EQ(back.Size(), data.size() - 10);
  EXPECT_TRUE(std::equal(back.Data(), back.Data() + back.Size(), data.begin() + 10));
}

// A zlib stream at the fastest level whose deflate data is flushed with
// flush after every slice bytes, as the segmented writer flushes its
// segments (Z_FULL_FLUSH) or as a flush that keeps the window does
// (Z_SYNC_FLUSH).
std::vector<uint8_t> FlushedStream(const std::vector<uint8_t>& data, size_t slice, int flush,
                                   int level = 1) {
  z_stream zs{};
  EXPECT_EQ(deflateInit(&zs, level), Z_OK);
  // All output goes into one buffer that is never refilled, so it holds deflateBound plus 64 bytes
  // for each slice's flush. Level 0 gives stored blocks.
  std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(data.size())) +
                           64 * (data.size() / slice + 1));
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  for (size_t at = 0; at < data.size(); at += slice) {
    zs.next_in = const_cast<Bytef*>(data.data() + at);
    zs.avail_in = static_cast<uInt>(std::min(slice, data.size() - at));
    EXPECT_EQ(deflate(&zs, flush), Z_OK);
  }
  EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
  // Keeps only the bytes deflate produced.
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// Outcome of one inflation: its result, the bytes kept, in order, and how many slices produced
// them.
struct TInflated {
  TInflateResult result;
  std::vector<uint8_t> bytes;
  size_t slices = 0;
};

// Inflates in slices with a thread for every byte, so that any stream with
// flush points is split.
TInflated InflateSlices(const std::vector<uint8_t>& body, uint64_t limit = kMaxRecordStreamSize) {
  MemoryInputStream in(body);
  TBodySlices slices;
  // The bytes of all slices are joined so they can be compared with a whole inflation.
  TInflated inflated{InflateBodySlices(in, slices, limit, 1), {}, slices.size()};
  for (const TBodyBuffer& slice : slices) {
    inflated.bytes.insert(inflated.bytes.end(), slice.Data(), slice.Data() + slice.Size());
  }
  return inflated;
}

TInflated InflateWhole(const std::vector<uint8_t>& body, uint64_t limit = kMaxRecordStreamSize) {
  MemoryInputStream in(body);
  // Whole inflation always counts as one slice; the damaged result is only a starting value that
  // InflateBody overwrites.
  TInflated inflated{TInflateResult::kDamaged, {}, 1};
  inflated.result = InflateBody(in, inflated.bytes, limit);
  return inflated;
}

TEST(CompressedBodySlices, SegmentsAreInflatedByThreadsOthersWhole) {
  const std::vector<uint8_t> data = Sample(600000);
  // With a single thread nothing is split, so even segmented bodies are expected whole.
  const bool threads = ParallelInflateThreads() > 1;
  std::vector<uint8_t> markers;
  // 3000 copies of 00 00 FF FF, 12000 bytes, stored at level 0 with no flush, so the marker bytes
  // sit in the body without being flush points.
  for (int i = 0; i < 3000; ++i) markers.insert(markers.end(), {0x00, 0x00, 0xFF, 0xFF});
  enum TSplit { kSplit, kWhole, kEither };
  struct TCase {
    const char* name;
    std::vector<uint8_t> body;
    TSplit split;
  };
  const TCase cases[] = {
      {"segments", FlushedStream(data, 50000, Z_FULL_FLUSH), threads ? kSplit : kWhole},
      {"segments of one byte", FlushedStream(Sample(3000), 1, Z_FULL_FLUSH),
       threads ? kSplit : kWhole},
      // The window goes on over these flush points: a slice that starts at
      // one and refers back to what went before cannot be inflated alone.
      {"flushes that keep the window", FlushedStream(data, 50000, Z_SYNC_FLUSH), kEither},
      {"one stream", Compress(data), kWhole},
      // Stored blocks whose bytes hold the flush marker.
      {"marker bytes in stored blocks", FlushedStream(markers, 5000, Z_NO_FLUSH, 0), kWhole},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TInflated whole = InflateWhole(c.body);
    ASSERT_EQ(whole.result, TInflateResult::kComplete);
    const TInflated slices = InflateSlices(c.body);
    EXPECT_EQ(slices.result, TInflateResult::kComplete);
    EXPECT_EQ(slices.bytes, whole.bytes);
    // For kEither only the result and bytes are checked, not whether the body was split.
    if (c.split != kEither) {
      EXPECT_EQ(slices.slices > 1, c.split == kSplit);
    }
  }
}

// Whatever is wrong with a stream, inflating it in slices ends as inflating
// it whole does, with the same bytes kept.
TEST(CompressedBodySlices, AFaultyStreamEndsAsItDoesWhole) {
  const std::vector<uint8_t> data = Sample(400000);
  const std::vector<uint8_t> body = FlushedStream(data, 30000, Z_FULL_FLUSH);
  std::vector<std::pair<std::string, std::vector<uint8_t>>> faulty;
  // Offset 1 is the header's second byte, size - 5 the last byte before the trailer and size - 1
  // the trailer's last byte.
  for (size_t at :
       {size_t{1}, body.size() / 3, body.size() / 2, body.size() - 5, body.size() - 1}) {
    std::vector<uint8_t> flipped = body;
    flipped[at] ^= 0x10;
    faulty.emplace_back("flipped at " + std::to_string(at), flipped);
  }
  // Cuts at half, inside the four-byte trailer, and one byte short.
  for (size_t size : {body.size() / 2, body.size() - 4, body.size() - 1}) {
    faulty.emplace_back("cut to " + std::to_string(size),
                        std::vector<uint8_t>(body.begin(), body.begin() + size));
  }
  std::vector<uint8_t> followed = body;
  // A marker and a further byte after the end must not be taken for another segment.
  followed.insert(followed.end(), {0x00, 0x00, 0xFF, 0xFF, 7});
  faulty.emplace_back("bytes after the stream", followed);
  for (const auto& [name, bytes] : faulty) {
    SCOPED_TRACE(name);
    const TInflated whole = InflateWhole(bytes);
    const TInflated slices = InflateSlices(bytes);
    EXPECT_EQ(slices.result, whole.result);
    EXPECT_EQ(slices.bytes, whole.bytes);
  }
  // Bounds one byte below and exactly at the inflated size.
  for (uint64_t limit : {data.size() - 1, data.size()}) {
    SCOPED_TRACE(limit);
    const TInflated whole = InflateWhole(body, limit);
    const TInflated slices = InflateSlices(body, limit);
    EXPECT_EQ(slices.result, whole.result);
    EXPECT_EQ(slices.bytes, whole.bytes);
  }
}

// The segments of a body written in segments: where each lies, its
// checksum, and what it inflates to on its own; a flush marker that a
// segment's bytes hold by chance does not split it.
TEST(CompressedBodySlices, EachSegmentIsFoundWithItsBytesChecksumAndRecords) {
  std::vector<uint8_t> marked = Sample(100000);
  const uint8_t marker[] = {0x00, 0x00, 0xFF, 0xFF};
  std::copy(std::begin(marker), std::end(marker), marked.begin() + 25000);
  struct TCase {
    const char* name;
    std::vector<uint8_t> data;
    std::vector<uint8_t> body;
    size_t slice;
  };
  const std::vector<uint8_t> data = Sample(300000);
  const TCase cases[] = {
      {"segments", data, FlushedStream(data, 50000, Z_FULL_FLUSH), 50000},
      {"segments of one byte", Sample(300), FlushedStream(Sample(300), 1, Z_FULL_FLUSH), 1},
      {"segments as this program writes them", data,
       testing::SegmentedStream(data, testing::Every(30000, data.size())), 30000},
      // Stored blocks, whose bytes hold the marker in the first segment.
      {"a marker inside a segment", marked,
       testing::SegmentedStream(marked, testing::Every(50000, marked.size()), 0), 50000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The segment list must be the same whether the least slice input is 1 or
    // kLeastParallelInflateInput.
    for (const uint64_t leastSliceInput : {uint64_t{1}, kLeastParallelInflateInput}) {
      MemoryInputStream in(c.body);
      TBodySlices slices;
      std::vector<TInflatedSegment> segments;
      ASSERT_EQ(InflateBodySlices(in, slices, kMaxRecordStreamSize, leastSliceInput, &segments),
                TInflateResult::kComplete);
      // One segment per started slice: 300000 / 50000 gives 6, 300 / 1 gives 300, 300000 / 30000
      // gives 10, and 100000 / 50000 gives 2, so the marker at 25000 does not split the first
      // segment.
      ASSERT_EQ(segments.size(), (c.data.size() + c.slice - 1) / c.slice);
      uint64_t at = 0;
      for (const TInflatedSegment& segment : segments) {
        const uint8_t* bytes = c.body.data() + segment.offset;
        // The crc covers the segment's compressed bytes; the Adler-32, started at 1, covers its
        // inflated bytes.
        EXPECT_EQ(segment.crc, crc32_z(0, bytes, segment.length));
        std::vector<uint8_t> records;
        ASSERT_TRUE(InflateSegmentBytes(bytes, segment.length, kMaxRecordStreamSize, records));
        ASSERT_EQ(records.size(), segment.size);
        EXPECT_TRUE(std::equal(records.begin(), records.end(), c.data.begin() + at));
        EXPECT_EQ(segment.adler, adler32_z(1, records.data(), records.size()));
        at += segment.size;
      }
      EXPECT_EQ(at, c.data.size());
    }
  }
  // A body of one zlib stream has none.
  const std::vector<uint8_t> whole = Compress(data);
  MemoryInputStream in(whole);
  TBodySlices slices;
  // The list starts with one entry, so an empty list afterwards proves it was cleared.
  std::vector<TInflatedSegment> segments{TInflatedSegment{}};
  EXPECT_EQ(InflateBodySlices(in, slices, kMaxRecordStreamSize, 1, &segments),
            TInflateResult::kComplete);
  EXPECT_TRUE(segments.empty());
}

TEST(BodySlicesStream, ReadsTheSlicesAsOneStream) {
  const std::string text = "abcdefghij";
  TBodySlices slices(5);
  // "abc", nothing, "defg", "hij", nothing
  const size_t sizes[] = {3, 0, 4, 3, 0};
  size_t at = 0;
  for (size_t i = 0; i < slices.size(); ++i) {
    slices[i].Resize(sizes[i]);
    std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(at), sizes[i], slices[i].Data());
    at += sizes[i];
  }
  TBodySlicesStream in(slices);
  ASSERT_EQ(in.Size(), text.size());
  // Chunk sizes 1 to 11 each read the ten bytes across the empty slices.
  for (uint32_t chunk = 1; chunk <= 11; ++chunk) {
    SCOPED_TRACE(chunk);
    in.SetPosition(0);
    std::string read;
    char buffer[16];
    while (uint32_t got = in.Read(buffer, chunk)) read.append(buffer, got);
    EXPECT_EQ(read, text);
    EXPECT_TRUE(in.AtEnd());
  }
  // Positions are visited out of order, so each seek must start from any earlier position.
  for (uint64_t position : {uint64_t{8}, uint64_t{2}, uint64_t{6}, uint64_t{3}}) {
    in.SetPosition(position);
    char buffer[16];
    const uint32_t got = in.Read(buffer, 16);
    EXPECT_EQ(std::string(buffer, got), text.substr(position));
  }
  // Past the end, and with no slices at all, a read returns 0 bytes.
  in.SetPosition(12);
  char buffer[4];
  EXPECT_EQ(in.Read(buffer, 4), 0u);
  EXPECT_EQ(TBodySlicesStream(TBodySlices{}).Read(buffer, 4), 0u);
}

}  // namespace
}  // namespace dalvo
