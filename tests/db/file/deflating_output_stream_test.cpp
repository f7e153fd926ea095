#include "db/file/deflating_output_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "db/file/compressed_body.h"

namespace dalvo {
namespace {

std::vector<uint8_t> Patterned(size_t size) {
  std::vector<uint8_t> data(size);
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>((i * 7919) >> 5);
  return data;
}

// Writes data in uneven pieces, as records arrive.
bool WriteInPieces(IOutputStream& out, const std::vector<uint8_t>& data) {
  size_t done = 0;
  for (size_t piece = 1; done < data.size(); piece = piece * 3 % 70001 + 1) {
    const size_t take = std::min(piece, data.size() - done);
    if (out.Write(data.data() + done, static_cast<uint32_t>(take)) != take) return false;
    done += take;
  }
  return true;
}

// An output that takes only so many bytes.
class ShortOutput : public MemoryOutputStream {
 public:
  explicit ShortOutput(uint64_t budget) : budget_(budget) {}
  uint32_t Write(const void* buffer, uint32_t count) override {
    if (count > budget_) return 0;
    budget_ -= count;
    return MemoryOutputStream::Write(buffer, count);
  }

 private:
  uint64_t budget_;
};

TEST(DeflatingOutputStream, RoundTripsThroughTheBodyReader) {
  // Empty, under one chunk, across chunks; zeros inflate far beyond the
  // reader's first guess of the size.
  const std::vector<std::vector<uint8_t>> cases = {
      {}, Patterned(1000), Patterned(3 << 20), std::vector<uint8_t>(9 << 20, 0)};
  for (const std::vector<uint8_t>& data : cases) {
    SCOPED_TRACE(data.size());
    MemoryOutputStream compressed;
    TDeflatingOutputStream out(compressed, kBodyCompressionLevel);
    ASSERT_TRUE(WriteInPieces(out, data));
    EXPECT_EQ(out.GetPosition(), data.size());
    EXPECT_FALSE(out.SetPosition(data.size() + 1));  // only appends
    ASSERT_TRUE(out.Finish());
    ASSERT_GE(compressed.Bytes().size(), 2u);
    EXPECT_EQ(compressed.Bytes()[1], 0x01);  // the fastest level
    std::vector<uint8_t> back;
    MemoryInputStream in(compressed.Bytes());
    EXPECT_EQ(InflateBody(in, back), TInflateResult::kComplete);
    EXPECT_TRUE(back == data);
    // The bound holds while the reader grows its buffer.
    if (!data.empty()) {
      MemoryInputStream again(compressed.Bytes());
      EXPECT_EQ(InflateBody(again, back, data.size() - 1), TInflateResult::kTooLarge);
      EXPECT_TRUE(back.empty());
    }
  }
}

TEST(DeflatingOutputStream, AShortWriteBelowFailsTheStream) {
  ShortOutput below(1000);
  TDeflatingOutputStream out(below, kBodyCompressionLevel);
  // Random-looking bytes do not shrink, so the output passes the budget.
  std::vector<uint8_t> data(3 << 20);
  uint32_t x = 1;
  for (uint8_t& b : data) b = static_cast<uint8_t>((x = x * 1103515245 + 12345) >> 24);
  const bool written = WriteInPieces(out, data);
  EXPECT_FALSE(written && out.Finish());
  EXPECT_EQ(out.Write(data.data(), 10), 0u);  // nothing more is taken
}

}  // namespace
}  // namespace dalvo
