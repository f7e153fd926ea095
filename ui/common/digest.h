#pragma once

// A 64-bit running digest of values and texts, for telling whether what a
// row was built from or shows has changed since the last time. Not a
// cryptographic hash: it only has to tell apart what a list holds.

#include <QString>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace VTUtils {

inline constexpr uint64_t kDigestStart = 0xcbf29ce484222325ull;

inline uint64_t MixDigest(uint64_t digest, uint64_t value) {
  const uint64_t mixed = (digest ^ value) * 0x9e3779b97f4a7c15ull;
  return mixed ^ (mixed >> 29);
}

inline uint64_t MixDigest(uint64_t digest, double value) {
  return MixDigest(digest, std::bit_cast<uint64_t>(value));
}

// The characters, eight bytes at a time, after the length.
inline uint64_t MixDigest(uint64_t digest, const char16_t* text, size_t length) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  size_t size = length * sizeof(char16_t);
  digest = MixDigest(digest, uint64_t(size));
  for (; size >= 8; size -= 8, bytes += 8) {
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    digest = MixDigest(digest, word);
  }
  uint64_t tail = 0;
  if (size > 0) std::memcpy(&tail, bytes, size);
  return MixDigest(digest, tail);
}

inline uint64_t MixDigest(uint64_t digest, const QString& text) {
  return MixDigest(digest, reinterpret_cast<const char16_t*>(text.constData()),
                   static_cast<size_t>(text.size()));
}

inline uint64_t MixDigest(uint64_t digest, const std::u16string& text) {
  return MixDigest(digest, text.data(), text.size());
}

}  // namespace VTUtils
