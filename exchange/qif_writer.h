#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "db/entries/adate.h"
#include "db/model/entry_lists.h"
#include "exchange/export_file.h"

namespace dalvo {
class TDataBase;
}

namespace ExportUtils {

struct QifWriteOptions {
  QString dateFormat = QStringLiteral("dd/MM/yy");
  uint64_t accountId = 0;       // the exported account
  dalvo::ADate periodStart;     // the date of the opening-balance record
  double openingBalance = 0.0;  // the account's balance before the period
  int checkNumberSource = 0;    // "N" from: 0 nothing, 1 custom field 1, 2 custom field 3
  bool exportCategories = true;
  bool exportTransactions = true;
};

// The lines of a QIF file: with exportCategories "!Type:Cat" and every
// transaction category the current user sees, depth first; with
// exportTransactions "!Type:CCard", the opening-balance record and one record
// per transaction of the list (the account's transactions of the period, in
// day order), a split once where its first part comes. Uncleared records get
// a bare "C" line. Values lose their control characters, and a category its
// leading "[", so no text can start a record or turn into a transfer.
QStringList BuildQifLines(dalvo::TDataBase& db, const dalvo::TTransactions& transactions,
                          const QifWriteOptions& options);

// Builds the lines and writes them to the file in one step.
ExportResult WriteQifFile(const QString& path, int encoding, dalvo::TDataBase& db,
                          const dalvo::TTransactions& transactions, const QifWriteOptions& options);

}  // namespace ExportUtils
