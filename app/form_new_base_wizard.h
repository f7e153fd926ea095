#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;
class TMainTexts;
class TSession;

// The new-database dialog: a new empty database, or a new one made from the
// open database keeping the kinds of entries chosen (currencies, accounts,
// categories, users). It asks for the file name and writes the file; the
// caller opens it.
class TFormNewBaseWizard : public QDialog {
  Q_OBJECT

 public:
  TFormNewBaseWizard(TSession& session, const TMainTexts& texts, QWidget* parent = nullptr);

  // True when a database file was written, its path in the argument. False
  // when the user cancelled (nothing changed), or when the open database
  // could not be saved and the user chose to keep it.
  bool Execute(QString& path);

 private:
  void CopyChosen();
  // The chosen file name with ".ovd" appended unless it ends exactly so;
  // asks before a file that the file dialog did not ask about is replaced.
  // Empty when the user cancelled.
  QString ChooseFile();

  TSession& session_;
  const TMainTexts& texts_;
  QRadioButton* createEmpty_;
  QRadioButton* copy_;
  QCheckBox* accounts_;
  QCheckBox* currencies_;
  QCheckBox* categories_;
  QCheckBox* users_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

// The start dialog: open the demo database (recommended) or create a new
// file, and whether to show this dialog at the next start.
class TFormOpenDemoWizard : public QDialog {
  Q_OBJECT

 public:
  explicit TFormOpenDemoWizard(QWidget* parent = nullptr);

  // True when the user chose to create a new file; false for the demo (also
  // when the dialog was closed). Stores the check box in "OpenBaseWizard".
  bool Execute();

 private:
  QPushButton* openDemo_;
  QPushButton* create_;
  QCheckBox* openThisDialog_;
};
