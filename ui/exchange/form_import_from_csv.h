#pragma once

#include <QString>
#include <vector>

#include "exchange/csv_reader.h"
#include "ui/exchange/csv_profiles.h"
#include "ui/exchange/import_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QSpinBox;
class QTableView;
class QToolButton;
class TCsvGridModel;

// The CSV and text import: the file's rows in a grid whose columns get their
// types from a menu under their captions, the encoding, delimiter, date
// format, decimal separator and first row to read, the account of rows that
// name none, and named profiles that keep these choices. OK turns the rows
// into transactions and shows the preview. Once number columns have their
// types, the decimal separator offered is the profile's, or the other of "."
// and "," when only that one reads every number of those columns, until the
// person chooses one. The window size and the profile names are kept in
// section "CSVImport" whenever the dialog closes.
//
//   TFormImportFromCSV dialog(session, mainWindow);
//   dialog.Execute(path, textFlag);  // textFlag 0 CSV (";"), 1 text (tab)
class TFormImportFromCSV : public TImportDialog {
  Q_OBJECT

 public:
  TFormImportFromCSV(TSession& session, QWidget* owner);

  // Runs the dialog on a file; 1 when rows were imported, else 0 (no
  // account, or cancelled).
  int Execute(const QString& file, int textFlag);

  const std::vector<int>& ColumnTypes() const { return columnTypes_; }

  void done(int result) override;

 private:
  TImportPrepared Prepare() override;
  bool DetectDuplicates() const override;
  TCsvProfile CurrentProfile() const;
  void ApplyProfile();
  void SaveProfile();
  void LoadPreview();
  void ProposeColumnTypes();
  void ProposeDecimal();
  void FirstRowChanged(int firstRow);
  void UpdateCaptions();
  void HeaderClicked(int column);
  void TypeChosen(int type);

  QString file_;
  int mode_ = 0;
  bool ready_ = false;
  int clickedColumn_ = -1;
  TCsvImportProfiles profiles_;
  QString profileName_;  // the profile applied last
  // The profile applied last keeps no first row: a header row found in the
  // file may move it.
  bool proposeFirstRow_ = false;
  // The decimal separator of the profile applied last, and whether the
  // person chose one since.
  QString profileDecimal_;
  bool decimalByHand_ = false;
  ExportUtils::CsvTable table_;
  std::vector<int> columnTypes_;

  QComboBox* profile_;
  QToolButton* saveProfile_;
  QComboBox* encoding_;
  QComboBox* dateFormat_;
  QComboBox* accountBox_;
  QSpinBox* firstRow_;
  QComboBox* delimiter_;
  QCheckBox* duplicates_;
  QLabel* previewLabel_;
  QTableView* grid_;
  TCsvGridModel* gridModel_;
  QMenu* typeMenu_;
};
