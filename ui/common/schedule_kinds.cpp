/*
 * Translates between the positions of the recurrence editor's lists and the numbers a schedule
 * rule stores. It also gives each kind's rows and captions, and converts rule day numbers to
 * calendar dates and back. Out-of-range values are clamped to the list, or mapped to kNone or -1.
 */
#include "ui/common/schedule_kinds.h"

#include <algorithm>

#include "db/entries/schedule_rule.h"
#include "services/process_services.h"

namespace ScheduleKinds {

namespace {

// Day number 0 of a rule is this date, so day number 1 is 1970-01-02 and earlier dates get
// negative numbers.
const QDate kDayZero(1970, 1, 1);

}  // namespace

uint8_t KindOfEntry(int entry) {
  switch (entry) {
    case kEntryWeekly:
      return dalvo::TScheduleRule::kWeekly;
    case kEntryMonthly:
      return dalvo::TScheduleRule::kMonthly;
    case kEntryRegular:
      return dalvo::TScheduleRule::kEveryNDays;
    default:
      // Any entry outside the list, such as -1, is "Not set".
      return dalvo::TScheduleRule::kNone;
  }
}

int EntryOfKind(uint8_t kind) {
  switch (kind) {
    case dalvo::TScheduleRule::kNone:
      return kEntryNotSet;
    case dalvo::TScheduleRule::kWeekly:
      return kEntryWeekly;
    case dalvo::TScheduleRule::kMonthly:
      return kEntryMonthly;
    case dalvo::TScheduleRule::kEveryNDays:
      return kEntryRegular;
    default:
      // A kind the list lacks gives -1 rather than a position.
      return -1;
  }
}

TRows RowsOf(uint8_t kind) {
  TRows rows;
  // Every kind but kNone shows start and end. Weekly adds parity and 7 weekday ticks, monthly a
  // day of month and 12 month ticks, and every-N-days its day count.
  rows.startAndEnd = kind != dalvo::TScheduleRule::kNone;
  rows.parity = kind == dalvo::TScheduleRule::kWeekly;
  rows.checkList = kind == dalvo::TScheduleRule::kWeekly || kind == dalvo::TScheduleRule::kMonthly;
  rows.dayOfMonth = kind == dalvo::TScheduleRule::kMonthly;
  rows.everyDays = kind == dalvo::TScheduleRule::kEveryNDays;
  if (kind == dalvo::TScheduleRule::kWeekly) rows.checkItems = 7;
  if (kind == dalvo::TScheduleRule::kMonthly) rows.checkItems = 12;
  return rows;
}

// Day 1 is position 0 and day 32 ("Last") is position 31. Day 0 clamps to position 0, and days
// above 32 clamp to position 31.
int DayOfMonthEntry(uint16_t dayOfMonth) { return std::clamp(int{dayOfMonth} - 1, 0, 31); }

// Inverse of DayOfMonthEntry: position 31 gives day 32, and out-of-range positions clamp first.
uint16_t DayOfMonthOf(int entry) { return static_cast<uint16_t>(std::clamp(entry, 0, 31) + 1); }

// A stored parity above 2 shows as the last position, 2.
int ParityEntry(uint8_t parity) { return std::clamp(int{parity}, 0, 2); }

QString KindCaption(uint8_t kind) {
  switch (kind) {
    case dalvo::TScheduleRule::kWeekly:
      return GetLocalizedText(17003, QStringLiteral("Weekly"));
    case dalvo::TScheduleRule::kMonthly:
      return GetLocalizedText(17004, QStringLiteral("Monthly"));
    case dalvo::TScheduleRule::kEveryNDays:
      return GetLocalizedText(17002, QStringLiteral("Regular"));
    default:
      return GetLocalizedText(17001, QStringLiteral("Not set"));
  }
}

QString SchedulePanelCaption(uint8_t kind) {
  switch (kind) {
    case dalvo::TScheduleRule::kWeekly:
      return GetLocalizedText(17031, QStringLiteral("Schedule: Weekly"));
    case dalvo::TScheduleRule::kMonthly:
      return GetLocalizedText(17032, QStringLiteral("Schedule: Monthly"));
    case dalvo::TScheduleRule::kEveryNDays:
      return GetLocalizedText(17033, QStringLiteral("Schedule: Regular"));
    default:
      return GetLocalizedText(17030, QStringLiteral("Schedule: Not set"));
  }
}

QString CurrentWeekHint(dalvo::ADate today) {
  // Week 0 is the first week counted from 1: an even index is an odd week.
  if (today.WeekOfYear() % 2 == 0)
    return GetLocalizedText(17021, QStringLiteral("Current week is odd"));
  return GetLocalizedText(17022, QStringLiteral("Current week is even"));
}

QDate ToQDate(dalvo::ADate day) { return kDayZero.addDays(day.DayNumber()); }

dalvo::ADate FromQDate(const QDate& date) {
  // The days from 1970-01-01 to the date become the day number.
  return dalvo::ADate(static_cast<int32_t>(kDayZero.daysTo(date)));
}

}  // namespace ScheduleKinds
