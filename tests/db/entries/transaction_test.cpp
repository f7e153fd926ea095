/*
 * Tests the transaction entry: its defaults, how it writes and reads its 168-byte record as a
 * 32-byte classification part followed by a 136-byte own part, how the oldest 160-byte form
 * becomes the current layout, which versions and lengths are refused, and how texts and tags move
 * to and from an entry store. Each test runs under a fixed environment whose today is kToday, so
 * the dates that defaults set are known. Expected records are built byte by byte with ByteImage
 * and the sample helpers, so an offset that moves shows up as a byte mismatch.
 */
#include "db/entries/transaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "db/entries/environment.h"
#include "part_recording_streams.h"
#include "support/fake_entry_store.h"
#include "support/record_bytes.h"
#include "support/record_read_checks.h"
#include "transaction_samples.h"

namespace dalvo {
namespace {

using testing::ByteImage;
using testing::FakeEntryStore;
using testing::PartRecordingInputStream;
using testing::PartRecordingOutputStream;
using testing::ReadRecordFrom;
using testing::RecordBytes;

// Day number that the fixed environment reports as today; a new or reset transaction stores it as
// its date at offset 112.
constexpr int32_t kToday = 19675;

class TransactionTest : public ::testing::Test {
 protected:
  // Each test starts with kToday as today; a test may move it, as the SetDefaults test does by
  // three days before resetting.
  TransactionTest() { env_.today = kToday; }
  FixedEnvironment env_;
  ScopedEnvironment scope_{env_};
};

// The sample transaction's current 168-byte record, used as the expected result of both writing
// and reading back.
std::vector<uint8_t> SampleBytes() {
  ByteImage image(TTransaction::kRecordSize);
  return testing::PutSampleRecord(image, 0).Bytes();
}

// The header claims type code 200, version 1 and 168 bytes. In the expected image the status byte
// at 144 is 1 for the cleared default, where the sample's reconciled status is 2.
TEST_F(TransactionTest, NewTransactionHasItsDefaults) {
  TTransaction t;
  EXPECT_EQ(t.header.typeCode, 200u);
  EXPECT_EQ(t.header.version, 1u);
  EXPECT_EQ(t.header.recordSize, 168u);
  EXPECT_EQ(t.header.id, 0u);
  EXPECT_EQ(t.GetTableIndex(), kTableTransactions);
  EXPECT_EQ(t.GetLinkId(), 0u);
  EXPECT_EQ(t.quantity, 1.0);
  EXPECT_EQ(t.status, kStatusCleared);
  EXPECT_EQ(t.customField2, 0);
  EXPECT_TRUE(t.tagIds.empty());
  EXPECT_TRUE(t.description.empty());
  // Every stored field apart from date, quantity and status is 0.
  EXPECT_EQ(RecordBytes(t), ByteImage(168).I32(112, kToday).F64(136, 1.0).U8(144, 1).Bytes());
}

// SetDefaults resets the stored record and every query value listed here, but texts and tags
// survive, so a reset entry keeps "Rent" and tag 7.
TEST_F(TransactionTest, SetDefaultsResetsRecordAndQueryValuesButKeepsTextsAndTags) {
  TTransaction t;
  testing::FillSampleTransaction(t);
  t.description = u"Rent";
  t.tagIds = {7};
  t.convertedAmount = 5;
  t.runningBalance = 6;
  t.plannedCopy = 1;
  t.scheduleId = 9;
  t.occurrenceMark = 1;
  t.progressShare = 0.5;
  t.progressDifference = -1;
  t.importFlag = 1;
  // Today moves by three days before the reset, which proves the date is taken again from the
  // environment and not kept from construction.
  env_.today = kToday + 3;
  t.SetDefaults();
  EXPECT_EQ(RecordBytes(t), ByteImage(168).I32(112, kToday + 3).F64(136, 1.0).U8(144, 1).Bytes());
  EXPECT_EQ(t.convertedAmount, 0.0);
  EXPECT_EQ(t.runningBalance, 0.0);
  EXPECT_EQ(t.plannedCopy, 0);
  EXPECT_EQ(t.scheduleId, 0u);
  EXPECT_EQ(t.occurrenceMark, 0);
  EXPECT_EQ(t.progressShare, 0.0);
  EXPECT_EQ(t.progressDifference, 0.0);
  EXPECT_EQ(t.importFlag, 0);
  EXPECT_EQ(t.description, u"Rent");
  EXPECT_EQ(t.tagIds, std::vector<uint64_t>{7});
}

TEST_F(TransactionTest, WritesClassificationAndOwnPartSeparately) {
  TTransaction t;
  testing::FillSampleTransaction(t);
  PartRecordingOutputStream out;
  // The returned count is the own part's 136 bytes, not the full 168; the two writes of 32 and 136
  // bytes together give the sample record.
  EXPECT_EQ(t.WriteRecord(out), 136u);
  EXPECT_EQ(out.writes, (std::vector<uint32_t>{32, 136}));
  EXPECT_EQ(out.Bytes(), SampleBytes());
}

TEST_F(TransactionTest, ReadsBackEveryFieldAndClearsReservedBytes) {
  ByteImage image(168);
  // Offsets 116 to 119 lie between the date and the paid amount, and 146 to 151 between the two
  // status bytes and the currency amount; these reserved bytes are filled with ones, yet writing
  // back gives the sample bytes, so reading leaves them zero.
  testing::PutSampleRecord(image, 0).U32(116, 0xFFFFFFFF).U32(146, 0xFFFFFFFF).U16(150, 0xFFFF);
  TTransaction t;
  PartRecordingInputStream in(image.Bytes());
  ASSERT_TRUE(t.ReadRecord(in, 1));
  EXPECT_EQ(in.reads, (std::vector<uint32_t>{32, 136}));
  testing::ExpectSampleFields(t);
  EXPECT_EQ(RecordBytes(t), SampleBytes());
}

// The old form has no project id and puts the family member before the category, so the read must
// reorder fields, drop the junk pads and set project id to 0 even though it was 99.
TEST_F(TransactionTest, OldestFormConvertsToTheCurrentLayout) {
  ByteImage image(TTransaction::kVersion0Size);
  testing::PutSampleVersion0Record(image, 0);
  TTransaction t;
  t.projectId = 99;  // a value the old form has no room for
  ASSERT_TRUE(ReadRecordFrom(t, image.Bytes(), 0));
  testing::ExpectSampleFields(t, 0);
  EXPECT_EQ(t.header.version, 1u);
  EXPECT_EQ(t.header.recordSize, 168u);
  ByteImage current(168);
  // The expected current record is the sample with the project id at offset 24 cleared.
  testing::PutSampleRecord(current, 0).U64(24, 0);
  EXPECT_EQ(RecordBytes(t), current.Bytes());
}

TEST_F(TransactionTest, UnknownVersionsAndShortRecordsFail) {
  TTransaction t;
  auto current = SampleBytes();
  // Only version 1 is accepted for the current form, and only version 0 for the old form; every
  // shorter prefix of either record must be refused.
  EXPECT_TRUE(testing::RefusesVersion(t, current, 2));
  EXPECT_TRUE(testing::RefusesVersion(t, current, 0xFFFFFFFF));
  EXPECT_TRUE(testing::RefusesEveryShortRecord(t, current, 1));
  ByteImage old(TTransaction::kVersion0Size);
  EXPECT_TRUE(
      testing::RefusesEveryShortRecord(t, testing::PutSampleVersion0Record(old, 0).Bytes(), 0));

  // A classification part cut short: the own part is not even asked for.
  std::vector<uint8_t> cut(current.begin(), current.begin() + 20);
  PartRecordingInputStream in(cut);
  EXPECT_FALSE(t.ReadRecord(in, 1));
  EXPECT_EQ(in.reads, std::vector<uint32_t>{32});
}

TEST_F(TransactionTest, FailedReadLeavesTheEntryAsItWas) {
  TTransaction t;
  testing::FillSampleTransaction(t);
  // Cut to 100 bytes, the 32-byte classification part reads fully but the own part finds only 68
  // of its 136 bytes. Had the read applied anything, 500 would land in the category id and 600 in
  // the source account id; the sample values staying proves a failed read changes nothing.
  auto bytes = ByteImage(168).U64(0, 500).U64(32, 600).Bytes();
  bytes.resize(100);
  EXPECT_FALSE(ReadRecordFrom(t, bytes, 1));
  testing::ExpectSampleFields(t);
}

TEST_F(TransactionTest, TextsAndTagsStoreLoadAndRelease) {
  FakeEntryStore db;
  // Tags 7 and 8 are listed in the fake store, and StoreTexts links each of them to entry 100.
  db.generalIds = {{7, true}, {8, true}};
  TTransaction t;
  t.header.id = 100;
  t.description = u"Groceries";
  t.customField1 = u"field 1";
  t.customField3 = u"field 3";
  t.attachedFiles = u"a.pdf;b.png;";
  t.tagIds = {7, 8};
  t.StoreTexts(db);
  EXPECT_EQ(t.commentId, 0u) << "an empty comment stores no text";
  for (uint64_t id : {t.descriptionId, t.customField1Id, t.customField3Id, t.attachedFilesId})
    EXPECT_NE(id, 0u);
  EXPECT_EQ(db.texts.size(), 4u);
  EXPECT_EQ(db.CountLinks(100, kTypeTag), 2u);

  // ClearTexts empties texts and tags but keeps their ids, so LoadTexts can fetch all of them
  // again from the store.
  TTransaction copy = t;
  copy.ClearTexts();
  EXPECT_TRUE(copy.description.empty());
  EXPECT_TRUE(copy.tagIds.empty());
  EXPECT_EQ(copy.descriptionId, t.descriptionId) << "clearing keeps the ids";
  copy.LoadTexts(db);
  EXPECT_EQ(copy.description, u"Groceries");
  EXPECT_EQ(copy.comment, u"");
  EXPECT_EQ(copy.customField1, u"field 1");
  EXPECT_EQ(copy.customField3, u"field 3");
  EXPECT_EQ(copy.attachedFiles, u"a.pdf;b.png;");
  EXPECT_EQ(copy.tagIds, (std::vector<uint64_t>{7, 8}));

  // LoadTags restores only the tag list; the texts stay empty.
  TTransaction tagsOnly = t;
  tagsOnly.ClearTexts();
  tagsOnly.LoadTags(db);
  EXPECT_EQ(tagsOnly.tagIds, (std::vector<uint64_t>{7, 8}));
  EXPECT_TRUE(tagsOnly.description.empty());

  const uint64_t descriptionId = copy.descriptionId;
  // ReleaseTexts removes both the texts and the tag links from the store and empties the copy in
  // memory, while the ids in the record stay as they were.
  copy.ReleaseTexts(db);
  EXPECT_TRUE(db.texts.empty());
  EXPECT_EQ(db.CountLinks(100, kTypeTag), 0u);
  EXPECT_TRUE(copy.description.empty());
  EXPECT_TRUE(copy.tagIds.empty());
  EXPECT_EQ(copy.descriptionId, descriptionId) << "releasing keeps the ids in the record";
}

// A text id that the store does not hold gives an empty text instead of leaving the stale one.
TEST_F(TransactionTest, LoadTextsEmptiesTextsWhoseIdsAreGone) {
  FakeEntryStore db;
  TTransaction t;
  t.descriptionId = 4242;  // not in the pool
  t.description = u"stale";
  t.LoadTexts(db);
  EXPECT_TRUE(t.description.empty());
}

TEST_F(TransactionTest, QuantityPriceAndTransfer) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    uint64_t source, target;
    double quantity, converted;
    bool transfer;
    double expectedQuantity, expectedPrice;
  };
  // A transfer needs both accounts set, and its quantity then counts as 1. The price is the size
  // of the converted amount divided by the quantity, so -30 over 3 gives 10 and 30 over 4 gives
  // 7.5. A zero or negative quantity gives price 0, and with no accounts set, 8 over 2 gives 4.
  const Case cases[] = {
      {1, 0, 3.0, -30.0, false, 3.0, 10.0},  // expense
      {0, 2, 4.0, 30.0, false, 4.0, 7.5},    // income
      {1, 2, 3.0, -30.0, true, 1.0, 30.0},   // transfer: quantity counts as 1
      {1, 0, 0.0, -30.0, false, 0.0, 0.0},   // no quantity
      {1, 0, -2.0, -30.0, false, -2.0, 0.0}, {0, 0, 2.0, 8.0, false, 2.0, 4.0},
  };
  for (const Case& c : cases) {
    TTransaction t;
    t.sourceAccountId = c.source;
    t.targetAccountId = c.target;
    t.quantity = c.quantity;
    t.convertedAmount = c.converted;
    EXPECT_EQ(t.IsTransfer(), c.transfer) << c.source << "/" << c.target;
    EXPECT_EQ(t.GetQuantity(), c.expectedQuantity) << c.source << "/" << c.target;
    EXPECT_EQ(t.GetPrice(), c.expectedPrice) << c.source << "/" << c.target;
  }
  TTransaction t;
  t.sourceAccountId = 1;
  t.quantity = nan;
  t.convertedAmount = 5;
  EXPECT_EQ(t.GetPrice(), 0.0) << "a quantity that is not a number gives no price";
}

