// Reads the input as a date: a date format, a line break and the date text
// (no line break: the text in the short date format of the settings). The
// reader answers a date of the years 1 to 9999 or today. Then a day taken
// from the first bytes, written in one of the usual formats, must read back
// as the same day.
#include <QLocale>
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "db/entries/environment.h"
#include "services/date_text.h"
#include "services/format_settings.h"
#include "services/lenient_parsing.h"
#include "tests/fuzz/support/fuzz_support.h"

namespace {

// Formats with four-digit years, so a written day names its year whole.
constexpr const char16_t* kRoundTripFormats[] = {
    u"dd/MM/yyyy", u"MM/dd/yyyy", u"yyyy-MM-dd", u"d.M.yyyy", u"dd-MMM-yyyy", u"MMMM d, yyyy",
};

bool IsDateOrToday(double value, double today) {
  if (value == today) return true;
  return std::isfinite(value) && value >= Settings::kFirstFloatingDate &&
         value < Settings::kLastFloatingDate + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dalvo::FixedEnvironment env;
  dalvo::ScopedEnvironment scoped(env);
  const double today = env.today + Settings::kFloatingEpoch;
  const Settings::TFormatSettings settings =
      Settings::TFormatSettings::FromLocale(QLocale::system());

  const QString input =
      QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const qsizetype lineBreak = input.indexOf(u'\n');
  const QString format = lineBreak < 0 ? settings.ShortDateFormat : input.left(lineBreak);
  const QString text = lineBreak < 0 ? input : input.mid(lineBreak + 1);
  FUZZ_CHECK(IsDateOrToday(ParseDateWithFormat(text, format, settings), today));
  FUZZ_CHECK(
      IsDateOrToday(ParseDateWithFormat(text, QStringLiteral("dd-MMM-yyyy"), settings), today));
  Settings::FormatDateText(ParseDateWithFormat(text, format, settings), format, settings);

  if (size < 5) return 0;
  uint32_t bits = 0;
  std::memcpy(&bits, data, sizeof bits);
  const double first = Settings::kFirstFloatingDate;
  const double days = Settings::kLastFloatingDate - first + 1;
  const double day = first + std::fmod(static_cast<double>(bits), days);
  const QString roundTrip =
      QString::fromUtf16(kRoundTripFormats[data[4] % std::size(kRoundTripFormats)]);
  const QString written = FormatDateWithFormat(day, roundTrip, settings);
  const double read = ParseDateWithFormat(written, roundTrip, settings);
  if (read != day) {
    std::fprintf(stderr, "day %.0f written as \"%s\" in \"%s\" read as %.0f\n", day,
                 written.toUtf8().constData(), roundTrip.toUtf8().constData(), read);
  }
  FUZZ_CHECK(read == day);
  return 0;
}
