#include "db/entries/memory_pool.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "db/entries/memory_pages.h"

namespace dalvo {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif
#else
constexpr bool kPooling = true;
#endif

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kSmallPage = 4096;
// The first chunks of the pool take small pages: a small database would
// otherwise hold a whole huge page for the last chunk it only began to fill.
constexpr size_t kChunksInSmallPages = 4;
// Threads that take pages for a warm-up, besides the one that loads.
constexpr unsigned kMostWarmUpThreads = 4;
// From this size on, the pages of an array, or of a warm-up, are taken by
// several threads.
constexpr size_t kLeastArrayTakenInThreads = size_t{16} << 20;
constexpr size_t kGranule = 8;

// Maps bytes (a multiple of the small page) aligned to a huge page and,
// when asked, asks for huge pages, which cover the whole huge pages the
// mapping holds; nullptr when the system has no room.
void* MapHugePages(size_t bytes, bool askHugePages = true) {
  // Mapped one huge page larger, then trimmed to the aligned part.
  const size_t mapped = bytes + kHugePage;
  void* raw = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) ::munmap(raw, aligned - start);
  const uintptr_t tail = aligned + bytes;
  if (start + mapped > tail) ::munmap(reinterpret_cast<void*>(tail), start + mapped - tail);
  // Only advice: without huge pages the memory works all the same.
  if (askHugePages) ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

size_t RoundToHugePages(size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }
size_t RoundToSmallPages(size_t bytes) { return (bytes + kSmallPage - 1) & ~(kSmallPage - 1); }

// Blocks of 16 bytes and more are aligned to 16, as the heap would give them.
size_t BlockSize(size_t bytes) {
  if (bytes < 16) return (bytes + kGranule - 1) & ~(kGranule - 1);
  return (bytes + 15) & ~size_t{15};
}

// The pool is taken millions of times while a file is read, almost never by
// two threads at once: a lock that costs one atomic exchange to take and a
// plain store to give back, where a mutex costs two atomic operations and
// calls.
class TSpinLock {
 public:
  void lock() noexcept {
    while (locked_.exchange(true, std::memory_order_acquire)) {
      while (locked_.load(std::memory_order_relaxed)) std::this_thread::yield();
    }
  }
  void unlock() noexcept { locked_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> locked_{false};
};

// Threads that take pages from the system for a warm-up or a large array,
// besides the one that is to use them.
unsigned WarmUpThreads() {
  const unsigned processors = std::max(std::thread::hardware_concurrency(), 1u);
  return std::min(processors, kMostWarmUpThreads + 1) - 1;
}

// Starts threads that take from the system the pages of bytes bytes from
// room (page aligned) on, each every so many huge pages' worth, so that
// together they go from the start on; pages already there are left as they
// are.
void TakePagesInThreads(uint8_t* room, size_t bytes, std::vector<std::thread>& threads) {
  const unsigned count = WarmUpThreads();
  const size_t chunks = (bytes + kHugePage - 1) / kHugePage;
  for (unsigned first = 0; first < count; ++first) {
    auto take = [room, bytes, chunks, first, count] {
      for (size_t chunk = first; chunk < chunks; chunk += count) {
        const size_t offset = chunk * kHugePage;
        const size_t length = std::min(kHugePage, bytes - offset);
        if (::madvise(room + offset, length, MADV_POPULATE_WRITE) != 0 && errno == EINVAL) {
          return;  // the system cannot
        }
      }
    };
    try {
      threads.emplace_back(take);
    } catch (const std::system_error&) {
      return;
    }
  }
}

}  // namespace

class TPoolState {
 public:
  TPoolState() = default;
  TPoolState(const TPoolState&) = delete;
  TPoolState& operator=(const TPoolState&) = delete;
  // Only a pool whose blocks all came back is destroyed.
  ~TPoolState() {
    for (uint8_t* chunk : chunks_) ::munmap(chunk, kHugePage);
  }

  void* Allocate(size_t size) {
    std::lock_guard guard(lock_);
    ++live_;
    TFreeBlock*& head = free_[size / kGranule];
    if (head) {
      TFreeBlock* block = head;
      head = block->next;
      return block;
    }
    if (static_cast<size_t>(end_ - next_) < size) {
      // The rest of the old chunk goes to waste: at most one block's size
      // per chunk of 2 MiB.
      uint8_t* chunk = nullptr;
      if (prepared_ != preparedEnd_) {
        chunk = prepared_;
        prepared_ += kHugePage;
      } else {
        chunk =
            static_cast<uint8_t*>(MapHugePages(kHugePage, chunks_.size() >= kChunksInSmallPages));
      }
      if (!chunk) {
        --live_;
        throw std::bad_alloc();
      }
      chunks_.push_back(chunk);
      next_ = chunk;
      end_ = chunk + kHugePage;
    }
    void* block = next_;
    next_ += size;
    return block;
  }

  // Maps room for chunks more chunks at once, cut from after the current
  // one; nullptr when a warm-up is already under way or the system has no
  // room.
  uint8_t* Prepare(size_t chunks) {
    std::lock_guard guard(lock_);
    if (warming_ || chunks == 0) return nullptr;
    auto* room = static_cast<uint8_t*>(MapHugePages(chunks * kHugePage));
    if (!room) return nullptr;
    warming_ = true;
    prepared_ = room;
    preparedEnd_ = room + chunks * kHugePage;
    return room;
  }

