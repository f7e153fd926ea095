#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "exchange/csv_reader.h"
#include "exchange/import_record.h"
#include "exchange/import_run.h"
#include "exchange/import_values.h"
#include "ui/exchange/exchange_options.h"

class TSession;

namespace dalvo {
class TDataBase;
}

// What the OK button of an import dialog does before the preview: check the
// typed choices, read the file, turn its records into rows of an import run
// and gather the notes the preview shows above its grid (the reader's
// warnings, account names no offered account has, dates far from today).
// Nothing here touches the database; FinishImport stores what the user kept.
struct TImportPrepared {
  enum TStatus { kReady, kFailed, kEmpty };
  TStatus status = kFailed;
  // kFailed and kEmpty: what the user is told (plain text).
  QString message;
  // kReady: the rows, each marked.
  std::unique_ptr<ExportUtils::ImportRun> run;
  std::vector<ExportUtils::ImportWarning> notes;
  // How the file's amounts read with the decimal separator chosen and with
  // the other one, also when the import failed: a file whose amounts all
  // fail to read may be refused for that.
  ExportUtils::DecimalSeparatorCheck amounts;
};

TImportPrepared PrepareQifImport(dalvo::TDataBase& db, const QString& path, uint64_t accountId,
                                 const TQifImportOptions& options);
TImportPrepared PrepareOfxImport(dalvo::TDataBase& db, const QString& path, uint64_t accountId,
                                 const TOfxImportOptions& options);

// How the amounts of a QIF or OFX file read with the decimal separator of
// the options and with the other one; no amounts when the file or the
// options cannot be read.
ExportUtils::DecimalSeparatorCheck QifAmountCheck(const QString& path,
                                                  const TQifImportOptions& options);
ExportUtils::DecimalSeparatorCheck OfxAmountCheck(const QString& path,
                                                  const TOfxImportOptions& options);

// The choices of the CSV and text import dialog that turn its rows into
// transactions.
struct TCsvImportChoices {
  std::vector<int> columnTypes;  // one column type code per file column
  int firstRow = 1;
  QString dateFormat = QStringLiteral("dd/MM/yy");
  QString decimalSeparator = QStringLiteral(".");
  uint64_t accountId = 0;  // rows that name no account go here
};
TImportPrepared PrepareCsvImport(dalvo::TDataBase& db, const ExportUtils::CsvTable& table,
                                 const TCsvImportChoices& choices);

// Reads a CSV or text file into rows of cells. Not ok, with the message in
// the table's error, when the file is missing, unreadable, too large or no
// text.
ExportUtils::CsvTable LoadCsvTable(const QString& path, QChar delimiter, int encoding);
// The delimiter the first lines of a CSV or text file are cut at
// (GuessCsvDelimiter); none when the file cannot be read or does not tell.
std::optional<QChar> GuessCsvDelimiterOfFile(const QString& path, int encoding);

// Stores the rows the user kept (marks in row order) in one undo step of
// kind import and tells the windows. The counts of the result message.
ExportUtils::ImportRun::Counts FinishImport(TSession& session, ExportUtils::ImportRun& run,
                                            const std::vector<uint8_t>& marks);
