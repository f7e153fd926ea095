// An exception that escapes an event handler of the main window: caught where
// the event is delivered, shown, and the program goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <new>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/application.h"
#include "shell_fixture.h"

using namespace window_test;

namespace {

// A click on the tool button of an action, its release delivered as the
// program's application object delivers events.
bool ClickGuarded(QWidget& button) {
#if defined(__SANITIZE_ADDRESS__)
  // Qt's event delivery runs no cleanups when an exception crosses it, so
  // the copies it made of the event (a few hundred bytes) stay behind; that
  // is Qt's, not what this test looks at.
  __lsan::ScopedDisabler qtLeavesItsCopies;
#endif
  const QPointF at(button.width() / 2.0, button.height() / 2.0);
  const QPointF global = button.mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  TApplication::NotifyGuarded(*qApp, &button, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  return TApplication::NotifyGuarded(*qApp, &button, &release);
}

QToolButton* ToolButtonOf(QWidget& window, const char* action) {
  QAction* wanted = FindAction(&window, action);
  for (QToolBar* bar : window.findChildren<QToolBar*>()) {
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(wanted))) return button;
  }
  return nullptr;
}

}  // namespace

// Out of memory, an engine error and an exception of no known kind: each is
// shown with its message; the window, the open database and its pages stay,
// and the next command works.
TEST(HandlerExceptions, AreShownAndTheProgramGoesOn) {
  TShell shell;
  int thrown = 0;
  shell.dialogs.currencies = [&](QWidget*, TSession&) {
    switch (thrown++) {
      case 0:
        throw std::bad_alloc();
      case 1:
        throw std::invalid_argument("Invalid date: 31.02.2026");
      case 2:
        throw 7;
      default:
        break;
    }
  };
  const QString demo = shell.Demo();
  TFormMain& window = shell.Start({demo});
  window.show();
  QApplication::processEvents();
  const int page = window.ActivePage();
  QToolButton* button = ToolButtonOf(window, "BtCurrencies");
  ASSERT_NE(button, nullptr);
  TMessageBox::TakeShown();

  for (int k = 0; k < 4; ++k) ClickGuarded(*button);
  EXPECT_EQ(thrown, 4);
  const std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "Out of memory.");
  EXPECT_EQ(shown[1].text, "Invalid date: 31.02.2026");
  EXPECT_EQ(shown[2].text, "Unexpected error.");
  EXPECT_EQ(shown[0].kind, TMessageBox::kError);
  EXPECT_TRUE(window.isVisible());
  ASSERT_TRUE(shell.session.IsOpen());
  EXPECT_EQ(shell.session.Path(), demo);
  EXPECT_EQ(window.ActivePage(), page);
}
