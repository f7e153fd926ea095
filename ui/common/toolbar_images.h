#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// The images of the tool bars, menus, buttons and list rows, by their names
// in resources/icons/toolbar_icons.txt: icons of the Breeze theme (or our own
// drawings in its style) that the build copies into "Icons/toolbar/" of the
// program folder, a large drawing ("<name>.svg") and one made for 16 pixels
// ("16/<name>.svg").

// The image at every size, each size drawn from the better of the two
// drawings; an empty icon when the program folder holds no image of that
// name.
QIcon ToolbarImage(const QString& name);

// The image at one size, for image lists and painted rows; a transparent
// image when there is none.
QImage ToolbarPicture(const QString& name, int size);
