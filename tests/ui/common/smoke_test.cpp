#include <gtest/gtest.h>

#include <QWidget>

// The window tests run: a widget can be made and shown offscreen.
TEST(WindowTestsRun, AWidgetShowsOffscreen) {
  QWidget widget;
  widget.show();
  EXPECT_TRUE(widget.isVisible());
}
