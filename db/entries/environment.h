#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dalvo {

// Everything the engine needs from the world outside it. The services layer
// binds the real thing; tests bind FixedEnvironment so nothing depends on the
// real date or clock.
class IEnvironment {
 public:
  virtual ~IEnvironment() = default;

  // Seconds since 1970-01-01 00:00 UTC.
  virtual int64_t UnixSeconds() = 0;
  // Milliseconds of a clock that starts near 0 with the process.
  virtual uint64_t ProcessMilliseconds() = 0;
  // A uniform pseudo-random number in [0, 2^31).
  virtual uint32_t Random() = 0;
  // Today's local date as a day number (days since 1970-01-01).
  virtual int32_t Today() = 0;
  // The locale's first day of the week, 0 Monday to 6 Sunday.
  virtual int FirstDayOfWeek() = 0;
  // The localised text of a text id, or the given English default.
  virtual std::u16string LocalizedText(int textId, std::u16string_view fallback) = 0;
  // The Windows code page that 8-bit texts of old files were written in.
  virtual int LegacyCodePage() = 0;
  // The separators amounts are shown with, as the user chose them; a
  // thousands separator of 0 means no grouping.
  virtual char16_t DecimalSeparator() { return u'.'; }
  virtual char16_t ThousandSeparator() { return u','; }
};

// The environment the engine uses. Never null: until something is bound it is
// a SystemEnvironment.
IEnvironment& Env();
// Binds an environment; nullptr restores the built-in system one. The caller
// keeps ownership and must keep it alive while bound.
void SetEnvironment(IEnvironment* environment);

// The real clock and a standard-library random source; UTC for today, Monday
// first, English texts, code page 1252, "1,234.50".
class SystemEnvironment : public IEnvironment {
 public:
  SystemEnvironment();
  int64_t UnixSeconds() override;
  uint64_t ProcessMilliseconds() override;
  uint32_t Random() override;
  int32_t Today() override;
  int FirstDayOfWeek() override { return 0; }
  std::u16string LocalizedText(int, std::u16string_view fallback) override {
    return std::u16string(fallback);
  }
  int LegacyCodePage() override { return 1252; }

 private:
  int64_t startMilliseconds_;
  uint64_t randomState_;
};

// A fully controlled environment for tests: the clock and today only move when
// told to, and the random numbers follow a fixed sequence.
class FixedEnvironment : public IEnvironment {
 public:
  int64_t seconds = 1700000000;  // 2023-11-14 22:13:20 UTC
  uint64_t milliseconds = 0;
  int32_t today = 19675;  // 2023-11-14
  int firstDayOfWeek = 0;
  int codePage = 1252;
  char16_t decimalSeparator = u'.';
  char16_t thousandSeparator = u',';
  uint64_t randomState = 12345;

  int64_t UnixSeconds() override { return seconds; }
  uint64_t ProcessMilliseconds() override { return milliseconds; }
  uint32_t Random() override;
  int32_t Today() override { return today; }
  int FirstDayOfWeek() override { return firstDayOfWeek; }
  std::u16string LocalizedText(int, std::u16string_view fallback) override {
    return std::u16string(fallback);
  }
  int LegacyCodePage() override { return codePage; }
  char16_t DecimalSeparator() override { return decimalSeparator; }
  char16_t ThousandSeparator() override { return thousandSeparator; }
};

// Binds an environment for the lifetime of the object and restores the one
// bound before it.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(IEnvironment& environment);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  IEnvironment* previous_;
};

}  // namespace dalvo
