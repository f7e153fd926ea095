#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "db/entries/streams.h"
#include "db/file/compressed_body.h"

namespace dalvo {

// Reads a record stream held in slices as the one stream they make, so that
// a body several threads inflated is read where they wrote it. The slices
// must stay alive and unchanged while it reads.
class TBodySlicesStream : public IInputStream {
 public:
  explicit TBodySlicesStream(const TBodySlices& slices);

  uint32_t Read(void* buffer, uint32_t count) override;
  uint64_t GetPosition() const override { return position_; }
  bool SetPosition(uint64_t position) override {
    position_ = position;
    return true;
  }
  uint64_t Size() const override { return starts_.back(); }

 private:
  // Makes current_ the slice that holds position_ (< Size()).
  void Seek();

  const TBodySlices& slices_;
  std::vector<uint64_t> starts_;  // of each slice, then the size of all
  size_t current_ = 0;
  uint64_t position_ = 0;
};

}  // namespace dalvo
