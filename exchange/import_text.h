#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace ExportUtils {

// Encoding codes of the import dialogs' encoding list, in list order. The
// export dialogs offer the last four, as positions 0 to 3.
enum TImportEncoding : int {
  kEncodingAuto = 0,  // byte-order mark; else UTF-8 when the bytes are valid UTF-8, else ANSI
  kEncodingAnsi = 1,  // the code page of the environment
  kEncodingUtf16Le = 2,
  kEncodingUtf16Be = 3,
  kEncodingUtf8 = 4,
};

// The text of a file's bytes in an encoding code (codes outside 1..4 read as
// Auto). A leading byte-order mark of the encoding is skipped; undecodable
// bytes become U+FFFD; a NUL character ends the text.
QString DecodeImportText(QByteArrayView bytes, int encoding);

// The text of a file to import, or why it is no text a statement could be
// written in.
struct ImportText {
  QString text;
  QString problem;  // for the user; empty when the text can be read
  bool Ok() const { return problem.isEmpty(); }
};
// Decodes the bytes as DecodeImportText does, but refuses what is no text: a
// file of nothing but blanks and line breaks (empty), and one with NUL
// characters before its end or with runs of characters that no text holds
// (control characters, undecodable bytes), as binary data or a file read in
// the wrong encoding gives. NUL and end-of-file (^Z) characters that only pad
// the end are dropped.
ImportText ReadImportText(QByteArrayView bytes, int encoding);

// The bytes of a file to import, read whole. Missing: no message; the other
// failures carry a message for the user.
struct ImportFile {
  enum TStatus { kLoaded, kMissing, kUnreadable, kTooLarge };
  TStatus status = kMissing;
  QByteArray bytes;
  QString error;
  bool Loaded() const { return status == kLoaded; }
};
// Reads a file of at most kMaxImportFileBytes.
ImportFile LoadImportFile(const QString& path);

// Walks a text line by line: a line ends at CR LF, a lone CR or a lone LF,
// and a break at the very end adds no empty line. Lines are views into the
// text, which must outlive the cursor.
class LineCursor {
 public:
  explicit LineCursor(QStringView text) : text_(text) {}
  // The next line without its break; false after the last line.
  bool Next(QStringView& line);
  // The number of the line Next gave last, from 1.
  int LineNumber() const { return lineNumber_; }

 private:
  QStringView text_;
  qsizetype position_ = 0;
  int lineNumber_ = 0;
};

// The text without blanks and control characters at both ends.
QStringView TrimImportText(QStringView text);

}  // namespace ExportUtils
