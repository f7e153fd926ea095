#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace VTUtils {

// The icon indexes of one cell. Almost every cell has none, one or two, and
// a long list holds millions of cells: up to two are kept in place, more on
// the heap. A small vector of uint32_t, twelve bytes.
class TIconList {
 public:
  using value_type = uint32_t;
  using iterator = uint32_t*;
  using const_iterator = const uint32_t*;

  TIconList() = default;
  TIconList(std::initializer_list<uint32_t> icons) { Assign(icons.begin(), icons.end()); }
  TIconList(const std::vector<uint32_t>& icons) {
    Assign(icons.data(), icons.data() + icons.size());
  }
  TIconList(const TIconList& other) { Assign(other.begin(), other.end()); }
  TIconList& operator=(const TIconList& other) {
    if (this != &other) Assign(other.begin(), other.end());
    return *this;
  }
  TIconList(TIconList&& other) noexcept { *this = std::move(other); }
  TIconList& operator=(TIconList&& other) noexcept;
  ~TIconList() { Release(); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  uint32_t* begin() { return Data(); }
  uint32_t* end() { return Data() + size_; }
  const uint32_t* begin() const { return Data(); }
  const uint32_t* end() const { return Data() + size_; }
  uint32_t& operator[](size_t i) { return Data()[i]; }
  uint32_t operator[](size_t i) const { return Data()[i]; }
  void clear() {
    Release();
    size_ = 0;
  }
  void push_back(uint32_t icon);

  friend bool operator==(const TIconList& a, const TIconList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  static constexpr uint32_t kInPlace = 2;

  // More than kInPlace icons are on the heap, in room for the power of two
  // at or above their count. (Release frees that room and leaves size_ to
  // the caller.)
  bool OnHeap() const { return size_ > kInPlace; }
  uint32_t* Heap() const {
    uint32_t* heap;
    std::memcpy(&heap, words_, sizeof heap);
    return heap;
  }
  void SetHeap(uint32_t* heap) { std::memcpy(words_, &heap, sizeof heap); }
  uint32_t* Data() { return OnHeap() ? Heap() : words_; }
  const uint32_t* Data() const { return OnHeap() ? Heap() : words_; }
  // Inline for lists held in place, as nearly all are: a list row copies and
  // frees a list for every cell.
  void Assign(const uint32_t* first, const uint32_t* last) {
    const auto count = static_cast<uint32_t>(last - first);
    if (OnHeap() || count > kInPlace) {
      AssignOnHeap(first, last);
      return;
    }
    size_ = count;
    std::copy(first, last, words_);
  }
  void Release() {
    if (OnHeap()) FreeHeap();
  }
  void AssignOnHeap(const uint32_t* first, const uint32_t* last);
  void FreeHeap();

  // The icons in place, or the address of those on the heap (kept in two
  // words so that the list needs no more than four-byte alignment).
  uint32_t words_[kInPlace] = {};
  uint32_t size_ = 0;
};

}  // namespace VTUtils
