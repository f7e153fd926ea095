/*
 * Checks WatchMenuKeys, which ties a popup menu to a line edit. A key that is not a mnemonic of
 * the menu closes the menu and is typed into the edit, while a mnemonic still triggers its action.
 * Menus that were never registered are left alone.
 */
#include "ui/common/menu_key_hand_off.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "tests/ui/bars/bars_fixture.h"

namespace {

class MenuKeyHandOff : public bars_test::BarsTest {
 protected:
  // Shows a window with a focused edit and a two-item menu whose first item has the mnemonic A.
  MenuKeyHandOff() {
    window.resize(300, 200);
    edit = new QLineEdit(&window);
    window.show();
    edit->setFocus();
    apple = suggestions.addAction("&Apple");
    suggestions.addAction("Banana");
  }

  void Open(QMenu& menu) {
    // Pops the menu just below the edit and waits briefly so it is visible before keys are sent.
    menu.popup(edit->mapToGlobal(QPoint(0, edit->height())));
    QTest::qWait(10);
  }

  QWidget window;
  QLineEdit* edit;
  QMenu suggestions;
  QAction* apple;
};

TEST_F(MenuKeyHandOff, AnUnusedLetterClosesTheMenuAndIsTypedIntoTheEdit) {
  WatchMenuKeys(&suggestions, edit);
  QTest::keyClicks(edit, "Gr");
  Open(suggestions);
  QTest::keyClick(&suggestions, Qt::Key_X, Qt::NoModifier);
  QCoreApplication::processEvents();
  EXPECT_FALSE(suggestions.isVisible());
  EXPECT_EQ(edit->text(), "Grx");
}

TEST_F(MenuKeyHandOff, AMnemonicStaysWithTheMenuAndOtherMenusAreUntouched) {
  WatchMenuKeys(&suggestions, edit);
  bool chosen = false;
  QObject::connect(apple, &QAction::triggered, [&chosen] { chosen = true; });
  Open(suggestions);
  QTest::keyClick(&suggestions, Qt::Key_A, Qt::NoModifier);
  QCoreApplication::processEvents();
  EXPECT_TRUE(chosen);
  EXPECT_EQ(edit->text(), "");

  QMenu other;
  other.addAction("Cherry");
  Open(other);
  // other was never passed to WatchMenuKeys, so its X key does not reach the edit.
  QTest::keyClick(&other, Qt::Key_X, Qt::NoModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(edit->text(), "");
  other.close();
}

}  // namespace
