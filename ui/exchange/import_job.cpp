#include "ui/exchange/import_job.h"

#include <algorithm>

#include "db/file/database.h"
#include "exchange/csv_columns.h"
#include "exchange/csv_guess.h"
#include "exchange/csv_import.h"
#include "exchange/import_text.h"
#include "exchange/import_values.h"
#include "exchange/ofx_import.h"
#include "exchange/qif_import.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/exchange/exchange_texts.h"
#include "ui/exchange/typed_choices.h"

namespace {

using ExportUtils::ImportFile;
using ExportUtils::ImportWarnings;

TImportPrepared Failed(const QString& why) {
  TImportPrepared prepared;
  prepared.status = TImportPrepared::kFailed;
  prepared.message = ExchangeTexts::ImportFailed(why);
  return prepared;
}

// The file's bytes, or why there are none.
ImportFile Load(const QString& path, QString& problem) {
  ImportFile file = ExportUtils::LoadImportFile(path);
  if (file.status == ImportFile::kMissing) {
    problem = ExchangeTexts::FileNotFound(path);
  } else if (!file.Loaded()) {
    problem = file.error;
  }
  return file;
}

// Notes on rows dated before 1900 or more than a year after today.
void NoteFarDates(const std::vector<ExportUtils::ImportRow>& rows, ImportWarnings& notes) {
  const dalvo::ADate earliest(static_cast<int16_t>(1900), 0, 1);
  const dalvo::ADate latest(dalvo::ADate::Today().DayNumber() + 366);
  for (const ExportUtils::ImportRow& row : rows) {
    const dalvo::ADate day = row.transaction.date;
    if (day < earliest || day > latest) {
      notes.Add(row.line,
                ExchangeTexts::DateOutOfRange(GetSettings().FormatDate(day.ToDateTime())));
    }
  }
}

void NoteAccount(ExportUtils::ImportRun& run, const QString& name, int line,
                 ImportWarnings& notes) {
  if (!name.isEmpty() && run.FindAccountByName(name) == 0) {
    notes.Add(line, ExchangeTexts::AccountNotFound(name));
  }
}

TImportPrepared Ready(std::unique_ptr<ExportUtils::ImportRun> run, ImportWarnings& notes) {
  TImportPrepared prepared;
  if (run->Rows().empty()) {
    prepared.status = TImportPrepared::kEmpty;
    prepared.message = ExchangeTexts::NoTransactionsFound();
    return prepared;
  }
  NoteFarDates(run->Rows(), notes);
  prepared.status = TImportPrepared::kReady;
  prepared.notes = notes.All();
  prepared.run = std::move(run);
  return prepared;
}

}  // namespace

TImportPrepared PrepareQifImport(dalvo::TDataBase& db, const QString& path, uint64_t accountId,
                                 const TQifImportOptions& options) {
  if (QString problem = TypedChoices::DateFormatProblem(options.dateFormat); !problem.isEmpty()) {
    return Failed(problem);
  }
  const TypedChoices::TCharChoice decimal =
      TypedChoices::DecimalSeparator(options.decimalSeparator);
  if (!decimal.Ok()) return Failed(decimal.problem);

  QString problem;
  const ImportFile file = Load(path, problem);
  if (!file.Loaded()) return Failed(problem);
  const ExportUtils::QifReadResult read =
      ExportUtils::ReadQif(file.bytes, {options.dateFormat, decimal.value, options.encoding});
  if (!read.ok) return Failed(read.error);

  auto run = std::make_unique<ExportUtils::ImportRun>(db);
  ExportUtils::QifImportOptions build;
  build.accountId = accountId;
  build.checkNumberTarget = options.checkNumType;
  build.payeeTarget = options.payeeType;
  build.skipOpeningBalance = options.skipOpeningBalance;
  ExportUtils::AddQifRows(read, build, *run);

  ImportWarnings notes;
  notes.Append(run->Warnings());
  for (const ExportUtils::ImportTransactionInfo& record : read.records) {
    if (record.kind == 2) NoteAccount(*run, record.account, record.line, notes);
  }
  return Ready(std::move(run), notes);
}

