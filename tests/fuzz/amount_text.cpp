// Reads the input as an amount typed by the user: the first byte picks the
// decimal and thousands separators, the rest is the text in UTF-8. Every
// reader answers a finite number (or the default) and never fails.
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "services/format_settings.h"
#include "services/lenient_parsing.h"
#include "services/number_text.h"
#include "tests/fuzz/support/fuzz_support.h"

namespace {

struct TSeparators {
  char16_t decimal;
  char16_t thousands;
};

// Separators found in real locales, a null thousands separator (no
// grouping), and one pair that clashes.
constexpr TSeparators kSeparators[] = {
    {u'.', u','},      {u',', u'.'}, {u',', u' '}, {u'.', u'\''},
    {u',', u'\u00A0'}, {u'.', 0},    {u',', 0},    {u'.', u'.'},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const TSeparators& separators = kSeparators[data[0] % std::size(kSeparators)];
  Settings::TFormatSettings settings;
  settings.DecimalSeparator = QChar(separators.decimal);
  settings.ThousandSeparator = QChar(separators.thousands);
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));

  const double amount = ParseAmount(text, -1.5, settings);
  FUZZ_CHECK(std::isfinite(amount));
  if (text.isEmpty()) FUZZ_CHECK(amount == 0.0);
  FUZZ_CHECK(std::isfinite(ParseFirstNumber(text, settings)));
  FUZZ_CHECK(std::isfinite(ParseNumberWithDecimal(text, settings.DecimalSeparator)));
  if (const std::optional<double> number = ReadNumberText(text)) {
    FUZZ_CHECK(std::isfinite(*number));
  }
  ReadIntegerText(text);
  return 0;
}
