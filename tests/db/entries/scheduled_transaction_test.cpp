/*
 * Checks how TScheduledTransaction lays out, reads, writes, copies and clones its record: a
 * schedule rule at the front, followed by a transaction record. FillSampleRule sets sample rule
 * values and PutSampleRule writes the matching bytes. Shared helpers put the transaction part's
 * samples at that part's offset, which is 40 in the current form and 36 in versions 1 and 0. Reads
 * and writes go through part-recording streams, so each test also pins the size of every part read
 * or written. They also show that reading stops at the first part that comes short.
 */
#include "db/entries/scheduled_transaction.h"

#include <gtest/gtest.h>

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

constexpr int32_t kToday = 19675;

class ScheduledTransactionTest : public ::testing::Test {
 protected:
  ScheduledTransactionTest() { env_.today = kToday; }
  FixedEnvironment env_;
  ScopedEnvironment scope_{env_};
};

// A monthly rule on the last day, flagged virtual, with a value in every field.
void FillSampleRule(TScheduleRule& rule) {
  rule.kind = TScheduleRule::kMonthly;
  rule.firstDay = ADate(19100);
  rule.lastDay = ADate(19400);
  rule.hasEnd = 1;
  rule.interval = TScheduleRule::kLastDayOfMonth;
  for (int i = 0; i < 7; ++i) rule.weekdays[i] = i % 2;
  rule.weekParity = TScheduleRule::kEvenWeeks;
  for (int i = 0; i < 12; ++i) rule.months[i] = (i + 1) % 2;
  rule.isVirtual = 1;
}

// The sample rule's first 36 bytes, the same in every record version.
ByteImage& PutSampleRule(ByteImage& image) {
  image.U8(0, 4).I32(4, 19100).I32(8, 19400).U8(12, 1).U16(14, 32).U8(23, 2);
  for (int i = 0; i < 7; ++i) image.U8(16 + i, static_cast<uint8_t>(i % 2));
  for (int i = 0; i < 12; ++i) image.U8(24 + i, static_cast<uint8_t>((i + 1) % 2));
  return image;
}

TScheduledTransaction SampleSchedule() {
  TScheduledTransaction s;
  FillSampleRule(s.rule);
  testing::FillSampleTransaction(s);
  return s;
}

// The default flag of 1 matches FillSampleRule. Passing 0 gives the image expected after reading a
// form that has no virtual flag.
std::vector<uint8_t> SampleBytes(uint8_t virtualFlag = 1) {
  ByteImage image(TScheduledTransaction::kRecordSize);
  PutSampleRule(image).U8(36, virtualFlag);
  return testing::PutSampleRecord(image, 40).Bytes();
}

TEST_F(ScheduledTransactionTest, NewScheduleHasTransactionAndRuleDefaults) {
  TScheduledTransaction s;
  EXPECT_EQ(s.header.typeCode, 201u);
  EXPECT_EQ(s.header.version, 2u);
  EXPECT_EQ(s.header.recordSize, 208u);
  EXPECT_EQ(s.GetTableIndex(), kTableGeneral);
  EXPECT_EQ(s.GetLinkId(), 0u);
  EXPECT_EQ(s.rule, TScheduleRule());
  ByteImage expected(208);
  expected.I32(4, kToday).I32(8, kToday + 30);
  for (int i = 0; i < 7; ++i) expected.U8(16 + i, 1);
  for (int i = 0; i < 12; ++i) expected.U8(24 + i, 1);
  // The transaction part's defaults sit at its own offsets 112, 136 and 144, counted from 40.
  // Every other byte, pads included, is zero.
  expected.I32(40 + 112, kToday).F64(40 + 136, 1.0).U8(40 + 144, 1);
  EXPECT_EQ(RecordBytes(s), expected.Bytes());
}

TEST_F(ScheduledTransactionTest, WritesRuleClassificationAndOwnPartInThreeWrites) {
  PartRecordingOutputStream out;
  // The returned 136 is the size of the last write, not the 208 of all three (40 + 32 + 136).
  EXPECT_EQ(SampleSchedule().WriteRecord(out), 136u);
  EXPECT_EQ(out.writes, (std::vector<uint32_t>{40, 32, 136}));
  EXPECT_EQ(out.Bytes(), SampleBytes());
}

