#include "db/file/amount_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace dalvo {

namespace {

constexpr int kSignificantDigits = 15;
constexpr double kLargestPlain = 1e15;
constexpr int kMaxDecimals = 3;

std::u16string Widen(std::string_view text) { return std::u16string(text.begin(), text.end()); }

// The decimal digits of a non-negative amount rounded to 15 significant
// digits, split at the decimal point.
struct TDecimal {
  std::string whole;     // at least one digit
  std::string fraction;  // as many digits as the rounding left
};

bool ToDecimal(double magnitude, TDecimal& out) {
  std::array<char, 64> buffer{};
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                    std::chars_format::scientific, kSignificantDigits - 1);
  if (error != std::errc()) return false;
  std::string_view text(buffer.data(), end - buffer.data());
  size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  // digits stand for d.ddd... times 10 to the exponent.
  int point = exponent + 1;
  if (point <= 0) {
    // assign(1, '0') rather than = "0": GCC 12 reports a false -Wrestrict
    // in the literal's assignment at -O3.
    out.whole.assign(1, '0');
    out.fraction = std::string(static_cast<size_t>(-point), '0') + digits;
  } else if (point >= static_cast<int>(digits.size())) {
    out.whole = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
    out.fraction.clear();
  } else {
    out.whole = digits.substr(0, static_cast<size_t>(point));
    out.fraction = digits.substr(static_cast<size_t>(point));
  }
  return true;
}

// Rounds to a number of decimals, halves away from zero.
void RoundDecimal(TDecimal& value, int decimals) {
  const size_t keep = static_cast<size_t>(decimals);
  bool up = value.fraction.size() > keep && value.fraction[keep] >= '5';
  value.fraction.resize(keep, '0');
  if (!up) return;
  std::string digits = value.whole + value.fraction;
  size_t i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i == 0) {
    digits.insert(digits.begin(), '1');
  } else {
    ++digits[i - 1];
  }
  value.whole = digits.substr(0, digits.size() - keep);
  value.fraction = digits.substr(digits.size() - keep);
}

}  // namespace

std::u16string FormatNumberText(double amount, int decimals, char16_t decimalSeparator,
                                char16_t thousandSeparator) {
  if (!std::isfinite(amount) || std::fabs(amount) >= kLargestPlain) {
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), amount,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    return error == std::errc() ? Widen(std::string_view(buffer.data(), end - buffer.data()))
                                : std::u16string();
  }
  decimals = decimals < 0 ? 0 : decimals > kMaxDecimals ? kMaxDecimals : decimals;
  TDecimal value;
  if (!ToDecimal(std::fabs(amount), value)) return {};
  RoundDecimal(value, decimals);

  std::u16string text;
  // No minus sign in front of a value that shows as zero.
  bool nonZero = (value.whole + value.fraction).find_first_not_of('0') != std::string::npos;
  if (amount < 0 && nonZero) text += u'-';
  const std::string& whole = value.whole;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0 && thousandSeparator != 0) {
      text += thousandSeparator;
    }
    text += static_cast<char16_t>(whole[i]);
  }
  if (decimals > 0) {
    text += decimalSeparator;
    text += Widen(value.fraction);
  }
  return text;
}

}  // namespace dalvo
