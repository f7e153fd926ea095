#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace dalvo {

// Little-endian fixed-width encoding, independent of the host's byte order.
// On a little-endian host each is one copy, which the compiler makes a
// single load or store: records are read and written by the million.
template <class T>
inline void EncodeLittleEndian(uint8_t* p, T v) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &v, sizeof v);
  } else {
    for (size_t i = 0; i < sizeof v; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  }
}
template <class T>
inline T DecodeLittleEndian(const uint8_t* p) {
  T v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, p, sizeof v);
  } else {
    for (size_t i = sizeof v; i-- > 0;) v = static_cast<T>((v << 8) | p[i]);
  }
  return v;
}
inline void EncodeU16(uint8_t* p, uint16_t v) { EncodeLittleEndian(p, v); }
inline void EncodeU32(uint8_t* p, uint32_t v) { EncodeLittleEndian(p, v); }
inline void EncodeU64(uint8_t* p, uint64_t v) { EncodeLittleEndian(p, v); }
inline uint16_t DecodeU16(const uint8_t* p) { return DecodeLittleEndian<uint16_t>(p); }
inline uint32_t DecodeU32(const uint8_t* p) { return DecodeLittleEndian<uint32_t>(p); }
inline uint64_t DecodeU64(const uint8_t* p) { return DecodeLittleEndian<uint64_t>(p); }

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

  // Only the bytes of the image are cleared: records are read and written
  // by the million, and most are far smaller than the inline room.
  explicit RecordImage(size_t size) : size_(size) {
    if (size > kInlineSize) {
      heap_.assign(size, 0);
    } else {
      std::memset(inline_.data(), 0, size);
    }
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
  std::array<uint8_t, kInlineSize> inline_;
  std::vector<uint8_t> heap_;
};

}  // namespace dalvo
