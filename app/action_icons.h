#pragma once

#include <QIcon>
#include <QString>

// The image of a tool bar button or menu item by the action's object name,
// from "Icons/toolbar/<name>.svg" in the program folder (chosen at build time
// from the icon theme by resources/icons/toolbar_icons.txt); an empty icon
// when there is none.
QIcon ActionIcon(const QString& actionName);
