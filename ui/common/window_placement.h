#pragma once

class QWidget;

// Centres a dialog on its owner (or on its screen without one) and then
// moves it so that it lies on the screen, as far as its size allows. Stored
// sizes are kept as stored; only the position follows the screen.
void PlaceOnScreen(QWidget* window);
