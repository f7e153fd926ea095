#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <array>
#include <vector>

#include "exchange/csv_reader.h"
#include "exchange/import_record.h"
#include "exchange/import_values.h"

namespace dalvo {
class TDalvoDB;
}

namespace ExportUtils {

// What a column of a CSV file holds: the column type codes of the import
// and the column codes of the export share these numbers.
enum TCsvColumn : int {
  kCsvNone = -1,
  kCsvName = 0,  // the description
  kCsvComment = 1,
  kCsvDate = 2,
  kCsvAmount = 3,
  kCsvCategory = 4,
  kCsvFamilyMember = 5,
  kCsvPayee = 6,
  kCsvProject = 7,
  kCsvTags = 8,  // one tag per line of the cell
  kCsvAccount = 9,
  kCsvWithdrawAccount = 10,
  kCsvTargetAccount = 11,
  kCsvDebit = 12,
  kCsvCredit = 13,
  kCsvPrice = 14,
  kCsvQuantity = 15,
  kCsvBalance = 16,  // written by the export, never read
  kCsvTax = 17,
  kCsvAmountWithoutTax = 18,
  kCsvCustomField1 = 19,
  kCsvCustomField2 = 20,  // yes when the cell is not empty
  kCsvCustomField3 = 21,
  kCsvStatus = 22,  // R reconciled, any other text cleared, empty uncleared
};
inline constexpr int kCsvColumnCount = 23;

// The import column types in the order of the import dialog's type menu.
extern const std::array<int, 23> kCsvTypeMenuOrder;

// The caption of an import column type: the localised name of the type, the
// database's name for a custom field, "Column #" and the code for any other.
QString CsvImportColumnCaption(int type, const dalvo::TDalvoDB& db);

// Turns the rows of a CSV file into one record per row, from the 1-based
// row firstRow on (0 and 1: every row), by the type of each column (index 0
// the file's first column). Cells are trimmed; an empty cell sets nothing but
// for the status (uncleared) and custom field 2 (no), and a row whose typed
// cells are all empty adds nothing.
//
// A record gets a problem (ImportTransactionInfo::problem) and a warning on
// its row's line when a date or number cell cannot be read, when its Date
// cell or all its amount cells (Amount, Debit, Credit, Amount without tax)
// are empty or missing while such a column is typed, when it has fewer cells
// than the header row (the row before firstRow) and a typed column lies
// past its end, and when it is the last row and has fewer cells than the
// header or, without one, than most rows before it (a file cut short). A note at line 0 tells when
// dates cannot be read in the chosen format.
//
// False, with the records untouched and error left empty, when there are no
// column types or no rows; false too, with no records and error set, when
// rows were converted but none of them has a date and an amount that could
// be read in the columns chosen: such a file is no statement.
bool CsvRowsToImportInfo(const CsvTable& table, const std::vector<int>& columnTypes,
                         unsigned firstRow, const QString& dateFormat, QChar decimalSeparator,
                         std::vector<ImportTransactionInfo>& records, ImportWarnings& warnings,
                         QString* error = nullptr);

// How the number cells (Amount, Debit, Credit, Price, Quantity, Tax, Amount
// without tax) of the rows from firstRow on read with the decimal separator
// chosen and with the other one; empty cells are passed over.
DecimalSeparatorCheck CsvNumberCheck(const CsvTable& table, const std::vector<int>& columnTypes,
                                     unsigned firstRow, QChar decimalSeparator);

// The CSV writer puts a "'" before a text that a spreadsheet would take for a
// formula (beginning with = + - @), that trimming would change (beginning
// with a tab or a line break), or that begins with "'" itself.
bool NeedsCsvTextMark(QStringView text);
// The text of a text cell without that mark.
QStringView WithoutCsvTextMark(QStringView cell);

}  // namespace ExportUtils