TEST_F(ScheduledTransactionTest, CurrentRecordReadsBackToTheSameBytesWithPadsCleared) {
  ByteImage dirty(208);
  PutSampleRule(dirty).U8(36, 1);
  testing::PutSampleRecord(dirty, 40);
  // Junk in the rule's pads and in the transaction part's pad bytes at 40 + 116, 40 + 146 and 40 +
  // 150 must not reach the fields. Writing back must zero those bytes again.
  for (size_t pad : {1, 2, 3, 13, 37, 38, 39}) dirty.U8(pad, 0xEE);
  dirty.U32(40 + 116, 0xEEEEEEEE).U32(40 + 146, 0xEEEEEEEE).U16(40 + 150, 0xEEEE);

  TScheduledTransaction s;
  PartRecordingInputStream in(dirty.Bytes());
  ASSERT_TRUE(s.ReadRecord(in, 2));
  EXPECT_EQ(in.reads, (std::vector<uint32_t>{40, 32, 136}));
  testing::ExpectSampleFields(s);
  EXPECT_EQ(s.rule.isVirtual, 1);
  EXPECT_EQ(RecordBytes(s), SampleBytes());
}

TEST_F(ScheduledTransactionTest, Version1RuleHasNoVirtualFlag) {
  // Byte 36 of a version 1 record is already the category id's low byte.
  ByteImage old(204);
  PutSampleRule(old);
  testing::PutSampleRecord(old, 36);
  TScheduledTransaction s;
  // Preset to 1 so that the check shows reading a version 1 record clears the flag rather than
  // leaving it as it was.
  s.rule.isVirtual = 1;
  PartRecordingInputStream in(old.Bytes());
  ASSERT_TRUE(s.ReadRecord(in, 1));
  EXPECT_EQ(in.reads, (std::vector<uint32_t>{36, 32, 136}));
  EXPECT_EQ(s.rule.isVirtual, 0);
  testing::ExpectSampleFields(s);
  EXPECT_EQ(s.header.version, 2u);
  EXPECT_EQ(RecordBytes(s), SampleBytes(0)) << "written back in the current form";
}

TEST_F(ScheduledTransactionTest, Version0HoldsTheOldestTransactionForm) {
  // 196 bytes = 36 + 160: after the rule, the whole transaction comes in one read.
  ByteImage old(196);
  PutSampleRule(old);
  testing::PutSampleVersion0Record(old, 36);
  TScheduledTransaction s;
  s.projectId = 99;
  ASSERT_TRUE(ReadRecordFrom(s, old.Bytes(), 0));
  EXPECT_EQ(s.rule.isVirtual, 0);
  // Family member, category and payee came from offsets 68, 76 and 84.
  testing::ExpectSampleFields(s, 0);
  ByteImage current(208);
  PutSampleRule(current);
  // Only the 8 bytes at 40 + 24 differ from the sample record. They come out zero although
  // projectId held 99 before the read.
  testing::PutSampleRecord(current, 40).U64(40 + 24, 0);
  EXPECT_EQ(RecordBytes(s), current.Bytes());
}

TEST_F(ScheduledTransactionTest, UnknownVersionsAndShortRecordsFail) {
  TScheduledTransaction s;
  const auto current = SampleBytes();
  EXPECT_TRUE(testing::RefusesVersion(s, current, 3));
  EXPECT_TRUE(testing::RefusesEveryShortRecord(s, current, 2));
  ByteImage v1(204);
  EXPECT_TRUE(testing::RefusesEveryShortRecord(s, PutSampleRule(v1).Bytes(), 1));
  ByteImage v0(196);
  EXPECT_TRUE(testing::RefusesEveryShortRecord(s, PutSampleRule(v0).Bytes(), 0));

  struct Cut {
    size_t length;
    uint32_t version;
    std::vector<uint32_t> reads;
  };
  // Each cut lists the reads made up to and including the first short one. At 30 bytes the 40-byte
  // rule read comes short. At 60 bytes the 32-byte read gets 20. A version 1 read of 100 bytes
  // gets 36 + 32 and then only 32 of 136. A version 0 read gets 36 and then 64 of 160.
  const Cut cuts[] = {
      {30, 2, {40}},            // inside the rule: nothing more asked for
      {60, 2, {40, 32}},        // inside the classification part
      {100, 1, {36, 32, 136}},  // a version 1 record of 100 bytes
      {100, 0, {36, 160}},
  };
  for (const Cut& cut : cuts) {
    PartRecordingInputStream in(
        std::vector<uint8_t>(current.begin(), current.begin() + cut.length));
    EXPECT_FALSE(s.ReadRecord(in, cut.version)) << cut.length;
    EXPECT_EQ(in.reads, cut.reads) << cut.length;
  }
}

