/*
 * Opens the import or export dialog that matches the filter index of the file dialog and runs it
 * on the chosen file. Each dialog object lives only for its Execute call.
 */
#include "ui/exchange/exchange_dialogs.h"

#include "ui/exchange/form_export_to_csv.h"
#include "ui/exchange/form_export_to_qif.h"
#include "ui/exchange/form_import_from_csv.h"
#include "ui/exchange/form_import_from_ofx.h"
#include "ui/exchange/form_import_from_qif.h"

void RunImportFile(QWidget* parent, TSession& session, const QString& file, int kind) {
  switch (kind) {
    case 2:
      TFormImportFromQIF(session, parent).Execute(file);
      break;
    case 3:
      TFormImportFromOFX(session, parent).Execute(file);
      break;
    case 4:
      // CSV and text imports share one form; the second argument 0 selects CSV and 1 selects text.
      TFormImportFromCSV(session, parent).Execute(file, 0);
      break;
    default:
      // Kinds 0, 1 and negative ones do nothing; every kind above 4 opens the text import.
      if (kind > 4) TFormImportFromCSV(session, parent).Execute(file, 1);
      break;
  }
}

void RunExportFile(QWidget* parent, TSession& session, const QString& file, int kind,
                   int encoding) {
  switch (kind) {
    case 1:
      TFormExportToQIF(session, parent).Execute(file, encoding);
      break;
    case 2:
      // One export form serves both CSV (0) and text (1).
      TFormExportToCSV(session, parent).Execute(file, 0, encoding);
      break;
    case 3:
      TFormExportToCSV(session, parent).Execute(file, 1, encoding);
      break;
    default:
      break;
  }
}
