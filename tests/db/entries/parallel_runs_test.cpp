#include "db/entries/parallel_runs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace dalvo {
namespace {

// Every index runs once, all of them before the call returns, and a failure
// in any of them reaches the caller once the others are done.
TEST(RunInThreadsTest, RunsEachIndexOnceAndPassesOnAFailure) {
  for (size_t count : {size_t{0}, size_t{1}, size_t{5}}) {
    std::vector<std::atomic<int>> runs(count);
    RunInThreads(count, [&runs](size_t index) { ++runs[index]; });
    for (const std::atomic<int>& run : runs) EXPECT_EQ(run.load(), 1);
  }
  std::vector<std::atomic<int>> runs(4);
  EXPECT_THROW(RunInThreads(4,
                            [&runs](size_t index) {
                              ++runs[index];
                              if (index == 2) throw std::runtime_error("two");
                            }),
               std::runtime_error);
  for (const std::atomic<int>& run : runs) EXPECT_EQ(run.load(), 1);
}

}  // namespace
}  // namespace dalvo
