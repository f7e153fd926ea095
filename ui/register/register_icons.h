#pragma once

// The register's images: TransactionIcons (the 21 icons of group, split and
// transaction rows and of the row hint, by the indexes of RegisterRows::Icon)
// and the images of its buttons and menu items (toolbar_images.h).

#include <QIcon>

namespace VTUtils {
class TImageList;
}

// The process-wide list of the 21 row icons (16 x 16), made once.
const VTUtils::TImageList& TransactionIconList();

// The images of the buttons and menu items, by the register's image numbers.
namespace ButtonIcon {
enum : int {
  kAdd = 0,
  kAddSplit = 1,
  kCopy = 2,
  kEdit = 3,
  kDelete = 4,
  kClose = 5,
  kExpandAll = 8,
  kCollapseAll = 9,
  kApplyNow = 10,
};
}  // namespace ButtonIcon
QIcon RegisterButtonIcon(int image);
