/*
 * Checks TBudget as a stored record and as an in-memory object. It covers the 104-byte version-1
 * layout (a 32-byte classification part, then the budget's own part), reading of versions 0 and 1
 * with the repair of the range flags, refusal of other versions and short records, and the sign of
 * the amount. A store fixture runs texts, tags and filters through StoreTexts, ClearTexts,
 * LoadTexts and ReleaseTexts on a fake store. The last tests pin the period GetPeriod returns for
 * each interval kind. Today is fixed to 19 November 2013, which also sets the default start and
 * end days.
 */
#include "db/entries/budget.h"

#include <gtest/gtest.h>

#include <limits>

#include "db/entries/environment.h"
#include "support/fake_entry_store.h"
#include "support/record_bytes.h"

namespace dalvo {
namespace {

using testing::ByteImage;
using testing::FakeEntryStore;
using testing::ReadRecordFrom;
using testing::RecordBytes;

// A calendar day with the month counted from 1, as dates are written.
ADate Day(int year, int month, int day) {
  return ADate(static_cast<int16_t>(year), static_cast<int16_t>(month - 1),
               static_cast<int16_t>(day));
}

class BudgetTest : public ::testing::Test {
 protected:
  // The day is fixed before any TBudget in a test body is built, so defaults that read today use
  // 19 November 2013.
  BudgetTest() { env_.today = Day(2013, 11, 19).DayNumber(); }
  int32_t Today() const { return env_.today; }

