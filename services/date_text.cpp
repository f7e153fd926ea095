/*
 * Writes and reads the calendar dates of class-library values, which count days as a double.
 * FormatDateText walks a format with WalkDateFormat and fills each d, m or y run from an ADate.
 * ReadDateText reads numbers and an optional time with the Scanner cursor. ReadDateWithMonthNames
 * splits the text itself and matches its words against month and day names. Both widen short years
 * against today's year and turn year, month and day into a class-library value through EncodeDate.
 */
#include "services/date_text.h"

#include <QLocale>
#include <cmath>
#include <functional>
#include <vector>

#include "db/entries/adate.h"

namespace Settings {

namespace {

enum class DateOrder { DMY, MDY, YMD };

// The first unquoted d, m or y letter, in any case, decides, and quoted text is skipped. A format
// with none of these letters counts as month first. Example: "yyyy-mm-dd" gives YMD, and "'day'
// mm/dd" gives MDY.
DateOrder OrderOf(QStringView format) {
  QChar quote;
  for (QChar c : format) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == u'\'' || c == u'"') {
      quote = c;
      continue;
    }
    switch (c.toLower().unicode()) {
      case u'd':
        return DateOrder::DMY;
      case u'm':
        return DateOrder::MDY;
      case u'y':
        return DateOrder::YMD;
      default:
        break;
    }
  }
  return DateOrder::MDY;
}

int YearOfDay(int32_t dayNumber) { return dalvo::ADate(dayNumber).Year(); }

// A year of one or two digits lies within 50 years of the current year.
int WidenYear(int year, int digits, int currentYear) {
  // Three or four digits are taken as written. Example with current year 2025: the base is 1975,
  // so 30 becomes 1930, which is below the base and so becomes 2030, while 80 becomes 1980. The
  // window is 1975 to 2074.
  if (digits > 2) return year;
  const int base = currentYear - 50;
  year += base / 100 * 100;
  if (year < base) year += 100;
  return year;
}

std::optional<double> EncodeDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
  // ADate counts months from 0, hence month - 1. The day's upper limit is the month's length, so
  // 30 February gives no value; a month of 0 left by the parsers is refused just above.
  if (day >
      dalvo::ADate::DaysInMonth(static_cast<int16_t>(year), static_cast<int16_t>(month - 1))) {
    return std::nullopt;
  }
  dalvo::ADate date(static_cast<int16_t>(year), static_cast<int16_t>(month - 1),
                    static_cast<int16_t>(day));
  // Adding kFloatingEpoch moves ADate's day number onto the class-library scale.
  return date.DayNumber() + kFloatingEpoch;
}

// A read cursor over the text. Every read first skips spaces, so blanks may stand between any two
// parts, and a failed Char or Word leaves the cursor after those spaces.
class Scanner {
 public:
  explicit Scanner(QStringView text) : text_(text) {}

  void SkipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == u' ') ++pos_;
  }
  bool AtEnd() const { return pos_ >= text_.size(); }

  // Up to four ASCII digits; `digits` receives how many were read.
  bool Number(int& value, int& digits) {
    SkipBlanks();
    value = 0;
    digits = 0;
    while (pos_ < text_.size() && text_[pos_] >= u'0' && text_[pos_] <= u'9') {
      if (digits == 4) return false;
      value = value * 10 + (text_[pos_].unicode() - u'0');
      ++digits;
      ++pos_;
    }
    return digits > 0;
  }

  bool Char(QChar c) {
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool Word(QStringView word) {
    SkipBlanks();
    // The match is a case-insensitive prefix, so "pm" is read too; whatever follows is left for
    // the caller's end check.
    if (text_.mid(pos_).startsWith(word, Qt::CaseInsensitive)) {
      pos_ += word.size();
      return true;
    }
    return false;
  }

  qsizetype Position() const { return pos_; }
  void SetPosition(qsizetype pos) { pos_ = pos; }

 private:
  QStringView text_;
  qsizetype pos_ = 0;
};

