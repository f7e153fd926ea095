/*
 * Tests the plain event and the scheduled event, whose records are built from parts. A plain event
 * writes a 32-byte classification part and then a 40-byte part of its own. A scheduled event
 * writes a 40-byte rule part before those two. The fixture binds a FixedEnvironment with a fixed
 * day, so constructors and SetDefaults date new events to it. The tests cover each stream call a
 * part makes, reading the current version back, refusing short records, upgrading version 0
 * records, storing texts and tags, and how CopyTo, Assign and Clone treat the record fields, the
 * header and the values kept only in memory.
 */
#include "db/entries/event.h"

#include <gtest/gtest.h>

#include "db/entries/part_recording_streams.h"
#include "support/fake_entry_store.h"
#include "support/record_bytes.h"
#include "support/record_read_checks.h"

namespace dalvo {
namespace {

using testing::ByteImage;
using testing::FakeEntryStore;
using testing::PartRecordingInputStream;
using testing::PartRecordingOutputStream;
using testing::ReadRecordFrom;
using testing::RecordBytes;
using testing::RefusesEveryShortRecord;
using testing::RefusesVersion;

// A fixed day number handed to the environment; new events take it as both of their days.
constexpr int32_t kToday = 19675;

class EventTest : public ::testing::Test {
 protected:
  // Today has to be set before any event in a test is built, because the constructors read it from
  // the bound environment.
  EventTest() { env_.today = kToday; }

