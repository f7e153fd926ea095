#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace dalvo {

// Little-endian fixed-width encoding, independent of the host's byte order.
inline void EncodeU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void EncodeU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void EncodeU64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline uint16_t DecodeU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (static_cast<uint16_t>(p[1]) << 8));
}
inline uint32_t DecodeU32(const uint8_t* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
inline uint64_t DecodeU64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// The byte image of one fixed record (or one part of it). A fresh image is all
// zeros, so pads and reserved bytes come out 0 unless a field is put there.
// Offsets outside the image are a programming error and are ignored by the
// getters (they answer 0) so a wrong table never reads out of bounds.
//
// Images of every record size in use live inside the object, so reading and
// writing a record allocates nothing; only a larger image takes the heap.
class RecordImage {
 public:
  static constexpr size_t kInlineSize = 256;

  explicit RecordImage(size_t size) : size_(size) {
    if (size > kInlineSize) heap_.assign(size, 0);
  }

  uint8_t* data() { return size_ > kInlineSize ? heap_.data() : inline_.data(); }
  const uint8_t* data() const { return size_ > kInlineSize ? heap_.data() : inline_.data(); }
  size_t size() const { return size_; }

  void PutU8(size_t offset, uint8_t v) {
    if (Fits(offset, 1)) data()[offset] = v;
  }
  void PutU16(size_t offset, uint16_t v) {
    if (Fits(offset, 2)) EncodeU16(&data()[offset], v);
  }
  void PutU32(size_t offset, uint32_t v) {
    if (Fits(offset, 4)) EncodeU32(&data()[offset], v);
  }
  void PutI32(size_t offset, int32_t v) { PutU32(offset, static_cast<uint32_t>(v)); }
  void PutU64(size_t offset, uint64_t v) {
    if (Fits(offset, 8)) EncodeU64(&data()[offset], v);
  }
  void PutF64(size_t offset, double v) { PutU64(offset, std::bit_cast<uint64_t>(v)); }

  uint8_t U8(size_t offset) const { return Fits(offset, 1) ? data()[offset] : 0; }
  uint16_t U16(size_t offset) const { return Fits(offset, 2) ? DecodeU16(&data()[offset]) : 0; }
  uint32_t U32(size_t offset) const { return Fits(offset, 4) ? DecodeU32(&data()[offset]) : 0; }
  int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }
  uint64_t U64(size_t offset) const { return Fits(offset, 8) ? DecodeU64(&data()[offset]) : 0; }
  double F64(size_t offset) const { return std::bit_cast<double>(U64(offset)); }

 private:
  bool Fits(size_t offset, size_t width) const {
    return offset <= size_ && width <= size_ - offset;
  }
  size_t size_;
  std::array<uint8_t, kInlineSize> inline_{};
  std::vector<uint8_t> heap_;
};

}  // namespace dalvo
