#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TSession;

// The automatic synchronisation of the open database: its partner file and
// whether to synchronise with it after opening and before closing. Both are
// kept in section "Synchronization" under the database's id (the id, and the
// id followed by "_enabled"), so they follow the database wherever it is
// opened from.
class TFormAutoSynchronize : public QDialog {
  Q_OBJECT

 public:
  TFormAutoSynchronize(TSession& session, QWidget* parent = nullptr);

  // Fills the dialog for the open database, runs it and stores both keys on
  // OK. OK refuses the open database itself as its own partner.
  void Execute();

 private:
  void EnabledClicked();
  void BrowseClicked();
  void OkClicked();

  TSession& session_;
  QCheckBox* enabled_;
  QLineEdit* fileName_;
  QToolButton* browse_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

// Whether a partner path names the open database's own file.
bool IsOwnFile(const QString& partner, const QString& openPath);
