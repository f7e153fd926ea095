/*
 * Reads the three services' answers into rates or a refusal. Each reader refuses any NUL byte and
 * otherwise reads the bytes as Latin-1. ReadCsvQuotes checks line k against symbol k and reads its
 * price with the strict Price check; ReadConverterPage takes the first number between the last
 * occurrence of the first code and the next occurrence of the second; ReadReferenceRates walks the
 * XML for Cube elements with currency and rate attributes. The quotes and reference readers clear
 * what they gathered when they refuse, and RefusalText turns a refusal into the sentence shown to
 * the user.
 */
#include "ui/currencies/rate_answers.h"

#include <QXmlStreamReader>
#include <cmath>

#include "services/lenient_parsing.h"
#include "services/number_text.h"
#include "services/process_services.h"

namespace {

// How much of a refused piece a message quotes.
constexpr qsizetype kQuotedLength = 40;

QString Quoted(QStringView text) {
  // A 50-character text keeps its first 40 characters plus "..."; one of 40 characters is kept
  // whole.
  return text.length() > kQuotedLength ? text.left(kQuotedLength).toString() + QStringLiteral("...")
                                       : text.toString();
}

// Splits at CR, LF or CR LF; a line break at the end ends the last line.
std::vector<QStringView> Lines(QStringView text) {
  // For "a\r\nb\n" the CR pushes "a" and skips the LF, then the last LF pushes "b" and start
  // reaches the end, giving two lines; "a\n\nb" gives "a", "" and "b". The views point into text,
  // so text must outlive them.
  std::vector<QStringView> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    lines.push_back(text.mid(start, i - start));
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.mid(start));
  return lines;
}

QStringView Unquoted(QStringView field) {
  // Trims, then removes one pair of quotes only when they stand at both ends; a lone quote stays
  // as it is.
  field = field.trimmed();
  if (field.size() >= 2 && field.front() == u'"' && field.back() == u'"')
    return field.mid(1, field.size() - 2);
  return field;
}

// A price as the quotes service writes it: an optional minus sign, digits and
// at most one "." (no exponent, no grouping).
std::optional<double> Price(QStringView text) {
  // Only ASCII digits count, a minus sign only at the start, and a second point is refused; "-1.5"
  // passes, while "1e5", "1,000", "." and "-" are refused before conversion.
  if (text.isEmpty()) return std::nullopt;
  bool digit = false;
  bool point = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isDigit() && c.unicode() < 128) {
      digit = true;
    } else if (c == u'.' && !point) {
      point = true;
    } else if (!(c == u'-' && i == 0)) {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  return ReadNumberText(text);
}

TRefusedAnswer Refused(TRefusedAnswer::TReason reason, int line = 0, const QString& found = {},
                       const QString& expected = {}) {
  TRefusedAnswer refused;
  refused.reason = reason;
  refused.line = line;
  refused.found = found;
  refused.expected = expected;
  return refused;
}

bool LooksLikeWebPage(QStringView text) {
  // Leading white space is skipped, and any text whose first character is '<' counts as markup.
  const QStringView start = text.trimmed();
  return start.startsWith(u'<');
}

}  // namespace

TCsvQuotesAnswer ReadCsvQuotes(const QByteArray& answer, const std::vector<QString>& symbols) {
  TCsvQuotesAnswer result;
  // No symbols gives no rates and no refusal, without looking at the answer.
  if (symbols.empty()) return result;
  if (answer.contains('\0')) {
    result.refused = Refused(TRefusedAnswer::kNulBytes);
    return result;
  }
  const QString text = QString::fromLatin1(answer);
  if (LooksLikeWebPage(text)) {
    result.refused = Refused(TRefusedAnswer::kWebPage);
    return result;
  }
  const std::vector<QStringView> lines = Lines(text);
  // Only the first min(lines, symbols) lines are read, so three symbols and a two-line answer give
  // two rates and no refusal.
  const size_t count = std::min(lines.size(), symbols.size());
  for (size_t k = 0; k < count; ++k) {
    const QStringView line = lines[k];
    // The symbol runs up to the first comma; a line without a comma is all symbol, and its empty
    // price is then refused as a bad price.
    const qsizetype comma = line.indexOf(u',');
    const QStringView symbol = Unquoted(comma < 0 ? line : line.left(comma));
    const int lineNumber = static_cast<int>(k + 1);
    // The comparison is exact and case-sensitive, after trimming and removing quotes.
    if (symbol != symbols[k]) {
      result.rates.clear();
      result.refused =
          Refused(TRefusedAnswer::kWrongSymbol, lineNumber, Quoted(symbol), symbols[k]);
      return result;
    }
    const QStringView priceText = comma < 0 ? QStringView() : Unquoted(line.mid(comma + 1));
    if (priceText == u"N/A") {
      result.rates.push_back(0.0);
      continue;
    }
    const std::optional<double> price = Price(priceText);
    if (!price) {
      result.rates.clear();
      result.refused =
          Refused(TRefusedAnswer::kBadPrice, lineNumber, Quoted(priceText), symbols[k]);
      return result;
    }
    result.rates.push_back(*price);
  }
  return result;
}

