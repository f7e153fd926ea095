/*
 * Checks TSplit, a 72-byte version 0 record. The checks pin its defaults and its byte layout.
 * Reserved bytes that are read as junk must be written back as zero, and other versions and cut
 * records must be refused. Storing, loading, clearing and releasing texts must leave the parts
 * list as it was, and cloning must copy it.
 */
#include "db/entries/split.h"

#include <gtest/gtest.h>

#include "db/entries/environment.h"
#include "support/fake_entry_store.h"
#include "support/record_bytes.h"
#include "support/record_read_checks.h"

namespace dalvo {
namespace {

using testing::ByteImage;
using testing::FakeEntryStore;
using testing::ReadRecordFrom;
using testing::RecordBytes;

constexpr int32_t kToday = 19675;

class SplitTest : public ::testing::Test {
 protected:
  SplitTest() { env_.today = kToday; }
  FixedEnvironment env_;
  ScopedEnvironment scope_{env_};
};

// Layout: date at 0 and accountId at 8. The description, comment, customField1 and customField3
// ids sit at 16 to 40, customField2 is a byte at 48, attachedFilesId is at 56 and status at 64.
// Bytes 4 to 7, 49 to 55 and 65 to 71 are reserved.
ByteImage SampleImage() {
  ByteImage image(72);
  image.I32(0, 19000)
      .U64(8, 5)
      .U64(16, 21)
      .U64(24, 22)
      .U64(32, 23)
      .U64(40, 24)
      .U8(48, 1)
      .U64(56, 25)
      .U8(64, kStatusReconciled);
  return image;
}

TEST_F(SplitTest, NewHeadHasItsDefaults) {
  TSplit split;
  EXPECT_EQ(split.header.typeCode, 202u);
  EXPECT_EQ(split.header.version, 0u);
  EXPECT_EQ(split.header.recordSize, 72u);
  EXPECT_EQ(split.GetTableIndex(), kTableGeneral);
  EXPECT_EQ(split.GetLinkId(), 0u);
  EXPECT_TRUE(split.parts.empty());
  // A new split's only non-zero bytes are today's date and the cleared status.
  EXPECT_EQ(RecordBytes(split), ByteImage(72).I32(0, kToday).U8(64, kStatusCleared).Bytes());
}

TEST_F(SplitTest, LayoutAndReadBackWithReservedBytesCleared) {
  TSplit split;
  split.date = ADate(19000);
  split.accountId = 5;
  split.descriptionId = 21;
  split.commentId = 22;
  split.customField1Id = 23;
  split.customField3Id = 24;
  split.customField2 = 1;
  split.attachedFilesId = 25;
  split.status = kStatusReconciled;
  MemoryOutputStream out;
  EXPECT_EQ(split.WriteRecord(out), 72u);
  EXPECT_EQ(out.Bytes(), SampleImage().Bytes());

  ByteImage dirty = SampleImage();
  // Fills exactly the three reserved ranges with 0xFF.
  dirty.U32(4, 0xFFFFFFFF).U32(49, 0xFFFFFFFF).U16(53, 0xFFFF).U8(55, 0xFF);
  dirty.U32(65, 0xFFFFFFFF).U16(69, 0xFFFF).U8(71, 0xFF);
  TSplit read;
  ASSERT_TRUE(ReadRecordFrom(read, dirty.Bytes(), 0));
  EXPECT_EQ(read.date, ADate(19000));
  EXPECT_EQ(read.accountId, 5u);
  EXPECT_EQ(read.status, kStatusReconciled);
  EXPECT_EQ(RecordBytes(read), SampleImage().Bytes());
}

TEST_F(SplitTest, OtherVersionsAndShortRecordsFail) {
  TSplit split;
  const auto bytes = SampleImage().Bytes();
  EXPECT_TRUE(testing::RefusesVersion(split, bytes, 1));
  EXPECT_TRUE(testing::RefusesEveryShortRecord(split, bytes, 0));
}

TEST_F(SplitTest, TextsStoreLoadAndReleaseWithoutTouchingParts) {
  FakeEntryStore db;
  TSplit split;
  split.comment = u"shared receipt";
  split.customField1 = u"one";
  split.customField3 = u"three";
  split.attachedFiles = u"r.pdf;";
  split.parts.resize(2);
  split.parts[0].amountPaid = 10;
  split.parts[1].amountPaid = 5;
  // description is empty, so it gets no id and only four texts are stored: the comment, the two
  // custom fields and attachedFiles.
  split.StoreTexts(db);
  EXPECT_EQ(split.descriptionId, 0u);
  EXPECT_NE(split.commentId, 0u);
  EXPECT_EQ(db.texts.size(), 4u);

  TSplit copy = split;
  copy.ClearTexts();
  EXPECT_TRUE(copy.comment.empty());
  EXPECT_EQ(copy.parts.size(), 2u) << "clearing the texts keeps the parts";
  copy.LoadTexts(db);
  EXPECT_EQ(copy.description, u"");
  EXPECT_EQ(copy.comment, u"shared receipt");
  EXPECT_EQ(copy.customField1, u"one");
  EXPECT_EQ(copy.customField3, u"three");
  EXPECT_EQ(copy.attachedFiles, u"r.pdf;");

  const uint64_t commentId = copy.commentId;
  // Release drops all four stored texts and empties the text fields, but it keeps their ids and
  // the parts.
  copy.ReleaseTexts(db);
  EXPECT_EQ(db.releasedTexts, 4);
  EXPECT_TRUE(db.texts.empty());
  EXPECT_TRUE(copy.comment.empty());
  EXPECT_EQ(copy.commentId, commentId);
  ASSERT_EQ(copy.parts.size(), 2u);
  EXPECT_EQ(copy.parts[1].amountPaid, 5.0);
}

TEST_F(SplitTest, CloneCopiesThePartList) {
  TSplit split;
  split.header.id = 40;
  split.description = u"d";
  split.parts.resize(1);
  split.parts[0].parentId = 40;
  split.parts[0].comment = u"part";
  // Clone must copy the parts too, each with its parent id and its texts.
  TEntryPtr clone = split.Clone();
  auto* copy = dynamic_cast<TSplit*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->header, split.header);
  EXPECT_EQ(copy->description, u"d");
  ASSERT_EQ(copy->parts.size(), 1u);
  EXPECT_EQ(copy->parts[0].parentId, 40u);
  EXPECT_EQ(copy->parts[0].comment, u"part");
}

}  // namespace
}  // namespace dalvo
