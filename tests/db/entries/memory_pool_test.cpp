#include "db/entries/memory_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "db/entries/entry_text.h"
#include "db/entries/transaction.h"

namespace dalvo {
namespace {

struct TBlock {
  uint8_t* data;
  size_t size;
  // Cut from a pool of its own (TBlockPool) rather than the engine's.
  bool own = false;
};

// The engine's pool and one of a user's own, side by side.
struct TPools {
  TBlockPool own;
  TBlock Allocate(size_t size, bool fromOwn) {
    void* data = fromOwn ? own.Allocate(size) : TSmallBlockPool::Allocate(size);
    return {static_cast<uint8_t*>(data), size, fromOwn};
  }
  void Release(const TBlock& block) {
    if (block.own) {
      own.Release(block.data, block.size);
    } else {
      TSmallBlockPool::Release(block.data, block.size);
    }
  }
};

// Blocks of every size class, from either pool, hold what is written into
// them, never overlap and are aligned as the heap would align them; after all
// are released the pools serve again.
TEST(SmallBlockPoolTest, BlocksAreDistinctAlignedAndReusable) {
  TPools pools;
  for (int round = 0; round < 2; ++round) {
    std::vector<TBlock> blocks;
    for (size_t size : {1u, 7u, 8u, 15u, 16u, 24u, 100u, 328u, 1000u, 1024u, 1025u, 5000u}) {
      for (int copy = 0; copy < 300; ++copy) {
        const TBlock block = pools.Allocate(size, copy % 2 == 1);
        ASSERT_NE(block.data, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block.data) % (size >= 16 ? 16 : 8), 0u) << size;
        std::memset(block.data, static_cast<int>(blocks.size() % 251), size);
        blocks.push_back(block);
      }
    }
    // Every block still holds its own pattern: none was handed out twice.
    for (size_t i = 0; i < blocks.size(); ++i) {
      for (size_t b = 0; b < blocks[i].size; ++b) {
        ASSERT_EQ(blocks[i].data[b], static_cast<uint8_t>(i % 251)) << i;
      }
    }
    // Released in a scattered order, then a second round asks again.
    for (size_t i = 0; i < blocks.size(); i += 2) pools.Release(blocks[i]);
    for (size_t i = 1; i < blocks.size(); i += 2) pools.Release(blocks[i]);
  }
}

// Threads that take and give back blocks of both pools at the same time
// never receive one block twice (a background thread may copy entries, or
// free a list's rows, while the window thread works).
TEST(SmallBlockPoolTest, ThreadsShareItSafely) {
  constexpr int kThreads = 4;
  TPools pools;
  std::vector<std::thread> threads;
  std::vector<int> faults(kThreads, 0);
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([thread, &faults, &pools] {
      const auto mark = static_cast<uint8_t>(thread + 1);
      std::vector<TBlock> held;
      for (int step = 0; step < 20000; ++step) {
        const size_t size = 8 + static_cast<size_t>((step * 37 + thread * 11) % 300);
        const TBlock block = pools.Allocate(size, (step / 3) % 2 == 0);
        std::memset(block.data, mark, size);
        held.push_back(block);
        if (held.size() == 64 || step % 7 == 0) {
          const TBlock first = held.front();
          held.erase(held.begin());
          for (size_t b = 0; b < first.size; ++b) faults[thread] += first.data[b] != mark;
          pools.Release(first);
        }
      }
      for (const TBlock& block : held) pools.Release(block);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(faults, std::vector<int>(kThreads, 0));
}

// Blocks cut while threads take the pages of a warm-up, past its room and
// after its end, hold what was written into them; all of them released
// while it lasts leave the pool serving as before.
TEST(SmallBlockPoolTest, AWarmUpHandsOutSoundBlocks) {
  std::vector<TBlock> blocks;
  auto fill = [&blocks](size_t count) {
    for (size_t i = 0; i < count; ++i) {
      auto* data = static_cast<uint8_t*>(TSmallBlockPool::Allocate(328));
      std::memset(data, static_cast<int>(blocks.size() % 251), 328);
      blocks.push_back({data, 328});
    }
  };
  auto check = [&blocks] {
    for (size_t i = 0; i < blocks.size(); ++i) {
      for (size_t b = 0; b < blocks[i].size; ++b) {
        ASSERT_EQ(blocks[i].data[b], static_cast<uint8_t>(i % 251)) << i;
      }
    }
  };
  {
    TPoolWarmUp warmUp(size_t{24} << 20);
    // More than the warm-up's room.
    fill(100000);
    check();
    TPoolWarmUp second(size_t{24} << 20);  // one at a time: does nothing
    fill(1000);
  }
  fill(1000);
  check();
  for (const TBlock& block : blocks) TSmallBlockPool::Release(block.data, block.size);
  blocks.clear();
  {
    TPoolWarmUp warmUp(size_t{24} << 20);
    fill(10);
    for (const TBlock& block : blocks) TSmallBlockPool::Release(block.data, block.size);
    blocks.clear();
    fill(10);
  }
  check();
  for (const TBlock& block : blocks) TSmallBlockPool::Release(block.data, block.size);
}

TEST(SmallBlockPoolTest, ContainersAndEntriesUseIt) {
  std::map<uint64_t, std::u16string, std::less<>,
           TPoolAllocator<std::pair<const uint64_t, std::u16string>>>
      table;
  for (uint64_t id = 1; id <= 5000; ++id) table.emplace(id, std::u16string(id % 40, u'x'));
  std::vector<std::unique_ptr<TBaseEntry>> entries;
  for (int i = 0; i < 2000; ++i) entries.push_back(std::make_unique<TTransaction>());
  EXPECT_EQ(table.size(), 5000u);
  EXPECT_EQ(table.at(39), std::u16string(39, u'x'));
  entries.clear();
  table.clear();
  std::vector<int, THugePageAllocator<int>> large(3 << 20, 7);
  EXPECT_EQ(large.back(), 7);
  // Large enough that threads take its pages first.
  std::vector<int, THugePageAllocator<int>> larger(9 << 20, 5);
  EXPECT_EQ(larger[larger.size() / 2], 5);
}

// A text field reads and compares like the string it holds, and an empty one
// holds nothing.
TEST(EntryTextTest, BehavesLikeItsString) {
  EXPECT_EQ(sizeof(TEntryText), sizeof(void*));
  TEntryText text;
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text.str(), u"");
  text = std::u16string(u"Rent");
  EXPECT_EQ(text, u"Rent");
  EXPECT_EQ(text.size(), 4u);
  TEntryText copy = text;
  copy.Mutable() += u" June";
  EXPECT_EQ(copy, std::u16string(u"Rent June"));
  EXPECT_EQ(text, u"Rent");  // the copy has a string of its own
  EXPECT_EQ(std::u16string(u"Paid ") + text, u"Paid Rent");
  copy = TEntryText();
  EXPECT_TRUE(copy.empty());
  EXPECT_FALSE(copy == text);
  text.clear();
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text, copy);
  const std::u16string& read = text;
  EXPECT_TRUE(read.empty());
}

}  // namespace
}  // namespace dalvo
