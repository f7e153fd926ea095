#include "ui/common/icon_list.h"

namespace VTUtils {

TIconList& TIconList::operator=(TIconList&& other) noexcept {
  if (this == &other) return *this;
  Release();
  if (other.OnHeap()) {
    heap_ = other.heap_;
    capacity_ = other.capacity_;
  } else {
    std::copy(other.inPlace_, other.inPlace_ + other.size_, inPlace_);
  }
  size_ = other.size_;
  other.size_ = 0;
  other.capacity_ = kInPlace;
  return *this;
}

void TIconList::push_back(uint32_t icon) {
  if (size_ == capacity_) Reserve(size_t(capacity_) * 2);
  Data()[size_++] = icon;
}

void TIconList::Assign(const uint32_t* first, const uint32_t* last) {
  const auto count = static_cast<size_t>(last - first);
  size_ = 0;
  Reserve(count);
  std::copy(first, last, Data());
  size_ = static_cast<uint32_t>(count);
}

void TIconList::Reserve(size_t capacity) {
  if (capacity <= capacity_) return;
  auto* grown = new uint32_t[capacity];
  std::copy(begin(), end(), grown);
  Release();
  heap_ = grown;
  capacity_ = static_cast<uint32_t>(capacity);
}

void TIconList::Release() {
  if (OnHeap()) delete[] heap_;
  capacity_ = kInPlace;
}

}  // namespace VTUtils
