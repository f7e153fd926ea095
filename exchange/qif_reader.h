#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

#include "exchange/import_record.h"
#include "exchange/import_text.h"
#include "exchange/import_values.h"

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
  // The values of the "T", "$" and "%" lines of the transactions read.
  DecimalSeparatorCheck amounts;
};

// Reads the transactions and the category list of a QIF file's bytes; the
// account list, memorised transactions, classes and options are skipped, and
// so are the records of investment sections ("!Type:Invst": shares bought
// and sold, dividends), of which one warning gives the count, as this
// program keeps no securities. A record of nothing but its "^" adds nothing.
//
// A record whose date or amount is missing or cannot be read, and a last
// record that the file ends inside (no closing "^"), are kept with a
// problem (ImportTransactionInfo::problem) and a warning naming the line; a
// note at line 0 tells when dates cannot be read in the chosen format.
//
// Refused (not ok, with the reason in error): what is no text
// (ReadImportText), a file whose lines before the first header are no
// fields of a transaction or that has neither a header nor a record's end,
// and a file of more than kMaxImportRecords records.
QifReadResult ReadQif(QByteArrayView bytes, const QifReadOptions& options);

// The opening-balance mark that the reader puts in the description of the
// record whose payee is "Opening Balance".
inline constexpr char16_t kOpeningBalanceMark[] = u"<OPENING_BALANCE>";

}  // namespace ExportUtils
