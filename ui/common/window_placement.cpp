/*
 * Sizes and places top-level windows against the free area of one screen, the owner's when there
 * is one. ScreenOf picks that screen and ScreenRoom takes the window's frame off it. FitSize and
 * GrowOnScreen bound sizes by that room, and PlaceOnScreen centres a window and then clamps its
 * position.
 */
#include "ui/common/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// The owner's top-level window decides the screen, so a dialog opens where its owner is; without
// any screen the primary screen is used.
QScreen* ScreenOf(const QWidget* window) {
  const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  QScreen* screen = owner ? owner->screen() : window->screen();
  return screen ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

QSize ScreenRoom(const QWidget* window) {
  const QScreen* screen = ScreenOf(window);
  if (!screen) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // The window's frame (known once it is shown) takes its share.
  return screen->availableGeometry().size() - (window->frameGeometry().size() - window->size());
}

QSize FitSize(QSize wanted, QSize minimum, QSize room) {
  return wanted.expandedTo(minimum).boundedTo(room);
}

void PlaceOnScreen(QWidget* window) {
  QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  QScreen* screen = ScreenOf(window);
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
  const QSize wanted(window->width() + lacking.width, window->height() + lacking.height);
  // QSize() is invalid (-1,-1), so no minimum applies. The last expandedTo keeps the window from
  // shrinking when the room is already smaller than the window.
  window->resize(FitSize(wanted, QSize(), ScreenRoom(window)).expandedTo(window->size()));
}
