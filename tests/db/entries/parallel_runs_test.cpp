#include "db/entries/parallel_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace dalvo {
namespace {

using TRun = void (*)(size_t, const std::function<void(size_t)>&);

// Every index runs once, all of them before the call returns, and a failure
// in any of them reaches the caller once the others are done: on threads
// started for the call and on the kept ones.
TEST(RunInThreadsTest, RunsEachIndexOnceAndPassesOnAFailure) {
  for (TRun run : {TRun(RunInThreads), TRun(RunInKeptThreads)}) {
    for (size_t count : {size_t{0}, size_t{1}, size_t{5}}) {
      std::vector<std::atomic<int>> runs(count);
      run(count, [&runs](size_t index) { ++runs[index]; });
      for (const std::atomic<int>& each : runs) EXPECT_EQ(each.load(), 1);
    }
    std::vector<std::atomic<int>> runs(4);
    EXPECT_THROW(run(4,
                     [&runs](size_t index) {
                       ++runs[index];
                       if (index == 2) throw std::runtime_error("two");
                     }),
                 std::runtime_error);
    for (const std::atomic<int>& each : runs) EXPECT_EQ(each.load(), 1);
  }
}

// On the kept threads, a run started from within a run, and runs started by
// two threads at once, each run every index once.
TEST(RunInThreadsTest, KeptThreadsRunRunsStartedWithinARunAndSideBySide) {
  constexpr size_t kOuter = 6;
  constexpr size_t kInner = 5;
  std::vector<std::atomic<int>> runs(kOuter * kInner);
  RunInKeptThreads(kOuter, [&runs](size_t outer) {
    RunInKeptThreads(kInner, [&runs, outer](size_t inner) { ++runs[outer * kInner + inner]; });
  });
  for (const std::atomic<int>& run : runs) EXPECT_EQ(run.load(), 1);

  constexpr size_t kCount = 64;
  std::vector<std::atomic<int>> first(kCount);
  std::vector<std::atomic<int>> second(kCount);
  const auto many = [](std::vector<std::atomic<int>>& counts) {
    for (int round = 0; round < 50; ++round)
      RunInKeptThreads(kCount, [&counts](size_t index) { ++counts[index]; });
  };
  std::thread other(many, std::ref(second));
  many(first);
  other.join();
  for (size_t i = 0; i < kCount; ++i) {
    EXPECT_EQ(first[i].load(), 50);
    EXPECT_EQ(second[i].load(), 50);
  }
}

// A run fed by its caller: work(0) runs on the calling thread while the
// others take the items it makes as they come, each item once and only once
// it is ready; the takers end when the feed ends, also when the feeder fails
// part way, and its failure reaches the caller.
TEST(RunInThreadsTest, FedRunsTakeEachItemOnceAfterItIsReady) {
  constexpr size_t kItems = 5000;
  for (const size_t failAt : {kItems, size_t{1234}}) {
    for (const size_t threads : {size_t{1}, size_t{2}, size_t{5}}) {
      std::vector<std::atomic<int>> items(kItems);
      std::vector<std::atomic<int>> taken(kItems);
      std::atomic<bool> takenBeforeReady{false};
      const std::thread::id caller = std::this_thread::get_id();
      TItemFeed feed(64);
      const auto run = [&] {
        RunFedByCaller(threads, [&](size_t index) {
          if (index == 0) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            struct TEnd {
              TItemFeed& feed;
              ~TEnd() { feed.End(); }
            } end{feed};
            for (size_t i = 0; i < kItems; ++i) {
              if (i == failAt) throw std::runtime_error("feeder");
              items[i] = 1;
              feed.Ready(i + 1);
            }
            return;
          }
          size_t first = 0, last = 0;
          while (feed.Take(first, last)) {
            for (size_t i = first; i < last; ++i) {
              if (items[i].load() != 1) takenBeforeReady = true;
              ++taken[i];
            }
          }
        });
      };
      if (failAt < kItems) {
        EXPECT_THROW(run(), std::runtime_error);
      } else {
        run();
      }
      EXPECT_FALSE(takenBeforeReady.load());
      // With one thread nothing takes the items.
      const size_t made = std::min(failAt, kItems);
      for (size_t i = 0; i < kItems; ++i)
        EXPECT_EQ(taken[i].load(), threads > 1 && i < made ? 1 : 0) << i;
    }
  }
}

// The threads worth a share of items: one below two shares, never more
// than asked for or than the cores.
TEST(RunInThreadsTest, ThreadsWorthFollowTheShareAndTheLimits) {
  const size_t cores = std::max(std::thread::hardware_concurrency(), 1u);
  EXPECT_EQ(ThreadsWorth(0, 100, 8), 1u);
  EXPECT_EQ(ThreadsWorth(199, 100, 8), 1u);
  EXPECT_EQ(ThreadsWorth(200, 100, 8), std::min<size_t>(2, cores));
  EXPECT_EQ(ThreadsWorth(100000, 100, 8), std::min<size_t>(8, cores));
  EXPECT_EQ(ThreadsWorth(100000, 100, 0), 1u);
  EXPECT_EQ(ThreadsWorth(5, 0, 3), std::min<size_t>(3, cores));
}

}  // namespace
}  // namespace dalvo
