#include "db/file/compressed_body.h"

#include <gtest/gtest.h>

namespace dalvo {
namespace {

std::vector<uint8_t> Compress(const std::vector<uint8_t>& data) {
  MemoryOutputStream out;
  EXPECT_TRUE(CompressBody(data, out));
  return out.Bytes();
}

std::vector<uint8_t> Sample(size_t size) {
  std::vector<uint8_t> data(size);
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>((i * 7919) >> 5);
  return data;
}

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
    EXPECT_EQ(body[1], 0x01);
    std::vector<uint8_t> back;
    EXPECT_EQ(Inflate(body, back), TInflateResult::kComplete);
    EXPECT_EQ(back, data);
  }
}

TEST(CompressedBody, BytesAfterTheStreamAreIgnored) {
  std::vector<uint8_t> data = Sample(1000);
  std::vector<uint8_t> body = Compress(data);
  body.insert(body.end(), {1, 2, 3});
  std::vector<uint8_t> back;
  EXPECT_EQ(Inflate(body, back), TInflateResult::kComplete);
  EXPECT_EQ(back, data);
}

TEST(CompressedBody, DamageIsRefusedAndNothingIsKept) {
  std::vector<uint8_t> data = Sample(50000);
  std::vector<uint8_t> body = Compress(data);
  std::vector<uint8_t> back;
  EXPECT_EQ(Inflate({}, back), TInflateResult::kDamaged);

  std::vector<uint8_t> badHeader = body;
  badHeader[0] = 0x00;
  EXPECT_EQ(Inflate(badHeader, back), TInflateResult::kDamaged);
  EXPECT_TRUE(back.empty());

  // Whatever byte is flipped, the data or its checksum gives it away.
  for (size_t at : {body.size() / 3, body.size() / 2, body.size() - 2}) {
    SCOPED_TRACE(at);
    std::vector<uint8_t> flipped = body;
    flipped[at] ^= 0x10;
    EXPECT_EQ(Inflate(flipped, back), TInflateResult::kDamaged);
    EXPECT_TRUE(back.empty());
  }
}

TEST(CompressedBody, AStreamCutShortKeepsWhatPrecedesTheCut) {
  std::vector<uint8_t> data = Sample(200000);
  std::vector<uint8_t> body = Compress(data);
  body.resize(body.size() / 2);
  std::vector<uint8_t> back;
  EXPECT_EQ(Inflate(body, back), TInflateResult::kCutShort);
  ASSERT_FALSE(back.empty());
  ASSERT_LT(back.size(), data.size());
  EXPECT_TRUE(std::equal(back.begin(), back.end(), data.begin()));
}

TEST(CompressedBody, InflatingPastTheBoundIsRefused) {
  EXPECT_EQ(kMaxRecordStreamSize, uint64_t{1} << 30);
  std::vector<uint8_t> data(100000, 0);
  std::vector<uint8_t> body = Compress(data);
  std::vector<uint8_t> back;
  MemoryInputStream atBound(body);
  EXPECT_EQ(InflateBody(atBound, back, data.size()), TInflateResult::kComplete);
  MemoryInputStream pastBound(body);
  EXPECT_EQ(InflateBody(pastBound, back, data.size() - 1), TInflateResult::kTooLarge);
  EXPECT_TRUE(back.empty());
}

TEST(CompressedBody, PlainBodyIsReadWhole) {
  std::vector<uint8_t> data = Sample(100000);
  MemoryInputStream in(data);
  in.SetPosition(10);
  TBodyBuffer back;
  ASSERT_EQ(ReadPlainBody(in, back), TInflateResult::kComplete);
  ASSERT_EQ(back.Size(), data.size() - 10);
  EXPECT_TRUE(std::equal(back.Data(), back.Data() + back.Size(), data.begin() + 10));
}

}  // namespace
}  // namespace dalvo
