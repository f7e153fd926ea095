#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

#include "exchange/import_record.h"
#include "exchange/import_text.h"

namespace ExportUtils {

inline constexpr int kMaxCsvColumns = 1024;
inline constexpr size_t kMaxCsvCells = 20000000;
// A quoted cell may hold at most this many line breaks.
inline constexpr int kMaxCsvCellLines = 1000;

// The rows of a CSV or delimited text file as texts, with no meaning given
// to any cell yet.
struct CsvTable {
  bool ok = false;
  QString error;                  // why the file was refused, when not ok
  std::vector<QStringList> rows;  // in file order; every row has a cell
  std::vector<int> rowLines;      // the file line each row begins on
  int columnCount = 0;            // cells of the longest row
  ImportWarnings warnings;
};

// Cuts a file's bytes into rows of cells at the delimiter. An empty line
// gives no row. A cell that begins with a quote (after blanks) is quoted: it
// runs to the next lone quote, "" inside it stands for one quote, and it may
// hold the delimiter and line breaks (kept as the file has them, up to
// kMaxCsvCellLines of them); text after its closing quote is kept as it
// stands. A quote anywhere else is an ordinary character, so 12" pizza stays
// as written. A quote that ends its line opens nothing (the cell is empty).
// Cells are not trimmed. Refused when the file is no text (ReadImportText:
// empty, binary, or in another encoding) or has more than kMaxImportRecords
// rows or kMaxCsvCells cells; a row's cells past kMaxCsvColumns are left out
// with a warning.
CsvTable ReadCsv(QByteArrayView bytes, QChar delimiter, int encoding);

}  // namespace ExportUtils