  FixedEnvironment env_;
  ScopedEnvironment bound_{env_};
};

// A budget with every stored field set to a value of its own.
TBudget FilledBudget() {
  TBudget b;
  b.categoryId = 11;
  b.familyMemberId = 12;
  b.payeeId = 13;
  b.projectId = 14;
  b.nameTextId = 21;
  b.commentTextId = 22;
  b.currencyId = 23;
  b.amount = -1234.5;
  b.interval = kIntervalQuarter;
  b.hasStart = 1;
  b.repaired = 1;
  b.startDay = ADate(-5);
  b.hasEnd = 1;
  b.endDay = ADate(16000);
  b.accumulate = 1;
  b.depth = 30;
  b.incomes = 1;
  b.expenses = 0;
  b.includeTransfers = 1;
  b.includeLoans = 1;
  b.includeUncleared = 1;
  b.excludeUncleared = 1;
  b.includeCustom = 1;
  b.excludeCustom = 1;
  return b;
}

// Category, family member, payee and project ids fill 0-31, then name and comment ids, currency
// and amount fill 32-63. Interval sits at 64, start flag 68, repair mark 69, start day 72, end
// flag 76, end day 80, accumulate 84 and depth 88. Eight one-byte switches fill 92-99, where 93,
// expenses, is the only cleared one; 70-71, 77-79, 85-87 and 100-103 are pads.
ByteImage FilledBudgetImage() {
  ByteImage image(104);
  image.U64(0, 11).U64(8, 12).U64(16, 13).U64(24, 14);
  image.U64(32, 21).U64(40, 22).U64(48, 23).F64(56, -1234.5);
  image.I32(64, 4).U8(68, 1).U8(69, 1).I32(72, -5).U8(76, 1).I32(80, 16000);
  image.U8(84, 1).I32(88, 30);
  for (size_t offset = 92; offset < 100; ++offset) image.U8(offset, offset == 93 ? 0 : 1);
  return image;
}

// The image shows the defaults: repair mark 1, start today, end today + 30, depth 5 and expenses
// 1. No periods are built yet, so both span days are 0.
TEST_F(BudgetTest, NewBudgetHoldsTheDefaults) {
  TBudget b;
  EXPECT_EQ(b.header.typeCode, 105u);
  EXPECT_EQ(b.header.version, 1u);
  EXPECT_EQ(b.header.recordSize, 104u);
  EXPECT_EQ(b.header.id, 0u);
  EXPECT_EQ(b.GetTableIndex(), kTableGeneral);
  EXPECT_EQ(b.GetLinkId(), 0u);
  EXPECT_EQ(
      RecordBytes(b),
      ByteImage(104).U8(69, 1).I32(72, Today()).I32(80, Today() + 30).I32(88, 5).U8(93, 1).Bytes());
  EXPECT_TRUE(b.name.empty() && b.comment.empty() && b.tagIds.empty() && b.filters.empty());
  EXPECT_TRUE(b.history.empty() && b.forecast.empty());
  EXPECT_EQ(b.earliestDay, ADate(0));
  EXPECT_EQ(b.latestDay, ADate(0));
}

TEST_F(BudgetTest, RecordIsWrittenAsClassificationThenOwnPart) {
  TBudget b = FilledBudget();
  MemoryOutputStream out;
  // 72 is 104 minus the 32-byte classification part, the count the second write returns.
  EXPECT_EQ(b.WriteRecord(out), 72u) << "the own part is the last of two writes";
  EXPECT_EQ(out.Bytes(), FilledBudgetImage().Bytes());
}

// 0xEE in every pad byte must be dropped on reading, so writing again gives the clean image.
TEST_F(BudgetTest, ReadBackGivesTheSameRecordWithPadsZero) {
  ByteImage dirty = FilledBudgetImage();
  for (size_t pad : {70, 71, 77, 78, 79, 85, 86, 87, 100, 101, 102, 103}) dirty.U8(pad, 0xEE);
  TBudget b;
  ASSERT_TRUE(ReadRecordFrom(b, dirty.Bytes(), 1));
  EXPECT_EQ(b.projectId, 14u);
  EXPECT_EQ(b.amount, -1234.5);
  EXPECT_EQ(b.startDay, ADate(-5));
  EXPECT_EQ(b.excludeCustom, 1);
  EXPECT_EQ(RecordBytes(b), FilledBudgetImage().Bytes());
}

// A periodic budget loses both range flags when its repair mark is 0 or its record is version 0; a
// one-off budget keeps them. The mark is 1 after every read.
TEST_F(BudgetTest, UnrepairedPeriodicRecordsLoseTheirStartAndEndFlags) {
  struct Case {
    uint32_t version;
    uint8_t repairMark;
    int32_t interval;
    uint8_t expectedFlags;
  };
  const Case cases[] = {
      {1, 0, kIntervalMonth, 0},  // repaired on reading
      {1, 0, kIntervalNone, 1},   // a one-off budget keeps its range
      {1, 1, kIntervalMonth, 1},  // already repaired
      {0, 1, kIntervalWeek, 0},   // version 0 never carries the mark
      {0, 0, kIntervalNone, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "version " << c.version << " kind " << c.interval);
    // Version 0 records are 8 bytes shorter with these fields 8 bytes earlier, so interval, start
    // flag, mark and end flag move from 64, 68, 69 and 76 to 56, 60, 61 and 68.
    std::vector<uint8_t> bytes =
        c.version == 1
            ? ByteImage(104).I32(64, c.interval).U8(68, 1).U8(69, c.repairMark).U8(76, 1).Bytes()
            : ByteImage(96).I32(56, c.interval).U8(60, 1).U8(61, c.repairMark).U8(68, 1).Bytes();
    TBudget b;
    ASSERT_TRUE(ReadRecordFrom(b, bytes, c.version));
    EXPECT_EQ(b.hasStart, c.expectedFlags);
    EXPECT_EQ(b.hasEnd, c.expectedFlags);
    EXPECT_EQ(b.repaired, 1);
  }
}

// Version 0 puts name, comment and currency first, then category, family member and payee at
// 24-47, with no project. The 0xEE bytes at 61, 69, 77 and 92-95 must not reach the converted
// record, which gets mark 1 and zero pads.
TEST_F(BudgetTest, Version0RecordConvertsToTheCurrentLayout) {
  ByteImage v0(96);
  v0.U64(0, 21).U64(8, 22).U64(16, 23).U64(24, 11).U64(32, 12).U64(40, 13);
  v0.F64(48, 250.0).I32(56, kIntervalNone).U8(60, 1).U8(61, 0xEE).I32(64, 15706);
  v0.U8(68, 1).U8(69, 0xEE).I32(72, 16070).U8(76, 1).U8(77, 0xEE).I32(80, 7);
  for (size_t offset = 84; offset < 92; ++offset) v0.U8(offset, 1);
  v0.U32(92, 0xEEEEEEEE);

  TBudget b;
  b.projectId = 99;  // a version 0 record has no project
  ASSERT_TRUE(ReadRecordFrom(b, v0.Bytes(), 0));
  EXPECT_EQ(b.categoryId, 11u);
  EXPECT_EQ(b.familyMemberId, 12u);
  EXPECT_EQ(b.payeeId, 13u);
  EXPECT_EQ(b.projectId, 0u);
  ByteImage v1(104);
  v1.U64(0, 11).U64(8, 12).U64(16, 13);
  v1.U64(32, 21).U64(40, 22).U64(48, 23).F64(56, 250.0);
  v1.I32(64, kIntervalNone).U8(68, 1).U8(69, 1).I32(72, 15706).U8(76, 1).I32(80, 16070);
  v1.U8(84, 1).I32(88, 7);
  for (size_t offset = 92; offset < 100; ++offset) v1.U8(offset, 1);
  EXPECT_EQ(RecordBytes(b), v1.Bytes()) << "held and written again in version 1";
}

// Versions above 1 are refused before any byte is read. Truncated records of version 1 (0, 31, 32
// or 103 bytes) and version 0 (0 or 95) are refused too, with no field changed, even at 32 bytes
// where the whole classification part is present.
TEST_F(BudgetTest, OtherVersionsAndCutShortRecordsFailAndChangeNothing) {
  struct Case {
    uint32_t version;
    size_t size;
  };
  const Case cases[] = {{2, 104}, {0xFFFFFFFF, 104}, {1, 0},  {1, 31},
                        {1, 32},  {1, 103},          {0, 95}, {0, 0}};
  const std::vector<uint8_t> full = FilledBudgetImage().Bytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "version " << c.version << " size " << c.size);
    std::vector<uint8_t> bytes(full.begin(), full.begin() + static_cast<long>(c.size));
    TBudget b;
    b.amount = 77;
    b.categoryId = 5;
    MemoryInputStream in(bytes);
    EXPECT_FALSE(b.ReadRecord(in, c.version));
    if (c.version > 1) {
      EXPECT_EQ(in.GetPosition(), 0u) << "an unknown version reads nothing";
    }
    EXPECT_EQ(b.amount, 77);
    EXPECT_EQ(b.categoryId, 5u);
  }
}

