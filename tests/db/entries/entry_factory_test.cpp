#include "db/entries/entry_factory.h"

#include <gtest/gtest.h>

#include "db/entries/entries.h"
#include "support/record_bytes.h"

namespace dalvo {
namespace {

struct ClassFacts {
  uint32_t typeCode, version, recordSize;
  uint8_t table;
};

// Every class: its type code, current version, record size and table.
const ClassFacts kClasses[] = {
    {100, 0, 32, 0},  {101, 1, 56, 0},  {102, 1, 40, 0}, {103, 0, 32, 0},
    {104, 0, 32, 4},  {105, 1, 104, 0}, {106, 0, 24, 3}, {107, 2, 128, 0},
    {108, 1, 72, 2},  {109, 0, 16, 3},  {110, 0, 64, 0}, {111, 0, 24, 3},
    {200, 1, 168, 1}, {201, 2, 208, 0}, {202, 0, 72, 0}, {203, 1, 112, 0},
};

TEST(EntryFactoryTest, MakesEveryClassWithItsFacts) {
  FixedEnvironment env;
  ScopedEnvironment bound(env);
  for (const auto& c : kClasses) {
    SCOPED_TRACE(c.typeCode);
    TEntryPtr entry = CreateEntryOfType(c.typeCode);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->header.typeCode, c.typeCode);
    EXPECT_EQ(entry->header.version, c.version);
    EXPECT_EQ(entry->header.recordSize, c.recordSize);
    EXPECT_EQ(entry->header.id, 0u);
    EXPECT_EQ(entry->GetTableIndex(), c.table);
    EXPECT_EQ(TableIndexOfType(c.typeCode), c.table);
    // The record written always adds up to the record size, and reads back.
    auto bytes = testing::RecordBytes(*entry);
    EXPECT_EQ(bytes.size(), c.recordSize);
    TEntryPtr copy = CreateEntryOfType(c.typeCode);
    EXPECT_TRUE(testing::ReadRecordFrom(*copy, bytes, c.version));
    EXPECT_EQ(testing::RecordBytes(*copy), bytes);
    // A version above the current one reads nothing.
    MemoryInputStream in(bytes);
    EXPECT_FALSE(copy->ReadRecord(in, c.version + 1));
    EXPECT_EQ(in.GetPosition(), 0u);
    // A clone is of the same class.
    EXPECT_EQ(entry->Clone()->header.typeCode, c.typeCode);
  }
}

TEST(EntryFactoryTest, OtherCodesMakeNothing) {
  for (uint32_t code : {0u, 1u, 10u, 99u, 112u, 199u, 204u}) {
    EXPECT_EQ(CreateEntryOfType(code), nullptr);
    EXPECT_EQ(TableIndexOfType(code), -1);
  }
}

}  // namespace
}  // namespace dalvo