  // The warm-up is over: the chunks it prepared that were not taken go back.
  void EndWarmUp() noexcept {
    std::lock_guard guard(lock_);
    if (preparedEnd_ != prepared_)
      ::munmap(prepared_, static_cast<size_t>(preparedEnd_ - prepared_));
    prepared_ = preparedEnd_ = nullptr;
    warming_ = false;
  }

  void Release(void* block, size_t size) noexcept {
    std::lock_guard guard(lock_);
    if (--live_ == 0) {
      Reset();
      return;
    }
    TFreeBlock*& head = free_[size / kGranule];
    head = new (block) TFreeBlock{head};
  }

 private:
  struct TFreeBlock {
    TFreeBlock* next;
  };

  // Nothing is held any more (a database was closed): the memory goes back
  // to the system but for the first chunk, and blocks are cut in order
  // again. Free lists left by a closed database would hand out blocks all
  // over memory, which made the next open much slower.
  void Reset() noexcept {
    // The chunks stay while a warm-up's threads may still be at them.
    if (warming_) return;
    free_.fill(nullptr);
    for (size_t i = 1; i < chunks_.size(); ++i) ::munmap(chunks_[i], kHugePage);
    if (!chunks_.empty()) chunks_.resize(1);
    next_ = chunks_.empty() ? nullptr : chunks_.front();
    end_ = chunks_.empty() ? nullptr : chunks_.front() + kHugePage;
  }

  TSpinLock lock_;
  std::array<TFreeBlock*, TSmallBlockPool::kLargestPooled / kGranule + 1> free_{};
  std::vector<uint8_t*> chunks_;
  uint8_t* next_ = nullptr;
  uint8_t* end_ = nullptr;
  size_t live_ = 0;
  // Chunks mapped ahead for a warm-up, not yet taken.
  uint8_t* prepared_ = nullptr;
  uint8_t* preparedEnd_ = nullptr;
  bool warming_ = false;
};

namespace {

// Never destroyed: blocks may come back while statics are torn down.
TPoolState& Pool() {
  static auto* pool = new TPoolState;
  return *pool;
}

// A block from the pool, unless pooling is off or the block is too large
// for it.
void* AllocateFrom(TPoolState& pool, size_t bytes) {
  if (!kPooling || bytes == 0 || bytes > TSmallBlockPool::kLargestPooled)
    return ::operator new(bytes);
  return pool.Allocate(BlockSize(bytes));
}

void ReleaseTo(TPoolState& pool, void* block, size_t bytes) noexcept {
  if (!block) return;
  if (!kPooling || bytes == 0 || bytes > TSmallBlockPool::kLargestPooled) {
    ::operator delete(block);
    return;
  }
  pool.Release(block, BlockSize(bytes));
}

}  // namespace

void* TSmallBlockPool::Allocate(size_t bytes) { return AllocateFrom(Pool(), bytes); }

void TSmallBlockPool::Release(void* block, size_t bytes) noexcept {
  ReleaseTo(Pool(), block, bytes);
}

TBlockPool::TBlockPool() : state_(std::make_unique<TPoolState>()) {}

TBlockPool::~TBlockPool() = default;

void* TBlockPool::Allocate(size_t bytes) { return AllocateFrom(*state_, bytes); }

void TBlockPool::Release(void* block, size_t bytes) noexcept { ReleaseTo(*state_, block, bytes); }

size_t TPoolWarmUp::BlockBytes(size_t bytes) { return BlockSize(bytes); }

TPoolWarmUp::TPoolWarmUp(size_t bytes) {
  // A small load is over before threads would have started.
  if (!kPooling || WarmUpThreads() == 0 || bytes < kLeastArrayTakenInThreads) return;
  const size_t chunks = RoundToHugePages(bytes) / kHugePage;
  uint8_t* room = Pool().Prepare(chunks);
  if (!room) return;
  started_ = true;
  TakePagesInThreads(room, chunks * kHugePage, threads_);
}

TPoolWarmUp::~TPoolWarmUp() {
  for (std::thread& thread : threads_) thread.join();
  if (started_) Pool().EndWarmUp();
}

void TakePagesAtOnce(void* start, size_t bytes) {
  if (bytes < kLeastArrayTakenInThreads) return;
  constexpr uintptr_t kPage = 4096;
  const auto first = (reinterpret_cast<uintptr_t>(start) + kPage - 1) & ~(kPage - 1);
  const auto end = (reinterpret_cast<uintptr_t>(start) + bytes) & ~(kPage - 1);
  std::vector<std::thread> threads;
  TakePagesInThreads(reinterpret_cast<uint8_t*>(first), end - first, threads);
  for (std::thread& thread : threads) thread.join();
}

void* THugePageBlocks::Allocate(size_t bytes) {
  if (!kPooling || bytes < kHugePage) return ::operator new(bytes);
  // Huge pages cover the whole ones the block holds; its tail stays in
  // small pages, so a table just past a huge page does not take two.
  const size_t rounded = RoundToSmallPages(bytes);
  void* block = MapHugePages(rounded);
  if (!block) throw std::bad_alloc();
  // A large array is filled as soon as it is made (a hash table's slots, a
  // summary's rows).
  TakePagesAtOnce(block, rounded);
  return block;
}

void THugePageBlocks::Release(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (!kPooling || bytes < kHugePage) {
    ::operator delete(block);
    return;
  }
  ::munmap(block, RoundToSmallPages(bytes));
}

}  // namespace dalvo
