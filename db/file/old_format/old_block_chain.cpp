#include "db/file/old_format/old_block_chain.h"

#include <algorithm>

#include "db/file/old_format/old_block_layout.h"

namespace dalvo {

using namespace old_format;

uint64_t TOldBlock::DataStart() const { return start + kBlockHeaderSize; }

uint64_t TOldBlock::End() const { return DataStart() + dataSize; }

bool TOldBlock::IsVoid() const { return state == kBlockFree || typeCode == kTypeEmpty; }

TOldBlockChain::TOldBlockChain(IInputStream& in, uint64_t firstBlock)
    : in_(in), next_(firstBlock), damaged_(firstBlock > in.Size()) {}

bool TOldBlockChain::Next(TOldBlock& block) {
  const uint64_t size = in_.Size();
  if (damaged_ || next_ >= size) return false;
  if (size - next_ < kBlockHeaderSize) {
    damaged_ = true;
    return false;
  }
  uint8_t header[kBlockHeaderSize];
  in_.SetPosition(next_);
  if (in_.Read(header, kBlockHeaderSize) != kBlockHeaderSize) {
    damaged_ = true;
    return false;
  }
  block.start = next_;
  block.state = header[0];
  block.typeCode = header[1];
  block.oldId = DecodeU32(header + 4);
  block.dataSize = DecodeU32(header + 8);
  if (block.dataSize == 0) block.dataSize = SizeClassBytes(block.typeCode);
  // 64-bit sums: a size that would wrap a 32-bit position back onto an
  // earlier block lies beyond the end here.
  if (block.dataSize > size - block.DataStart()) {
    damaged_ = true;
    return false;
  }
  next_ = block.End();
  return true;
}

std::vector<uint8_t> TOldBlockChain::ReadData(const TOldBlock& block) {
  std::vector<uint8_t> data(block.dataSize);
  in_.SetPosition(block.DataStart());
  uint32_t got = block.dataSize == 0 ? 0 : in_.Read(data.data(), block.dataSize);
  data.resize(got);
  return data;
}

RecordImage TOldBlockChain::ReadRecord(const TOldBlock& block, uint32_t size) {
  RecordImage record(size);
  // A block shorter than its record is read on into the bytes that follow
  // it, as the old program read it and its files expect; only the end of
  // the input stops it.
  const uint64_t inputSize = in_.Size();
  const uint64_t start = block.DataStart();
  const uint64_t held = start < inputSize ? std::min<uint64_t>(size, inputSize - start) : 0;
  in_.SetPosition(start);
  if (held != 0) in_.Read(record.data(), static_cast<uint32_t>(held));
  return record;
}

}  // namespace dalvo
