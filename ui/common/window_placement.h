#pragma once

#include <QSize>

class QWidget;

// Centres a dialog on its owner (or on its screen without one) and then
// moves it so that it lies on the screen, as far as its size allows. Stored
// sizes are kept as stored; only the position follows the screen.
void PlaceOnScreen(QWidget* window);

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