TImportPrepared PrepareOfxImport(dalvo::TDataBase& db, const QString& path, uint64_t accountId,
                                 const TOfxImportOptions& options) {
  const TypedChoices::TCharChoice decimal =
      TypedChoices::DecimalSeparator(options.decimalSeparator);
  if (!decimal.Ok()) return Failed(decimal.problem);

  QString problem;
  const ImportFile file = Load(path, problem);
  if (!file.Loaded()) return Failed(problem);
  const ExportUtils::OfxReadResult read =
      ExportUtils::ReadOfx(file.bytes, {decimal.value, options.encoding});
  if (!read.ok) return Failed(read.error);

  auto run = std::make_unique<ExportUtils::ImportRun>(db);
  ExportUtils::OfxImportOptions build;
  build.accountId = accountId;
  build.transactionIdTarget = options.transactionIdType;
  build.checkNumberTarget = options.checkNumType;
  ExportUtils::AddOfxRows(read, build, *run);

  ImportWarnings notes;
  notes.Append(run->Warnings());
  return Ready(std::move(run), notes);
}

TImportPrepared PrepareCsvImport(dalvo::TDataBase& db, const ExportUtils::CsvTable& table,
                                 const TCsvImportChoices& choices) {
  if (QString problem = TypedChoices::DateFormatProblem(choices.dateFormat); !problem.isEmpty()) {
    return Failed(problem);
  }
  const TypedChoices::TCharChoice decimal =
      TypedChoices::DecimalSeparator(choices.decimalSeparator);
  if (!decimal.Ok()) return Failed(decimal.problem);
  if (!table.ok) return Failed(table.error);
  if (table.rows.empty()) {
    TImportPrepared empty;
    empty.status = TImportPrepared::kEmpty;
    empty.message = ExchangeTexts::NoTransactionsFound();
    return empty;
  }
  if (std::all_of(choices.columnTypes.begin(), choices.columnTypes.end(),
                  [](int type) { return type == ExportUtils::kCsvNone; })) {
    return Failed(ExchangeTexts::NoColumnTypes());
  }

  ImportWarnings notes;
  notes.Append(table.warnings);
  std::vector<ExportUtils::ImportTransactionInfo> records;
  const unsigned firstRow = static_cast<unsigned>(std::max(choices.firstRow, 1));
  QString refused;
  if (!ExportUtils::CsvRowsToImportInfo(table, choices.columnTypes, firstRow, choices.dateFormat,
                                        decimal.value, records, notes, &refused)) {
    return Failed(refused);
  }
  auto run = std::make_unique<ExportUtils::ImportRun>(db);
  ExportUtils::AddCsvRows(records, choices.accountId, *run);
  notes.Append(run->Warnings());
  for (const ExportUtils::ImportTransactionInfo& record : records) {
    const uint64_t withdraw = run->FindAccountByName(record.withdrawAccount);
    const uint64_t target = run->FindAccountByName(record.targetAccount);
    NoteAccount(*run, record.withdrawAccount, record.line, notes);
    NoteAccount(*run, record.targetAccount, record.line, notes);
    if (withdraw == 0 && target == 0 && record.account.contains(u':')) {
      const qsizetype colon = record.account.indexOf(u':');
      NoteAccount(*run, record.account.left(colon), record.line, notes);
      NoteAccount(*run, record.account.mid(colon + 1), record.line, notes);
    } else if (withdraw == 0 && target == 0) {
      NoteAccount(*run, record.account, record.line, notes);
    }
  }
  return Ready(std::move(run), notes);
}

ExportUtils::CsvTable LoadCsvTable(const QString& path, QChar delimiter, int encoding) {
  QString problem;
  const ImportFile file = Load(path, problem);
  if (!file.Loaded()) {
    ExportUtils::CsvTable table;
    table.error = problem;
    return table;
  }
  return ExportUtils::ReadCsv(file.bytes, delimiter, encoding);
}

std::optional<QChar> GuessCsvDelimiterOfFile(const QString& path, int encoding) {
  const ImportFile file = ExportUtils::LoadImportFile(path);
  if (!file.Loaded()) return std::nullopt;
  const ExportUtils::ImportText text = ExportUtils::ReadImportText(file.bytes, encoding);
  if (!text.Ok()) return std::nullopt;
  return ExportUtils::GuessCsvDelimiter(text.text);
}

ExportUtils::ImportRun::Counts FinishImport(TSession& session, ExportUtils::ImportRun& run,
                                            const std::vector<uint8_t>& marks) {
  run.SetMarks(marks);
  const ExportUtils::ImportRun::Counts counts = run.Execute();
  session.NotifyChanged();
  return counts;
}
