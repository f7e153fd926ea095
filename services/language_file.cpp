/*
 * Turns the raw bytes of a language file into text and then into numbered lines.
 * DecodeLanguageFile picks the encoding, SplitLanguageLines breaks the text into lines, and
 * ParseLanguageLine reads each line as an id, an optional "=", and a text in optional double
 * quotes.
 */
#include "services/language_file.h"

#include "services/text_lines.h"

#include <QStringDecoder>

namespace Localization {

namespace {

// Code points of the bytes 0x80 to 0x9F in Windows-1252; the other bytes are
// Latin-1.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DecodeWindows1252(const QByteArray& bytes) {
  QString text;
  text.reserve(bytes.size());
  for (char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    // Only 0x80 to 0x9F need the table; every other byte keeps its own value as its code point.
    text += QChar(b >= 0x80 && b <= 0x9F ? kWindows1252High[b - 0x80] : char16_t(b));
  }
  return text;
}

// Every code unit up to the space counts, so tabs and other controls trim like blanks.
bool IsControlOrBlank(QChar c) { return c.unicode() <= 32; }

QStringView TrimControls(QStringView text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && IsControlOrBlank(text[begin])) ++begin;
  while (end > begin && IsControlOrBlank(text[end - 1])) --end;
  return text.mid(begin, end - begin);
}

QStringView TrimControlsLeft(QStringView text) {
  qsizetype begin = 0;
  while (begin < text.size() && IsControlOrBlank(text[begin])) ++begin;
  return text.mid(begin);
}

}  // namespace

QString DecodeLanguageFile(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
  if (bytes.startsWith("\xFF\xFE")) {
    QStringDecoder decoder(QStringConverter::Utf16LE);
    return decoder(bytes.mid(2));
  }
  if (bytes.startsWith("\xFE\xFF")) {
    QStringDecoder decoder(QStringConverter::Utf16BE);
    return decoder(bytes.mid(2));
  }
  // A stateless decoder reports any invalid sequence through hasError, and a single bad byte sends
  // the whole file to the Windows-1252 reading.
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8(bytes);
  if (!utf8.hasError()) return text;
  return DecodeWindows1252(bytes);
}

QStringList SplitLanguageLines(const QString& text) { return SplitTextLines(text); }

std::optional<TLanguageLine> ParseLanguageLine(QStringView line) {
  QStringView text = TrimControls(line);
  if (text.isEmpty() || text.front() == u';') return std::nullopt;

  qsizetype digits = 0;
  while (digits < text.size() && text[digits].isDigit()) ++digits;
  TLanguageLine result;
  uint64_t id = 0;
  for (qsizetype i = 0; i < digits; ++i) {
    const QChar c = text[i];
    // Digits of other scripts count as digits but make no number.
    if (c < u'0' || c > u'9' || id > 2147483647u) {
      id = UINT64_MAX;
      break;
    }
    id = id * 10 + (c.unicode() - u'0');
  }
  result.id = id <= 2147483647u ? static_cast<uint32_t>(id) : 0;

  QStringView rest = TrimControlsLeft(text.mid(digits));
  if (rest.startsWith(u'=')) rest = TrimControlsLeft(rest.mid(1));
  // Traced: "12 = "Hi"" gives id 12 and text "Hi". Each quote is removed on its own, so a text
  // with only an opening quote loses just that one.
  if (rest.startsWith(u'"')) rest = rest.mid(1);
  if (rest.endsWith(u'"')) rest.chop(1);
  result.text = rest.toString();
  return result;
}

}  // namespace Localization
