#pragma once

#include <QDialog>
#include <vector>

#include "db/entries/account.h"
#include "db/entries/adate.h"
#include "exchange/export_file.h"

class QBoxLayout;
class QPushButton;
class TSession;

// What the QIF and CSV export dialogs share: the period button, which opens
// the custom interval dialog and names the period, the OK and Cancel
// buttons, and the report of a written or failed file. The period starts as
// the database's shared period and lives only in the dialog.
class TExportDialog : public QDialog {
  Q_OBJECT

 public:
  dalvo::ADate FirstDay() const { return first_; }
  dalvo::ADate LastDay() const { return last_; }
  // Sets the period (the days in either order) and the button's caption.
  void SetPeriod(dalvo::ADate first, dalvo::ADate last);

 protected:
  TExportDialog(TSession& session, QWidget* owner);

  // OK and Cancel at the bottom right of a layout; OK closes the dialog
  // once OkAllowed agrees.
  void AddButtons(QBoxLayout* layout);
  // Checks the typed choices before the dialog closes with OK; false after
  // telling the user what is wrong.
  virtual bool OkAllowed() = 0;

  // Tells how the export went: the written file (with a warning when
  // characters were lost), with the offer to show its folder; or that the
  // file could not be written. Returns whether it was written.
  bool Report(const QString& path, const ExportUtils::ExportResult& result);

  TSession& session_;
  std::vector<dalvo::TAccount> accounts_;
  QPushButton* timeRange_;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;

 private:
  void BtTimeRangeClick();

  dalvo::ADate first_;
  dalvo::ADate last_;
};
