#pragma once

#include <cstdint>
#include <limits>

namespace dalvo {

// Ids and change stamps share one scale: 10000 units per second of wall-clock
// time, 10 per millisecond of the process clock's sub-second part. Arithmetic
// on them holds at the largest value instead of wrapping, so an id or stamp
// never wraps round to 0 or below an older one.

inline constexpr uint64_t kMaxIdValue = std::numeric_limits<uint64_t>::max();

constexpr uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
  return a > kMaxIdValue - b ? kMaxIdValue : a + b;
}

// The clock on the id scale, without the random digit. A clock before 1970
// counts as 0; one too far ahead to be represented saturates.
constexpr uint64_t ClockValue(int64_t seconds, uint64_t milliseconds) {
  uint64_t subSecond = (milliseconds % 1000) * 10;
  if (seconds <= 0) return subSecond;
  uint64_t s = static_cast<uint64_t>(seconds);
  if (s > kMaxIdValue / 10000) return kMaxIdValue;
  return SaturatingAdd(s * 10000, subSecond);
}

// The stamp a changed thing gets: one above its old stamp, or the current
// stamp when that is larger. Never 0.
constexpr uint64_t RaisedStamp(uint64_t oldStamp, uint64_t now) {
  uint64_t next = SaturatingAdd(oldStamp, 1);
  return next > now ? next : now;
}

}  // namespace dalvo
