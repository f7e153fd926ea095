#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "db/entries/environment.h"

// The engine's environment bound to the real world: the system clock, a
// generator seeded at start, today's local date, the first day of the week of
// the settings (or the locale while there are none), the texts of the
// localisation kit, the code page of old texts by interface language, and the
// number separators of the settings. Bound with dalvo::SetEnvironment at
// start; used from the user-interface thread.
class QtEnvironment : public dalvo::IEnvironment {
 public:
  QtEnvironment();

  int64_t UnixSeconds() override;
  uint64_t ProcessMilliseconds() override;
  uint32_t Random() override;
  int32_t Today() override;
  int FirstDayOfWeek() override;
  std::u16string LocalizedText(int textId, std::u16string_view fallback) override;
  // 1251 when the interface language is Russian or Ukrainian, else 1252.
  int LegacyCodePage() override;
  // The separators of the settings, read at every call so that a change of
  // the settings reaches every amount shown next; the locale's while there
  // are no settings.
  char16_t DecimalSeparator() override;
  char16_t ThousandSeparator() override;

 private:
  QElapsedTimer clock_;
  std::mt19937 random_;
};
