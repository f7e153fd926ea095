#pragma once

#include <QSize>

class QWidget;

// Centres a dialog on its owner (or on its screen without one) and then
// moves it so that it lies on the screen, as far as its size allows. Stored
// sizes are kept as stored; only the position follows the screen.
void PlaceOnScreen(QWidget* window);

// The room a window's client area has: the available area of its owner's
// screen (or of its own, or of the primary screen) less the window's frame.
QSize ScreenRoom(const QWidget* window);

// The size a window takes: the size wanted, at least the minimum, and never
// more than the room (the room wins over the minimum).
QSize FitSize(QSize wanted, QSize minimum, QSize room);

// Grows a window by what its parts lack of the room they ask for at the
// current font (a width lacking beside another part adds up, heights take
// the larger lack), never beyond the screen's free area and never smaller.
// Dialogs call it at a first showing without a stored size, so that the
// default size follows the font.
struct TLackingRoom {
  int width = 0;
  int height = 0;
};
TLackingRoom LackingRoom(QSize wanted, QSize room);
void GrowOnScreen(QWidget* window, TLackingRoom lacking);
