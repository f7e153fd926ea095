#pragma once

#include <cstdint>

#include "db/entries/adate.h"
#include "db/entries/record_image.h"

namespace dalvo {

// The recurrence rule at the head of scheduled transaction and scheduled event
// records. How a rule yields its days is the scheduler's business.
struct TScheduleRule {
  static constexpr uint32_t kSize = 40;
  // The size in record version 0 of the scheduled classes: no virtual flag.
  static constexpr uint32_t kSizeWithoutVirtualFlag = 36;

  enum Kind : uint8_t { kNone = 0, kEveryNDays = 2, kWeekly = 3, kMonthly = 4 };
  enum WeekParity : uint8_t { kEveryWeek = 0, kOddWeeks = 1, kEvenWeeks = 2 };
  static constexpr uint16_t kLastDayOfMonth = 32;

  // Defaults: no kind, from today for 30 days without end, every weekday and
  // month flagged.
  TScheduleRule();

  // Encodes into the first kSize (or kSizeWithoutVirtualFlag) bytes of part.
  void Encode(RecordImage& part) const;
  // Decodes a 40-byte part, or a 36-byte one (then the virtual flag is 0).
  void Decode(const RecordImage& part);

  bool operator==(const TScheduleRule&) const = default;

  uint8_t kind = kNone;
  ADate firstDay;
  ADate lastDay;
  uint8_t hasEnd = 0;
  uint16_t interval = 0;  // days for kind 2, day of month (32 = last) for kind 4
  uint8_t weekdays[7];    // Monday first
  uint8_t weekParity = kEveryWeek;
  uint8_t months[12];  // January first
  uint8_t isVirtual = 0;
};

}  // namespace dalvo
