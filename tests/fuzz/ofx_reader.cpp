// Reads the input as an OFX statement: the first byte chooses the encoding
// and the decimal separator, the rest is the file. A refused file must say
// why and give nothing; otherwise every record must be sound, a plain
// expense or income by the sign of its amount, a decimal separator proposed
// for the amounts must read all of them, and the import of the records into
// a small database must be taken back whole by its undo.
#include <QByteArrayView>
#include <cstddef>
#include <cstdint>

#include "exchange/ofx_import.h"
#include "exchange/ofx_reader.h"
#include "tests/fuzz/support/import_fixture.h"

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dalvo::fuzzing;
  if (size == 0) return 0;
  ImportDatabase& database = ImportDatabase::Get();
  const uint8_t choice = data[0];
  ExportUtils::OfxReadOptions options;
  options.encoding = choice % 5;
  options.decimalSeparator = choice & 0x80 ? u',' : u'.';
  const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1),
                             static_cast<qsizetype>(size - 1));

  const ExportUtils::OfxReadResult result = ExportUtils::ReadOfx(bytes, options);
  if (!CheckRefusal(result.ok, result.error, result.records.empty())) return 0;
  const int lines = MostLines(bytes);
  for (const ExportUtils::ImportTransactionInfo& record : result.records) {
    CheckRecord(record, lines);
    FUZZ_CHECK(record.groupNumber == 0 && record.status == 1 && record.kind <= 1);
    FUZZ_CHECK(record.amount == 0 || record.kind == (record.amount < 0 ? 0 : 1));
  }
  CheckWarnings(result.warnings, lines);
  CheckDecimalProposal(result.amounts, [&](QChar decimal) {
    return ExportUtils::ReadOfx(bytes, {decimal, options.encoding}).amounts;
  });

  ExportUtils::ImportRun run(database.Db());
  ExportUtils::OfxImportOptions import;
  import.accountId = database.Checking();
  ExportUtils::AddOfxRows(result, import, run);
  database.ExecuteAndUndo(run);
  return 0;
}
