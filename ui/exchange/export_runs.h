#pragma once

#include <QChar>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <vector>

#include "db/entries/adate.h"
#include "db/model/entry_lists.h"
#include "exchange/export_file.h"
#include "services/settings_column.h"
#include "ui/exchange/exchange_options.h"

namespace dalvo {
class TDataBase;
class TDalvoDB;
}  // namespace dalvo

namespace Settings {
class CSettingsStorage;
}

// What the OK buttons of the export dialogs do once the dialog has closed:
// query the transactions and hand them to a writer, which replaces the file
// only when the whole text was written. The database is only read.

struct TQifExportRequest {
  uint64_t accountId = 0;
  dalvo::ADate firstDay;
  dalvo::ADate lastDay;
  int encoding = 0;  // TExportEncoding 0 to 3
  TQifExportOptions options;
};

// The account's stored transactions of the period, in day order; the planned
// occurrences of schedules are left out, since a file read back would turn
// them into payments that never happened.
dalvo::TTransactions QifExportTransactions(dalvo::TDataBase& db, uint64_t accountId,
                                           dalvo::ADate firstDay, dalvo::ADate lastDay);

// Writes the QIF file: the category list and the account's transactions of
// the period after an opening-balance record that holds the balance at the
// end of the day before the period.
ExportUtils::ExportResult RunQifExport(dalvo::TDataBase& db, const QString& path,
                                       const TQifExportRequest& request);

struct TCsvExportRequest {
  uint64_t accountId = 0;  // 0: every account, in the default currency
  dalvo::ADate firstDay;
  dalvo::ADate lastDay;
  int encoding = 0;  // TExportEncoding 0 to 3
  QString dateFormat = QStringLiteral("dd/MM/yy");
  QChar decimalSeparator = u'.';
  QChar delimiter = u';';
  std::vector<Settings::TColumn> columns;  // the chosen ones, in file order
};

// Writes the CSV or text file of the account's (or every account's)
// transactions of the period, planned occurrences included.
ExportUtils::ExportResult RunCsvExport(dalvo::TDataBase& db, const QString& path,
                                       const TCsvExportRequest& request);

// The section of the CSV export's column choice.
inline QString CsvExportSection() { return QStringLiteral("CSV_Export"); }
// All 23 export columns in their stored order, ticked as stored, each with
// its caption.
std::vector<Settings::TColumn> CsvExportColumns(const Settings::CSettingsStorage& settings,
                                                const dalvo::TDalvoDB& db);
// The ticked ones among them, in order.
std::vector<Settings::TColumn> VisibleColumns(const std::vector<Settings::TColumn>& columns);

// The folder that holds a file, as an address the desktop opens.
QUrl FolderUrlOf(const QString& path);
