/*
 * Turns export lines into the bytes of a text file and writes them in one step. EncodeExportLines
 * ends every line with CR LF and puts the byte-order mark of a Unicode encoding in front. For
 * ANSI, it maps each UTF-16 unit through a table of the current legacy code page, which AnsiBytes
 * builds once per code page from DecodeLegacyText. Units with no byte become "?" and are counted;
 * SaveExportFile keeps that count in the ExportResult, whose LossWarning turns it into a message.
 */
#include "exchange/export_file.h"

#include <QSaveFile>
#include <QStringEncoder>
#include <array>
#include <mutex>
#include <string>
#include <unordered_map>

#include "db/file/old_format/legacy_text.h"
#include "services/process_services.h"

namespace ExportUtils {

namespace {

// The byte of every character of a single-byte code page, from its table of
// decoded bytes.
const std::unordered_map<char16_t, char>& AnsiBytes(int codePage) {
  // The mutex guards the cache across threads. A returned reference stays valid after later code
  // pages are added, as std::unordered_map never moves its elements on rehash.
  static std::mutex mutex;
  static std::unordered_map<int, std::unordered_map<char16_t, char>> tables;
  std::lock_guard lock(mutex);
  auto found = tables.find(codePage);
  if (found != tables.end()) return found->second;
  std::unordered_map<char16_t, char>& table = tables[codePage];
  // Going from 255 down lets a lower byte overwrite a higher one that decodes to the same
  // character, so the lowest byte wins. Bytes that do not decode to exactly one unit are left out
  // of the table.
  for (int byte = 255; byte >= 0; --byte) {
    const char raw = static_cast<char>(byte);
    const std::u16string decoded = dalvo::DecodeLegacyText(std::string_view(&raw, 1), codePage);
    if (decoded.size() == 1) table[decoded[0]] = raw;
  }
  return table;
}

// lost is added to, not reset. U+1F600, held as two UTF-16 units, gives one "?" and one loss; a
// lone surrogate also costs one.
QByteArray EncodeAnsi(const QString& text, int& lost) {
  const auto& bytes = AnsiBytes(dalvo::LegacyTextCodePage());
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    auto found = bytes.find(unit);
    if (found != bytes.end()) {
      out += found->second;
      continue;
    }
    out += '?';
    ++lost;
    // A character beyond the 16-bit range is one loss, not two.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
  }
  return out;
}

}  // namespace

QByteArray EncodeExportLines(const QStringList& lines, int encoding, int* lost) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  int lostCount = 0;
  QByteArray bytes;
  // The mark is written by hand: an empty text gets it too.
  switch (encoding) {
    case kExportUtf16Le:
      bytes = QByteArray("\xFF\xFE") + QStringEncoder(QStringConverter::Utf16LE)(text);
      break;
    case kExportUtf16Be:
      bytes = QByteArray("\xFE\xFF") + QStringEncoder(QStringConverter::Utf16BE)(text);
      break;
    case kExportUtf8:
      bytes = QByteArray("\xEF\xBB\xBF") + QStringEncoder(QStringConverter::Utf8)(text);
      break;
    default:
      bytes = EncodeAnsi(text, lostCount);
      break;
  }
  if (lost) *lost = lostCount;
  return bytes;
}

QString ExportResult::LossWarning() const {
  if (lostCharacters == 0) return QString();
  return GetLocalizedText(19114, QStringLiteral("%1 characters were written as ? (ANSI)."))
      .arg(lostCharacters);
}

ExportResult SaveExportFile(const QString& path, const QStringList& lines, int encoding) {
  ExportResult result;
  const QByteArray bytes = EncodeExportLines(lines, encoding, &result.lostCharacters);
  QSaveFile file(path);
  // A failed open or a short write leaves commit uncalled, so the file at path keeps its old
  // content.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    result.error = file.errorString();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace ExportUtils
