#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box: the program's name, version and icon, the rights notice
// (its years ending with today's), the translation's credit from the
// language file, and links to the product's and the maker's web sites.
class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);

 private:
  QLabel* productName_;
  QLabel* version_;
  QPushButton* productUrl_;
  QLabel* copyright_;
  QPushButton* companyUrl_;
  QLabel* rightsReserved_;
  QLabel* translation_;
  QLabel* translatorName_;
  QPushButton* ok_;
};

// The rights notice for a year: "Copyright © 2013-<year> Dalvo".
QString RightsNotice(int year);