TEST_F(TransactionTest, CopiesCarryHeaderTextsTagsAndQueryValues) {
  TTransaction t;
  testing::FillSampleTransaction(t);
  t.header.id = 55;
  t.header.stamp = 66;
  t.SetAccess(1, 1, 77);
  t.comment = u"note";
  t.tagIds = {3, 4};
  t.convertedAmount = -12.0;
  t.runningBalance = 40.0;
  t.importFlag = 1;

  // Clone must return a TTransaction with the same header, including the id, the stamp and the
  // access values set by SetAccess, plus the same record bytes, texts, tags and query values.
  TEntryPtr clone = t.Clone();
  auto* copy = dynamic_cast<TTransaction*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->header, t.header);
  EXPECT_EQ(RecordBytes(*copy), RecordBytes(t));
  EXPECT_EQ(copy->comment, u"note");
  EXPECT_EQ(copy->tagIds, (std::vector<uint64_t>{3, 4}));
  EXPECT_EQ(copy->convertedAmount, -12.0);
  EXPECT_EQ(copy->runningBalance, 40.0);
  EXPECT_EQ(copy->importFlag, 1);
}

TEST_F(TransactionTest, CopyContentTakesRecordClassificationTagsAndTextsOnly) {
  TTransaction source;
  testing::FillSampleTransaction(source);
  source.header.id = 1;
  source.SetAccess(1, 1, 9);
  source.description = u"from";
  source.tagIds = {5};
  source.convertedAmount = 3;

  TTransaction target;
  target.header.id = 2;
  target.header.stamp = 20;
  target.runningBalance = 8;
  // CopyContentFrom takes only the record fields, texts and tags. The target keeps its own id,
  // stamp and running balance, takes no access owner, and its converted amount stays 0.
  target.CopyContentFrom(source);
  testing::ExpectSampleFields(target);
  EXPECT_EQ(target.description, u"from");
  EXPECT_EQ(target.tagIds, std::vector<uint64_t>{5});
  EXPECT_EQ(target.header.id, 2u);
  EXPECT_EQ(target.header.stamp, 20u);
  EXPECT_EQ(target.header.ownerId, 0u) << "access settings are not content";
  EXPECT_EQ(target.convertedAmount, 0.0);
  EXPECT_EQ(target.runningBalance, 8.0);

  target.ForgetTextIds();
  ByteImage expected(168);
  testing::PutSampleRecord(expected, 0);
  // ForgetTextIds zeroes the description, comment, the two custom text fields and the attached
  // files ids at 64, 72, 80, 88 and 104; the currency id at 96 stays.
  for (size_t textIdAt : {64, 72, 80, 88, 104}) expected.U64(textIdAt, 0);
  EXPECT_EQ(RecordBytes(target), expected.Bytes());
}

}  // namespace
}  // namespace dalvo
