/*
 * Holds the picker's selection as positions into the categories and their icons, and turns a
 * confirmed selection into the chosen icon index.
 */
#include "ui/common/image_picker_state.h"

#include <utility>

#include "services/clamp.h"

TImagePickerState::TImagePickerState(std::vector<TIconCategory> categories, int32_t currentIcon)
    : categories_(std::move(categories)), chosen_(currentIcon) {
  // With no categories at all, no category is selected.
  SelectCategory(0);
}

void TImagePickerState::SelectCategory(int position) {
  category_ = position >= 0 && position < static_cast<int>(categories_.size()) ? position : -1;
  icon_ = -1;
}

std::vector<uint32_t> TImagePickerState::ShownIcons() const {
  if (category_ < 0) return {};
  return categories_[static_cast<size_t>(category_)].Icons;
}

void TImagePickerState::SelectIcon(int position) {
  const int count =
      category_ < 0 ? 0
                    : static_cast<int>(categories_[static_cast<size_t>(category_)].Icons.size());
  icon_ = position >= 0 && position < count ? position : -1;
}

// Unless both a category and an icon are selected, the chosen icon stays as it was.
void TImagePickerState::Confirm() {
  if (category_ < 0 || icon_ < 0) return;
  chosen_ = static_cast<int32_t>(
      categories_[static_cast<size_t>(category_)].Icons[static_cast<size_t>(icon_)]);
}

// The bounds passed are 300 to 10000 for the height and 400 to 10000 for the width.
int32_t TImagePickerState::LimitHeight(int32_t height) { return Clamp(height, 300, 10000); }

int32_t TImagePickerState::LimitWidth(int32_t width) { return Clamp(width, 400, 10000); }
