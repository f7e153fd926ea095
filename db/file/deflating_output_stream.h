#pragma once

#include <zlib.h>

#include <cstdint>
#include <vector>

#include "db/entries/streams.h"

namespace dalvo {

// An output stream that deflates what is written to it as one zlib stream
// into another stream, a large chunk at a time, so a body is compressed
// while it is written and never held whole in memory. Only appends: the
// position is the count of bytes taken so far and cannot be moved.
class TDeflatingOutputStream : public IOutputStream {
 public:
  TDeflatingOutputStream(IOutputStream& out, int level);
  ~TDeflatingOutputStream() override;
  TDeflatingOutputStream(const TDeflatingOutputStream&) = delete;
  TDeflatingOutputStream& operator=(const TDeflatingOutputStream&) = delete;

  uint32_t Write(const void* buffer, uint32_t count) override;
  uint64_t GetPosition() const override { return taken_; }
  bool SetPosition(uint64_t position) override { return position == taken_; }
  uint64_t Size() const override { return taken_; }

  // Ends the zlib stream; false when anything failed on the way, including
  // a write to the underlying stream that took fewer bytes than given.
  bool Finish();

 private:
  // Deflates the pending input with flush, writing every full output chunk.
  bool Deflate(int flush);

  IOutputStream& out_;
  z_stream zs_{};
  bool ready_ = false;
  bool ok_ = true;
  uint64_t taken_ = 0;
  std::vector<uint8_t> input_;
  size_t pending_ = 0;  // bytes of input_ not yet deflated
  std::vector<uint8_t> output_;
};

}  // namespace dalvo
