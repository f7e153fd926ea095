/*
 * Checks the id and stamp generator of TCoreDB against a TestClock, along with the helpers
 * ClockValue, SaturatingAdd and RaisedStamp. A clock value is the seconds times 10000 plus the
 * milliseconds below one second times ten, which leaves the last digit for NewId's random digit.
 * When the clock is not ahead of the last id, NewId jumps 3000 to 9999 above it instead. Loading
 * records can raise LastId but never lowers it, and TimeStamp leaves it alone.
 */
#include <gtest/gtest.h>

#include "tests/db/core/test_core_db.h"

namespace dalvo {
namespace {

using testing::TestClock;
using testing::TestCoreDB;

TEST(IdsTest, IdsFollowTheClockAndJumpWhenItIsNotAhead) {
  TestClock clock;
  // 1234 ms keeps 234, which times ten gives 2340 in the last four digits.
  clock.env.milliseconds = 1234;  // only the part below one second counts
  const uint64_t base = clock.Now();
  EXPECT_EQ(base % 10000, 2340u);

  uint64_t previous = TCoreDB::NewId();
  EXPECT_GE(previous, base);
  EXPECT_LE(previous, base + 9);
  bool jumped = false;
  for (int i = 0; i < 30; ++i) {
    uint64_t id = TCoreDB::NewId();
    ASSERT_GT(id, previous);
    // A step this large is a jump; smaller steps only raise the random last digit of the same
    // clock value.
    if (id - previous >= 3000) {
      EXPECT_LE(id - previous, 9999u);
      jumped = true;
    } else {
      // Still the clock value, with a higher random digit.
      EXPECT_FALSE(jumped);
      EXPECT_LE(id, base + 9);
    }
    EXPECT_EQ(TCoreDB::LastId(), id);
    previous = id;
  }
  EXPECT_TRUE(jumped);

  // Once the clock overtakes the last id, ids are clock values again.
  clock.AdvanceSeconds(1000);
  uint64_t id = TCoreDB::NewId();
  EXPECT_GE(id, clock.Now());
  EXPECT_LE(id, clock.Now() + 9);
}

TEST(IdsTest, AnIdReadFromAFileAheadOfTheClockRaisesTheNextIds) {
  TestClock clock;
  const uint64_t future = clock.Now() + 500000000ull;  // a clock 14 hours ahead
  std::vector<uint8_t> stream;
  testing::PutHeader(stream, future, 1, 0, 0, 0);  // even a record without content counts
  TestCoreDB db;
  // True selects an initial load; the load with false further down merges into the existing store.
  db.Load(stream, true);
  EXPECT_EQ(TCoreDB::LastId(), future);

  uint64_t previous = future;
  for (int i = 0; i < 5; ++i) {
    uint64_t id = TCoreDB::NewId();
    EXPECT_GE(id - previous, 3000u);
    EXPECT_LE(id - previous, 9999u);
    previous = id;
  }
  // The loader never lowers it.
  std::vector<uint8_t> older;
  testing::PutHeader(older, clock.Now(), 1, 0, 0, 0);
  db.Load(older, false);
  EXPECT_EQ(TCoreDB::LastId(), previous);
}

TEST(IdsTest, TimeStampIsTheClockWithoutDigitAndMayFallWhenMillisecondsWrap) {
  TestClock clock;
  const int64_t s = clock.env.seconds;
  clock.env.milliseconds = 999;
  // 999 ms times ten gives 9990, with no random digit added.
  EXPECT_EQ(TCoreDB::TimeStamp(), static_cast<uint64_t>(s) * 10000 + 9990);
  clock.env.seconds = s + 1;
  // 1000 ms wraps to 0, so the stamp is the whole second alone.
  clock.env.milliseconds = 1000;
  EXPECT_EQ(TCoreDB::TimeStamp(), static_cast<uint64_t>(s + 1) * 10000);
  clock.env.seconds = s;
  // Going back one second with 5000 ms, which wraps to 0, makes the stamp fall below the one
  // before.
  clock.env.milliseconds = 5000;
  EXPECT_EQ(TCoreDB::TimeStamp(), static_cast<uint64_t>(s) * 10000);

  const uint64_t last = TCoreDB::LastId();
  TCoreDB::TimeStamp();
  EXPECT_EQ(TCoreDB::LastId(), last);  // stamps do not touch the id generator
}

TEST(IdsTest, ClockAndStampArithmeticSaturatesAndNeverGivesZero) {
  constexpr uint64_t kMax = kMaxIdValue;
  struct Case {
    int64_t seconds;
    uint64_t milliseconds;
    uint64_t expected;
  };
  const Case cases[] = {
      {1700000000, 999, 17000000009990ull},
      {INT64_MAX, 999, kMax},
      {static_cast<int64_t>(kMax / 10000), 999, kMax},  // last whole second, then the rest
      {-5, 0, 0},                                       // a clock before 1970
      {0, 7, 70},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClockValue(c.seconds, c.milliseconds), c.expected) << c.seconds;
  }
  EXPECT_EQ(SaturatingAdd(kMax - 2, 5), kMax);
  EXPECT_EQ(SaturatingAdd(kMax - 5, 5), kMax);
  EXPECT_EQ(SaturatingAdd(1, 2), 3u);
  EXPECT_EQ(RaisedStamp(kMax, 5), kMax);
  // RaisedStamp returns one above the first value or the second, whichever is larger: 0 and 0 give
  // 1, 10 and 5 give 11, 10 and 50 give 50.
  EXPECT_EQ(RaisedStamp(0, 0), 1u);
  EXPECT_EQ(RaisedStamp(10, 5), 11u);
  EXPECT_EQ(RaisedStamp(10, 50), 50u);

  testing::TestClock clock;
  clock.env.seconds = 0;
  clock.env.milliseconds = 0;
  EXPECT_EQ(TCoreDB::TimeStamp(), 1u);
  clock.env.seconds = -100;
  EXPECT_EQ(TCoreDB::TimeStamp(), 1u);
  EXPECT_NE(TCoreDB::NewId(), 0u);
}

}  // namespace
}  // namespace dalvo
