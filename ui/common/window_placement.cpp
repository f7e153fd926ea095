#include "ui/common/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

void PlaceOnScreen(QWidget* window) {
  QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  QScreen* screen = owner ? owner->screen() : window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QRect around = owner ? owner->frameGeometry() : area;
  QRect frame = window->frameGeometry();
  frame.moveCenter(around.center());
  // The top left corner stays on the screen even when the window is larger.
  const int left = std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1));
  const int top = std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1));
  window->move(left, top);
}

TLackingRoom LackingRoom(QSize wanted, QSize room) {
  return {std::max(0, wanted.width() - room.width()), std::max(0, wanted.height() - room.height())};
}

void GrowOnScreen(QWidget* window, TLackingRoom lacking) {
  QSize size(window->width() + lacking.width, window->height() + lacking.height);
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    // The frame the window manager adds stays on the screen too.
    const QSize frame = window->frameGeometry().size() - window->size();
    size = size.boundedTo(screen->availableGeometry().size() - frame);
  }
  window->resize(size.expandedTo(window->size()));
}
