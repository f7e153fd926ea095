#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

#include "exchange/import_record.h"
#include "exchange/import_text.h"

namespace ExportUtils {

struct QifReadOptions {
  QString dateFormat = QStringLiteral("dd/MM/yy");  // of the "D" lines
  QChar decimalSeparator = u'.';                    // of the "T", "$" and "%" lines
  int encoding = kEncodingAuto;
};

struct QifReadResult {
  bool ok = false;
  QString error;  // why the file was refused, when not ok
  // One record per plain transaction and per part of a split, in file order;
  // the parts of one split share a group number (1, 2 ... in file order).
  std::vector<ImportTransactionInfo> records;
  // The names of the file's category list, in file order, each once (letter
  // case aside); they are created when the import is confirmed.
  QStringList categories;
  ImportWarnings warnings;
};

// Reads the transactions and the category list of a QIF file's bytes; the
// account list, memorised transactions, classes and options are skipped.
// Values that cannot be read are taken as today or 0, with a warning naming
// the line; a last record without its closing "^" is kept, with a warning.
// Refused only when the file holds more records than kMaxImportRecords.
QifReadResult ReadQif(QByteArrayView bytes, const QifReadOptions& options);

// The opening-balance mark that the reader puts in the description of the
// record whose payee is "Opening Balance".
inline constexpr char16_t kOpeningBalanceMark[] = u"<OPENING_BALANCE>";

}  // namespace ExportUtils
