#pragma once

#include <QDialog>
#include <cstdint>

class QLineEdit;
class QListView;
class QPushButton;
class QAction;
class TCurrencyListModel;
class TSession;

namespace dalvo {
class TCurrency;
}

// The currencies window: every currency of the open database (enabled ones
// first, then by name; disabled ones in grey) with a search box, and the
// buttons Add, Edit, Delete, Set default, Enable or Disable, Exchange rates,
// Download ex. rates and Close.
//
// The main window opens it from its Currencies command while a database is
// open, and shows its current page again afterwards:
//
//   TFormCurrences window(session, mainWindow);
//   window.Execute();
//
// Each change is one undo step (add, edit, delete) except Set default, which
// is a working value of the logged-in user, stored by the next save.
class TFormCurrences : public QDialog {
  Q_OBJECT

 public:
  TFormCurrences(TSession& session, QWidget* owner);

  // Runs the window modally until it is closed; keeps its size in the
  // settings.
  void Execute();
  // Rebuilds the list from the database and the search text, selecting the
  // first row.
  void FillList();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BtAddClick();
  void BtEditClick();
  void BtDelClick();
  void BtSetDefaultClick();
  void BtEnableClick();
  void BtExRateClick();
  void BtDownloadExRatesClick();
  void LBCurrencesClick();
  void EdSearchChange();
  void EdSearchRightButtonClick();
  // The selected currency, or null.
  const dalvo::TCurrency* Selected() const;
  QPushButton* AddButton(const QString& name, const QString& text, const QIcon& icon);

  TSession& session_;
  TCurrencyListModel* model_;
  QListView* list_;
  QLineEdit* search_;
  QAction* clearSearch_;
  QPushButton* add_;
  QPushButton* edit_;
  QPushButton* delete_;
  QPushButton* setDefault_;
  QPushButton* enable_;
  QPushButton* exRate_;
  QPushButton* download_;
  QPushButton* exit_;
  int lastKeyDown_ = 0;
};
