#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

namespace dalvo {

// Calls work(0) to work(count - 1) at once, work(0) on the calling thread and
// each other on a thread of its own (on the calling thread, after work(0),
// where no thread can be started), and returns once all have returned. The
// first exception one of them threw is thrown again then.
void RunInThreads(size_t count, const std::function<void(size_t)>& work);

// RunInThreads on threads kept for the purpose (one fewer than the cores)
// rather than started for the call: starting and joining a thread costs
// more than many short runs take (the steps of a sort, the rows of a
// window). The calling thread and the kept threads take the indexes one by
// one, so one index's work may run after another's on the same thread and
// must never wait on it. A call made while the kept threads are busy (from
// within a run, or from another thread) starts threads as RunInThreads
// does.
void RunInKeptThreads(size_t count, const std::function<void(size_t)>& work);

// RunInKeptThreads with work(0) run first, on the calling thread, while the
// other indexes run on the kept threads: work(0) feeds them (items it makes
// for them, as it makes them), and they may wait on it, so it must tell them
// that no more is coming whatever happens to it (TItemFeed::End). An index
// the kept threads leave runs on the calling thread after work(0).
void RunFedByCaller(size_t count, const std::function<void(size_t)>& work);

// Items one thread makes (the feeder, work(0) of RunFedByCaller) for other
// threads to take a few at a time as they come: the feeder says how many are
// ready and, at last, that no more will come; a taker takes the next few
// once they are ready. Takers wait by spinning and yielding, not sleeping:
// the feeder is busy making items the whole time, and waking a sleeping
// thread costs it more than making many items.
class TItemFeed {
 public:
  // take: the items a taker takes at a time.
  explicit TItemFeed(size_t take) : take_(take > 0 ? take : 1) {}
  TItemFeed(const TItemFeed&) = delete;
  TItemFeed& operator=(const TItemFeed&) = delete;

  // The feeder: items 0..count-1 are ready (a count never below the last).
  // The takers hear of it a take at a time.
  void Ready(size_t count);
  // The feeder: no item will come after those ready. Every taker waiting
  // then returns.
  void End();
  // A taker: the next items not taken, [first, last), once ready; false
  // when the feed ended and every item is taken.
  bool Take(size_t& first, size_t& last);

 private:
  // Set in ready_ once the feed ended.
  static constexpr size_t kEnded = size_t(1) << (sizeof(size_t) * 8 - 1);
  const size_t take_;
  // Apart on lines of their own, as the feeder writes some while the takers
  // read others. The feeder's: the count it has, and the count the takers
  // know of.
  alignas(64) size_t count_ = 0;
  size_t told_ = 0;
  alignas(64) std::atomic<size_t> ready_{0};
  alignas(64) std::atomic<size_t> next_{0};
};

// The threads worth sharing count items out among, each thread taking no
// fewer than leastEach: at least one, at most most and the cores.
size_t ThreadsWorth(size_t count, size_t leastEach, size_t most);

}  // namespace dalvo
