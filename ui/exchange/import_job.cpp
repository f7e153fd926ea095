/*
 * Turns an import dialog's choices and file into a prepared run for the preview, without writing
 * to the database. The QIF and OFX paths check the typed options, load the file, read it with the
 * chosen decimal separator, add the records as rows of a new ImportRun, and hand run and notes to
 * Ready; the CSV path does the same starting from a table already read. Ready turns a run with no
 * rows into kEmpty and otherwise adds date notes and yields kReady. FinishImport is the only step
 * that changes the database: it applies the marks, executes the run, then notifies the session.
 */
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
  // A missing file gets its own text naming the path; any other load failure passes the loader's
  // own error on.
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
  // Rows before this date or after latest are noted, not dropped; they stay in the preview with
  // their marks.
  const dalvo::ADate earliest(static_cast<int16_t>(1900), 0, 1);
  // 366 days past today's day number: with today as day N, a row dated N+366 is still accepted and
  // one dated N+367 is noted.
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
  // Empty names are skipped, so callers may pass unset account fields; a non-empty name that
  // FindAccountByName resolves to 0 gets a note on the record's line.
  if (!name.isEmpty() && run.FindAccountByName(name) == 0) {
    notes.Add(line, ExchangeTexts::AccountNotFound(name));
  }
}

TImportPrepared Ready(std::unique_ptr<ExportUtils::ImportRun> run, ImportWarnings& notes) {
  TImportPrepared prepared;
  // A run with no rows never reaches the preview; the dialog tells the user instead.
  if (run->Rows().empty()) {
    prepared.status = TImportPrepared::kEmpty;
    prepared.message = ExchangeTexts::NoTransactionsFound();
    return prepared;
  }
  // Far-date notes come after the notes the caller gathered, so they are listed last.
  NoteFarDates(run->Rows(), notes);
  prepared.status = TImportPrepared::kReady;
  // The notes are copied out before the run is moved, and prepared holds them on its own from here
  // on.
  prepared.notes = notes.All();
  prepared.run = std::move(run);
  return prepared;
}

}  // namespace

namespace {

// The file to read and the decimal separator chosen for its amounts; false,
// with the reason in error, when the separator or the file is refused.
bool LoadWithDecimal(const QString& path, const QString& decimalText, ImportFile& file,
                     QChar& decimal, QString& error) {
  // The separator is checked before the file is touched, so a bad separator never costs a file
  // load.
  const TypedChoices::TCharChoice choice = TypedChoices::DecimalSeparator(decimalText);
  if (!choice.Ok()) {
    error = choice.problem;
    return false;
  }
  decimal = choice.value;
  file = Load(path, error);
  // On a load failure error already holds the reason set by Load, and false is returned.
  return file.Loaded();
}

// The file read as QIF with the options; not ok, with the message in the
// error, when the options, the file or its text are refused.
ExportUtils::QifReadResult ReadQifFile(const QString& path, const TQifImportOptions& options) {
  ExportUtils::QifReadResult read;
  // The date format is checked before the separator and the file, so its problem is the one
  // reported when several choices are bad.
  if (QString problem = TypedChoices::DateFormatProblem(options.dateFormat); !problem.isEmpty()) {
    read.error = problem;
    return read;
  }
  ImportFile file;
  QChar decimal;
  if (!LoadWithDecimal(path, options.decimalSeparator, file, decimal, read.error)) return read;
  return ExportUtils::ReadQif(file.bytes, {options.dateFormat, decimal, options.encoding});
}

ExportUtils::OfxReadResult ReadOfxFile(const QString& path, const TOfxImportOptions& options) {
  ExportUtils::OfxReadResult read;
  ImportFile file;
  QChar decimal;
  if (!LoadWithDecimal(path, options.decimalSeparator, file, decimal, read.error)) return read;
  return ExportUtils::ReadOfx(file.bytes, {decimal, options.encoding});
}

}  // namespace

TImportPrepared PrepareQifImport(dalvo::TDataBase& db, const QString& path, uint64_t accountId,
                                 const TQifImportOptions& options) {
  const ExportUtils::QifReadResult read = ReadQifFile(path, options);
  // On a failed read the database is not consulted and no run is made.
  if (!read.ok) return Failed(read.error);

  auto run = std::make_unique<ExportUtils::ImportRun>(db);
  ExportUtils::QifImportOptions build;
  build.accountId = accountId;
  build.checkNumberTarget = options.checkNumType;
  build.payeeTarget = options.payeeType;
  build.skipOpeningBalance = options.skipOpeningBalance;
  ExportUtils::AddQifRows(read, build, *run);

  ImportWarnings notes;
  // Notes are in this order: the run's warnings first, then the account notes from the records.
  notes.Append(run->Warnings());
  for (const ExportUtils::ImportTransactionInfo& record : read.records) {
    // Only records of kind 2 have their account name checked against the accounts the run can
    // find.
    if (record.kind == 2) NoteAccount(*run, record.account, record.line, notes);
  }
  TImportPrepared prepared = Ready(std::move(run), notes);
  // The amount check is attached after Ready so that the dialog can offer the other separator even
  // for an empty result.
  prepared.amounts = read.amounts;
  return prepared;
}

