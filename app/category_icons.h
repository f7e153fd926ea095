#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <vector>

// The category icon lists that every window shares (through CategoryIcon of
// ui/common/category_icons.h, whose source the main window sets to these): one of 24 and one of 32
// pixels, the same image at the same index in both. Accounts, account groups,
// directory items and users store an index into them; 0 means no icon (its
// image is empty).
//
// Indexes 0 to 692 are the built-in icons, drawn at build time from the
// emoji font by the mapping resources/icons/category_icons.txt into two
// sheets beside the program ("Icons/categories_24.png" and
// "Icons/categories_32.png", 32 icons a row). With the extra icons switched on
// the lists are padded to 1001 images and the user's own icons
// ("UserIcons/*.ico" in the data folder) follow from index 1001.
class TCategoryIcons {
 public:
  static constexpr int kBuiltInCount = 693;
  static constexpr int kFirstUserIcon = 1001;
  static constexpr int kSheetColumns = 32;

  // The lists of the process, with the built-in icons loaded on first use
  // from the program folder.
  static TCategoryIcons& Instance();

  // Loads the built-in icons from the two sheets in a folder; a missing
  // sheet gives empty images (every index still answers).
  void LoadBuiltIn(const QString& folder);
  int Count() const;
  // The image at an index; an empty image of the size outside the lists.
  QPixmap Icon24(int index) const;
  QPixmap Icon32(int index) const;
  // Both sizes together, for a button or a menu item.
  QIcon Icon(int index) const;

  // When "ExtraIcons" in section "Settings" is 1: pads both lists to 1001
  // images with copies of image 0, then appends the user's icons from the
  // folder in ascending order of their names (by code units, so "C.ico"
  // before "a.ico"). Stops at the first file that cannot be read and returns
  // false with the reason; the icons appended so far stay.
  bool LoadExtraIcons(const QString& userIconsFolder, QString* error);

 private:
  void EnsureLoaded() const;

  mutable bool loaded_ = false;
  mutable std::vector<QPixmap> icons24_;
  mutable std::vector<QPixmap> icons32_;
};
