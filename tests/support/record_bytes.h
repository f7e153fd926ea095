#pragma once

#include <cstdint>
#include <vector>

#include "db/entries/entries.h"

namespace dalvo::testing {

// The bytes an entry's WriteRecord produces.
inline std::vector<uint8_t> RecordBytes(const TBaseEntry& entry) {
  MemoryOutputStream out;
  entry.WriteRecord(out);
  return out.Bytes();
}

// Reads a record of the given version from bytes into entry.
inline bool ReadRecordFrom(TBaseEntry& entry, const std::vector<uint8_t>& bytes, uint32_t version) {
  MemoryInputStream in(bytes);
  return entry.ReadRecord(in, version);
}

// A little-endian byte image built field by field, for expected layouts.
class ByteImage {
 public:
  explicit ByteImage(size_t size) : image_(size) {}
  ByteImage& U8(size_t offset, uint8_t v) { return image_.PutU8(offset, v), *this; }
  ByteImage& U16(size_t offset, uint16_t v) { return image_.PutU16(offset, v), *this; }
  ByteImage& U32(size_t offset, uint32_t v) { return image_.PutU32(offset, v), *this; }
  ByteImage& I32(size_t offset, int32_t v) { return image_.PutI32(offset, v), *this; }
  ByteImage& U64(size_t offset, uint64_t v) { return image_.PutU64(offset, v), *this; }
  ByteImage& F64(size_t offset, double v) { return image_.PutF64(offset, v), *this; }
  std::vector<uint8_t> Bytes() const {
    return std::vector<uint8_t>(image_.data(), image_.data() + image_.size());
  }

 private:
  RecordImage image_;
};

}  // namespace dalvo::testing