// h:mm[:ss[.zzz]] with an optional AM or PM, as a fraction of a day.
std::optional<double> ScanTime(Scanner& scan) {
  int hour = 0, minute = 0, second = 0, millis = 0, digits = 0;
  if (!scan.Number(hour, digits) || !scan.Char(u':') || !scan.Number(minute, digits)) {
    return std::nullopt;
  }
  if (scan.Char(u':')) {
    if (!scan.Number(second, digits)) return std::nullopt;
    if (scan.Char(u'.') && !scan.Number(millis, digits)) return std::nullopt;
  }
  // With AM, 12 becomes 0; with PM, 1 to 11 gain twelve and 12 stays. Without either, hours 0 to
  // 23 are taken as written.
  if (scan.Word(u"AM")) {
    if (hour < 1 || hour > 12) return std::nullopt;
    if (hour == 12) hour = 0;
  } else if (scan.Word(u"PM")) {
    if (hour < 1 || hour > 12) return std::nullopt;
    if (hour != 12) hour += 12;
  }
  scan.SkipBlanks();
  if (!scan.AtEnd() || hour > 23 || minute > 59 || second > 59 || millis > 999) {
    return std::nullopt;
  }
  // Example: 13:30 is 48600 seconds, which is 0.5625 of a day.
  return ((hour * 60 + minute) * 60 + second + millis / 1000.0) / 86400.0;
}

