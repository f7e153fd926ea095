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
