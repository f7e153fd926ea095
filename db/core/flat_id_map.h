#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "db/entries/memory_pool.h"
#include "db/entries/prefetch.h"

namespace dalvo {

// A hash table from nonzero ids to values, kept in one array of slots
// (open addressing with linear probing). A lookup reads one slot, or a few
// neighbouring ones, where a node-based table follows two or three pointers;
// and the slot an id lives in can be computed, so a caller that knows which
// ids it will look up next can have them fetched ahead (Prefetch).
//
// Id 0 marks an empty slot and is never stored. Inserting or erasing moves
// slots: pointers to values and slots are valid only until the next change.
template <class Value>
class TFlatIdMap {
 public:
  struct TSlot {
    uint64_t id = 0;
    Value value{};
  };

  // Walks the stored slots in table order (not id order).
  template <class Slot>
  class TIterator {
   public:
    TIterator(Slot* at, Slot* end) : at_(at), end_(end) { SkipEmpty(); }
    Slot& operator*() const { return *at_; }
    Slot* operator->() const { return at_; }
    TIterator& operator++() {
      ++at_;
      SkipEmpty();
      return *this;
    }
    bool operator==(const TIterator& other) const { return at_ == other.at_; }

   private:
    void SkipEmpty() {
      while (at_ != end_ && at_->id == 0) ++at_;
    }
    Slot* at_;
    Slot* end_;
  };

  Value* Find(uint64_t id) {
    return const_cast<Value*>(static_cast<const TFlatIdMap*>(this)->Find(id));
  }
  const Value* Find(uint64_t id) const {
    if (id == 0 || size_ == 0) return nullptr;
    for (size_t at = Home(id);; at = Next(at)) {
      const TSlot& slot = slots_[at];
      if (slot.id == id) return &slot.value;
      if (slot.id == 0) return nullptr;
    }
  }

  bool Contains(uint64_t id) const { return Find(id) != nullptr; }
  // The value stored under id; throws std::out_of_range when there is none.
  const Value& At(uint64_t id) const {
    if (const Value* value = Find(id)) return *value;
    throw std::out_of_range("no entry under this id");
  }

  // Stores value under id unless id is 0 or stored already; returns the
  // stored value and whether it was inserted.
  std::pair<Value*, bool> TryEmplace(uint64_t id, Value value) {
    if (id == 0) return {nullptr, false};
    if (Value* stored = Find(id)) return {stored, false};
    if ((size_ + 1) * 4 > slots_.size() * 3) Grow();
    size_t at = Home(id);
    while (slots_[at].id != 0) at = Next(at);
    slots_[at].id = id;
    slots_[at].value = std::move(value);
    ++size_;
    return {&slots_[at].value, true};
  }

  // Stores each (id, value) of batch as TryEmplace would, in order, and
  // empties it. The slots of the whole batch are asked for first, so their
  // cache misses overlap instead of each insert waiting for its own.
  void TryEmplaceAll(std::vector<std::pair<uint64_t, Value>>& batch) {
    Reserve(size_ + batch.size());
    for (const auto& [id, value] : batch) Prefetch(id);
    for (auto& [id, value] : batch) TryEmplace(id, std::move(value));
    batch.clear();
  }

  // Makes room for count values in all, so that filling the map up to that
  // size moves no slot. An empty map is made just large enough, with a
  // little to spare: a file's texts fill the pool this way, and a table of
  // a power of two slots would be up to twice as large as they need.
  void Reserve(size_t count) {
    if (count * 4 <= slots_.size() * 3) return;
    size_t capacity = std::max(count + count / 3 + count / kSpareShare, kFirstCapacity);
    if (!slots_.empty()) capacity = std::max(capacity, slots_.size() * 2);
    Rehash(capacity);
  }

  // Removes id; false when it was not stored.
  bool Erase(uint64_t id) {
    if (id == 0 || size_ == 0) return false;
    size_t hole = Home(id);
    while (slots_[hole].id != id) {
      if (slots_[hole].id == 0) return false;
      hole = Next(hole);
    }
    // Moves later slots of the probe run back into the hole wherever their
    // own home allows, so no lookup ever stops early at a gap.
    for (size_t at = Next(hole); slots_[at].id != 0; at = Next(at)) {
      const size_t home = Home(slots_[at].id);
      if (Forward(home, at) >= Forward(hole, at)) {
        slots_[hole] = std::move(slots_[at]);
        hole = at;
      }
    }
    slots_[hole] = TSlot{};
    --size_;
    return true;
  }

  // Asks the processor to fetch the slot where a lookup of id starts.
  void Prefetch(uint64_t id) const {
    if (!slots_.empty()) dalvo::Prefetch(&slots_[Home(id)]);
  }

  size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  void Clear() {
    slots_.clear();
    slots_.shrink_to_fit();
    size_ = 0;
    capacity_ = 0;
  }

  TIterator<TSlot> begin() { return {slots_.data(), slots_.data() + slots_.size()}; }
  TIterator<TSlot> end() { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }
  TIterator<const TSlot> begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
  TIterator<const TSlot> end() const {
    return {slots_.data() + slots_.size(), slots_.data() + slots_.size()};
  }

  // Equal when both hold the same ids with equal values, in any slot order.
  bool operator==(const TFlatIdMap& other) const {
    if (size_ != other.size_) return false;
    for (const TSlot& slot : *this) {
      const Value* theirs = other.Find(slot.id);
      if (!theirs || !(*theirs == slot.value)) return false;
    }
    return true;
  }

 private:
  static constexpr size_t kFirstCapacity = 16;
  // A reserved table is this share of its size larger than the load allows.
  static constexpr size_t kSpareShare = 16;

  // Fibonacci hashing: ids come from a clock, so their low bits alone would
  // crowd neighbouring slots. The high bits of the product choose the slot,
  // scaled to a table of any size.
  size_t Home(uint64_t id) const {
    const unsigned __int128 spread = id * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>((spread * capacity_) >> 64);
  }
  size_t Next(size_t at) const { return at + 1 == capacity_ ? 0 : at + 1; }
  // How far to is after from along the probe order.
  size_t Forward(size_t from, size_t to) const {
    return to >= from ? to - from : to + capacity_ - from;
  }

  void Grow() { Rehash(slots_.empty() ? kFirstCapacity : slots_.size() * 2); }

  void Rehash(size_t capacity) {
    std::vector<TSlot, THugePageAllocator<TSlot>> old;
    old.swap(slots_);
    slots_.resize(capacity);
    capacity_ = capacity;
    for (TSlot& slot : old) {
      if (slot.id == 0) continue;
      size_t at = Home(slot.id);
      while (slots_[at].id != 0) at = Next(at);
      slots_[at] = std::move(slot);
    }
  }

  std::vector<TSlot, THugePageAllocator<TSlot>> slots_;
  size_t size_ = 0;
  size_t capacity_ = 0;  // slots_.size(), kept for the probes
};

}  // namespace dalvo