// Only expenses without incomes turns 500 into -500; every other pair of switches keeps it
// positive.
TEST_F(BudgetTest, SignedAmountIsNegativeOnlyForABudgetOfExpenses) {
  struct Case {
    uint8_t expenses, incomes;
    double expected;
  };
  for (const Case& c : {Case{1, 0, -500}, Case{1, 1, 500}, Case{0, 0, 500}, Case{0, 1, 500}}) {
    TBudget b;
    b.amount = 500;
    b.expenses = c.expenses;
    b.incomes = c.incomes;
    EXPECT_EQ(b.SignedAmount(), c.expected) << int(c.expenses) << int(c.incomes);
  }
}

// ---- Texts, tags and filters ----

class BudgetStoreTest : public BudgetTest {
 protected:
  // Ids the fake store treats as existing general items, which the filters and the tag point at.
  static constexpr uint64_t kBudgetId = 500;
  static constexpr uint64_t kAccount = 61, kCategory = 62, kTag = 63;

  BudgetStoreTest() {
    // With these ids present, LoadTexts keeps the filters that refer to them.
    db_.generalIds = {{kAccount, true}, {kCategory, true}, {kTag, true}};
    stored_.header.id = kBudgetId;
    stored_.name = u"Groceries";
    stored_.comment = u"weekly shop";
    stored_.interval = kIntervalWeek;
    stored_.AddTag(kTag);
    stored_.filters.resize(2);
    stored_.filters[0].itemId = kAccount;
    stored_.filters[0].exclude = 1;
    stored_.filters[0].kind = TBudgetFilter::kAccount;
    stored_.filters[1].budgetId = 12345;  // a stale owner is replaced by the budget's id
    stored_.filters[1].itemId = kCategory;
    stored_.filters[1].kind = TBudgetFilter::kCategory;
    // StoreTexts writes both texts and adds one tag link and two filter links under id 500.
    // ClearTexts then empties the in-memory texts and filters while the ids stay, the state every
    // test starts from.
    stored_.StoreTexts(db_);
    stored_.ClearTexts();  // as the store keeps it
  }

