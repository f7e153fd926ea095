#include "ui/budgets/budget_icons.h"

#include "ui/common/toolbar_images.h"

const VTUtils::TImageList& BudgetIcons() {
  static const VTUtils::TImageList icons = [] {
    VTUtils::TImageList list(QSize(24, 24));
    list.Add(ToolbarPicture(QStringLiteral("ReadOnly"), 24));
    list.Add(ToolbarPicture(QStringLiteral("Hidden"), 24));
    return list;
  }();
  return icons;
}

QIcon FilterButtonIcon(bool add) {
  return ToolbarImage(add ? QStringLiteral("Add") : QStringLiteral("Remove"));
}
