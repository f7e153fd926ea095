/*
 * Turns a double into text in general, exponent, fixed, number or currency form. ToDecimal first
 * takes the shortest decimal digits that read back as the same double, then rounds them to the
 * requested significant digits in a Decimal. Where needed, the formats round further to decimal
 * places. They write digits through DigitAt, which gives zeros past the stored digits. Separators
 * and the currency sign come from the settings.
 */
#include "services/float_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Settings {

namespace {

// A decimal number 0.d1d2d3... times ten to the power of `exponent`. No
// digits means zero; `digits` never ends in "0".
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;

  bool IsZero() const { return digits.empty(); }
};

void Normalise(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) {
    d.exponent = 0;
    d.negative = false;
  }
}

// Rounds to the first `keep` digits, halves away from zero.
void RoundDigits(Decimal& d, long keep) {
  // Keeping fewer than zero digits rounds the value to zero.
  if (d.IsZero() || keep >= static_cast<long>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    Normalise(d);
    return;
  }
  const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  // A carry runs left through nines, and if it passes the first digit a 1 is prepended and the
  // exponent grows. Example: 0.996 (digits "996", exponent 0) kept to 2 gives "100" with exponent
  // 1, which normalises to 1.
  if (up) {
    long i = keep - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
      d.digits[static_cast<size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    } else {
      ++d.digits[static_cast<size_t>(i)];
    }
  }
  Normalise(d);
}

// The finite value rounded to `precision` significant digits. Rounding starts
// from the shortest decimal form that reads back as the same double, so 2.675
// and 1234.5 round up as they are written.
Decimal ToDecimal(double value, int precision) {
  Decimal d;
  d.negative = std::signbit(value);
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                              std::chars_format::scientific);
  // to_chars without a precision gives the shortest round-trip digits.
  std::string text(buffer, result.ptr);  // "d.ddde+XX" or "de+XX"
  const size_t e = text.find('e');
  for (size_t i = 0; i < e; ++i) {
    if (text[i] != '.') d.digits += text[i];
  }
  // Scientific notation puts the point after the first digit and Decimal puts it before, hence the
  // plus one: 1.2345e+03 gives exponent 4.
  d.exponent = std::atoi(text.c_str() + e + 1) + 1;
  if (d.digits.find_first_not_of('0') == std::string::npos) d.digits.clear();
  Normalise(d);
  RoundDigits(d, precision);
  return d;
}

// Rounds to `decimals` places after the decimal point, halves away from zero.
void RoundToDecimals(Decimal& d, int decimals) {
  // Keeping exponent plus decimals digits rounds at that place. Example: 1234.5 (exponent 4)
  // rounded to 0 decimals keeps 4 digits and gives 1235.
  RoundDigits(d, static_cast<long>(d.exponent) + decimals);
}

char DigitAt(const Decimal& d, long position) {
  if (position < 0 || position >= static_cast<long>(d.digits.size())) return '0';
  return d.digits[static_cast<size_t>(position)];
}

QString Sign(const Decimal& d) { return d.negative ? QStringLiteral("-") : QString(); }

QString ExponentText(int exponent, bool alwaysSign, int minDigits) {
  QString text = QString::number(std::abs(exponent));
  while (text.size() < minDigits) text.prepend(u'0');
  if (exponent < 0) return u'-' + text;
  return alwaysSign ? u'+' + text : text;
}

// "d.dddE-dd": the general form's scientific notation.
QString GeneralScientific(const Decimal& d, int expDigits, QChar decimal) {
  QString text = Sign(d);
  text += QChar(DigitAt(d, 0));
  if (d.digits.size() > 1) {
    text += decimal;
    text += QString::fromLatin1(d.digits.data() + 1, static_cast<qsizetype>(d.digits.size() - 1));
  }
  text += u'E';
  // Decimal's exponent is one above the scientific power, so digits "12" with exponent -4 print as
  // 1.2E-5.
  text += ExponentText(d.IsZero() ? 0 : d.exponent - 1, false, expDigits);
  return text;
}

