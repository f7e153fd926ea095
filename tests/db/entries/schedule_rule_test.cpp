/*
 * Checks TScheduleRule's defaults and its fixed-layout Encode and Decode against byte images built
 * offset by offset with ByteImage. The fixture pins the environment's today, which the defaults
 * are derived from. SampleRule and SampleRuleBytes describe one rule in two ways. Encoding the one
 * must give the other, and decoding the other must give back the one, in both the 40-byte form and
 * the older 36-byte form.
 */
#include "db/entries/schedule_rule.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "db/entries/environment.h"
#include "support/record_bytes.h"

namespace dalvo {
namespace {

using testing::ByteImage;

constexpr int32_t kToday = 19675;

// Members are built in declaration order, so env_ exists before scope_ takes it. today is set in
// the constructor body, after both.
class ScheduleRuleTest : public ::testing::Test {
 protected:
  ScheduleRuleTest() { env_.today = kToday; }
  FixedEnvironment env_;
  ScopedEnvironment scope_{env_};
};

TEST_F(ScheduleRuleTest, NewRuleRunsThirtyDaysFromTodayOnEveryWeekdayAndMonth) {
  TScheduleRule rule;
  EXPECT_EQ(rule.kind, TScheduleRule::kNone);
  EXPECT_EQ(rule.firstDay, ADate(kToday));
  EXPECT_EQ(rule.lastDay, ADate(kToday + 30));
  EXPECT_EQ(rule.hasEnd, 0);
  EXPECT_EQ(rule.interval, 0);
  for (uint8_t flag : rule.weekdays) EXPECT_EQ(flag, 1);
  EXPECT_EQ(rule.weekParity, TScheduleRule::kEveryWeek);
  for (uint8_t flag : rule.months) EXPECT_EQ(flag, 1);
  EXPECT_EQ(rule.isVirtual, 0);
}

// A rule whose every field differs from its neighbours, and its 40 bytes.
TScheduleRule SampleRule() {
  TScheduleRule rule;
  rule.kind = TScheduleRule::kMonthly;
  rule.firstDay = ADate(-5);
  rule.lastDay = ADate(0x01020304);
  rule.hasEnd = 1;
  // The added 0x100 gives the 16-bit interval a non-zero upper byte, so the image expects 0x120 at
  // offset 14 rather than kLastDayOfMonth alone.
  rule.interval = TScheduleRule::kLastDayOfMonth + 0x100;
  for (int i = 0; i < 7; ++i) rule.weekdays[i] = static_cast<uint8_t>(i % 2);
  rule.weekParity = TScheduleRule::kEvenWeeks;
  for (int i = 0; i < 12; ++i) rule.months[i] = static_cast<uint8_t>(i % 3 == 0);
  rule.isVirtual = 1;
  return rule;
}

// Pads 1 to 3, 13 and, in the 40-byte form, 37 to 39 are left zero. Byte 36 is written only when
// size is kSize, so a 36-byte image ends with the twelve month flags.
ByteImage SampleRuleBytes(size_t size) {
  ByteImage image(size);
  image.U8(0, 4).I32(4, -5).I32(8, 0x01020304).U8(12, 1).U16(14, 0x120);
  for (int i = 0; i < 7; ++i) image.U8(16 + i, static_cast<uint8_t>(i % 2));
  image.U8(23, 2);
  for (int i = 0; i < 12; ++i) image.U8(24 + i, i % 3 == 0);
  if (size == TScheduleRule::kSize) image.U8(36, 1);
  return image;
}

TEST_F(ScheduleRuleTest, EncodesEveryFieldAtItsOffsetWithZeroPads) {
  RecordImage fresh(TScheduleRule::kSize);
  SampleRule().Encode(fresh);
  EXPECT_EQ(std::vector<uint8_t>(fresh.data(), fresh.data() + fresh.size()),
            SampleRuleBytes(TScheduleRule::kSize).Bytes());
}

TEST_F(ScheduleRuleTest, DecodesBothStoredForms) {
  // Pads full of junk are ignored.
  auto bytes = SampleRuleBytes(TScheduleRule::kSize)
                   .U8(1, 0xEE)
                   .U8(3, 0xEE)
                   .U8(13, 0xEE)
                   .U8(37, 0xEE)
                   .U8(39, 0xEE)
                   .Bytes();
  RecordImage part(TScheduleRule::kSize);
  std::copy(bytes.begin(), bytes.end(), part.data());
  TScheduleRule rule;
  rule.Decode(part);
  EXPECT_EQ(rule, SampleRule());

  // The old 36-byte form has no virtual flag: it comes out 0 whatever the
  // rule held before.
  auto oldBytes = SampleRuleBytes(TScheduleRule::kSizeWithoutVirtualFlag).Bytes();
  RecordImage oldPart(TScheduleRule::kSizeWithoutVirtualFlag);
  std::copy(oldBytes.begin(), oldBytes.end(), oldPart.data());
  TScheduleRule old;
  old.isVirtual = 1;
  old.Decode(oldPart);
  TScheduleRule expected = SampleRule();
  expected.isVirtual = 0;
  EXPECT_EQ(old, expected);
}

}  // namespace
}  // namespace dalvo