QString Padded(int value, int width) {
  return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString NameAt(const QStringList& names, int index) {
  return index >= 0 && index < names.size() ? names[index] : QString();
}

bool MatchesName(QStringView word, const QStringList& names) {
  for (const QString& name : names) {
    if (!name.isEmpty() && word.compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// The month 1-12 that a word names, or 0.
int MonthOfWord(QStringView word, const TFormatSettings& names) {
  // The C locale's English names are built once and tried after the given names, so English month
  // words are read under any language.
  static const TFormatSettings english = TFormatSettings::FromLocale(QLocale::c());
  for (const TFormatSettings* set : {&names, &english}) {
    for (int m = 0; m < 12; ++m) {
      for (const QStringList* list : {&set->ShortMonthNames, &set->LongMonthNames}) {
        const QString name = NameAt(*list, m);
        // Some locales end their short names with a dot.
        QStringView bare = name;
        if (bare.endsWith(u'.')) bare.chop(1);
        if (!bare.isEmpty() && word.compare(bare, Qt::CaseInsensitive) == 0) return m + 1;
      }
    }
  }
  return 0;
}

bool IsDayName(QStringView word, const TFormatSettings& names) {
  static const TFormatSettings english = TFormatSettings::FromLocale(QLocale::c());
  return MatchesName(word, names.ShortDayNames) || MatchesName(word, names.LongDayNames) ||
         MatchesName(word, english.ShortDayNames) || MatchesName(word, english.LongDayNames);
}

}  // namespace

void WalkDateFormat(QStringView format, QChar separator,
                    const std::function<void(QStringView text)>& text,
                    const std::function<void(char16_t letter, qsizetype run)>& part) {
  qsizetype i = 0;
  while (i < format.size()) {
    const QChar c = format[i];
    if (c == u'\'' || c == u'"') {
      // A quote with no closing partner makes the rest of the format literal text.
      qsizetype close = format.indexOf(c, i + 1);
      if (close < 0) close = format.size();
      text(format.mid(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    const char16_t letter = c.toLower().unicode();
    if (letter != u'd' && letter != u'm' && letter != u'y') {
      // A "/" becomes the separator, or nothing when the separator is null.
      if (c != u'/') {
        text(format.mid(i, 1));
      } else if (!separator.isNull()) {
        text(QStringView(&separator, 1));
      }
      ++i;
      continue;
    }
    qsizetype run = 1;
    while (i + run < format.size() && format[i + run].toLower() == QChar(letter)) ++run;
    i += run;
    part(letter, run);
  }
}

QString FormatDateText(double date, QStringView format, const TFormatSettings& settings) {
  // The range test is negated so that NaN, which fails every comparison, is refused too.
  if (!(date >= kFirstFloatingDate && date < kLastFloatingDate + 1)) return QString();
  const dalvo::ADate day(date);
  const int year = day.Year();
  const int month = day.Month() + 1;
  const int dayOfMonth = day.Day();

  QString text;
  WalkDateFormat(
      format, settings.DateSeparator, [&text](QStringView literal) { text += literal; },
      [&](char16_t letter, qsizetype run) {
        if (letter == u'd') {
          if (run == 1)
            text += QString::number(dayOfMonth);
          else if (run == 2)
            text += Padded(dayOfMonth, 2);
          else if (run == 3)
            text += NameAt(settings.ShortDayNames, day.DayOfWeek());
          else
            text += NameAt(settings.LongDayNames, day.DayOfWeek());
        } else if (letter == u'm') {
          if (run == 1)
            text += QString::number(month);
          else if (run == 2)
            text += Padded(month, 2);
          else if (run == 3)
            text += NameAt(settings.ShortMonthNames, month - 1);
          else
            text += NameAt(settings.LongMonthNames, month - 1);
        } else {
          // y and yy both give two digits, so 2005 gives "05"; any longer run gives four.
          text += run <= 2 ? Padded(year % 100, 2) : Padded(year, 4);
        }
      });
  return text;
}

std::optional<double> ReadDateText(QStringView text, QStringView format, QChar separator,
                                   int32_t today) {
  Scanner scan(text);
  int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
  if (!scan.Number(n1, l1) || !scan.Char(separator) || !scan.Number(n2, l2)) return std::nullopt;

  const int currentYear = YearOfDay(today);
  const DateOrder order = OrderOf(format);
  int year = currentYear, month = 0, day = 0, yearDigits = 4;
  // The position after the second number is kept, so a missing third number can be undone and the
  // rest read as a time.
  const qsizetype afterTwo = scan.Position();
  if (scan.Char(separator) && scan.Number(n3, l3)) {
    switch (order) {
      case DateOrder::MDY:
        year = n3, yearDigits = l3, month = n1, day = n2;
        break;
      case DateOrder::DMY:
        year = n3, yearDigits = l3, month = n2, day = n1;
        break;
      case DateOrder::YMD:
        year = n1, yearDigits = l1, month = n2, day = n3;
        break;
    }
  } else {
    scan.SetPosition(afterTwo);
    // With two numbers, only DMY puts the day first, so YMD reads them as month then day. Example:
    // "3/4" is 3 April under DMY and 4 March otherwise.
    if (order == DateOrder::DMY) {
      day = n1, month = n2;
    } else {
      month = n1, day = n2;
    }
  }
  // yearDigits stays 4 when no year was typed, so the current year is kept unchanged.
  year = WidenYear(year, yearDigits, currentYear);
  std::optional<double> date = EncodeDate(year, month, day);
  if (!date) return std::nullopt;

  scan.SkipBlanks();
  // A date alone is accepted. Any other text must be a valid time, which is added as a fraction of
  // a day.
  if (scan.AtEnd()) return date;
  std::optional<double> time = ScanTime(scan);
  if (!time) return std::nullopt;
  return *date + *time;
}

std::optional<double> ReadDateWithMonthNames(QStringView text, const TFormatSettings& names,
                                             int32_t today) {
  struct NumberToken {
    int value;
    int digits;
  };
  std::vector<NumberToken> numbers;
  int month = 0;
  qsizetype i = 0;
  while (i < text.size()) {
    const QChar c = text[i];
    if (c >= u'0' && c <= u'9') {
      qsizetype end = i;
      while (end < text.size() && text[end] >= u'0' && text[end] <= u'9') ++end;
      if (end - i > 4) return std::nullopt;
      numbers.push_back({text.mid(i, end - i).toInt(), static_cast<int>(end - i)});
      i = end;
    } else if (c.isLetter()) {
      qsizetype end = i;
      while (end < text.size() && text[end].isLetter()) ++end;
      const QStringView word = text.mid(i, end - i);
      const int named = MonthOfWord(word, names);
      if (named != 0) {
        // A second month name refuses the text, and any other word must be a day name.
        if (month != 0) return std::nullopt;
        month = named;
      } else if (!IsDayName(word, names)) {
        return std::nullopt;
      }
      i = end;
    } else if (c == u' ' || c == u',' || c == u'-' || c == u'/' || c == u'.') {
      ++i;
    } else {
      return std::nullopt;
    }
  }
  // The text needs exactly one month name and one or two numbers; a single number is the day in
  // the current year.
  if (month == 0 || numbers.empty() || numbers.size() > 2) return std::nullopt;

  const int currentYear = YearOfDay(today);
  if (numbers.size() == 1) return EncodeDate(currentYear, month, numbers[0].value);
  NumberToken day = numbers[0];
  NumberToken year = numbers[1];
  // Example: "2013 Nov 19" gives the numbers 2013 and 19. 2013 has four digits, so the two swap
  // and 19 becomes the day.
  if (day.digits > 2 || day.value > 31) std::swap(day, year);
  return EncodeDate(WidenYear(year.value, year.digits, currentYear), month, day.value);
}

}  // namespace Settings
