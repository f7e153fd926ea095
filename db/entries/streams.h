#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace dalvo {

// Byte streams the records, the file header and the record stream go through.
// Nothing here throws: failures show as short counts.
class IInputStream {
 public:
  virtual ~IInputStream() = default;
  // Reads up to count bytes; returns the number read (fewer at the end).
  virtual uint32_t Read(void* buffer, uint32_t count) = 0;
  virtual uint64_t GetPosition() const = 0;
  // Any position is accepted, also beyond the end (later reads return 0).
  virtual bool SetPosition(uint64_t position) = 0;
  virtual uint64_t Size() const = 0;
  // Whether a read met an error of the medium (as opposed to its end).
  virtual bool Failed() const { return false; }
  bool AtEnd() const { return GetPosition() >= Size(); }
  uint64_t Remaining() const {
    uint64_t position = GetPosition(), size = Size();
    return position < size ? size - position : 0;
  }
};

class IOutputStream {
 public:
  virtual ~IOutputStream() = default;
  // Writes count bytes at the position, extending the stream; returns the
  // number written.
  virtual uint32_t Write(const void* buffer, uint32_t count) = 0;
  virtual uint64_t GetPosition() const = 0;
  // Any position is accepted; a write beyond the end fills the gap with zeros.
  virtual bool SetPosition(uint64_t position) = 0;
  virtual uint64_t Size() const = 0;
};

// Reads from bytes the caller keeps alive.
class MemoryInputStream : public IInputStream {
 public:
  MemoryInputStream(const void* data, uint64_t size)
      : data_(static_cast<const uint8_t*>(data)), size_(size) {}
  explicit MemoryInputStream(const std::vector<uint8_t>& bytes)
      : MemoryInputStream(bytes.data(), bytes.size()) {}

  uint32_t Read(void* buffer, uint32_t count) override;
  uint64_t GetPosition() const override { return position_; }
  bool SetPosition(uint64_t position) override {
    position_ = position;
    return true;
  }
  uint64_t Size() const override { return size_; }

 private:
  const uint8_t* data_;
  uint64_t size_;
  uint64_t position_ = 0;
};

// Writes into a growing byte vector it owns.
class MemoryOutputStream : public IOutputStream {
 public:
  uint32_t Write(const void* buffer, uint32_t count) override;
  uint64_t GetPosition() const override { return position_; }
  bool SetPosition(uint64_t position) override {
    position_ = position;
    return true;
  }
  uint64_t Size() const override { return bytes_.size(); }

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t> TakeBytes() {
    position_ = 0;
    return std::move(bytes_);
  }

 private:
  std::vector<uint8_t> bytes_;
  uint64_t position_ = 0;
};

}  // namespace dalvo
