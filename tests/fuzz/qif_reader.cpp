// Reads the input as a QIF file: the first byte chooses the encoding, the
// date format and the decimal separator, the rest is the file. A refused
// file must say why and give nothing; otherwise every record must be sound
// (a status, a kind, a bounded finite amount, a line of the file), split
// parts must carry ascending group numbers, a decimal separator proposed for
// the amounts must read all of them, and the import of the records into a
// small database must be taken back whole by its undo.
#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "exchange/qif_import.h"
#include "exchange/qif_reader.h"
#include "tests/fuzz/support/import_fixture.h"

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dalvo::fuzzing;
  if (size == 0) return 0;
  static const QString kFormats[] = {u"dd/MM/yy"_s, u"MM/dd/yy"_s, u"yyyy-MM-dd"_s,
                                     u"dd-MMM-yyyy"_s};
  ImportDatabase& database = ImportDatabase::Get();
  const uint8_t choice = data[0];
  ExportUtils::QifReadOptions options;
  options.encoding = choice % 5;
  options.dateFormat = kFormats[(choice / 5) % 4];
  options.decimalSeparator = choice & 0x80 ? u',' : u'.';
  const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1),
                             static_cast<qsizetype>(size - 1));

  const ExportUtils::QifReadResult result = ExportUtils::ReadQif(bytes, options);
  if (!CheckRefusal(result.ok, result.error, result.records.empty())) return 0;
  const int lines = MostLines(bytes);
  uint64_t lastGroup = 0;
  for (const ExportUtils::ImportTransactionInfo& record : result.records) {
    CheckRecord(record, lines);
    FUZZ_CHECK(record.groupNumber == 0 || record.groupNumber >= lastGroup);
    if (record.groupNumber != 0) lastGroup = record.groupNumber;
    FUZZ_CHECK(record.kind == 2 ? !record.account.isEmpty() : record.account.isEmpty());
  }
  CheckWarnings(result.warnings, lines);
  CheckDecimalProposal(result.amounts, [&](QChar decimal) {
    ExportUtils::QifReadOptions other = options;
    other.decimalSeparator = decimal;
    return ExportUtils::ReadQif(bytes, other).amounts;
  });

  ExportUtils::ImportRun run(database.Db());
  ExportUtils::QifImportOptions import;
  import.accountId = database.Checking();
  import.payeeTarget = choice & 0x40 ? ExportUtils::kTargetPayee : ExportUtils::kTargetComment;
  import.skipOpeningBalance = (choice & 0x20) != 0;
  ExportUtils::AddQifRows(result, import, run);
  database.ExecuteAndUndo(run);
  return 0;
}
