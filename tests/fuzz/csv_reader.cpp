// Reads the input as a CSV file: the first byte chooses the encoding and the
// delimiter, the second the first row, the next eight the column types, the
// rest is the file. A refused file must say why and give no rows; otherwise
// the table must be sound (rows with cells and lines, the column count of
// the widest row within bounds), writing its cells back with the export's
// quoting must read back as the same cells (unless the written text crowds
// characters that no text holds closer than the file did, and is refused),
// a decimal separator proposed for the number cells must read all of them,
// and the rows must turn into records and rows of an import that its undo
// takes back whole.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "exchange/csv_columns.h"
#include "exchange/csv_import.h"
#include "exchange/csv_reader.h"
#include "exchange/csv_writer.h"
#include "tests/fuzz/support/import_fixture.h"

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dalvo::fuzzing;
  constexpr size_t kHead = 10;
  if (size < kHead) return 0;
  static const QChar kDelimiters[] = {u';', u',', u'\t', u'|'};
  ImportDatabase& database = ImportDatabase::Get();
  const QChar delimiter = kDelimiters[(data[0] / 5) % 4];
  const int encoding = data[0] % 5;
  const unsigned firstRow = data[1] % 4;
  std::vector<int> types;
  for (size_t i = 2; i < kHead; ++i) types.push_back(static_cast<int>(data[i] % 25) - 1);
  const QByteArrayView bytes(reinterpret_cast<const char*>(data + kHead),
                             static_cast<qsizetype>(size - kHead));

  const ExportUtils::CsvTable table = ExportUtils::ReadCsv(bytes, delimiter, encoding);
  if (!CheckRefusal(table.ok, table.error, table.rows.empty())) return 0;
  FUZZ_CHECK(table.rows.size() == table.rowLines.size());
  const int lines = MostLines(bytes);
  int widest = 0, lastLine = 0;
  for (size_t r = 0; r < table.rows.size(); ++r) {
    const QStringList& row = table.rows[r];
    FUZZ_CHECK(!row.isEmpty() && row.size() <= ExportUtils::kMaxCsvColumns);
    FUZZ_CHECK(table.rowLines[r] > lastLine && table.rowLines[r] <= lines);
    lastLine = table.rowLines[r];
    widest = std::max(widest, static_cast<int>(row.size()));
  }
  FUZZ_CHECK(table.columnCount == widest);
  CheckWarnings(table.warnings, lines);

  // The export's quoting reads back as the cells it quoted. A row of one
  // empty cell would be an empty line, which is no row.
  QString written(1, QChar(0xFEFF));  // the mark the reading below skips
  std::vector<QStringList> expected;
  for (const QStringList& row : table.rows) {
    if (row.size() == 1 && row[0].isEmpty()) continue;
    QStringList fields;
    for (const QString& cell : row) fields.append(ExportUtils::QuoteCsvField(cell, delimiter));
    written += fields.join(delimiter) + u"\r\n"_s;
    expected.push_back(row);
  }
  // Read back as UTF-16, which keeps every code unit the first reading gave.
  const QByteArrayView writtenBytes(reinterpret_cast<const char*>(written.utf16()),
                                    written.size() * 2);
  const ExportUtils::CsvTable reread =
      ExportUtils::ReadCsv(writtenBytes, delimiter, ExportUtils::kEncodingUtf16Le);
  FUZZ_CHECK(reread.ok ? reread.rows == expected : !reread.error.isEmpty());

  ExportUtils::ImportRun run(database.Db());
  std::vector<ExportUtils::ImportTransactionInfo> records;
  QString refused;
  const bool converted = ExportUtils::CsvRowsToImportInfo(table, types, firstRow, u"dd.MM.yy"_s,
                                                          u',', records, run.Warnings(), &refused);
  FUZZ_CHECK(converted || records.empty());
  CheckDecimalProposal(
      ExportUtils::CsvNumberCheck(table, types, firstRow, u','),
      [&](QChar decimal) { return ExportUtils::CsvNumberCheck(table, types, firstRow, decimal); });
  if (converted) {
    for (const ExportUtils::ImportTransactionInfo& record : records) CheckRecord(record, lines);
    ExportUtils::AddCsvRows(records, database.Checking(), run);
    FUZZ_CHECK(run.Rows().size() == records.size());
    database.ExecuteAndUndo(run);
  }
  return 0;
}
