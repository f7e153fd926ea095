// Every page of the main window and every main dialog, walked through the
// accessibility interface as a screen reader walks it: no control is left
// without a name or a role.
#include <gtest/gtest.h>
#include <QApplication>
#include <memory>

#include "app/page_titles.h"
#include "tests/ui/app/shell_fixture.h"
#include "ui/common/page_frame.h"
#include "ui/support/accessibility_walk.h"
#include "ui/support/screenshots/main_dialogs.h"

namespace {

void Settle() {
  for (int k = 0; k < 5; ++k) QApplication::processEvents();
}

TEST(AccessibilityWalk, EveryPageAndMainDialogNamesItsControls) {
  TShell shell;
  TFormMain& window = shell.Make({shell.Demo()});
  window.show();
  window.resize(1200, 760);
  window.StartUp();
  ASSERT_TRUE(shell.session.IsOpen());
  for (int page = 0; page < Pages::kCount; ++page) {
    window.ShowPage(page);
    Settle();
    const QStringList unnamed = UnnamedControls(&window);
    EXPECT_TRUE(unnamed.isEmpty()) << "page " << page << ":\n" << unnamed.join(u'\n').toStdString();
  }
  main_dialogs::TContext context{window, shell.session};
  for (const main_dialogs::TShot& shot : main_dialogs::Shots()) {
    std::unique_ptr<QWidget> dialog(shot.make(context));
    dialog->show();
    Settle();
    const QStringList unnamed = UnnamedControls(dialog.get());
    EXPECT_TRUE(unnamed.isEmpty()) << shot.name << ":\n" << unnamed.join(u'\n').toStdString();
  }
  window.ShowPage(Pages::kToday);
}

}  // namespace
