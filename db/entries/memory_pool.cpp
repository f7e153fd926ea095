#include "db/entries/memory_pool.h"

#include <sys/mman.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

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

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kGranule = 8;

// Maps bytes (a multiple of kHugePage) aligned to a huge page and asks for
// huge pages; nullptr when the system has no room.
void* MapHugePages(size_t bytes) {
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
  ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

size_t RoundToHugePages(size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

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

struct TFreeBlock {
  TFreeBlock* next;
};

class TPoolState {
 public:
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
      auto* chunk = static_cast<uint8_t*>(MapHugePages(kHugePage));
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
  // Nothing is held any more (a database was closed): the memory goes back
  // to the system but for the first chunk, and blocks are cut in order
  // again. Free lists left by a closed database would hand out blocks all
  // over memory, which made the next open much slower.
  void Reset() noexcept {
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
};

// Never destroyed: blocks may come back while statics are torn down.
TPoolState& Pool() {
  static auto* pool = new TPoolState;
  return *pool;
}

}  // namespace

void* TSmallBlockPool::Allocate(size_t bytes) {
  if (!kPooling || bytes == 0 || bytes > kLargestPooled) return ::operator new(bytes);
  return Pool().Allocate(BlockSize(bytes));
}

void TSmallBlockPool::Release(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (!kPooling || bytes == 0 || bytes > kLargestPooled) {
    ::operator delete(block);
    return;
  }
  Pool().Release(block, BlockSize(bytes));
}

void* THugePageBlocks::Allocate(size_t bytes) {
  if (!kPooling || bytes < kHugePage) return ::operator new(bytes);
  void* block = MapHugePages(RoundToHugePages(bytes));
  if (!block) throw std::bad_alloc();
  return block;
}

void THugePageBlocks::Release(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (!kPooling || bytes < kHugePage) {
    ::operator delete(block);
    return;
  }
  ::munmap(block, RoundToHugePages(bytes));
}

}  // namespace dalvo
