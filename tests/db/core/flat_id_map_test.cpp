// The flat id map against an ordered map doing the same inserts and erases:
// lookups must never stop early at a gap that an erase left in a probe run.
#include "db/core/flat_id_map.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>

namespace dalvo {
namespace {

void ExpectSameContent(const TFlatIdMap<int>& flat, const std::map<uint64_t, int>& model) {
  ASSERT_EQ(flat.Size(), model.size());
  for (const auto& [id, value] : model) {
    const int* found = flat.Find(id);
    ASSERT_NE(found, nullptr) << id;
    EXPECT_EQ(*found, value) << id;
  }
  size_t walked = 0;
  for (const auto& slot : flat) {
    EXPECT_EQ(model.at(slot.id), slot.value);
    ++walked;
  }
  EXPECT_EQ(walked, model.size());
}

TEST(FlatIdMapTest, FollowsAnOrderedMapThroughInsertsAndErases) {
  // Few distinct ids, many of them neighbours, so probe runs are long, wrap
  // round the end of the table and are cut by erases all the time; in a
  // table grown from the first size, and in one reserved to a size that is
  // no power of two.
  for (const size_t reserved : {size_t{0}, size_t{250}}) {
    SCOPED_TRACE(reserved);
    std::mt19937_64 random(7);
    TFlatIdMap<int> flat;
    flat.Reserve(reserved);
    std::map<uint64_t, int> model;
    for (int step = 0; step < 20000; ++step) {
      const uint64_t id = 1 + random() % 300;
      const int value = static_cast<int>(random() % 1000);
      if (random() % 3 == 0) {
        EXPECT_EQ(flat.Erase(id), model.erase(id) == 1) << step;
      } else {
        const auto [stored, inserted] = flat.TryEmplace(id, value);
        const auto [modelled, modelInserted] = model.try_emplace(id, value);
        EXPECT_EQ(inserted, modelInserted) << step;
        EXPECT_EQ(*stored, modelled->second) << step;
      }
      if (step % 1000 == 0) ExpectSameContent(flat, model);
    }
    ExpectSameContent(flat, model);
    for (uint64_t id = 1; id <= 300; ++id) EXPECT_EQ(flat.Contains(id), model.count(id) == 1);
  }
}

TEST(FlatIdMapTest, NeverStoresIdZeroAndComparesWithoutRegardToSlotOrder) {
  TFlatIdMap<int> a;
  EXPECT_FALSE(a.TryEmplace(0, 1).second);
  EXPECT_EQ(a.Find(0), nullptr);
  EXPECT_FALSE(a.Erase(0));
  EXPECT_TRUE(a.Empty());
  EXPECT_THROW(a.At(5), std::out_of_range);

  TFlatIdMap<int> b;
  for (uint64_t id = 1; id <= 40; ++id) a.TryEmplace(id, static_cast<int>(id));
  for (uint64_t id = 40; id >= 1; --id) b.TryEmplace(id, static_cast<int>(id));
  EXPECT_TRUE(a == b);
  *b.Find(17) = 0;
  EXPECT_FALSE(a == b);
  b.Clear();
  EXPECT_TRUE(b.Empty());
  EXPECT_EQ(b.Find(17), nullptr);
  b.TryEmplace(17, 3);
  EXPECT_EQ(b.At(17), 3);
}

TEST(FlatIdMapTest, ABatchStoresWhatInsertsOneByOneWould) {
  TFlatIdMap<int> flat;
  flat.TryEmplace(5, 50);
  std::vector<std::pair<uint64_t, int>> batch = {{7, 70}, {5, 51}, {0, 1}, {7, 71}, {9, 90}};
  flat.TryEmplaceAll(batch);
  EXPECT_TRUE(batch.empty());
  ExpectSameContent(flat, {{5, 50}, {7, 70}, {9, 90}});

  flat.Reserve(1000);
  for (uint64_t id = 100; id < 1100; ++id) flat.TryEmplace(id, 1);
  EXPECT_EQ(flat.Size(), 1003u);
  EXPECT_EQ(flat.At(7), 70);
}

}  // namespace
}  // namespace dalvo
