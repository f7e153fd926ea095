#pragma once

#include <QSize>

// The sizes the event editor keeps in its settings section, limited so that
// a damaged or hand-edited value always gives a usable dialog: at least the
// dialog's minimum and at most the room on the screen; the right panel at
// least 100 pixels and at most what leaves the left part its 250 pixels.
struct TEventFormSizes {
  QSize dialog;
  int rightPanel = 300;
};
TEventFormSizes ClampEventFormSizes(int width, int height, int rightPanel, QSize minimum,
                                    QSize available);
