#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <thread>
#include <vector>

namespace dalvo {

// Where the engine's many small objects live (entries, the nodes of the entry
// tables, pooled texts): blocks cut from 2 MiB chunks that ask the system for
// huge pages (but for the first few, so that a small database holds no more
// than it fills). A database of a million transactions holds several million such
// objects; from the general heap each costs a header and, in a fresh
// process, a page fault per 4 KiB, which made a fresh open several times
// slower than a later one. Freed blocks are kept for blocks of the same size;
// chunks stay with the process. Thread safe. Under AddressSanitizer every
// block comes from the general heap, so the checker sees each one.
class TSmallBlockPool {
 public:
  // Blocks up to this size are pooled; larger ones come from the heap.
  static constexpr size_t kLargestPooled = 1024;

  // A block of at least bytes bytes, aligned for any object of that size
  // (8 bytes, or 16 from 16 bytes on); throws std::bad_alloc.
  static void* Allocate(size_t bytes);
  // Gives back a block from Allocate with the same bytes.
  static void Release(void* block, size_t bytes) noexcept;
};

class TPoolState;

// A pool of small blocks like TSmallBlockPool's, apart from it, for blocks
// that come and go in large numbers while a database stays open (the rows of
// a long list): the engine's pool goes back to the system when the last
// block of a closed database comes back, and scattered free lists left in it
// by other blocks would slow the next open down. Blocks larger than
// TSmallBlockPool::kLargestPooled come from the heap. Thread safe; its
// blocks must come back before it is destroyed.
class TBlockPool {
 public:
  TBlockPool();
  ~TBlockPool();
  TBlockPool(const TBlockPool&) = delete;
  TBlockPool& operator=(const TBlockPool&) = delete;

  void* Allocate(size_t bytes);
  void Release(void* block, size_t bytes) noexcept;

 private:
  std::unique_ptr<TPoolState> state_;
};

// While it lives, threads of its own take from the system the pages of the
// next bytes of pool blocks, which a load is about to cut: in a fresh process
// the system clears each page as it is first written, and a load of a large
// file would otherwise spend much of its time waiting for that. Room it made
// that no block took by its end goes back. Does nothing without pooling, or
// where the system cannot take pages on request.
class TPoolWarmUp {
 public:
  explicit TPoolWarmUp(size_t bytes);
  ~TPoolWarmUp();
  TPoolWarmUp(const TPoolWarmUp&) = delete;
  TPoolWarmUp& operator=(const TPoolWarmUp&) = delete;

  // The size of block that bytes bytes take in the pool.
  static size_t BlockBytes(size_t bytes);

 private:
  std::vector<std::thread> threads_;
  bool started_ = false;
};

// Large arrays (hash tables, summaries) backed by huge pages where the system
// allows it; small ones come from the heap.
class THugePageBlocks {
 public:
  static void* Allocate(size_t bytes);
  static void Release(void* block, size_t bytes) noexcept;
};

// A standard allocator over one of the block sources above.
template <class T, class TBlocks>
struct TBlockAllocator {
  using value_type = T;

  TBlockAllocator() noexcept = default;
  template <class U>
  TBlockAllocator(const TBlockAllocator<U, TBlocks>&) noexcept {}

  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    static_assert(alignof(T) <= 16, "blocks are aligned to at most 16 bytes");
    return static_cast<T*>(TBlocks::Allocate(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept { TBlocks::Release(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const TBlockAllocator<U, TBlocks>&) const noexcept {
    return true;
  }
};

// For the nodes of node-based containers and for short strings.
template <class T>
using TPoolAllocator = TBlockAllocator<T, TSmallBlockPool>;
template <class T>
using THugePageAllocator = TBlockAllocator<T, THugePageBlocks>;

}  // namespace dalvo
