/*
 * Turns the bytes of a file to import into text and walks that text line by line. LoadImportFile
 * reads the bytes within the size bound. ReadImportText and DecodeImportText both decode through
 * DecodeWhole, which takes the encoding from the dialog's code or from a byte-order mark and
 * otherwise tries UTF-8 before falling back to the ANSI code page. ReadImportText also strips end
 * padding and rejects blank or binary-looking text, and LineCursor and TrimImportText then split
 * and trim lines for the readers.
 */
#include "exchange/import_text.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <string>
#include <string_view>

#include "db/file/old_format/legacy_text.h"
#include "exchange/import_messages.h"
#include "exchange/import_record.h"
#include "services/process_services.h"

namespace ExportUtils {

namespace {

bool StartsWith(QByteArrayView bytes, std::initializer_list<unsigned char> mark) {
  // Fewer bytes than the mark can never match, and this check keeps the loop inside the view.
  if (bytes.size() < static_cast<qsizetype>(mark.size())) return false;
  qsizetype i = 0;
  for (unsigned char byte : mark) {
    if (static_cast<unsigned char>(bytes[i++]) != byte) return false;
  }
  return true;
}

// A further byte-order mark after the skipped one stays in the text.
QString Decode(QByteArrayView bytes, QStringDecoder::Encoding encoding, bool* failed = nullptr) {
  // Stateless makes a sequence cut off at the end of the bytes count as an error within this
  // single call, instead of being held back for a later one.
  QStringDecoder decoder(
      encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  QString text = decoder.decode(bytes);
  if (failed) *failed = decoder.hasError();
  return text;
}

QString DecodeAnsi(QByteArrayView bytes) {
  const std::u16string text =
      dalvo::DecodeLegacyText(std::string_view(bytes.data(), static_cast<size_t>(bytes.size())),
                              dalvo::LegacyTextCodePage());
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString DecodeWhole(QByteArrayView bytes, int encoding) {
  switch (encoding) {
    case kEncodingAnsi:
      return DecodeAnsi(bytes);
    case kEncodingUtf16Le:
      return Decode(StartsWith(bytes, {0xFF, 0xFE}) ? bytes.sliced(2) : bytes,
                    QStringDecoder::Utf16LE);
    case kEncodingUtf16Be:
      return Decode(StartsWith(bytes, {0xFE, 0xFF}) ? bytes.sliced(2) : bytes,
                    QStringDecoder::Utf16BE);
    case kEncodingUtf8:
      return Decode(StartsWith(bytes, {0xEF, 0xBB, 0xBF}) ? bytes.sliced(3) : bytes,
                    QStringDecoder::Utf8);
    default:
      break;
  }
  // For Auto and any unknown code, a byte-order mark decides; without one, the bytes are tried as
  // UTF-8.
  if (StartsWith(bytes, {0xFF, 0xFE})) return Decode(bytes.sliced(2), QStringDecoder::Utf16LE);
  if (StartsWith(bytes, {0xFE, 0xFF})) return Decode(bytes.sliced(2), QStringDecoder::Utf16BE);
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return Decode(bytes.sliced(3), QStringDecoder::Utf8);
  bool failed = false;
  QString text = Decode(bytes, QStringDecoder::Utf8, &failed);
  // Any UTF-8 decoding error sends the whole file to the ANSI code page, so a single stray byte
  // such as a lone 0xE9 makes all of it ANSI.
  return failed ? DecodeAnsi(bytes) : text;
}

// A character that no text of a statement holds: a control character other
// than the tab, the line breaks and the form feed, an undecodable byte, a
// noncharacter or half of a surrogate pair.
bool IsJunk(QStringView text, qsizetype i) {
  const char16_t c = text[i].unicode();
  // NUL counts as junk here too, though UnreadableLine stops on it before counting.
  if (c < 0x20) return c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f' && c != u'\v';
  if (c == 0x7F || (c >= 0x80 && c < 0xA0)) return true;
  if (c == 0xFFFD || c == 0xFFFE || c == 0xFFFF || (c >= 0xFDD0 && c <= 0xFDEF)) return true;
  // A surrogate is junk only when its partner is absent, so a valid pair such as an emoji counts
  // as two sound characters.
  if (QChar::isHighSurrogate(c)) return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
  if (QChar::isLowSurrogate(c)) return i == 0 || !text[i - 1].isHighSurrogate();
  return false;
}

// Junk characters within this many that make a text unreadable.
constexpr qsizetype kJunkWindow = 32;
constexpr int kJunkInWindow = 8;

// The line of the first NUL or of the first window crowded with junk; 0
// when there is none.
int UnreadableLine(QStringView text) {
  int line = 1;
  int junk = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // An LF and a lone CR each start a new line, and the CR of CR LF is not counted, so CR LF
    // counts as one break.
    if (c == u'\n' || (c == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))) ++line;
    if (c.isNull()) return line;
    if (IsJunk(text, i)) ++junk;
    // The character leaving the 32-wide window comes off the count, so junk always covers the
    // window ending at i. Eight junk characters among any 32 in a row make the text unreadable.
    if (i >= kJunkWindow && IsJunk(text, i - kJunkWindow)) --junk;
    if (junk >= kJunkInWindow) return line;
  }
  return 0;
}

bool IsBlank(QStringView text) {
  for (QChar c : text) {
    if (c.unicode() > 0x20 && c.unicode() != 0xFEFF) return false;
  }
  return true;
}

}  // namespace

ImportText ReadImportText(QByteArrayView bytes, int encoding) {
  ImportText decoded;
  decoded.text = DecodeWhole(bytes, encoding);
  qsizetype end = decoded.text.size();
  while (end > 0 && (decoded.text[end - 1].isNull() || decoded.text[end - 1] == u'\x1A')) --end;
  decoded.text.truncate(end);
  if (IsBlank(decoded.text)) {
    decoded.problem = EmptyFileError();
  } else if (const int line = UnreadableLine(decoded.text)) {
    decoded.problem = NotTextError(line);
  }
  // A refused text comes back empty, alongside its problem.
  if (!decoded.Ok()) decoded.text.clear();
  return decoded;
}

QString DecodeImportText(QByteArrayView bytes, int encoding) {
  QString text = DecodeWhole(bytes, encoding);
  const qsizetype nul = text.indexOf(QChar(u'\0'));
  if (nul >= 0) text.truncate(nul);
  return text;
}

ImportFile LoadImportFile(const QString& path) {
  ImportFile file;
  const QFileInfo info(path);
  // A missing file or a folder returns kMissing with no error text.
  if (!info.exists() || info.isDir()) return file;
  if (info.size() > kMaxImportFileBytes) {
    file.status = ImportFile::kTooLarge;
    file.error =
        GetLocalizedText(19107, QStringLiteral("The file is larger than 64 MiB: %1")).arg(path);
    return file;
  }
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) {
    file.status = ImportFile::kUnreadable;
    file.error = in.errorString();
    return file;
  }
  // Read one byte past the bound, so a file that grew meanwhile is caught.
  file.bytes = in.read(kMaxImportFileBytes + 1);
  if (in.error() != QFileDevice::NoError) {
    file.status = ImportFile::kUnreadable;
    file.error = in.errorString();
    file.bytes.clear();
    return file;
  }
  if (file.bytes.size() > kMaxImportFileBytes) {
    file.status = ImportFile::kTooLarge;
    file.error =
        GetLocalizedText(19107, QStringLiteral("The file is larger than 64 MiB: %1")).arg(path);
    file.bytes.clear();
    return file;
  }
  file.status = ImportFile::kLoaded;
  return file;
}

bool LineCursor::Next(QStringView& line) {
  const qsizetype size = text_.size();
  if (position_ >= size) return false;
  qsizetype end = position_;
  while (end < size && text_[end] != u'\r' && text_[end] != u'\n') ++end;
  line = text_.sliced(position_, end - position_);
  position_ = end;
  if (position_ < size) {
    // For "a\r\nb\n", the calls give "a", then "b", then false: CR LF is stepped over as one
    // break, and the final break leaves position_ at the size.
    if (text_[position_] == u'\r' && position_ + 1 < size && text_[position_ + 1] == u'\n') {
      ++position_;
    }
    ++position_;
  }
  ++lineNumber_;
  return true;
}

QStringView TrimImportText(QStringView text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && (text[begin].unicode() <= 0x20 || text[begin].unicode() == 0x7F)) ++begin;
  while (end > begin && (text[end - 1].unicode() <= 0x20 || text[end - 1].unicode() == 0x7F)) --end;
  return text.sliced(begin, end - begin);
}

}  // namespace ExportUtils
