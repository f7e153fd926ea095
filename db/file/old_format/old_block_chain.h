#pragma once

#include <cstdint>
#include <vector>

#include "db/entries/record_image.h"
#include "db/entries/streams.h"

namespace dalvo {

// One block of an old block-format file, as its 12-byte header describes it.
struct TOldBlock {
  uint64_t start = 0;  // file offset of the block header
  uint8_t state = 0;   // 1: free
  uint8_t typeCode = 0;
  uint32_t oldId = 0;
  uint32_t dataSize = 0;  // the size field, or the size class's bytes for 0

  uint64_t DataStart() const;
  uint64_t End() const;  // where the next block starts
  // Free and empty blocks carry nothing.
  bool IsVoid() const;
};

// Walks the chain of blocks of an old block-format file, from the first
// block to the end of the input. Every block must lie wholly inside the
// input: a block header cut by the end, or data reaching past it, ends the
// walk as damaged. Each step moves at least 12 bytes forward, so the walk
// always ends.
class TOldBlockChain {
 public:
  // A first block beyond the end of the input is damage; one exactly at the
  // end is a chain without blocks.
  TOldBlockChain(IInputStream& in, uint64_t firstBlock);

  // The next block; false at the end of the chain or on damage.
  bool Next(TOldBlock& block);
  bool Damaged() const { return damaged_; }

  // The block's data, whole; the chain has checked it lies in the input.
  std::vector<uint8_t> ReadData(const TOldBlock& block);
  // The `size` bytes from the start of the block's data as a record image:
  // past a block shorter than that, the bytes that follow it in the input;
  // bytes beyond the end of the input read as 0.
  RecordImage ReadRecord(const TOldBlock& block, uint32_t size);

 private:
  IInputStream& in_;
  uint64_t next_;
  bool damaged_ = false;
};

}  // namespace dalvo
