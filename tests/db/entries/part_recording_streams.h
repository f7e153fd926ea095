#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "db/entries/streams.h"

namespace dalvo::testing {

// A memory output stream that remembers the size of every write, to show how
// a record is split into parts.
class PartRecordingOutputStream : public MemoryOutputStream {
 public:
  uint32_t Write(const void* buffer, uint32_t count) override {
    writes.push_back(count);
    return MemoryOutputStream::Write(buffer, count);
  }
  std::vector<uint32_t> writes;
};

// A memory input stream that remembers the size asked for by every read, to
// show that a part is read only when the one before came in full. It keeps
// its own copy of the bytes.
class PartRecordingInputStream : public IInputStream {
 public:
  explicit PartRecordingInputStream(std::vector<uint8_t> bytes)
      : bytes_(std::move(bytes)), in_(bytes_) {}
  uint32_t Read(void* buffer, uint32_t count) override {
    reads.push_back(count);
    return in_.Read(buffer, count);
  }
  uint64_t GetPosition() const override { return in_.GetPosition(); }
  bool SetPosition(uint64_t position) override { return in_.SetPosition(position); }
  uint64_t Size() const override { return in_.Size(); }

  std::vector<uint32_t> reads;

 private:
  std::vector<uint8_t> bytes_;
  MemoryInputStream in_;
};

}  // namespace dalvo::testing
