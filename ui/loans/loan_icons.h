#pragma once

#include <QIcon>

namespace VTUtils {
class TImageList;
}

// The loans tree's images (LoanIcons): 0 a loan given (a debtor), 1 a
// credit taken, 2 hidden, 3 read-only; 16 x 16 (toolbar_images.h).
const VTUtils::TImageList& LoanIconList();
// The same images as icons (0 to 3), for buttons and the editor.
QIcon LoanIconPicture(int index);
