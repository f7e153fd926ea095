#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "ui/common/icon_categories.h"

// The choice of the icon picker: a category on the left, an icon of it on
// the right, or no icon at all. OK (or a double click) takes the selected
// icon; without a selection it hands back the icon the picker started with.
class TImagePickerState {
 public:
  TImagePickerState(std::vector<TIconCategory> categories, int32_t currentIcon);

  const std::vector<TIconCategory>& Categories() const { return categories_; }

  // Selects a category (-1 or a position outside the list: none); the icon
  // selection goes with it. The first category is selected at start.
  void SelectCategory(int position);
  int SelectedCategory() const { return category_; }
  // The icons of the selected category, none when none is selected.
  std::vector<uint32_t> ShownIcons() const;
  // The caption of an icon of the shown list: its 1-based position.
  static QString IconCaption(int position) { return QString::number(position + 1); }

  void SelectIcon(int position);  // in the shown list; -1 none
  int SelectedIcon() const { return icon_; }

  // OK or a double click: the selected icon becomes the choice when there is
  // one. "none": the choice becomes 0.
  void Confirm();
  void ChooseNone() { chosen_ = 0; }
  int32_t ChosenIcon() const { return chosen_; }

  // The stored window size, limited to what the picker accepts.
  static int32_t LimitHeight(int32_t height);
  static int32_t LimitWidth(int32_t width);

 private:
  std::vector<TIconCategory> categories_;
  int category_ = -1;
  int icon_ = -1;
  int32_t chosen_;
};
