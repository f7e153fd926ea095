#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ExportUtils {

// Encodings of the export dialogs' encoding list, in list order.
enum TExportEncoding : int {
  kExportAnsi = 0,  // the code page of the environment
  kExportUtf16Le = 1,
  kExportUtf16Be = 2,
  kExportUtf8 = 3,
};

// The bytes of a text file: the encoding's byte-order mark (none for ANSI),
// then every line followed by CR LF. An index outside 0..3 is ANSI. lost
// receives the number of characters the ANSI code page cannot hold, each
// written as "?".
QByteArray EncodeExportLines(const QStringList& lines, int encoding, int* lost = nullptr);

struct ExportResult {
  bool ok = false;
  QString error;           // why the file could not be written
  int lostCharacters = 0;  // written as "?" in an ANSI file
  // A warning for the user when characters were lost, else empty.
  QString LossWarning() const;
};

// Writes the lines to a file in one step: the file is replaced only when the
// whole text was written.
ExportResult SaveExportFile(const QString& path, const QStringList& lines, int encoding);

}  // namespace ExportUtils
