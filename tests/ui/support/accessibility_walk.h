#pragma once

#include <QStringList>

class QWidget;

// Walks a window through the accessibility interface as a screen reader
// does and lists the controls it cannot name: each visible control (button,
// field, box, list, tab, menu item, cell ...) with an empty name, or with
// no role at all, as "<path>: <role>" lines. Lists and tables are looked at
// through their first rows only; the menus of the visible buttons are
// walked through their items whether shown or not.
QStringList UnnamedControls(QWidget* window);
