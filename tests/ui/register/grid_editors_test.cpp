// The edit field and the button the split editor lays over its grid cells.
#include "ui/register/grid_editors.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <vector>

namespace {

// A window holding a grid that holds the editors, and the notices it got.
struct TGrid {
  // Notices are collected from the window, the grid's parent; the edit and button sit inside the
  // grid. The 60 by 20 button size sets the edges that the click cases probe.
  TGrid() {
    receiver = new TNoticeReceiver(&window, [this](const TNotice& n) {
      notices.push_back({n.message, int(n.wParam)});
    });
    edit = new TMyEdit(&grid);
    button = new TMyBitBtn(&grid);
    button->resize(60, 20);
  }
  QWidget window;
  QWidget grid{&window};
  TNoticeReceiver* receiver;
  TMyEdit* edit;
  TMyBitBtn* button;
  std::vector<std::pair<uint32_t, int>> notices;
};

TEST(GridEditors, ArrowsReachTheGridWindowOnRelease) {
  TGrid grid;
  std::vector<int> keysDown;
  grid.edit->OnKeyDown = [&](int& key, Qt::KeyboardModifiers) { keysDown.push_back(key); };
  // Two presses in a row, as key repeat would send, post nothing, since only a release reaches the
  // grid window.
  QTest::keyPress(grid.edit, Qt::Key_Down);
  QTest::keyPress(grid.edit, Qt::Key_Down, Qt::NoModifier);
  QApplication::processEvents();
  EXPECT_TRUE(grid.notices.empty());
  QTest::keyRelease(grid.edit, Qt::Key_Down);
  QTest::keyClick(grid.edit, Qt::Key_Up);
  QApplication::processEvents();
  // One notice per release, Down first and then Up, each carrying the key in its wParam.
  EXPECT_EQ(grid.notices,
            (std::vector<std::pair<uint32_t, int>>{{kGridArrowKey, 40}, {kGridArrowKey, 38}}));
  // Three entries: the two presses and the press inside keyClick. The Down release alone is not
  // passed to the handler.
  EXPECT_EQ(keysDown, (std::vector<int>{0, 0, 0}));  // cleared before the handler
}

// The edit's parent is not a grid, so the key reaches the handler unchanged and no notice is
// posted.
TEST(GridEditors, AnEditWithoutAGridWindowPostsNothing) {
  QWidget alone;
  TMyEdit edit(&alone);
  std::vector<int> keysDown;
  edit.OnKeyDown = [&](int& key, Qt::KeyboardModifiers) { keysDown.push_back(key); };
  QTest::keyClick(&edit, Qt::Key_Down);
  EXPECT_EQ(keysDown, std::vector<int>{Qt::Key_Down});
}

TEST(GridEditors, SpaceAndChangesOfTheEdit) {
  TGrid grid;
  QSignalSpy changed(grid.edit, &TMyEdit::Changed);
  // A Shift press and release alone still counts as one change.
  QTest::keyClick(grid.edit, Qt::Key_Shift);
  EXPECT_EQ(changed.count(), 1);
  QTest::keyClick(grid.edit, Qt::Key_Space);  // typed: a text change and a key release
  EXPECT_EQ(grid.edit->text(), " ");
  EXPECT_EQ(changed.count(), 3);
  int spaces = 0;
  grid.edit->OnSpace = [&](QObject* sender) {
    EXPECT_EQ(sender, grid.edit);
    ++spaces;
  };
  // With OnSpace set and change-on-key-up turned off, space goes to the handler without typing a
  // character or raising Changed.
  grid.edit->ChangeOnKeyUp = false;
  QTest::keyClick(grid.edit, Qt::Key_Space);
  EXPECT_EQ(spaces, 1);
  EXPECT_EQ(grid.edit->text(), " ");
  EXPECT_EQ(changed.count(), 3);
}

TEST(GridEditors, TheButtonClicksOnAnyReleaseInsideItsBounds) {
  TGrid grid;
  QSignalSpy clicked(grid.button, &QPushButton::clicked);
  const struct {
    Qt::MouseButton button;
    QPoint at;
    int clicks;
  } cases[] = {{Qt::LeftButton, {60, 20}, 1},   // the right and bottom edges count
               {Qt::LeftButton, {61, 10}, 0},   // one pixel outside
               {Qt::RightButton, {10, 10}, 1},  // any button
               {Qt::LeftButton, {10, 10}, 1}};  // pressed and released inside: once
  for (const auto& c : cases) {
    clicked.clear();
    // Only the last case sends a full press and release; the others send a bare release.
    if (c.button == Qt::LeftButton && c.at == QPoint(10, 10)) {
      QTest::mouseClick(grid.button, c.button, Qt::NoModifier, c.at);
    } else {
      QTest::mouseRelease(grid.button, c.button, Qt::NoModifier, c.at);
    }
    EXPECT_EQ(clicked.count(), c.clicks) << c.at.x() << "," << c.at.y();
  }
  clicked.clear();
  // Releasing Space also clicks the button.
  QTest::keyRelease(grid.button, Qt::Key_Space);
  EXPECT_EQ(clicked.count(), 1);
}

}  // namespace