TEST_F(ScheduledTransactionTest, CopyToMakesAnOccurrenceWithItsOwnTexts) {
  FakeEntryStore db;
  db.generalIds = {{7, true}};
  TScheduledTransaction s = SampleSchedule();
  s.header.id = 300;
  s.header.stamp = 31;
  s.SetAccess(1, 1, 42);
  s.description = u"Rent";
  s.comment = u"monthly";
  s.tagIds = {7};
  s.StoreTexts(db);
  // The copy reloads its texts from the store, so what CopyTo hands over is what StoreTexts saved.
  TScheduledTransaction stored = s;
  stored.ClearTexts();
  stored.LoadTexts(db);

  TTransaction occurrence;
  occurrence.header.id = 500;
  occurrence.header.stamp = 9;
  occurrence.convertedAmount = 2.5;
  occurrence.plannedCopy = 1;
  // CopyTo keeps the occurrence's own id, stamp, convertedAmount and plannedCopy. It takes
  // typeCode 200, the access set by SetAccess(1, 1, 42) and the schedule's id as scheduleId. It
  // copies the texts by value and leaves their ids at 0.
  stored.CopyTo(occurrence);

  EXPECT_EQ(occurrence.header.id, 500u);
  EXPECT_EQ(occurrence.header.stamp, 9u);
  EXPECT_EQ(occurrence.header.typeCode, 200u);
  EXPECT_EQ(occurrence.header.ownerId, 42u);
  EXPECT_EQ(occurrence.header.hidden, 1);
  EXPECT_EQ(occurrence.header.readOnly, 1);
  EXPECT_EQ(occurrence.scheduleId, 300u);
  EXPECT_EQ(occurrence.occurrenceMark, 1);
  EXPECT_EQ(occurrence.convertedAmount, 2.5);
  EXPECT_EQ(occurrence.plannedCopy, 1);
  EXPECT_EQ(occurrence.description, u"Rent");
  EXPECT_EQ(occurrence.comment, u"monthly");
  EXPECT_EQ(occurrence.tagIds, std::vector<uint64_t>{7});
  EXPECT_EQ(occurrence.descriptionId, 0u);
  EXPECT_EQ(occurrence.commentId, 0u);
  EXPECT_EQ(occurrence.attachedFilesId, 0u);
  EXPECT_EQ(occurrence.categoryId, 1u);
  EXPECT_EQ(occurrence.amountPaid, 12.5);
  EXPECT_EQ(occurrence.date, ADate(19000));

  // Storing the occurrence gives it texts of its own: changing them later
  // cannot reach the schedule's.
  occurrence.StoreTexts(db);
  EXPECT_NE(occurrence.descriptionId, stored.descriptionId);
  EXPECT_NE(occurrence.commentId, stored.commentId);
  occurrence.ReleaseTexts(db);
  std::u16string text;
  EXPECT_TRUE(db.GetText(stored.descriptionId, text));
  EXPECT_EQ(text, u"Rent");
}

TEST_F(ScheduledTransactionTest, AssignTakesContentAndTextIdsButKeepsRuleHeaderAndQueryValues) {
  TScheduledTransaction s;
  FillSampleRule(s.rule);
  s.header.id = 300;
  s.header.stamp = 31;
  s.convertedAmount = 4;
  s.descriptionId = 77;

  TTransaction edited;
  testing::FillSampleTransaction(edited);
  edited.header.id = 0;
  edited.SetAccess(1, 0, 8);
  edited.description = u"Insurance";
  edited.tagIds = {3, 5};
  edited.convertedAmount = 99;
  // Assign takes content, texts and access from edited but keeps id, stamp, typeCode,
  // convertedAmount and the rule. edited.header.id is 0, so a taken id would show.
  s.Assign(edited);

  testing::ExpectSampleFields(s);
  EXPECT_EQ(s.description, u"Insurance");
  EXPECT_EQ(s.tagIds, (std::vector<uint64_t>{3, 5}));
  EXPECT_EQ(s.header.readOnly, 1);
  EXPECT_EQ(s.header.hidden, 0);
  EXPECT_EQ(s.header.ownerId, 8u);
  EXPECT_EQ(s.header.id, 300u);
  EXPECT_EQ(s.header.stamp, 31u);
  EXPECT_EQ(s.header.typeCode, 201u);
  EXPECT_EQ(s.convertedAmount, 4.0);
  EXPECT_EQ(RecordBytes(s), SampleBytes()) << "the rule stays as it was";
}

TEST_F(ScheduledTransactionTest, CloneKeepsClassAndRule) {
  TScheduledTransaction s = SampleSchedule();
  s.header.id = 12;
  s.comment = u"c";
  TEntryPtr clone = s.Clone();
  auto* copy = dynamic_cast<TScheduledTransaction*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->header, s.header);
  EXPECT_EQ(copy->rule, s.rule);
  EXPECT_EQ(copy->comment, u"c");
  EXPECT_EQ(copy->GetTableIndex(), kTableGeneral);
  EXPECT_EQ(RecordBytes(*copy), SampleBytes());
}

}  // namespace
}  // namespace dalvo
