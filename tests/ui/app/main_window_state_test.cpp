// The main window's stored maximised state at every activation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "shell_fixture.h"

namespace {

void Settle() {
  for (int k = 0; k < 6; ++k) QApplication::processEvents();
}

// Another window is activated, then the main window again.
void ActivateAgain(QWidget& window) {
  QWidget other;
  other.show();
  other.activateWindow();
  Settle();
  window.activateWindow();
  Settle();
}

}  // namespace

// While the settings say maximised, each activation maximises the window
// again, also after it was shown normal; without the setting it stays.
TEST(MainWindowState, EveryActivationMaximisesWhileTheSettingsSaySo) {
  TShell shell;
  GetSettings().SetWindowMaximized(true);
  TFormMain& window = shell.Start();
  window.show();
  Settle();
  EXPECT_TRUE(window.isMaximized());

  window.showNormal();
  Settle();
  ASSERT_FALSE(window.isMaximized());
  ActivateAgain(window);
  EXPECT_TRUE(window.isMaximized());

  GetSettings().SetWindowMaximized(false);
  window.showNormal();
  Settle();
  ActivateAgain(window);
  EXPECT_FALSE(window.isMaximized());
}
