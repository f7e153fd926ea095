#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <set>
#include <vector>

#include "db/model/entry_lists.h"
#include "exchange/export_file.h"
#include "services/settings_column.h"

namespace dalvo {
class TDataBase;
class TDalvoDB;
}  // namespace dalvo

namespace ExportUtils {

struct CsvWriteOptions {
  QString dateFormat = QStringLiteral("dd/MM/yy");
  QChar decimalSeparator = u'.';
  QChar delimiter = u';';
  // The exported accounts; empty for all. With exactly one account, amounts
  // have its currency's decimals, else those of the default currency.
  std::set<uint64_t> accountIds;
  // The chosen columns in file order: each column's number is a column code
  // (TCsvColumn), its caption heads the column.
  std::vector<Settings::TColumn> columns;
};

// The caption of an export column code: the localised name, the database's
// name for a custom field, "Column #" and the code for any other.
QString CsvExportColumnCaption(int code, const dalvo::TDalvoDB& db);

// A field as it stands in the file: quotes doubled, and the whole between
// quotes when it holds the delimiter, a quote or a line break (CR or LF).
// An empty field is never quoted.
QString QuoteCsvField(QStringView text, QChar delimiter);

// The lines of a CSV or text file: a header line of the captions, then one
// line per transaction of the list (the result of the transaction query for
// the accounts). Amounts are written ungrouped with the chosen decimal
// separator, quantities with up to 15 significant digits; a text field that a
// spreadsheet would take for a formula, or that starts with a tab, a line
// break or "'", gets a leading "'" that the CSV reader drops again.
QStringList BuildCsvLines(const dalvo::TDataBase& db, const dalvo::TTransactions& transactions,
                          const CsvWriteOptions& options);

// Builds the lines and writes them to the file in one step.
ExportResult WriteCsvFile(const QString& path, int encoding, const dalvo::TDataBase& db,
                          const dalvo::TTransactions& transactions, const CsvWriteOptions& options);

}  // namespace ExportUtils