// The digits without sign: integer part (grouped when a separator is given),
// then `decimals` places.
QString FixedDigits(const Decimal& d, int decimals, QChar decimal, QChar thousands) {
  QString integer;
  if (d.exponent <= 0) {
    integer = QStringLiteral("0");
  } else {
    for (long i = 0; i < d.exponent; ++i) integer += QChar(DigitAt(d, i));
  }
  if (!thousands.isNull()) {
    // Separators go in from the right every three digits, so "1234567" becomes "1,234,567".
    for (qsizetype at = integer.size() - 3; at > 0; at -= 3) integer.insert(at, thousands);
  }
  if (decimals <= 0) return integer;
  integer += decimal;
  for (int k = 0; k < decimals; ++k) integer += QChar(DigitAt(d, d.exponent + k));
  return integer;
}

// The sign, then what FixedDigits makes, built in place: amounts are
// formatted by the hundred thousand when a list fills.
QString SignedFixedDigits(const Decimal& d, int decimals, QChar decimal, QChar thousands) {
  const long integerDigits = d.exponent <= 0 ? 1 : d.exponent;
  const long separators = thousands.isNull() ? 0 : (integerDigits - 1) / 3;
  const long places = decimals > 0 ? 1 + decimals : 0;
  // The exact length is computed first and the loops below fill every slot, so the two must agree.
  // Seven integer digits take two separators, placed before digits 1 and 4.
  QString text((d.negative ? 1 : 0) + integerDigits + separators + places, Qt::Uninitialized);
  QChar* out = text.data();
  if (d.negative) *out++ = u'-';
  for (long i = 0; i < integerDigits; ++i) {
    if (separators > 0 && i > 0 && (integerDigits - i) % 3 == 0) *out++ = thousands;
    *out++ = QChar(d.exponent <= 0 ? '0' : DigitAt(d, i));
  }
  if (decimals > 0) {
    *out++ = decimal;
    for (int k = 0; k < decimals; ++k) *out++ = QChar(DigitAt(d, d.exponent + k));
  }
  return text;
}

QString WithCurrency(const QString& number, const TFormatSettings& settings) {
  const QString& sign = settings.CurrencyString;
  // Format 0, and any value not listed, puts the sign before the number and 1 puts it after. 2 and
  // 3 do the same with a space between.
  switch (settings.CurrencyFormat) {
    case 1:
      return number + sign;
    case 2:
      return sign + u' ' + number;
    case 3:
      return number + u' ' + sign;
    default:
      return sign + number;
  }
}

}  // namespace

QString FloatToText(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& settings) {
  // Infinity and NaN are written as zero.
  if (!std::isfinite(value)) value = 0;
  precision = std::clamp(precision, 1, 17);
  Decimal d = ToDecimal(value, precision);
  const QChar decimal = settings.DecimalSeparator;

  switch (format) {
    case ffExponent: {
      QString text = Sign(d);
      text += QChar(DigitAt(d, 0));
      if (precision > 1) {
        text += decimal;
        // Zeros fill any missing digits up to the precision. Example: 1234.5 with precision 4 and
        // digits 2 gives 1.235E+03.
        for (long i = 1; i < precision; ++i) text += QChar(DigitAt(d, i));
      }
      text += u'E';
      text += ExponentText(d.IsZero() ? 0 : d.exponent - 1, true, std::clamp(digits, 0, 4));
      return text;
    }
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
      // A value whose integer part has more digits than the precision falls back to general
      // scientific notation.
      if (d.exponent > precision) return GeneralScientific(d, std::clamp(digits, 0, 4), decimal);
      RoundToDecimals(d, std::clamp(digits, 0, 18));
      const QChar thousands = format == ffFixed ? QChar() : settings.ThousandSeparator;
      if (format != ffCurrency) {
        return SignedFixedDigits(d, std::clamp(digits, 0, 18), decimal, thousands);
      }
      const QString number = FixedDigits(d, std::clamp(digits, 0, 18), decimal, thousands);
      // The minus sign goes before the currency sign.
      return Sign(d) + WithCurrency(number, settings);
    }
    case ffGeneral:
    default: {
      if (d.IsZero()) return QStringLiteral("0");
      if (d.exponent > precision || std::fabs(value) < 0.00001) {
        return GeneralScientific(d, std::clamp(digits, 0, 4), decimal);
      }
      // The decimals are the digits past the integer part: 0.125 gives 3, and 1200 gives 0.
      const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
      return SignedFixedDigits(d, decimals, decimal, QChar());
    }
  }
}

}  // namespace Settings
