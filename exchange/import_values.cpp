#include "exchange/import_values.h"

#include <QLocale>
#include <cmath>

#include "db/entries/adate.h"
#include "db/entries/environment.h"
#include "services/date_text.h"
#include "services/number_text.h"

namespace ExportUtils {

namespace {

enum class TNumberProblem { kNone, kUnreadable, kTooLarge };

TNumberProblem ReadNumber(QStringView text, QChar decimal, double& value) {
  QString number;
  for (QChar c : text) {
    if (c >= u'0' && c <= u'9') {
      number += c;
    } else if (c == u'-' && number.isEmpty()) {
      number += c;
    } else if (c == decimal) {
      number += u'.';
    }
  }
  const std::optional<double> read = ReadNumberText(number);
  if (!read) return TNumberProblem::kUnreadable;
  if (std::fabs(*read) > kMaxImportAmount) return TNumberProblem::kTooLarge;
  value = *read;
  return TNumberProblem::kNone;
}

}  // namespace

std::optional<double> ReadImportNumber(QStringView text, QChar decimal) {
  double value = 0.0;
  if (ReadNumber(text, decimal, value) != TNumberProblem::kNone) return std::nullopt;
  return value;
}

double ImportNumber(QStringView text, QChar decimal, int line, ImportWarnings& warnings) {
  double value = 0.0;
  switch (ReadNumber(text, decimal, value)) {
    case TNumberProblem::kNone:
      return value;
    case TNumberProblem::kUnreadable:
      warnings.Add(line, BadNumberWarning(text.toString()));
      return 0.0;
    case TNumberProblem::kTooLarge:
      warnings.Add(line, LargeNumberWarning(text.toString()));
      return 0.0;
  }
  return 0.0;
}

double ImportToday() { return dalvo::Env().Today() + dalvo::ADate::kFloatingEpoch; }

std::optional<double> ReadImportDate(QStringView text, const QString& format) {
  const int32_t today = dalvo::Env().Today();
  std::optional<double> date;
  if (format.contains(u"MMM", Qt::CaseInsensitive)) {
    static const Settings::TFormatSettings names =
        Settings::TFormatSettings::FromLocale(QLocale::system());
    date = Settings::ReadDateWithMonthNames(text, names, today);
  } else {
    date = Settings::ReadDateText(text, format, Settings::DateSeparatorOf(format, u'/'), today);
  }
  if (!date) return std::nullopt;
  return std::floor(*date);
}

double ImportDate(QStringView text, const QString& format, int line, ImportWarnings& warnings) {
  if (std::optional<double> date = ReadImportDate(text, format)) return *date;
  warnings.Add(line, BadDateWarning(text.toString()));
  return ImportToday();
}

}  // namespace ExportUtils
