#pragma once

// Driving the transaction dialog as a person would: a modal run whose steps
// type into fields by their object names and press buttons.

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "ui/editor/form_transaction.h"
#include "ui/support/window_test_support.h"

namespace editor_test {

// Lets the posted notices of the frames run.
inline void Settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Processes events until the condition holds (at most ten seconds).
template <typename Condition>
bool WaitFor(Condition condition) {
  QElapsedTimer waited;
  waited.start();
  while (!condition()) {
    if (waited.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// Replaces a line edit's text by typing.
inline void Type(QWidget* root, const char* name, const QString& text) {
  auto* edit = window_test::FindChild<QLineEdit>(root, QString::fromLatin1(name));
  if (edit == nullptr) return;
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
  Settle();
}

inline void Press(QWidget* root, const char* name) {
  if (auto* button = window_test::FindChild<QPushButton>(root, QString::fromLatin1(name)))
    button->click();
}

inline void Trigger(QWidget* root, const char* name) {
  if (QAction* action = window_test::FindAction(root, QString::fromLatin1(name))) action->trigger();
  Settle();
}

// Chooses an entry of a combo box as the user does.
inline void Choose(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  emit box->activated(index);
  Settle();
}

// Makes the dialog a transfer to the account with that name.
inline void TransferTo(QWidget* dialog, const QString& account) {
  Trigger(dialog, "BtTransfer");
  auto* target = window_test::FindChild<QComboBox>(dialog, QStringLiteral("CBTargetAccount"));
  Choose(target, target->findText(account));
}

// Runs step on the dialog once it is open, then presses OK (unless the step
// ended the dialog itself).
inline void WhenDialogOpen(std::function<void(TFormTransaction*)> step, bool pressOk = true) {
  window_test::WhenModal([step, pressOk](QWidget* modal) {
    auto* dialog = qobject_cast<TFormTransaction*>(modal);
    if (dialog == nullptr) return;
    Settle();
    step(dialog);
    Settle();
    if (pressOk && dialog->isVisible()) Press(dialog, "BtOk");
  });
}

}  // namespace editor_test
