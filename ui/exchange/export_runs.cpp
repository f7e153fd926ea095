/*
 * Turns the export requests into files: each run queries the period's transactions for the chosen
 * accounts through ExportUtils, copies the request's choices into the writer's options and returns
 * the writer's result, without touching any widget. QIF covers one account in its own currency and
 * drops planned occurrences, while a CSV request with account 0 leaves the account set empty and
 * uses the database's default currency. The column helpers read the stored CSV column choice with
 * captions and keep the ticked ones, and FolderUrlOf gives the folder address the dialogs offer to
 * open.
 */
#include "ui/exchange/export_runs.h"

#include <QFileInfo>
#include <set>

#include "db/file/database.h"
#include "exchange/csv_columns.h"
#include "exchange/csv_writer.h"
#include "exchange/export_queries.h"
#include "exchange/qif_writer.h"
#include "services/settings_storage.h"

dalvo::TTransactions QifExportTransactions(dalvo::TDataBase& db, uint64_t accountId,
                                           dalvo::ADate firstDay, dalvo::ADate lastDay) {
  dalvo::TTransactions transactions;
  // The account's own currency is passed, so amounts are queried in the currency the account is
  // kept in.
  ExportUtils::QueryExportTransactions(db, {accountId}, db.GetAccountCurrency(accountId), firstDay,
                                       lastDay, transactions);
  // A nonzero plannedCopy marks a planned occurrence of a schedule; only these are removed.
  transactions.remove_if([](const dalvo::TTransaction& t) { return t.plannedCopy != 0; });
  return transactions;
}

ExportUtils::ExportResult RunQifExport(dalvo::TDataBase& db, const QString& path,
                                       const TQifExportRequest& request) {
  // The days are ordered again here, so a request built outside the dialog with the days swapped
  // still gives a valid period.
  const dalvo::ADate first = std::min(request.firstDay, request.lastDay);
  const dalvo::ADate last = std::max(request.firstDay, request.lastDay);
  const dalvo::TTransactions transactions =
      QifExportTransactions(db, request.accountId, first, last);
  ExportUtils::QifWriteOptions write;
  write.dateFormat = request.options.dateFormat;
  write.accountId = request.accountId;
  write.periodStart = first;
  // The opening balance is the balance before the first day of the ordered period, matching where
  // the exported transactions begin.
  write.openingBalance = ExportUtils::BalanceBefore(db, request.accountId, first);
  write.checkNumberSource = request.options.checkNumType;
  write.exportCategories = request.options.exportCategories;
  write.exportTransactions = request.options.exportTransactions;
  return ExportUtils::WriteQifFile(path, request.encoding, db, transactions, write);
}

ExportUtils::ExportResult RunCsvExport(dalvo::TDataBase& db, const QString& path,
                                       const TCsvExportRequest& request) {
  std::set<uint64_t> accounts;
  uint64_t currency = db.defaultCurrencyId;
  // Account 0 keeps the set empty and the currency at the database default, the request's "every
  // account" case; any other id narrows both to that account.
  if (request.accountId != 0) {
    accounts.insert(request.accountId);
    currency = db.GetAccountCurrency(request.accountId);
  }
  dalvo::TTransactions transactions;
  ExportUtils::QueryExportTransactions(db, accounts, currency, request.firstDay, request.lastDay,
                                       transactions);
  ExportUtils::CsvWriteOptions write;
  write.dateFormat = request.dateFormat;
  write.decimalSeparator = request.decimalSeparator;
  write.delimiter = request.delimiter;
  write.accountIds = accounts;
  write.columns = request.columns;
  return ExportUtils::WriteCsvFile(path, request.encoding, db, transactions, write);
}

std::vector<Settings::TColumn> CsvExportColumns(const Settings::CSettingsStorage& settings,
                                                const dalvo::TDalvoDB& db) {
  std::vector<Settings::TColumn> columns;
  // Exactly kCsvColumnCount columns are read from the "CSV_Export" section, in their stored order
  // with their ticks.
  settings.ReadColumns(CsvExportSection(), columns, ExportUtils::kCsvColumnCount);
  for (Settings::TColumn& column : columns) {
    // Captions are computed from the database on each call rather than kept in the settings, so
    // they follow the database's current names.
    column.Caption = ExportUtils::CsvExportColumnCaption(static_cast<int>(column.Column), db);
  }
  return columns;
}

std::vector<Settings::TColumn> VisibleColumns(const std::vector<Settings::TColumn>& columns) {
  std::vector<Settings::TColumn> visible;
  for (const Settings::TColumn& column : columns) {
    // Order is kept: the ticked columns stay in the stored order, which is the order they get in
    // the file.
    if (column.Visible) visible.push_back(column);
  }
  return visible;
}

QUrl FolderUrlOf(const QString& path) {
  // The folder comes from the absolute path, so a relative "out/june.csv" also yields a full
  // folder address.
  return QUrl::fromLocalFile(QFileInfo(path).absolutePath());
}
