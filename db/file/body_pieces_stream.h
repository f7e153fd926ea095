#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "db/entries/streams.h"
#include "db/file/compressed_body.h"

namespace dalvo {

// Reads a record stream held in pieces as the one stream they make, so that
// a body several threads inflated is read where they wrote it. The pieces
// must stay alive and unchanged while it reads.
class TBodyPiecesStream : public IInputStream {
 public:
  explicit TBodyPiecesStream(const TBodyPieces& pieces);

  uint32_t Read(void* buffer, uint32_t count) override;
  uint64_t GetPosition() const override { return position_; }
  bool SetPosition(uint64_t position) override {
    position_ = position;
    return true;
  }
  uint64_t Size() const override { return starts_.back(); }

 private:
  // Makes current_ the piece that holds position_ (< Size()).
  void Seek();

  const TBodyPieces& pieces_;
  std::vector<uint64_t> starts_;  // of each piece, then the size of all
  size_t current_ = 0;
  uint64_t position_ = 0;
};

}  // namespace dalvo
