#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

// A one-line text prompt with OK and Cancel.
class TFormTextInput : public QDialog {
  Q_OBJECT

 public:
  explicit TFormTextInput(QWidget* owner);

  // Runs the prompt with the caption and the text in the field; on OK the
  // text becomes the field's content (also an empty one) and the answer is
  // true; otherwise it is left as it was.
  bool Execute(const QString& caption, QString& text);

 private:
  QLineEdit* edit_;
};