  // A copy handed out by a lookup, with its texts loaded.
  TBudget LoadedCopy(int firstWeekday = 0) {
    TBudget copy = stored_;
    copy.LoadTexts(db_, firstWeekday);
    return copy;
  }

  FakeEntryStore db_;
  TBudget stored_;
};

// Loading sets each filter's budgetId to the entry's id, replacing the stale 12345, and builds 4
// weekly periods each way.
TEST_F(BudgetStoreTest, StoredTextsTagsAndFiltersLoadIntoACopy) {
  EXPECT_NE(stored_.nameTextId, 0u);
  EXPECT_NE(stored_.commentTextId, 0u);
  EXPECT_EQ(db_.CountLinks(kBudgetId, kTypeTag), 1u);
  ASSERT_EQ(db_.CountLinks(kBudgetId, kTypeBudgetFilter), 2u);
  EXPECT_TRUE(stored_.filters.empty() && stored_.history.empty());

  TBudget copy = LoadedCopy();
  EXPECT_EQ(copy.name, u"Groceries");
  EXPECT_EQ(copy.comment, u"weekly shop");
  EXPECT_EQ(copy.tagIds, std::vector<uint64_t>{kTag});
  ASSERT_EQ(copy.filters.size(), 2u);
  EXPECT_EQ(copy.filters[0].budgetId, kBudgetId);
  EXPECT_EQ(copy.filters[0].itemId, kAccount);
  EXPECT_EQ(copy.filters[0].exclude, 1);
  EXPECT_EQ(copy.filters[1].budgetId, kBudgetId);
  EXPECT_EQ(copy.filters[1].kind, TBudgetFilter::kCategory);
  EXPECT_EQ(copy.history.size(), 4u) << "loading builds the periods";
  EXPECT_EQ(copy.forecast.size(), 4u);
}

// A filter whose item is gone from generalIds is skipped on loading; its link stays in the store
// until the loaded list is stored again.
TEST_F(BudgetStoreTest, FilterOfADeletedItemIsLeftOutButStaysStored) {
  db_.generalIds.erase(kAccount);
  TBudget copy = LoadedCopy();
  ASSERT_EQ(copy.filters.size(), 1u);
  EXPECT_EQ(copy.filters[0].itemId, kCategory);
  EXPECT_EQ(db_.CountLinks(kBudgetId, kTypeBudgetFilter), 2u);

  copy.StoreTexts(db_);  // storing the loaded list drops the stale link
  EXPECT_EQ(db_.CountLinks(kBudgetId, kTypeBudgetFilter), 1u);
}

// With weeks from Monday (0), Tuesday 19 November falls in the week from the 18th; from Sunday
// (6), in the week of 17-23 November.
TEST_F(BudgetStoreTest, LoadingTakesTheFirstDayOfTheWeekForWeeklyPeriods) {
  // 2013-11-19 is a Tuesday.
  TBudget mondays = LoadedCopy(0);
  EXPECT_EQ(mondays.history.back().firstDay, Day(2013, 11, 18));
  TBudget sundays = LoadedCopy(6);
  EXPECT_EQ(sundays.firstWeekday, 6);
  EXPECT_EQ(sundays.history.back().firstDay, Day(2013, 11, 17));
  EXPECT_EQ(sundays.history.back().lastDay, Day(2013, 11, 23));

  db_.firstDayOfWeek = 6;  // the one-argument form asks the database
  TBudget fromEnvironment = stored_;
  fromEnvironment.LoadTexts(db_);
  EXPECT_EQ(fromEnvironment.history.back().firstDay, Day(2013, 11, 17));
}

