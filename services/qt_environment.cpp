/*
 * Implements the engine's environment with Qt and the process services. The separators and the
 * first day of the week are read from the settings storage at each call when one exists, and from
 * the system locale otherwise. The code page is worked out from a language file name at each call,
 * so none of these values is cached here.
 */
#include "services/qt_environment.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include "services/clamp.h"
#include "services/format_settings.h"
#include "services/language_choice.h"
#include "services/process_services.h"

QtEnvironment::QtEnvironment() : random_(std::random_device{}()) { clock_.start(); }

int64_t QtEnvironment::UnixSeconds() { return QDateTime::currentSecsSinceEpoch(); }

uint64_t QtEnvironment::ProcessMilliseconds() { return static_cast<uint64_t>(clock_.elapsed()); }

// Shifting out one bit gives 0 to 2147483647, which fits a signed 32-bit integer.
uint32_t QtEnvironment::Random() { return static_cast<uint32_t>(random_() >> 1); }

int32_t QtEnvironment::Today() {
  // Counts local days since 1970-01-01 as a Julian day difference: 2 January 1970 gives 1.
  return static_cast<int32_t>(QDate::currentDate().toJulianDay() - QDate(1970, 1, 1).toJulianDay());
}

int QtEnvironment::FirstDayOfWeek() {
  if (HasSettings()) return GetSettings().GetFirstDayOfWeek();
  // Qt numbers Monday 1 to Sunday 7, so subtracting 1 gives Monday 0 to Sunday 6.
  return Clamp(static_cast<int32_t>(QLocale::system().firstDayOfWeek()) - 1, 0, 6);
}

std::u16string QtEnvironment::LocalizedText(int textId, std::u16string_view fallback) {
  const QString english =
      QString::fromUtf16(fallback.data(), static_cast<qsizetype>(fallback.size()));
  return GetLocalizedText(static_cast<uint32_t>(textId), english).toStdU16String();
}

int QtEnvironment::LegacyCodePage() {
  QString file;
  if (HasSettings())
    file = GetSettings().ReadMainString(QStringLiteral("LocaleFileName"), QString());
  if (file.isEmpty()) file = Settings::LanguageFileForId(GetUILanguage());
  file = file.toUpper();
  // The name is compared in upper case, so "russian" written in any case counts.
  const bool cyrillic = file.contains(u"RUSSIAN") || file.contains(u"UKRAINIAN");
  return cyrillic ? 1251 : 1252;
}

char16_t QtEnvironment::DecimalSeparator() {
  if (HasSettings()) return GetSettings().FormatSettings.DecimalSeparator.unicode();
  return Settings::TFormatSettings::FromLocale(QLocale::system()).DecimalSeparator.unicode();
}

char16_t QtEnvironment::ThousandSeparator() {
  // A null separator (no grouping) is 0.
  if (HasSettings()) return GetSettings().FormatSettings.ThousandSeparator.unicode();
  return Settings::TFormatSettings::FromLocale(QLocale::system()).ThousandSeparator.unicode();
}
