/*
 * Tests the 40-byte entry header, the stamp counter, the three link entries and the tag list of a
 * tagged entry. THeader::Encode and Decode turn the header into bytes and back in little-endian
 * order. TTag, TSortOrder and TBudgetFilter are all kept in the links table, and each gives a
 * different field as its link id. TTaggedEntry stores its tags as links in a FakeEntryStore, one
 * link per distinct tag, and rebuilds the list from those links, skipping tags the store no longer
 * holds.
 */
#include "db/entries/link_entries.h"

#include <gtest/gtest.h>

#include "db/entries/tagged_entry.h"
#include "support/fake_entry_store.h"
#include "support/record_bytes.h"

namespace dalvo {
namespace {

using testing::ByteImage;
using testing::FakeEntryStore;
using testing::ReadRecordFrom;
using testing::RecordBytes;

TEST(HeaderTest, NewEntryHeaderHoldsOnlyItsClassFacts) {
  TSortOrder order;
  order.header.stamp = 0;
  MemoryOutputStream out;
  EXPECT_EQ(order.WriteHeader(out), 40u);
  // The stamp is cleared, so only the type code at 24, the version at 28 and the record size at 32
  // are nonzero.
  EXPECT_EQ(out.Bytes(), ByteImage(40).U32(24, 111).U32(28, 0).U32(32, 24).Bytes());
}

TEST(HeaderTest, FieldsRoundTripAndReservedBytesAreZero) {
  THeader h{0x0102030405060708ull, 0x1112131415161718ull, 7, 200, 1, 168, 1, 1};
  uint8_t bytes[40];
  bytes[38] = bytes[39] = 0xAA;
  h.Encode(bytes);
  // The low byte of the id comes first, so the encoding is little-endian.
  EXPECT_EQ(bytes[0], 0x08);
  EXPECT_EQ(bytes[7], 0x01);
  // Encode writes zeros into the two reserved bytes even though the buffer held 0xAA there.
  EXPECT_EQ(bytes[38], 0);
  EXPECT_EQ(bytes[39], 0);
  EXPECT_EQ(THeader::Decode(bytes), h);
}

TEST(BaseEntryTest, AdvanceStampCarriesIntoTheHighHalf) {
  TTag tag;
  tag.header.stamp = 0xFFFFFFFFull;
  // A step of 0 leaves the stamp alone; a step of 1 carries into bit 32 and gives 0x100000000.
  tag.AdvanceStamp(0);
  EXPECT_EQ(tag.header.stamp, 0xFFFFFFFFull);
  tag.AdvanceStamp(1);
  EXPECT_EQ(tag.header.stamp, 0x100000000ull);
}

TEST(LinkEntriesTest, LayoutsAndLinkIds) {
  TTag tag;
  tag.taggedEntryId = 100;
  tag.tagId = 7;
  EXPECT_EQ(RecordBytes(tag), ByteImage(16).U64(0, 100).U64(8, 7).Bytes());
  // A tag's link id is the tagged entry's id, a sort order's is its item id, and a budget filter's
  // is its budget id.
  EXPECT_EQ(tag.GetLinkId(), 100u);

  TSortOrder order;
  order.userId = 5;
  order.itemId = 42;
  order.position = -3;
  order.expanded = 1;
  EXPECT_EQ(RecordBytes(order), ByteImage(24).U64(0, 5).U64(8, 42).I32(16, -3).U8(20, 1).Bytes());
  EXPECT_EQ(order.GetLinkId(), 42u);

  TBudgetFilter filter;
  filter.budgetId = 9;
  filter.itemId = 11;
  filter.exclude = 1;
  filter.kind = TBudgetFilter::kAccount;
  // kAccount is written as 0 at offset 17.
  EXPECT_EQ(RecordBytes(filter), ByteImage(24).U64(0, 9).U64(8, 11).U8(16, 1).U8(17, 0).Bytes());
  EXPECT_EQ(filter.GetLinkId(), 9u);

  for (TBaseEntry* e : {static_cast<TBaseEntry*>(&tag), static_cast<TBaseEntry*>(&order),
                        static_cast<TBaseEntry*>(&filter)}) {
    EXPECT_EQ(e->GetTableIndex(), kTableLinks);
  }
}

TEST(LinkEntriesTest, ReadIgnoresPadsAndRefusesOtherVersionsAndShortRecords) {
  auto bytes =
      ByteImage(24).U64(0, 5).U64(8, 42).I32(16, 9).U8(20, 1).U8(21, 0xEE).U8(23, 0xEE).Bytes();
  TSortOrder order;
  ASSERT_TRUE(ReadRecordFrom(order, bytes, 0));
  EXPECT_EQ(order.position, 9);
  EXPECT_EQ(RecordBytes(order), ByteImage(24).U64(0, 5).U64(8, 42).I32(16, 9).U8(20, 1).Bytes());

  TSortOrder other;
  EXPECT_FALSE(ReadRecordFrom(other, bytes, 1));
  MemoryInputStream in(bytes);
  EXPECT_FALSE(other.ReadRecord(in, 1));
  // A refused version reads nothing, so the stream position stays at 0.
  EXPECT_EQ(in.GetPosition(), 0u) << "an unknown version reads nothing";
  bytes.resize(23);
  // 23 bytes is one short of the 24-byte record.
  EXPECT_FALSE(ReadRecordFrom(other, bytes, 0));
}

TEST(TaggedEntryTest, AddTagRefusesRepeats) {
  TTaggedEntry tagged;
  EXPECT_TRUE(tagged.AddTag(7));
  // A repeated tag returns false and leaves the list as it was.
  EXPECT_FALSE(tagged.AddTag(7));
  EXPECT_EQ(tagged.tagIds, std::vector<uint64_t>{7});
}

TEST(TaggedEntryTest, StoreAndLoadTags) {
  FakeEntryStore db;
  db.generalIds = {{7, true}, {5, true}};
  TTaggedEntry tagged;
  tagged.tagIds = {7, 5, 7};
  // The repeated 7 in the list gives only one link, so 2 links in all.
  tagged.StoreTags(100, db);
  EXPECT_EQ(db.CountLinks(100, kTypeTag), 2u);

  TTaggedEntry loaded;
  loaded.LoadTags(100, db);
  // The tags come back in the order they first appeared.
  EXPECT_EQ(loaded.tagIds, (std::vector<uint64_t>{7, 5}));

  db.generalIds.erase(7);  // the tag was deleted: its link is skipped
  loaded.LoadTags(100, db);
  EXPECT_EQ(loaded.tagIds, std::vector<uint64_t>{5});

  tagged.tagIds.clear();
  // Storing an empty list removes the links stored before.
  tagged.StoreTags(100, db);
  EXPECT_EQ(db.CountLinks(100, kTypeTag), 0u);
}

}  // namespace
}  // namespace dalvo
