#pragma once

#include <QDialog>

class QTextBrowser;

// The program's help: an HTML page of our own beside the program, shown in a
// window of the program. Links to other pages of the help stay in the
// window; web addresses open in the browser.
class THelpWindow : public QDialog {
  Q_OBJECT

 public:
  THelpWindow(const QString& page, QWidget* parent = nullptr);

 private:
  QTextBrowser* browser_;
};
