#include "db/entries/parallel_runs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace dalvo {

namespace {

using TWork = std::function<void(size_t)>;

// Whether this thread is inside a run: a worker of the pool, or a caller
// while the pool runs its work. A run started from there takes threads of
// its own, so the pool never waits on itself.
thread_local bool tl_inRun = false;

// Tells the processor that this thread spins.
inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

void RunIndex(const TWork& work, size_t index, std::vector<std::exception_ptr>& failures) {
  try {
    work(index);
  } catch (...) {
    failures[index] = std::current_exception();
  }
}

void RethrowFirst(const std::vector<std::exception_ptr>& failures) {
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

// Each index but 0 on a thread started for it; work(0), and any index whose
// thread could not start, on the calling thread.
void RunInNewThreads(size_t count, const TWork& work, std::vector<std::exception_ptr>& failures) {
  std::vector<std::thread> workers;
  std::vector<size_t> here;
  if (count > 0) here.push_back(0);
  for (size_t index = 1; index < count; ++index) {
    try {
      workers.emplace_back([&work, &failures, index] { RunIndex(work, index, failures); });
    } catch (const std::system_error&) {
      here.push_back(index);
    }
  }
  for (size_t index : here) RunIndex(work, index, failures);
  for (std::thread& worker : workers) worker.join();
}

// Threads kept for the runs: starting and joining a thread costs more than
// many runs take (over 0.1 ms a thread on a virtual machine), and a kept
// thread keeps its heap for the next run. The caller and the workers take
// the indexes one by one until none is left.
class TWorkerPool {
 public:
  TWorkerPool() {
    const size_t cores = std::max(std::thread::hardware_concurrency(), 1u);
    for (size_t k = 1; k < cores; ++k) {
      try {
        threads_.emplace_back([this] { Serve(); });
      } catch (const std::system_error&) {
        break;
      }
    }
  }

  ~TWorkerPool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  TWorkerPool(const TWorkerPool&) = delete;
  TWorkerPool& operator=(const TWorkerPool&) = delete;

  // Runs every index, index 0 first on the calling thread when firstHere;
  // false, having run none, when the pool has no workers or runs another
  // caller's work.
  bool TryRun(size_t count, const TWork& work, std::vector<std::exception_ptr>& failures,
              bool firstHere = false) {
    if (threads_.empty() || busy_.exchange(true)) return false;
    const size_t first = firstHere && count > 0 ? 1 : 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      run_ = {&work, &failures, count};
      next_.store(first);
      left_ = count;
      ++generation_;
    }
    wake_.notify_all();
    tl_inRun = true;
    if (first > 0) RunIndex(work, 0, failures);
    TakeIndexes(run_, first);
    tl_inRun = false;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      done_.wait(lock, [this] { return left_ == 0 && joined_ == 0; });
      run_ = {};
    }
    busy_.store(false);
    return true;
  }

 private:
  struct TRun {
    const TWork* work = nullptr;
    std::vector<std::exception_ptr>* failures = nullptr;
    size_t count = 0;
  };

  // ran: the indexes this thread ran already.
  void TakeIndexes(const TRun& run, size_t ran = 0) {
    for (size_t index = next_++; index < run.count; index = next_++, ++ran)
      RunIndex(*run.work, index, *run.failures);
    if (ran == 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    left_ -= ran;
    if (left_ == 0) done_.notify_all();
  }

  void Serve() {
    tl_inRun = true;
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      // A worker that wakes after the run ended has nothing to join.
      if (run_.work == nullptr) continue;
      const TRun run = run_;
      ++joined_;
      lock.unlock();
      TakeIndexes(run);
      lock.lock();
      if (--joined_ == 0) done_.notify_all();
    }
  }

  std::vector<std::thread> threads_;
  std::atomic<bool> busy_{false};
  std::atomic<size_t> next_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  // Under mutex_: the run, the indexes not yet done, the workers inside it.
  TRun run_;
  size_t left_ = 0;
  size_t joined_ = 0;
  uint64_t generation_ = 0;
  bool stopping_ = false;
};

TWorkerPool& Pool() {
  static TWorkerPool pool;
  return pool;
}

}  // namespace

void TItemFeed::Ready(size_t count) {
  count_ = count;
  // Each count written is read again by every taker: not every item.
  if (count_ - told_ < take_) return;
  told_ = count_;
  ready_.store(count_, std::memory_order_release);
}

void TItemFeed::End() { ready_.store(count_ | kEnded, std::memory_order_release); }

bool TItemFeed::Take(size_t& first, size_t& last) {
  const size_t take = take_;
  first = next_.fetch_add(take, std::memory_order_relaxed);
  size_t ready = ready_.load(std::memory_order_acquire);
  for (unsigned spins = 0; (ready & kEnded) == 0 && ready < first + take; ++spins) {
    // A short wait spins; a longer one lets other threads run.
    constexpr unsigned kSpins = 64;
    if (spins < kSpins) {
      Pause();
    } else {
      std::this_thread::yield();
    }
    ready = ready_.load(std::memory_order_acquire);
  }
  const size_t count = ready & ~kEnded;
  if (first >= count) return false;
  last = std::min(count, first + take);
  return true;
}

size_t ThreadsWorth(size_t count, size_t leastEach, size_t most) {
  // Asked once: the answer is read from a file.
  static const size_t cores = std::max(std::thread::hardware_concurrency(), 1u);
  return std::clamp<size_t>(count / std::max<size_t>(leastEach, 1), 1,
                            std::max<size_t>(std::min(cores, most), 1));
}

void RunInThreads(size_t count, const std::function<void(size_t)>& work) {
  std::vector<std::exception_ptr> failures(count);
  RunInNewThreads(count, work, failures);
  RethrowFirst(failures);
}

void RunInKeptThreads(size_t count, const std::function<void(size_t)>& work) {
  std::vector<std::exception_ptr> failures(count);
  if (count == 1) {
    RunIndex(work, 0, failures);
  } else if (count > 1 && (tl_inRun || !Pool().TryRun(count, work, failures))) {
    RunInNewThreads(count, work, failures);
  }
  RethrowFirst(failures);
}

void RunFedByCaller(size_t count, const std::function<void(size_t)>& work) {
  std::vector<std::exception_ptr> failures(count);
  if (count == 1) {
    RunIndex(work, 0, failures);
  } else if (count > 1 && (tl_inRun || !Pool().TryRun(count, work, failures, true))) {
    // Index 0 runs on the calling thread there too, and first.
    RunInNewThreads(count, work, failures);
  }
  RethrowFirst(failures);
}

}  // namespace dalvo