TImportPrepared PrepareOfxImport(dalvo::TDataBase& db, const QString& path, uint64_t accountId,
                                 const TOfxImportOptions& options) {
  const ExportUtils::OfxReadResult read = ReadOfxFile(path, options);
  if (!read.ok) return Failed(read.error);

  auto run = std::make_unique<ExportUtils::ImportRun>(db);
  ExportUtils::OfxImportOptions build;
  build.accountId = accountId;
  build.transactionIdTarget = options.transactionIdType;
  build.checkNumberTarget = options.checkNumType;
  ExportUtils::AddOfxRows(read, build, *run);

  ImportWarnings notes;
  notes.Append(run->Warnings());
  TImportPrepared prepared = Ready(std::move(run), notes);
  prepared.amounts = read.amounts;
  return prepared;
}

ExportUtils::DecimalSeparatorCheck QifAmountCheck(const QString& path,
                                                  const TQifImportOptions& options) {
  // Reads the file exactly as the import does and keeps only the amount check, discarding the
  // records.
  return ReadQifFile(path, options).amounts;
}

ExportUtils::DecimalSeparatorCheck OfxAmountCheck(const QString& path,
                                                  const TOfxImportOptions& options) {
  return ReadOfxFile(path, options).amounts;
}

TImportPrepared PrepareCsvImport(dalvo::TDataBase& db, const ExportUtils::CsvTable& table,
                                 const TCsvImportChoices& choices) {
  // The checks run in this order: date format, decimal separator, the table's own read error, no
  // rows, no typed columns; the first failure is the one reported.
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
  // A table whose every column is typed as none cannot yield any transaction and is refused before
  // conversion.
  if (std::all_of(choices.columnTypes.begin(), choices.columnTypes.end(),
                  [](int type) { return type == ExportUtils::kCsvNone; })) {
    return Failed(ExchangeTexts::NoColumnTypes());
  }

  ImportWarnings notes;
  notes.Append(table.warnings);
  std::vector<ExportUtils::ImportTransactionInfo> records;
  // Values below 1 are raised to 1; for example, a first row of 0 or -3 reads from row 1.
  const unsigned firstRow = static_cast<unsigned>(std::max(choices.firstRow, 1));
  const ExportUtils::DecimalSeparatorCheck amounts =
      ExportUtils::CsvNumberCheck(table, choices.columnTypes, firstRow, decimal.value);
  QString refused;
  if (!ExportUtils::CsvRowsToImportInfo(table, choices.columnTypes, firstRow, choices.dateFormat,
                                        decimal.value, records, notes, &refused)) {
    TImportPrepared failed = Failed(refused);
    failed.amounts = amounts;
    return failed;
  }
  auto run = std::make_unique<ExportUtils::ImportRun>(db);
  ExportUtils::AddCsvRows(records, choices.accountId, *run);
  notes.Append(run->Warnings());
  for (const ExportUtils::ImportTransactionInfo& record : records) {
    // Both names are looked up once here so the fallback below can tell whether either one named a
    // known account.
    const uint64_t withdraw = run->FindAccountByName(record.withdrawAccount);
    const uint64_t target = run->FindAccountByName(record.targetAccount);
    NoteAccount(*run, record.withdrawAccount, record.line, notes);
    NoteAccount(*run, record.targetAccount, record.line, notes);
    // When neither withdraw nor target names a known account, an account field with a colon is
    // checked as two names split at its first colon: "Bank:Cash" checks "Bank" and "Cash".
    if (withdraw == 0 && target == 0 && record.account.contains(u':')) {
      const qsizetype colon = record.account.indexOf(u':');
      NoteAccount(*run, record.account.left(colon), record.line, notes);
      NoteAccount(*run, record.account.mid(colon + 1), record.line, notes);
    } else if (withdraw == 0 && target == 0) {
      // Without a colon the whole account field is checked as one name.
      NoteAccount(*run, record.account, record.line, notes);
    }
  }
  TImportPrepared prepared = Ready(std::move(run), notes);
  prepared.amounts = amounts;
  return prepared;
}

// Load failures arrive in the returned table's error.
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
  // Loads without Load's messages: any failure to load or decode gives no guess, and the dialog
  // keeps its current delimiter.
  const ImportFile file = ExportUtils::LoadImportFile(path);
  if (!file.Loaded()) return std::nullopt;
  const ExportUtils::ImportText text = ExportUtils::ReadImportText(file.bytes, encoding);
  if (!text.Ok()) return std::nullopt;
  return ExportUtils::GuessCsvDelimiter(text.text);
}

ExportUtils::ImportRun::Counts FinishImport(TSession& session, ExportUtils::ImportRun& run,
                                            const std::vector<uint8_t>& marks) {
  // The marks must be set before Execute, since they decide which rows it stores.
  run.SetMarks(marks);
  const ExportUtils::ImportRun::Counts counts = run.Execute();
  // Notifying after Execute lets the open windows show the stored rows.
  session.NotifyChanged();
  return counts;
}
