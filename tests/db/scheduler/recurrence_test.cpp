/*
 * Checks TRecurrence, which turns a TScheduleRule into calendar days: every N days, chosen
 * weekdays in every, odd or even weeks, or a day of the month in chosen months, bounded by the
 * start, an optional end and a limit. CollectOccurrences splits the days into due ones up to today
 * and upcoming ones up to the limit, appends to both lists and moves the rule's start past what
 * fell due. Matches and LastDayOfSpan must agree with that walk day by day, and FirstOccurrence
 * finds the first day without changing the rule. The model's GetOccurrences and the static
 * OccurrenceId are checked as well.
 */
#include "db/scheduler/recurrence.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/db/model/model_fixture.h"

namespace dalvo {
namespace {

// Takes a one-based month and hands ADate the zero-based month it expects, so Day(2023, 1, 1) is 1
// January.
ADate Day(int year, int month, int day) {
  return ADate(static_cast<int16_t>(year), static_cast<int16_t>(month - 1),
               static_cast<int16_t>(day));
}

// Formats back with a one-based month, so the expected lists read as ordinary calendar dates.
std::string Text(ADate day) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", day.Year(), day.Month() + 1, day.Day());
  return buffer;
}

std::vector<std::string> Texts(const TDays& days) {
  std::vector<std::string> texts;
  for (ADate day : days) texts.push_back(Text(day));
  return texts;
}

// Clearing hasEnd makes any end day in the rule inert unless a test sets the flag.
TScheduleRule Rule(uint8_t kind, ADate start) {
  TScheduleRule rule;
  rule.kind = kind;
  rule.firstDay = start;
  rule.hasEnd = 0;
  return rule;
}

// All seven weekday flags are cleared first, then the given indexes set, with 0 as Monday; an
// empty list leaves a rule that falls on no day.
TScheduleRule Weekly(ADate start, std::vector<int> weekdays, uint8_t parity) {
  TScheduleRule rule = Rule(TScheduleRule::kWeekly, start);
  for (auto& flag : rule.weekdays) flag = 0;
  for (int d : weekdays) rule.weekdays[d] = 1;
  rule.weekParity = parity;
  return rule;
}

// For monthly rules interval holds the day of month; month numbers here are one-based, and the
// flags are replaced only when a list is given, so otherwise the defaults stay.
TScheduleRule Monthly(ADate start, uint16_t dayOfMonth, std::vector<int> months = {}) {
  TScheduleRule rule = Rule(TScheduleRule::kMonthly, start);
  rule.interval = dayOfMonth;
  if (!months.empty()) {
    for (auto& flag : rule.months) flag = 0;
    for (int m : months) rule.months[m - 1] = 1;
  }
  return rule;
}

TScheduleRule EveryNDays(ADate start, uint16_t n) {
  TScheduleRule rule = Rule(TScheduleRule::kEveryNDays, start);
  rule.interval = n;
  return rule;
}

// Every day of the rule's span up to limit, all of them due.
std::vector<std::string> AllDays(TScheduleRule rule, ADate limit) {
  TDays due;
  TDays upcoming;
  // Passing the limit as today makes every day up to it due, so upcoming must stay empty.
  TRecurrence(limit).CollectOccurrences(rule, limit, due, upcoming);
  EXPECT_TRUE(upcoming.empty());
  return Texts(due);
}

// Rules made here start from the environment's today until a test sets their
// days, so a fixed one is bound.
class RecurrenceTest : public ::testing::Test {
 protected:
  FixedEnvironment env;
  ScopedEnvironment scope{env};
};

TEST_F(RecurrenceTest, RulesFallOnTheirCalendarDays) {
  constexpr int kMon = 0, kThu = 3;
  // Every 10 days from 1 January falls on 1, 11, 21 and 31 January; the end on the 25th cuts off
  // the 31st, while endIgnored keeps it.
  TScheduleRule ended = EveryNDays(Day(2023, 1, 1), 10);
  ended.hasEnd = 1;
  ended.lastDay = Day(2023, 1, 25);
  TScheduleRule endIgnored = ended;
  endIgnored.hasEnd = 0;
  std::vector<int> allWeek = {0, 1, 2, 3, 4, 5, 6};

  struct Case {
    const char* label;
    TScheduleRule rule;
    ADate limit;
    std::vector<std::string> days;
  };
  const std::vector<Case> cases = {
      {"every 3 days across a month end",
       EveryNDays(Day(2023, 1, 27), 3),
       Day(2023, 2, 8),
       {"2023-01-27", "2023-01-30", "2023-02-02", "2023-02-05", "2023-02-08"}},
      // 1 January 2023 is a Sunday and alone in week 0 (odd); 2-8 January are
      // week 1 (even).
      {"Monday and Thursday in odd weeks",
       Weekly(Day(2023, 1, 1), {kMon, kThu}, TScheduleRule::kOddWeeks),
       Day(2023, 1, 31),
       {"2023-01-09", "2023-01-12", "2023-01-23", "2023-01-26"}},
      {"Monday and Thursday in even weeks",
       Weekly(Day(2023, 1, 1), {kMon, kThu}, TScheduleRule::kEvenWeeks),
       Day(2023, 1, 31),
       {"2023-01-02", "2023-01-05", "2023-01-16", "2023-01-19", "2023-01-30"}},
      // 31 December 2012, a Monday, begins week 54 counted from 1 (even); the
      // week count starts again on 1 January.
      {"odd weeks at the turn of a year",
       Weekly(Day(2012, 12, 23), allWeek, TScheduleRule::kOddWeeks),
       Day(2013, 1, 7),
       {"2012-12-24", "2012-12-25", "2012-12-26", "2012-12-27", "2012-12-28", "2012-12-29",
        "2012-12-30", "2013-01-01", "2013-01-02", "2013-01-03", "2013-01-04", "2013-01-05",
        "2013-01-06"}},
      {"weekly in every week",
       Weekly(Day(2023, 1, 1), {kMon}, TScheduleRule::kEveryWeek),
       Day(2023, 1, 20),
       {"2023-01-02", "2023-01-09", "2023-01-16"}},
      {"monthly on day 31 skips the shorter months",
       Monthly(Day(2023, 1, 1), 31),
       Day(2023, 12, 31),
       {"2023-01-31", "2023-03-31", "2023-05-31", "2023-07-31", "2023-08-31", "2023-10-31",
        "2023-12-31"}},
      {"last day of February in a leap and a common year",
       Monthly(Day(2012, 1, 1), TScheduleRule::kLastDayOfMonth, {2}),
       Day(2013, 12, 31),
       {"2012-02-29", "2013-02-28"}},
      {"last day through the months of a year",
       Monthly(Day(2016, 1, 15), TScheduleRule::kLastDayOfMonth),
       Day(2016, 4, 30),
       {"2016-01-31", "2016-02-29", "2016-03-31", "2016-04-30"}},
      {"day 29 only in leap Februaries",
       Monthly(Day(2012, 1, 1), 29, {2}),
       Day(2016, 12, 31),
       {"2012-02-29", "2016-02-29"}},
      {"March only",
       Monthly(Day(2023, 1, 1), 15, {3}),
       Day(2024, 12, 31),
       {"2023-03-15", "2024-03-15"}},
      {"a start day after the month's day waits for the next month",
       Monthly(Day(2023, 3, 20), 15),
       Day(2023, 5, 1),
       {"2023-04-15"}},
      {"the end day stops the walk",
       ended,
       Day(2023, 3, 1),
       {"2023-01-01", "2023-01-11", "2023-01-21"}},
      {"without the end flag the end day is ignored",
       endIgnored,
       Day(2023, 2, 1),
       {"2023-01-01", "2023-01-11", "2023-01-21", "2023-01-31"}},
      {"interval 0 falls on no day", EveryNDays(Day(2023, 1, 1), 0), Day(2023, 2, 1), {}},
      {"kind not set", Rule(TScheduleRule::kNone, Day(2023, 1, 1)), Day(2023, 2, 1), {}},
      {"unknown kind", Rule(5, Day(2023, 1, 1)), Day(2023, 2, 1), {}},
      {"weekly without weekdays",
       Weekly(Day(2023, 1, 1), {}, TScheduleRule::kEveryWeek),
       Day(2023, 2, 1),
       {}},
      {"unknown week parity", Weekly(Day(2023, 1, 1), allWeek, 3), Day(2023, 2, 1), {}},
      {"day 30 in February only", Monthly(Day(2012, 1, 1), 30, {2}), Day(2020, 12, 31), {}},
      {"limit before the start", EveryNDays(Day(2023, 1, 10), 1), Day(2023, 1, 9), {}},
  };
  // Each case is checked twice: once by the collecting walk and once by testing every day of the
  // span on its own.
  for (const Case& c : cases) {
    EXPECT_EQ(AllDays(c.rule, c.limit), c.days) << c.label;
    // Testing every day one by one agrees with the walk.
    std::vector<std::string> matching;
    // The span runs from the start through LastDayOfSpan, which has to bound the walk the same way
    // the end flag and the limit do.
    for (ADate d = c.rule.firstDay; d <= TRecurrence::LastDayOfSpan(c.rule, c.limit);
         d = ADate(d.DayNumber() + 1)) {
      if (TRecurrence::Matches(c.rule, c.rule.firstDay, d)) matching.push_back(Text(d));
    }
    EXPECT_EQ(matching, c.days) << c.label;
  }
}

TEST_F(RecurrenceTest, MonthlyRuleWithoutMonthFlagsFallsOnNoDay) {
  // Clearing every month flag after Monthly keeps its defaults leaves no month for the rule to
  // fall in.
  TScheduleRule rule = Monthly(Day(2023, 1, 1), 5);
  for (auto& flag : rule.months) flag = 0;
  EXPECT_EQ(AllDays(rule, Day(2024, 1, 1)), std::vector<std::string>{});
}

TEST_F(RecurrenceTest, CollectSplitsAtTodayAndMovesTheStartPastTheDueDays) {
  const ADate start = Day(2023, 1, 27);
  TScheduleRule rule = EveryNDays(start, 3);
  TDays due;
  TDays upcoming;
  // Today is start + 4, the limit start + 10.
  TRecurrence(ADate(start.DayNumber() + 4))
      .CollectOccurrences(rule, ADate(start.DayNumber() + 10), due, upcoming);
  // Every 3 days from 27 January with today at start + 4: days + 0 and + 3 are due, + 6 and + 9
  // upcoming, and the start moves to + 6, the next occurrence, keeping the spacing.
  EXPECT_EQ(Texts(due), (std::vector<std::string>{"2023-01-27", "2023-01-30"}));
  EXPECT_EQ(Texts(upcoming), (std::vector<std::string>{"2023-02-02", "2023-02-05"}));
  EXPECT_EQ(rule.firstDay, ADate(start.DayNumber() + 6));

  // A second walk from the moved start keeps the spacing and finds only the
  // days not yet due; the lists are appended to.
  TRecurrence(ADate(start.DayNumber() + 7))
      .CollectOccurrences(rule, ADate(start.DayNumber() + 10), due, upcoming);
  // Today at start + 7 makes + 6 due; + 9 is appended to upcoming a second time, since the lists
  // only grow, and the start moves to + 9.
  EXPECT_EQ(Texts(due), (std::vector<std::string>{"2023-01-27", "2023-01-30", "2023-02-02"}));
  EXPECT_EQ(Texts(upcoming), (std::vector<std::string>{"2023-02-02", "2023-02-05", "2023-02-05"}));
  EXPECT_EQ(rule.firstDay, ADate(start.DayNumber() + 9));
}

TEST_F(RecurrenceTest, TodayIsDueAndTomorrowUpcoming) {
  const ADate today = Day(2023, 5, 10);
  TScheduleRule rule = Monthly(Day(2023, 5, 1), 10);
  TDays due;
  TDays upcoming;
  TRecurrence(today).CollectOccurrences(rule, Day(2023, 7, 1), due, upcoming);
  EXPECT_EQ(Texts(due), std::vector<std::string>{"2023-05-10"});
  EXPECT_EQ(Texts(upcoming), (std::vector<std::string>{"2023-06-10"}));
  EXPECT_EQ(rule.firstDay, Day(2023, 5, 11));  // one day past, for every kind but 2

  TScheduleRule tomorrow = Monthly(Day(2023, 5, 1), 11);
  due.clear();
  upcoming.clear();
  // An occurrence falling tomorrow is only upcoming, and with nothing due the start stays on 1
  // May.
  TRecurrence(today).CollectOccurrences(tomorrow, Day(2023, 5, 31), due, upcoming);
  EXPECT_TRUE(due.empty());
  EXPECT_EQ(Texts(upcoming), std::vector<std::string>{"2023-05-11"});
  EXPECT_EQ(tomorrow.firstDay, Day(2023, 5, 1));
}

TEST_F(RecurrenceTest, AVirtualRuleListsNoDueDaysButStillMovesItsStart) {
  const ADate today = Day(2023, 1, 10);
  TScheduleRule rule = EveryNDays(Day(2023, 1, 1), 4);
  rule.isVirtual = 1;
  TDays due;
  TDays upcoming;
  // Every 4 days from 1 January: the 1st, 5th and 9th fall by today but are not listed, and the
  // start still moves to the 13th, the next occurrence.
  TRecurrence(today).CollectOccurrences(rule, Day(2023, 1, 20), due, upcoming);
  EXPECT_TRUE(due.empty());
  EXPECT_EQ(Texts(upcoming), (std::vector<std::string>{"2023-01-13", "2023-01-17"}));
  EXPECT_EQ(rule.firstDay, Day(2023, 1, 13));
}

TEST_F(RecurrenceTest, FirstOccurrenceChangesNothingAndIgnoresTheVirtualFlag) {
  TScheduleRule rule = Weekly(Day(2023, 1, 1), {4}, TScheduleRule::kEveryWeek);  // Fridays
  rule.isVirtual = 1;
  const TScheduleRule before = rule;
  // Fridays from 1 January 2023 first fall on 6 January; a limit before that gives the empty date.
  EXPECT_EQ(TRecurrence::FirstOccurrence(rule, Day(2023, 12, 31)), Day(2023, 1, 6));
  EXPECT_EQ(TRecurrence::FirstOccurrence(rule, Day(2023, 1, 5)), ADate());
  EXPECT_EQ(rule, before);

  TScheduleRule ended = rule;
  ended.hasEnd = 1;
  ended.lastDay = Day(2023, 1, 5);
  // An end before the first Friday leaves no occurrence at all.
  EXPECT_EQ(TRecurrence::FirstOccurrence(ended, Day(2023, 12, 31)), ADate());
}

class OccurrencesTest : public testing::ModelTest {};

TEST_F(OccurrencesTest, TheModelEvaluatesRulesAgainstTheEnvironmentsToday) {
  const ADate today(kToday);
  TScheduleRule rule = EveryNDays(ADate(kToday - 2), 2);
  TDays due;
  TDays upcoming;
  // The false flag collects like CollectOccurrences with the environment's today and returns the
  // empty date: every 2 days from kToday - 2 gives two due days and one upcoming, and the start
  // moves to kToday + 2.
  EXPECT_EQ(db.GetOccurrences(rule, ADate(kToday + 2), due, upcoming, false), ADate());
  EXPECT_EQ(due, (TDays{ADate(kToday - 2), today}));
  EXPECT_EQ(upcoming, (TDays{ADate(kToday + 2)}));
  EXPECT_EQ(rule.firstDay, ADate(kToday + 2));

  const TScheduleRule moved = rule;
  TDays untouched;
  // The true flag only reports the first occurrence from the moved start, leaving both lists and
  // the rule untouched.
  EXPECT_EQ(db.GetOccurrences(rule, ADate(kToday + 9), untouched, untouched, true),
            ADate(kToday + 2));
  EXPECT_TRUE(untouched.empty());
  EXPECT_EQ(rule, moved);
}

TEST(OccurrenceIdTest, DayTimesSecondsPlusScheduleRemainderPlusKind) {
  // 19675 * 86400 + 17, the schedule id mod 86400, + 2, the kind; in the next check 100 * 86400 +
  // 86399 + 4 equals 101 * 86400 + 3.
  EXPECT_EQ(TDalvoDB::OccurrenceId(ADate(19675), 86400ull * 5 + 17, 2), 19675ull * 86400 + 17 + 2);
  // A remainder near the end of the day reaches into the next day's range.
  EXPECT_EQ(TDalvoDB::OccurrenceId(ADate(100), 86399, 4), 101ull * 86400 + 3);
}

}  // namespace
}  // namespace dalvo
