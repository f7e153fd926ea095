#pragma once

#include <QDialog>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TSession;

// The three name edits of the custom transaction fields (database-wide text
// slots 0, 1 and 2), under fixed labels "Custom field #1" to "#3".
class TCustomFieldsFrame : public QWidget {
  Q_OBJECT

 public:
  explicit TCustomFieldsFrame(QWidget* parent);

  // Shows the labels and the stored names.
  void LoadNames(TSession& session);
  // Stores the three names as typed (an empty one leaves its field without
  // a name). Renaming cannot be undone; the edit step opened first stays
  // empty, but drops what could have been redone.
  void StoreNames(TSession& session);

 private:
  QLabel* labels_[3];
  QLineEdit* edits_[3];
};

// The custom fields dialog: renames the three custom transaction fields for
// the whole database. The transaction editor opens it from its "..." button,
// the main window from its Extra fields command, the split editor alike;
// each caller reads the names again afterwards.
//
//   TCustomFieldsForm names(session, this);
//   if (names.Execute()) ...   // true when OK stored the names
class TCustomFieldsForm : public QDialog {
  Q_OBJECT

 public:
  TCustomFieldsForm(TSession& session, QWidget* owner);

  bool Execute();

 private:
  TSession& session_;
  TCustomFieldsFrame* frame_;
  QPushButton* ok_;
  QPushButton* cancel_;
};