  // Every stored field set to a value of its own.
  static void FillSample(TEvent& e) {
    e.categoryId = 1;
    e.familyMemberId = 2;
    e.payeeId = 3;
    e.projectId = 4;
    e.descriptionId = 0x11;
    e.commentId = 0x12;
    e.attachedFilesId = 0x13;
    e.day = ADate(19000);
    e.reservedFlag = 1;
    e.secondDay = ADate(-19001);
    e.isTask = 0;
    e.status = TEvent::kFailed;
    // Status and priority end up at offsets 69 and 70, as the bytes 0 and 4 in SampleBytes show.
    e.priority = TEvent::kVeryHigh;
  }
  // The 72 bytes of the sample: classification part, then the own part.
  static ByteImage SampleBytes() {
    // Four classification ids fill bytes 0 to 31, then come the description, comment and
    // attached-files ids at 32 to 55, the day at 56, the reserved flag at 60, the second day at
    // 64, and isTask, status and priority at 68 to 70; bytes 61 to 63 and 71 are pads.
    return ByteImage(72)
        .U64(0, 1)
        .U64(8, 2)
        .U64(16, 3)
        .U64(24, 4)
        .U64(32, 0x11)
        .U64(40, 0x12)
        .U64(48, 0x13)
        .I32(56, 19000)
        .U8(60, 1)
        .I32(64, -19001)
        .U8(68, 0)
        .U8(69, 0)
        .U8(70, 4);
  }
  // A rule of the sample scheduled event, and its first 36 bytes.
  static void FillRule(TScheduleRule& rule) {
    rule.kind = TScheduleRule::kWeekly;
    rule.firstDay = ADate(100);
    rule.lastDay = ADate(200);
    rule.hasEnd = 1;
    rule.interval = 9;
    // Only one weekday and one month are cleared, which matches the entries RuleBytes leaves at 0.
    rule.weekdays[2] = 0;
    rule.weekParity = TScheduleRule::kOddWeeks;
    rule.months[11] = 0;
  }
  // The layout is kind at 0, first day at 4, last day at 8, hasEnd at 12, a 16-bit interval at 14,
  // weekdays at 16 to 22, week parity at 23 and months at 24 to 35. A size of 36 gives the version
  // 0 rule; 40 gives the current one, whose byte 36 holds isVirtual.
  static ByteImage RuleBytes(size_t size) {
    ByteImage image(size);
    image.U8(0, 3).I32(4, 100).I32(8, 200).U8(12, 1).U16(14, 9).U8(23, 1);
    for (int i = 0; i < 7; ++i) image.U8(16 + i, i != 2);
    for (int i = 0; i < 12; ++i) image.U8(24 + i, i != 11);
    return image;
  }
  // a is taken by value, so the caller's vector stays as it was.
  static std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  FixedEnvironment env_;
  // Declared after env_, so env_ is built before the binding and outlives it.
  ScopedEnvironment scope_{env_};
};

TEST_F(EventTest, NewEventIsAMediumTaskInProgressDatedToday) {
  TEvent event;
  EXPECT_EQ(event.header, (THeader{0, 0, 0, 108, 1, 72, 0, 0}));
  EXPECT_EQ(event.GetTableIndex(), kTableEvents);
  EXPECT_EQ(event.GetLinkId(), 0u);
  EXPECT_EQ(event.isTask, 1);
  EXPECT_EQ(event.status, TEvent::kInProgress);
  EXPECT_EQ(event.priority, TEvent::kMedium);
  EXPECT_EQ(event.day, ADate(kToday));
  EXPECT_EQ(event.secondDay, ADate(kToday));
  // Every id of a new event is 0.
  EXPECT_EQ(event.categoryId + event.familyMemberId + event.payeeId + event.projectId, 0u);
  EXPECT_EQ(event.descriptionId + event.commentId + event.attachedFilesId, 0u);
  EXPECT_TRUE(event.description.empty() && event.comment.empty() && event.attachedFiles.empty());
  EXPECT_EQ(event.plannedCopy + event.scheduleId + event.occurrenceMark, 0u);

  TScheduledEvent scheduled;
  EXPECT_EQ(scheduled.header, (THeader{0, 0, 0, 203, 1, 112, 0, 0}));
  EXPECT_EQ(scheduled.GetTableIndex(), kTableGeneral);
  EXPECT_EQ(scheduled.rule, TScheduleRule());
  EXPECT_EQ(scheduled.status, TEvent::kInProgress);
  EXPECT_EQ(scheduled.day, ADate(kToday));
}

TEST_F(EventTest, SetDefaultsResetsRecordAndInMemoryValues) {
  TEvent event;
  FillSample(event);
  event.plannedCopy = 1;
  event.scheduleId = 9;
  event.occurrenceMark = 1;
  // Moving today forward shows that SetDefaults reads the day again instead of keeping the one
  // from construction.
  env_.today = kToday + 3;
  event.SetDefaults();
  EXPECT_EQ(
      RecordBytes(event),
      ByteImage(72).I32(56, kToday + 3).I32(64, kToday + 3).U8(68, 1).U8(69, 1).U8(70, 2).Bytes());
  // SetDefaults also clears the three values that live only in memory.
  EXPECT_EQ(event.plannedCopy + event.scheduleId + event.occurrenceMark, 0u);
}

TEST_F(EventTest, WritesEachPartInItsOwnWrite) {
  TEvent event;
  FillSample(event);
  PartRecordingOutputStream out;
  // 72 bytes go out as writes of 32 and 40, yet the return value is 40, so it is the size of the
  // last part and not the total.
  EXPECT_EQ(event.WriteRecord(out), 40u);
  EXPECT_EQ(out.writes, (std::vector<uint32_t>{32, 40}));
  EXPECT_EQ(out.Bytes(), SampleBytes().Bytes());

  TScheduledEvent scheduled;
  FillSample(scheduled);
  FillRule(scheduled.rule);
  scheduled.rule.isVirtual = 1;
  PartRecordingOutputStream scheduledOut;
  EXPECT_EQ(scheduled.WriteRecord(scheduledOut), 40u);
  // The rule part comes first, then the same two event parts as for a plain event.
  EXPECT_EQ(scheduledOut.writes, (std::vector<uint32_t>{40, 32, 40}));
  EXPECT_EQ(scheduledOut.Bytes(), Concat(RuleBytes(40).U8(36, 1).Bytes(), SampleBytes().Bytes()));
}

TEST_F(EventTest, CurrentVersionReadsBackAndWritesPadsAsZero) {
  // Dirties pad bytes in both parts of the event.
  auto bytes = SampleBytes().U8(61, 0xEE).U8(63, 0xEE).U8(71, 0xEE).Bytes();
  TEvent event;
  ASSERT_TRUE(ReadRecordFrom(event, bytes, 1));
  EXPECT_EQ(RecordBytes(event), SampleBytes().Bytes());

  // The pad bytes at 1, 13 and 39 of the rule are dirtied; byte 36 is the isVirtual flag and stays
  // 1.
  auto ruleBytes = RuleBytes(40).U8(1, 0xEE).U8(13, 0xEE).U8(36, 1).U8(39, 0xEE).Bytes();
  TScheduledEvent scheduled;
  ASSERT_TRUE(ReadRecordFrom(scheduled, Concat(ruleBytes, bytes), 1));
  EXPECT_EQ(RecordBytes(scheduled), Concat(RuleBytes(40).U8(36, 1).Bytes(), SampleBytes().Bytes()));
}

TEST_F(EventTest, APartIsReadOnlyWhenTheOneBeforeCameInFull) {
  auto full = SampleBytes().Bytes();
  // 31 bytes is one short of the classification part, so the first read fails and the second part
  // is never asked for.
  std::vector<uint8_t> cut(full.begin(), full.begin() + 31);
  TEvent event;
  PartRecordingInputStream in(cut);
  EXPECT_FALSE(event.ReadRecord(in, 1));
  EXPECT_EQ(in.reads, std::vector<uint32_t>{32});

  auto scheduledBytes = Concat(RuleBytes(40).Bytes(), full);
  // 60 bytes is the whole rule plus 20 of the 32 classification bytes, so the reads stop after the
  // second part.
  scheduledBytes.resize(40 + 20);
  TScheduledEvent scheduled;
  PartRecordingInputStream scheduledIn(scheduledBytes);
  EXPECT_FALSE(scheduled.ReadRecord(scheduledIn, 1));
  EXPECT_EQ(scheduledIn.reads, (std::vector<uint32_t>{40, 32}));
}

TEST_F(EventTest, UnknownVersionsAndShortRecordsFail) {
  auto eventBytes = SampleBytes().Bytes();
  auto scheduledBytes = Concat(RuleBytes(40).Bytes(), eventBytes);
  auto oldScheduledBytes = Concat(RuleBytes(36).Bytes(), eventBytes);
  TEvent event;
  TScheduledEvent scheduled;
  EXPECT_TRUE(RefusesVersion(event, eventBytes, 2));
  // The largest possible version number is refused as well.
  EXPECT_TRUE(RefusesVersion(event, eventBytes, 0xFFFFFFFF));
  EXPECT_TRUE(RefusesVersion(scheduled, scheduledBytes, 2));
  EXPECT_TRUE(RefusesEveryShortRecord(event, eventBytes, 1));
  // A version 0 event record is 56 bytes; only its length matters here, so all of it is zero.
  EXPECT_TRUE(RefusesEveryShortRecord(event, std::vector<uint8_t>(56, 0), 0));
  EXPECT_TRUE(RefusesEveryShortRecord(scheduled, scheduledBytes, 1));
  // A version 0 scheduled event carries the shorter 36-byte rule.
  EXPECT_TRUE(RefusesEveryShortRecord(scheduled, oldScheduledBytes, 0));
}

TEST_F(EventTest, Version0EventTakesItsCompletedFlagAsStatus) {
  struct Case {
    uint8_t completed;
    uint8_t status;
  };
  // Any nonzero completed byte, 0xFF included, becomes kCompleted.
  for (Case c : {Case{0, TEvent::kInProgress}, Case{1, TEvent::kCompleted},
                 Case{0xFF, TEvent::kCompleted}}) {
    SCOPED_TRACE(static_cast<int>(c.completed));
    // The version 0 layout: description and comment ids at 0 and 8, category, family member and
    // payee ids at 16 to 39, the day at 40 and the completed flag at 48; bytes 44 to 47, 49 and 55
    // hold 0xEE to show they are ignored.
    auto old = ByteImage(56)
                   .U64(0, 0x11)
                   .U64(8, 0x12)
                   .U64(16, 1)
                   .U64(24, 2)
                   .U64(32, 3)
                   .I32(40, 19000)
                   .U32(44, 0xEEEEEEEE)
                   .U8(48, c.completed)
                   .U8(49, 0xEE)
                   .U8(55, 0xEE)
                   .Bytes();
    TEvent event;
    ASSERT_TRUE(ReadRecordFrom(event, old, 0));
    // Written back in the current layout: both days from the stored day, no
    // project or attached files, still a medium task.
    EXPECT_EQ(RecordBytes(event), ByteImage(72)
                                      .U64(0, 1)
                                      .U64(8, 2)
                                      .U64(16, 3)
                                      .U64(32, 0x11)
                                      .U64(40, 0x12)
                                      .I32(56, 19000)
                                      .I32(64, 19000)
                                      .U8(68, 1)
                                      .U8(69, c.status)
                                      .U8(70, 2)
                                      .Bytes());
    // After the read the entry carries the current version, so it is written back in the 72-byte
    // layout.
    EXPECT_EQ(event.header.version, 1u);
  }
}

TEST_F(EventTest, Version0ScheduledEventIsNeverVirtual) {
  auto old = Concat(RuleBytes(36).Bytes(), SampleBytes().Bytes());
  TScheduledEvent scheduled;
  // isVirtual is set beforehand to show that a version 0 read clears it and does not just leave it
  // alone.
  scheduled.rule.isVirtual = 1;
  PartRecordingInputStream in(old);
  ASSERT_TRUE(scheduled.ReadRecord(in, 0));
  // 36 rule bytes, then the two event parts of 32 and 40.
  EXPECT_EQ(in.reads, (std::vector<uint32_t>{36, 32, 40}));
  EXPECT_EQ(scheduled.rule.isVirtual, 0);
  EXPECT_EQ(RecordBytes(scheduled), Concat(RuleBytes(40).Bytes(), SampleBytes().Bytes()));
}

TEST_F(EventTest, TextsAndTagsStoreLoadAndRelease) {
  FakeEntryStore db;
  // Marks tags 7 and 5 as present in the store; LoadTags skips links to tags that are not listed.
  db.generalIds = {{7, true}, {5, true}};
  TEvent event;
  // Tag links are stored under header.id, so the id has to be set before StoreTexts.
  event.header.id = 100;
  event.description = u"Dentist";
  event.attachedFiles = u"x-ray.pdf;";
  event.tagIds = {7, 5};
  event.StoreTexts(db);
  EXPECT_NE(event.descriptionId, 0u);
  EXPECT_EQ(event.commentId, 0u) << "an empty text takes no id";
  EXPECT_NE(event.attachedFilesId, 0u);
  EXPECT_EQ(db.texts.size(), 2u);
  EXPECT_EQ(db.CountLinks(100, kTypeTag), 2u);

  event.ClearTexts();
  EXPECT_TRUE(event.description.empty() && event.attachedFiles.empty() && event.tagIds.empty());
  event.LoadTexts(db);
  EXPECT_EQ(event.description, u"Dentist");
  EXPECT_EQ(event.attachedFiles, u"x-ray.pdf;");
  EXPECT_EQ(event.tagIds, (std::vector<uint64_t>{7, 5}));

  event.tagIds.clear();
  // LoadTags on its own rebuilds tagIds, in their stored order, from the links under the event's
  // id.
  event.LoadTags(db);
  EXPECT_EQ(event.tagIds, (std::vector<uint64_t>{7, 5}));

  uint64_t descriptionId = event.descriptionId;
  // Removes the texts and the tag links and clears the strings and tag list, while the id fields
  // keep their values.
  event.ReleaseTexts(db);
  EXPECT_TRUE(db.texts.empty());
  EXPECT_EQ(db.CountLinks(100, kTypeTag), 0u);
  EXPECT_TRUE(event.description.empty() && event.tagIds.empty());
  EXPECT_EQ(event.descriptionId, descriptionId) << "record ids stay";
}

TEST_F(EventTest, CopyFromScheduleMakesAnOccurrenceWithTextsOfItsOwn) {
  TScheduledEvent schedule;
  FillSample(schedule);
  schedule.header.id = 77;
  schedule.rule.isVirtual = 1;
  // The access values set here show up in the target header after CopyTo, while the target keeps
  // its own id and stamp.
  schedule.SetAccess(1, 1, 42);
  schedule.description = u"Rent";
  schedule.comment = u"monthly";
  schedule.tagIds = {7};
  schedule.plannedCopy = 1;

  TEvent target;
  target.header.id = 5;
  target.header.stamp = 6;
  // CopyTo takes every record field except the text ids and copies the texts and tags as strings.
  // It sets scheduleId to the source's id 77 and sets occurrenceMark, and the target keeps its own
  // type code 108.
  schedule.CopyTo(target);
  EXPECT_EQ(target.header, (THeader{5, 6, 42, 108, 1, 72, 1, 1}));
  EXPECT_EQ(RecordBytes(target), SampleBytes().U64(32, 0).U64(40, 0).U64(48, 0).Bytes())
      << "every field but the text ids";
  EXPECT_EQ(target.description, u"Rent");
  EXPECT_EQ(target.comment, u"monthly");
  EXPECT_EQ(target.tagIds, std::vector<uint64_t>{7});
  EXPECT_EQ(target.scheduleId, 77u);
  EXPECT_EQ(target.occurrenceMark, 1);
  EXPECT_EQ(target.plannedCopy, 0) << "the planned flag is the caller's";
}

TEST_F(EventTest, CopyBetweenPlainEventsLeavesInMemoryValues) {
  TEvent source;
  FillSample(source);
  source.scheduleId = 3;
  source.occurrenceMark = 1;
  TEvent target;
  target.plannedCopy = 1;
  target.scheduleId = 9;
  // Between plain events the target keeps its plannedCopy and scheduleId, and occurrenceMark is
  // not taken from the source.
  source.CopyTo(target);
  EXPECT_EQ(target.plannedCopy, 1);
  EXPECT_EQ(target.scheduleId, 9u);
  EXPECT_EQ(target.occurrenceMark, 0);
}

TEST_F(EventTest, AssignTakesTextIdsAndKeepsHeaderRuleAndInMemoryValues) {
  TEvent edited;
  FillSample(edited);
  edited.SetAccess(0, 1, 8);
  edited.comment = u"moved";
  edited.tagIds = {5, 7};
  edited.scheduleId = 3;

  TScheduledEvent schedule;
  schedule.header.id = 77;
  schedule.header.stamp = 78;
  FillRule(schedule.rule);
  schedule.plannedCopy = 1;
  // Assign takes every record field, text ids included, plus the access values, texts and tags.
  // The schedule keeps its own id, stamp, rule and plannedCopy, and scheduleId stays 0 even though
  // the edited event holds 3.
  schedule.Assign(edited);
  EXPECT_EQ(schedule.header, (THeader{77, 78, 8, 203, 1, 112, 1, 0}));
  EXPECT_EQ(RecordBytes(schedule), Concat(RuleBytes(40).Bytes(), SampleBytes().Bytes()));
  EXPECT_EQ(schedule.comment, u"moved");
  EXPECT_EQ(schedule.tagIds, (std::vector<uint64_t>{5, 7}));
  EXPECT_EQ(schedule.plannedCopy, 1);
  EXPECT_EQ(schedule.scheduleId, 0u);
}

TEST_F(EventTest, CopyingAnEventOntoItselfChangesNothing) {
  TScheduledEvent schedule;
  FillSample(schedule);
  schedule.header.id = 77;
  schedule.tagIds = {7, 5};
  // Unlike CopyTo onto another event, copying onto itself does not drop the text ids or set
  // scheduleId to its own id 77.
  schedule.Assign(schedule);
  schedule.CopyTo(schedule);
  EXPECT_EQ(schedule.tagIds, (std::vector<uint64_t>{7, 5}));
  EXPECT_EQ(schedule.descriptionId, 0x11u) << "keeps its own text ids";
  EXPECT_EQ(schedule.scheduleId, 0u);
}

TEST_F(EventTest, CloneKeepsClassRuleAndInMemoryValues) {
  TScheduledEvent schedule;
  FillSample(schedule);
  FillRule(schedule.rule);
  schedule.header.id = 77;
  schedule.description = u"Rent";
  schedule.plannedCopy = 1;
  TEntryPtr copy = schedule.Clone();
  // Clone returns a base pointer; the dynamic_cast shows the class is kept, and the texts and
  // plannedCopy are carried along with the header and rule.
  auto* clone = dynamic_cast<TScheduledEvent*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->header, schedule.header);
  EXPECT_EQ(clone->rule, schedule.rule);
  EXPECT_EQ(clone->description, u"Rent");
  EXPECT_EQ(clone->plannedCopy, 1);
  EXPECT_EQ(RecordBytes(*clone), RecordBytes(schedule));
}

}  // namespace
}  // namespace dalvo