// ReleaseTexts removes texts, tag links and filter links from the store and clears names, lists
// and periods in memory, but keeps the record's ids.
TEST_F(BudgetStoreTest, ReleasingDropsTextsTagsAndFilters) {
  TBudget copy = LoadedCopy();
  copy.ReleaseTexts(db_);
  EXPECT_TRUE(db_.texts.empty());
  EXPECT_EQ(db_.CountLinks(kBudgetId, kTypeTag), 0u);
  EXPECT_EQ(db_.CountLinks(kBudgetId, kTypeBudgetFilter), 0u);
  EXPECT_TRUE(copy.name.empty() && copy.filters.empty() && copy.tagIds.empty());
  EXPECT_TRUE(copy.history.empty() && copy.forecast.empty());
  EXPECT_NE(copy.nameTextId, 0u) << "the ids in the record stay";
}

// Changes made after loading, the SetAccess call and an actual amount in the last period, must
// survive Clone along with texts, tags, filters and the span days.
TEST_F(BudgetStoreTest, CloneCopiesEverythingHeldInMemory) {
  TBudget loaded = LoadedCopy();
  loaded.SetAccess(1, 1, 42);
  loaded.history.back().actual = -20;

  TEntryPtr clone = loaded.Clone();
  auto& copy = dynamic_cast<TBudget&>(*clone);
  EXPECT_EQ(copy.header, loaded.header);
  EXPECT_EQ(RecordBytes(copy), RecordBytes(loaded));
  EXPECT_EQ(copy.name, loaded.name);
  EXPECT_EQ(copy.tagIds, loaded.tagIds);
  EXPECT_EQ(copy.filters.size(), 2u);
  EXPECT_EQ(copy.history.size(), loaded.history.size());
  EXPECT_EQ(copy.history.back().actual, -20);
  EXPECT_EQ(copy.earliestDay, loaded.earliestDay);
  EXPECT_EQ(copy.latestDay, loaded.latestDay);
}

// ---- The period that holds a day ----

