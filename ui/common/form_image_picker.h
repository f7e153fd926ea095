#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>

#include "ui/common/image_picker_state.h"

class QListWidget;

// The icon picker: the themed groups of the category icon list on the left,
// the icons of the chosen group on the right, and "none" for no icon. Each
// editor's "Icon" button creates one, calls Execute with the entry's icon
// index and, on true, stores the new index and shows it with SetButtonImage.
// Its size is kept in section "ImagePicker" ("WindowHeight" 300..10000,
// "WindowWidth" 400..10000), written however it closes.
class TFormImagePicker : public QDialog {
  Q_OBJECT

 public:
  explicit TFormImagePicker(QWidget* owner);

  // Runs the picker once over the category icon list. True when closed by
  // OK, a double click or "none", with the index set to the chosen icon (0
  // for none; unchanged when OK found no icon selected); false when
  // cancelled, with the index unchanged.
  bool Execute(int32_t& icon);

  // Fills the picker for a current icon without running it.
  void Start(int32_t icon);
  const TImagePickerState& State() const { return *state_; }

 private:
  void ShowIcons();
  void FitCategories();
  void Confirm();

  std::unique_ptr<TImagePickerState> state_;
  QListWidget* categories_;
  QListWidget* icons_;
};
