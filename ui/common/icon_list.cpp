#include "ui/common/icon_list.h"

#include <bit>

namespace VTUtils {

TIconList& TIconList::operator=(TIconList&& other) noexcept {
  if (this == &other) return *this;
  Release();
  // The words hold the icons in place or the heap's address alike.
  std::copy(other.words_, other.words_ + kInPlace, words_);
  size_ = other.size_;
  other.size_ = 0;
  return *this;
}

void TIconList::push_back(uint32_t icon) {
  if (size_ < kInPlace) {
    words_[size_++] = icon;
    return;
  }
  // Full when the count is a power of two: the room doubles.
  if (std::has_single_bit(size_)) {
    auto* grown = new uint32_t[size_t(size_) * 2];
    std::copy(begin(), end(), grown);
    Release();
    SetHeap(grown);
  }
  Heap()[size_++] = icon;
}

void TIconList::AssignOnHeap(const uint32_t* first, const uint32_t* last) {
  const auto count = static_cast<uint32_t>(last - first);
  Release();
  size_ = count;
  if (!OnHeap()) {
    std::copy(first, last, words_);
    return;
  }
  auto* heap = new uint32_t[std::bit_ceil(size_t(count))];
  std::copy(first, last, heap);
  SetHeap(heap);
}

void TIconList::FreeHeap() { delete[] Heap(); }

}  // namespace VTUtils
