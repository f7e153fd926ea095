#pragma once

// The Budget page's own small images, drawn by us: the access-rights icons
// of the rows (0 read-only, 1 hidden).

#include "ui/common/image_list.h"

namespace BudgetIcon {
constexpr uint32_t kReadOnly = 0;
constexpr uint32_t kHidden = 1;
}  // namespace BudgetIcon

const VTUtils::TImageList& BudgetIcons();
