/*
 * Encodes a recurrence rule into its record part at fixed little-endian offsets and decodes it
 * back. It also accepts the 36-byte form that predates the virtual flag, where the flag is neither
 * written nor read.
 */
#include "db/entries/schedule_rule.h"

namespace dalvo {

// Today is asked once so both days agree even across midnight.
TScheduleRule::TScheduleRule() : firstDay(ADate::Today()), lastDay(firstDay.DayNumber() + 30) {
  for (auto& flag : weekdays) flag = 1;
  for (auto& flag : months) flag = 1;
}

void TScheduleRule::Encode(RecordImage& part) const {
  part.PutU8(0, kind);
  // Bytes 1-3 and 13 are left as zero pads, so the day numbers start at offsets 4 and 8 and the
  // interval at 14.
  part.PutI32(4, firstDay.DayNumber());
  part.PutI32(8, lastDay.DayNumber());
  part.PutU8(12, hasEnd);
  part.PutU16(14, interval);
  for (int i = 0; i < 7; ++i) part.PutU8(16 + i, weekdays[i]);
  part.PutU8(23, weekParity);
  for (int i = 0; i < 12; ++i) part.PutU8(24 + i, months[i]);
  if (part.size() >= kSize) part.PutU8(36, isVirtual);
}

void TScheduleRule::Decode(const RecordImage& part) {
  kind = part.U8(0);
  firstDay = ADate(part.I32(4));
  lastDay = ADate(part.I32(8));
  hasEnd = part.U8(12);
  interval = part.U16(14);
  for (int i = 0; i < 7; ++i) weekdays[i] = part.U8(16 + i);
  weekParity = part.U8(23);
  for (int i = 0; i < 12; ++i) months[i] = part.U8(24 + i);
  // A 36-byte part has no byte 36, so a rule read from it counts as not virtual.
  isVirtual = part.size() >= kSize ? part.U8(36) : 0;
}

}  // namespace dalvo
