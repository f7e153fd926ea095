/*
 * Builds the Budget page's 24-pixel list of access icons once, on the first call, and shares it
 * afterwards, giving its two images spoken names. It also picks the add or remove toolbar image
 * for the filter buttons.
 */
#include "ui/budgets/budget_icons.h"

#include "ui/common/picture_texts.h"
#include "ui/common/toolbar_images.h"

const VTUtils::TImageList& BudgetIcons() {
  static const VTUtils::TImageList icons = [] {
    VTUtils::TImageList list(QSize(24, 24));
    list.Add(ToolbarPicture(QStringLiteral("ReadOnly"), 24));
    list.Add(ToolbarPicture(QStringLiteral("Hidden"), 24));
    list.SetSpokenNames([](uint32_t index) {
      if (index == BudgetIcon::kReadOnly) return PictureTexts::ReadOnly();
      if (index == BudgetIcon::kHidden) return PictureTexts::Hidden();
      // Any other index gets an empty name.
      return QString();
    });
    return list;
  }();
  return icons;
}

QIcon FilterButtonIcon(bool add) {
  return ToolbarImage(add ? QStringLiteral("Add") : QStringLiteral("Remove"));
}
