#pragma once

// The Budget page's small images (toolbar_images.h): the access-rights icons
// of the rows (0 read-only, 1 hidden).

#include <QIcon>

#include "ui/common/image_list.h"

namespace BudgetIcon {
constexpr uint32_t kReadOnly = 0;
constexpr uint32_t kHidden = 1;
}  // namespace BudgetIcon

const VTUtils::TImageList& BudgetIcons();

// The images of the editor's add and delete filter buttons: a plus, a minus.
QIcon FilterButtonIcon(bool add);
