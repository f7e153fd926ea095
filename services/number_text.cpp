/*
 * Strict ASCII number readers. ReadNumberText checks the grammar with MatchNumber, which also
 * copies the text into a std::string, and then converts it with std::from_chars. ReadIntegerText
 * strips blanks, the sign and the base prefix itself and hands only digits to from_chars.
 */
#include "services/number_text.h"

#include <charconv>
#include <string>
#include <system_error>

namespace {

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Checks the grammar and copies the number into ASCII without a leading "+",
// which std::from_chars does not take.
std::optional<std::string> MatchNumber(QStringView text) {
  std::string ascii;
  qsizetype i = 0;
  const qsizetype n = text.size();
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') ascii += '-';
    ++i;
  }
  int mantissaDigits = 0;
  bool point = false;
  for (; i < n; ++i) {
    QChar c = text[i];
    if (IsAsciiDigit(c)) {
      ++mantissaDigits;
    } else if (c == u'.' && !point) {
      point = true;
    } else {
      break;
    }
    ascii += static_cast<char>(c.unicode());
  }
  // A point alone has no digit, so "." fails while ".5" and "5." pass.
  if (mantissaDigits == 0) return std::nullopt;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    ascii += 'e';
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
      ascii += static_cast<char>(text[i].unicode());
      ++i;
    }
    int exponentDigits = 0;
    for (; i < n && IsAsciiDigit(text[i]); ++i, ++exponentDigits) {
      ascii += static_cast<char>(text[i].unicode());
    }
    // "1e" and "1e+" fail, because an exponent mark needs at least one digit.
    if (exponentDigits == 0) return std::nullopt;
  }
  // Any character left over, such as a blank or a second point, rejects the whole text.
  if (i != n) return std::nullopt;
  return ascii;
}

}  // namespace

std::optional<double> ReadNumberText(QStringView text) {
  std::optional<std::string> ascii = MatchNumber(text);
  if (!ascii) return std::nullopt;
  double value = 0;
  const char* first = ascii->data();
  const char* last = first + ascii->size();
  auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  // A value out of range, such as "1e400", sets an error, so the result is none.
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

std::optional<int32_t> ReadIntegerText(QStringView text) {
  QStringView rest = text.trimmed();
  bool negative = false;
  if (!rest.isEmpty() && (rest.front() == u'+' || rest.front() == u'-')) {
    negative = rest.front() == u'-';
    rest = rest.mid(1);
  }
  int base = 10;
  if (rest.startsWith(u"0x", Qt::CaseInsensitive)) {
    base = 16;
    rest = rest.mid(2);
  } else if (rest.startsWith(u'$')) {
    base = 16;
    rest = rest.mid(1);
  }
  // An empty rest covers texts with a sign or prefix but no digits, such as "-", "0x" or "$".
  if (rest.isEmpty() || rest.size() > 64) return std::nullopt;
  std::string ascii;
  for (QChar c : rest) {
    // Digits only: from_chars would take a second sign.
    const bool digit =
        IsAsciiDigit(c) || (base == 16 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')));
    if (!digit) return std::nullopt;
    ascii += static_cast<char>(c.unicode());
  }
  const char* first = ascii.data();
  const char* last = first + ascii.size();
  if (base == 16) {
    uint32_t bits = 0;
    // Hexadecimal digits beyond 32 bits overflow uint32_t and fail. The negation 0u - bits wraps,
    // so "-$1" becomes 0xFFFFFFFF and then -1.
    auto [end, error] = std::from_chars(first, last, bits, 16);
    if (error != std::errc() || end != last) return std::nullopt;
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
  }
  // Parsing into 64 bits reads "-2147483648" as 2147483648 before negation, which a 32-bit parse
  // would reject; the range test afterwards enforces 32 bits.
  int64_t value = 0;
  auto [end, error] = std::from_chars(first, last, value, 10);
  if (error != std::errc() || end != last) return std::nullopt;
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}
