#pragma once

#include <QDialog>

#include "app/application_settings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TSession;

// The application settings dialog: language, date format and separators,
// first day of the week, font size, tool bar captions, start page, extra
// icons and the automatic backup. Reads the settings when it opens and writes
// them all on OK; applying them to the windows is the caller's work.
class TFormApplicationSettings : public QDialog {
  Q_OBJECT

 public:
  TFormApplicationSettings(TSession& session, QWidget* parent = nullptr);

  // Fills the dialog, runs it and stores everything on OK; true on OK.
  bool Execute();
  void Localize();

 private:
  void Fill(const TApplicationSettings& values);
  TApplicationSettings Collect() const;
  // Accepts unless a separator is neither one character nor a space's name,
  // which is reported with the field focused.
  void AcceptValid();
  void DateFormatChanged();
  void BrowseBackupFolder();

  TSession& session_;
  TApplicationSettings read_;
  QGroupBox* view_;
  QGroupBox* dataBase_;
  QLabel* languageLabel_;
  QComboBox* language_;
  QLabel* dateFormatLabel_;
  QComboBox* dateFormat_;
  QLabel* dateExample_;
  QLabel* decimalLabel_;
  QComboBox* decimal_;
  QLabel* thousandLabel_;
  QComboBox* thousand_;
  QLabel* firstDayLabel_;
  QComboBox* firstDay_;
  QLabel* fontSizeLabel_;
  QComboBox* fontSize_;
  QCheckBox* toolbarCaptions_;
  QCheckBox* summaryStartPage_;
  QCheckBox* userIcons_;
  QCheckBox* backup_;
  QComboBox* backupTime_;
  QLabel* backupFolderLabel_;
  QLineEdit* backupFolder_;
  QToolButton* browse_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QString browseTitle_;
};
