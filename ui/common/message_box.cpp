/*
 * Shows the program's message boxes through QMessageBox or, while the test state is on, answers
 * them without showing anything. Every helper goes through Show. In test mode, Show takes the
 * oldest queued answer or the fallback answer, records the box, and returns. Otherwise it builds a
 * plain-text box titled with the application's name, gives the standard buttons localized labels,
 * and maps the clicked button back to its standard value. The test state is one function-local
 * static, shared by all boxes and made on first use.
 */
#include "ui/common/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <deque>

#include "services/process_services.h"

namespace {

// answers is taken from the front, and shown grows until TakeShown or Reset empties it.
struct TTestState {
  bool on = false;
  std::deque<TMessageBox::TButton> answers;
  std::vector<TMessageBox::TShown> shown;
};

TTestState& Test() {
  static TTestState state;
  return state;
}

QMessageBox::Icon IconOf(TMessageBox::TKind kind) {
  switch (kind) {
    case TMessageBox::kWarning:
      return QMessageBox::Warning;
    case TMessageBox::kError:
      return QMessageBox::Critical;
    case TMessageBox::kQuestion:
      return QMessageBox::Question;
    case TMessageBox::kInformation:
      break;
  }
  return QMessageBox::Information;
}

// The button a box answers with when nothing is queued: its default, else
// the first of its buttons.
TMessageBox::TButton FallbackAnswer(QMessageBox::StandardButtons buttons,
                                    TMessageBox::TButton defaultButton) {
  if (defaultButton != QMessageBox::NoButton) return defaultButton;
  // Each standard button is one bit between FirstButton and LastButton, so the lowest set bit
  // wins. For example, Ok | Cancel gives Ok, and Yes | No gives Yes.
  for (uint32_t bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
    if (buttons.testFlag(static_cast<TMessageBox::TButton>(bit)))
      return static_cast<TMessageBox::TButton>(bit);
  }
  // A box with no buttons answers NoButton.
  return QMessageBox::NoButton;
}

}  // namespace

TMessageBox::TButton TMessageBox::Show(QWidget* parent, TKind kind, const QString& text,
                                       QMessageBox::StandardButtons buttons,
                                       TButton defaultButton) {
  TTestState& test = Test();
  if (test.on) {
    TButton answer = FallbackAnswer(buttons, defaultButton);
    if (!test.answers.empty()) {
      answer = test.answers.front();
      test.answers.pop_front();
    }
    // The box is recorded with the answer it got, whether that answer came from the queue or from
    // the fallback.
    test.shown.push_back(TShown{kind, text, buttons, answer});
    return answer;
  }

  QMessageBox box(IconOf(kind), QApplication::applicationName(), text, buttons, parent);
  box.setTextFormat(Qt::PlainText);
  box.setObjectName(QStringLiteral("MessageBox"));
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  // Only the buttons the box actually has are relabelled.
  if (QAbstractButton* ok = box.button(QMessageBox::Ok))
    ok->setText(GetLocalizedText(1, QStringLiteral("OK")));
  if (QAbstractButton* cancel = box.button(QMessageBox::Cancel))
    cancel->setText(GetLocalizedText(2, QStringLiteral("Cancel")));
  if (QAbstractButton* yes = box.button(QMessageBox::Yes))
    yes->setText(GetLocalizedText(18, QStringLiteral("&Yes")));
  if (QAbstractButton* no = box.button(QMessageBox::No))
    no->setText(GetLocalizedText(19, QStringLiteral("&No")));
  box.exec();
  // Escape and the title bar's close answer with the escape button.
  QAbstractButton* clicked = box.clickedButton();
  // With no clicked button, the box gives the same answer as test mode with an empty queue.
  if (clicked == nullptr) return FallbackAnswer(buttons, defaultButton);
  return box.standardButton(clicked);
}

void TMessageBox::Information(QWidget* parent, const QString& text) {
  Show(parent, kInformation, text);
}

void TMessageBox::Warning(QWidget* parent, const QString& text) { Show(parent, kWarning, text); }

void TMessageBox::Error(QWidget* parent, const QString& text) { Show(parent, kError, text); }

bool TMessageBox::Confirm(QWidget* parent, const QString& text) {
  // In test mode with nothing queued, the default No answers, so Confirm returns false.
  return Show(parent, kQuestion, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
         QMessageBox::Yes;
}

void TMessageBox::SetTestMode(bool on) { Test().on = on; }

bool TMessageBox::TestMode() { return Test().on; }

void TMessageBox::EnqueueAnswer(TButton answer) { Test().answers.push_back(answer); }

int TMessageBox::PendingAnswers() { return static_cast<int>(Test().answers.size()); }

std::vector<TMessageBox::TShown> TMessageBox::TakeShown() {
  std::vector<TShown> shown;
  // The swap empties the record, so each box is returned only once.
  shown.swap(Test().shown);
  return shown;
}

// Test mode stays as it is.
void TMessageBox::Reset() {
  Test().answers.clear();
  Test().shown.clear();
}
