#include "db/file/body_slices_stream.h"

#include <algorithm>
#include <cstring>

namespace dalvo {

TBodySlicesStream::TBodySlicesStream(const TBodySlices& slices) : slices_(slices) {
  starts_.reserve(slices.size() + 1);
  uint64_t start = 0;
  for (const TBodyBuffer& slice : slices) {
    starts_.push_back(start);
    start += slice.Size();
  }
  starts_.push_back(start);
}

void TBodySlicesStream::Seek() {
  // Reads mostly go on in the slice of the last one, or the next.
  if (current_ + 1 < starts_.size() && starts_[current_] <= position_ &&
      position_ < starts_[current_ + 1]) {
    return;
  }
  // The last slice whose start is not past the position; empty slices are
  // passed over, as the next start equals theirs.
  const auto after = std::upper_bound(starts_.begin(), starts_.end() - 1, position_);
  current_ = static_cast<size_t>(after - starts_.begin()) - 1;
}

uint32_t TBodySlicesStream::Read(void* buffer, uint32_t count) {
  const uint64_t size = Size();
  if (count == 0 || position_ >= size) return 0;
  const auto total = static_cast<uint32_t>(std::min<uint64_t>(count, size - position_));
  auto* out = static_cast<uint8_t*>(buffer);
  uint32_t done = 0;
  while (done < total) {
    Seek();
    const uint64_t offset = position_ - starts_[current_];
    const auto take =
        static_cast<uint32_t>(std::min<uint64_t>(total - done, starts_[current_ + 1] - position_));
    std::memcpy(out + done, slices_[current_].Data() + offset, take);
    done += take;
    position_ += take;
  }
  return done;
}

}  // namespace dalvo