TConverterAnswer ReadConverterPage(const QByteArray& answer, const QString& firstCode,
                                   const QString& secondCode) {
  TConverterAnswer result;
  // NUL bytes are checked before the codes, so binary data is refused even when a code is empty.
  if (answer.contains('\0')) {
    result.refused = Refused(TRefusedAnswer::kNulBytes);
    return result;
  }
  if (firstCode.isEmpty() || secondCode.isEmpty()) return result;
  const QString text = QString::fromLatin1(answer);
  // Past every occurrence of the first code, one after another from the start.
  qsizetype from = 0;
  for (qsizetype found; (found = text.indexOf(firstCode, from)) >= 0;) {
    from = found + firstCode.size();
  }
  const qsizetype to = text.indexOf(secondCode, from);
  if (to < 0) return result;
  // Up to and including the first character of the second code.
  const QString piece = text.mid(from, to - from + 1);
  // The point is the decimal separator and the comma groups thousands, whatever the user's own
  // settings.
  Settings::TFormatSettings pointDecimal;
  pointDecimal.DecimalSeparator = u'.';
  pointDecimal.ThousandSeparator = u',';
  result.rate = ParseFirstNumber(piece, pointDecimal);
  return result;
}

double TReferenceAnswer::Rate(const QString& firstCode, const QString& secondCode) const {
  // The euro is 1 by definition; a code that is not listed gives 0.
  const auto perEuroOf = [this](const QString& code) -> double {
    if (code == QLatin1String("EUR")) return 1.0;
    const auto found = perEuro.find(code);
    return found == perEuro.end() ? 0.0 : found->second;
  };
  const double first = perEuroOf(firstCode);
  const double second = perEuroOf(secondCode);
  // The negated comparison also catches NaN. With USD 1.08 and GBP 0.85 per euro, USD to GBP gives
  // 0.85 / 1.08 ≈ 0.787, and EUR to USD gives 1.08.
  if (!(first > 0.0) || !(second > 0.0)) return 0.0;
  const double rate = second / first;
  // Two finite positive values can still overflow when divided, for example 1e300 / 1e-300.
  return std::isfinite(rate) ? rate : 0.0;
}

TReferenceAnswer ReadReferenceRates(const QByteArray& answer) {
  TReferenceAnswer result;
  // Clears the map, records the refusal and returns a copy of the result, so each return through
  // it carries no rates.
  const auto refuse = [&result](const QString& found) {
    result.perEuro.clear();
    result.refused = Refused(TRefusedAnswer::kNotReferenceXml, 0, Quoted(found));
    return result;
  };
  if (answer.contains('\0')) {
    result.refused = Refused(TRefusedAnswer::kNulBytes);
    return result;
  }
  QXmlStreamReader xml(answer);
  // Entity declarations could make a small document expand without bound;
  // the reference rates never have any.
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
      return refuse(QStringLiteral("<!DOCTYPE"));
    // Every element that is not a Cube start is passed over, and so is a Cube without a currency
    // attribute.
    if (token != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Cube")) continue;
    const QXmlStreamAttributes attributes = xml.attributes();
    if (!attributes.hasAttribute(QLatin1String("currency"))) continue;
    const QString code = attributes.value(QLatin1String("currency")).toString().trimmed();
    const QString rateText = attributes.value(QLatin1String("rate")).toString().trimmed();
    const std::optional<double> rate = Price(rateText);
    // An empty code, a rate that fails the strict Price check, or a rate of zero or below refuses
    // the whole document; "-1" passes Price but fails the positive check.
    if (code.isEmpty() || !rate || !(*rate > 0.0)) return refuse(code + u' ' + rateText);
    // A currency listed twice would leave it open which rate holds.
    if (!result.perEuro.emplace(code, *rate).second) return refuse(code);
  }
  // A parse error found after some rates were read still refuses everything read so far.
  if (xml.hasError()) return refuse(xml.errorString());
  // A well-formed document that lists no rate at all is refused rather than taken as nothing to
  // store.
  if (result.perEuro.empty()) return refuse(QString());
  return result;
}

QString RefusalText(const TRefusedAnswer& refused) {
  switch (refused.reason) {
    case TRefusedAnswer::kNulBytes:
      return GetLocalizedText(27010, QStringLiteral("The answer holds binary data."));
    case TRefusedAnswer::kWebPage:
      return GetLocalizedText(27011,
                              QStringLiteral("The answer is a web page, not a list of rates."));
    case TRefusedAnswer::kWrongSymbol:
      return GetLocalizedText(27012, QStringLiteral("Line %1 names \"%2\" where \"%3\" was asked."))
          .arg(refused.line)
          .arg(refused.found, refused.expected);
    case TRefusedAnswer::kBadPrice:
      return GetLocalizedText(27013, QStringLiteral("Line %1 holds no price: \"%2\"."))
          .arg(refused.line)
          .arg(refused.found);
    case TRefusedAnswer::kNotReferenceXml:
      return GetLocalizedText(
          27014, QStringLiteral("The answer is not a readable list of reference rates."));
  }
  // Reached only for a reason value outside the enum.
  return QString();
}
