#pragma once

#include <QMessageBox>
#include <QString>
#include <vector>

class QWidget;

// The program's message boxes: errors, warnings, confirmations and plain
// notices, titled with the application's name. Texts are shown as plain text,
// so a path or a name from a file is never read as markup.
//
// A test answers them in advance instead of clicking: in test mode no box is
// shown; each one takes the next queued answer (or its default button when
// none is queued) and is recorded with its text, so the test can check what
// the user was told or asked.
//
//   TMessageBox::SetTestMode(true);
//   TMessageBox::EnqueueAnswer(QMessageBox::Yes);
//   window.Close();
//   EXPECT_EQ(TMessageBox::TakeShown().at(0).text, "Failed to save file. ...");
class TMessageBox {
 public:
  enum TKind { kInformation, kWarning, kError, kQuestion };
  using TButton = QMessageBox::StandardButton;

  // Shows a modal box and returns the button that closed it.
  static TButton Show(QWidget* parent, TKind kind, const QString& text,
                      QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                      TButton defaultButton = QMessageBox::NoButton);
  static void Information(QWidget* parent, const QString& text);
  static void Warning(QWidget* parent, const QString& text);
  static void Error(QWidget* parent, const QString& text);
  // A question with Yes and No, No being the default; true for Yes.
  static bool Confirm(QWidget* parent, const QString& text);

  // --- Tests ---

  struct TShown {
    TKind kind = kInformation;
    QString text;
    QMessageBox::StandardButtons buttons;
    TButton answer = QMessageBox::NoButton;
  };
  // In test mode boxes are answered from the queue and never shown.
  static void SetTestMode(bool on);
  static bool TestMode();
  static void EnqueueAnswer(TButton answer);
  // The answers queued but not taken yet.
  static int PendingAnswers();
  // The boxes shown in test mode since the last call, oldest first.
  static std::vector<TShown> TakeShown();
  // Forgets the queue and the record.
  static void Reset();
};
