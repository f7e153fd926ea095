/*
 * Reads copy out of caller-held memory, up to its end. Writes grow the owned vector as needed,
 * zero-filling any gap left by a position set past the end.
 */
#include "db/entries/streams.h"

#include <cstring>

namespace dalvo {

uint32_t MemoryInputStream::Read(void* buffer, uint32_t count) {
  if (count == 0 || position_ >= size_) return 0;
  uint64_t available = size_ - position_;
  uint32_t n = available < count ? static_cast<uint32_t>(available) : count;
  std::memcpy(buffer, data_ + position_, n);
  position_ += n;
  return n;
}

uint32_t MemoryOutputStream::Write(const void* buffer, uint32_t count) {
  if (count == 0) return 0;
  uint64_t end = position_ + count;
  if (end > bytes_.size()) bytes_.resize(end, 0);
  std::memcpy(bytes_.data() + position_, buffer, count);
  position_ = end;
  return count;
}

}  // namespace dalvo