TEST_F(BudgetTest, CalendarPeriodsOfEveryKind) {
  struct Case {
    int32_t interval;
    int firstWeekday;
    ADate day, first, last;
  };
  // firstWeekday 0 is Monday and 6 is Sunday. Two-week kinds pair weeks by the parity of
  // WeekOfYear, the odd kind ending on an odd week and the even kind on an even one. For 19
  // November (week 46), odd gives weeks 46-47 (18 November to 1 December) and even gives weeks
  // 45-46 (11-24 November).
  const Case cases[] = {
      {kIntervalDay, 0, Day(2013, 11, 19), Day(2013, 11, 19), Day(2013, 11, 19)},
      // Sunday 2013-11-17 with weeks from Monday, from Sunday, and from a
      // weekday out of range (taken as Monday).
      {kIntervalWeek, 0, Day(2013, 11, 17), Day(2013, 11, 11), Day(2013, 11, 17)},
      {kIntervalWeek, 6, Day(2013, 11, 17), Day(2013, 11, 17), Day(2013, 11, 23)},
      {kIntervalWeek, 9, Day(2013, 11, 17), Day(2013, 11, 11), Day(2013, 11, 17)},
      {kIntervalMonth, 0, Day(2012, 2, 10), Day(2012, 2, 1), Day(2012, 2, 29)},
      {kIntervalMonth, 0, Day(2013, 2, 10), Day(2013, 2, 1), Day(2013, 2, 28)},
      {kIntervalMonth, 0, Day(2013, 12, 31), Day(2013, 12, 1), Day(2013, 12, 31)},
      {kIntervalQuarter, 0, Day(2013, 8, 15), Day(2013, 7, 1), Day(2013, 9, 30)},
      {kIntervalQuarter, 0, Day(2013, 1, 1), Day(2013, 1, 1), Day(2013, 3, 31)},
      {kIntervalQuarter, 0, Day(2013, 12, 31), Day(2013, 10, 1), Day(2013, 12, 31)},
      {kIntervalYear, 0, Day(2012, 2, 29), Day(2012, 1, 1), Day(2012, 12, 31)},
      // 2013-11-19 lies in week 46 (even), 2013-11-26 in week 47 (odd).
      {kIntervalTwoWeeksOdd, 0, Day(2013, 11, 19), Day(2013, 11, 18), Day(2013, 12, 1)},
      {kIntervalTwoWeeksOdd, 0, Day(2013, 11, 26), Day(2013, 11, 18), Day(2013, 12, 1)},
      {kIntervalTwoWeeksEven, 0, Day(2013, 11, 19), Day(2013, 11, 11), Day(2013, 11, 24)},
      {kIntervalTwoWeeksEven, 0, Day(2013, 11, 26), Day(2013, 11, 25), Day(2013, 12, 8)},
      {kIntervalTwoWeeksOdd, 6, Day(2013, 11, 19), Day(2013, 11, 17), Day(2013, 11, 30)},
      // Around New Year the new year's week numbers rule: 2013-12-29 is in
      // week 51, 2013-12-31 in week 52 and 2014-01-01 in week 0.
      {kIntervalTwoWeeksOdd, 0, Day(2013, 12, 29), Day(2013, 12, 16), Day(2013, 12, 29)},
      {kIntervalTwoWeeksOdd, 0, Day(2013, 12, 31), Day(2013, 12, 30), Day(2014, 1, 12)},
      {kIntervalTwoWeeksOdd, 0, Day(2014, 1, 1), Day(2013, 12, 30), Day(2014, 1, 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.interval << " weekday " << c.firstWeekday
                                      << " day " << c.day.DayNumber());
    TBudget b;
    b.interval = c.interval;
    b.firstWeekday = static_cast<uint16_t>(c.firstWeekday);
    ADate first, last;
    b.GetPeriod(c.day, first, last);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
}

// Interval 0 and the unknown 8 and -1 ignore the day asked for. The period is day 0 to today, or
// the start and end days once both are set.
TEST_F(BudgetTest, OneOffAndUnknownKindsSpanTheBudgetsOwnRange) {
  for (int32_t interval : {0, 8, -1}) {
    SCOPED_TRACE(interval);
    TBudget b;
    b.interval = interval;
    ADate first, last;
    b.GetPeriod(Day(2000, 6, 1), first, last);
    EXPECT_EQ(first, ADate(0));
    EXPECT_EQ(last, ADate(Today()));

    b.hasStart = b.hasEnd = 1;
    b.startDay = Day(2013, 1, 1);
    b.endDay = Day(2013, 12, 31);
    b.GetPeriod(Day(2000, 6, 1), first, last);
    EXPECT_EQ(first, Day(2013, 1, 1));
    EXPECT_EQ(last, Day(2013, 12, 31));
  }
}

TEST_F(BudgetTest, PeriodsHoldTheirDayAcrossTheWholeDayRange) {
  // Day 13903380 is 29 February 40036, a leap day in a year past the 16-bit
  // year of ADate; the ends of the 32-bit range have no day beyond them.
  ASSERT_EQ(ADate(13903380).Month(), 1);
  ASSERT_EQ(ADate(13903380).Day(), 29);
  TBudget b;
  b.interval = kIntervalMonth;
  ADate first, last;
  // The month holding that leap day starts 28 days earlier, at day 13903352, and ends on the leap
  // day itself.
  b.GetPeriod(ADate(13903380), first, last);
  EXPECT_EQ(first, ADate(13903352));
  EXPECT_EQ(last, ADate(13903380));

  const int32_t kMin = std::numeric_limits<int32_t>::min();
  const int32_t kMax = std::numeric_limits<int32_t>::max();
  // Every kind from kIntervalDay to kIntervalTwoWeeksEven is visited by value, so the loop relies
  // on those constants being consecutive. Each period must hold its day and span at most 366 days,
  // even at INT32_MIN and INT32_MAX.
  for (int32_t interval = kIntervalDay; interval <= kIntervalTwoWeeksEven; ++interval) {
    for (int32_t day : {kMin, kMin + 1, -13903380, 13903380, kMax - 1, kMax}) {
      SCOPED_TRACE(::testing::Message() << "kind " << interval << " day " << day);
      b.interval = interval;
      b.GetPeriod(ADate(day), first, last);
      EXPECT_LE(first, ADate(day));
      EXPECT_GE(last, ADate(day));
      // The difference is taken in 64 bits so last - first cannot overflow when first lies near
      // INT32_MIN.
      EXPECT_LE(last.DayNumber() - static_cast<int64_t>(first.DayNumber()), 365);
    }
  }
}

}  // namespace
}  // namespace dalvo
