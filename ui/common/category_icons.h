#pragma once

#include <QIcon>
#include <functional>

namespace VTUtils {
class TImageList;
}

// The shared category icon list by index, as accounts, account groups,
// directory entries and users store it: 693 built-in images (0 to 692); with
// extra icons switched on the list is padded to 1001 images and the user's
// own icons follow from index 1001. Index 0 means "no icon".
//
// Every window takes category icons through CategoryIcon, so the program's
// icon set plugs in at one place (SetCategoryIconSource) at start. Until then
// the icons are drawn stand-ins: a disc whose colour follows the index.

// Number of built-in images.
constexpr int kBuiltInCategoryIcons = 693;

// The icon of an index; a null icon for 0 and for an index outside the list.
QIcon CategoryIcon(int index);
// Number of images in the list (693 unless a source says otherwise).
int CategoryIconCount();

// The same icons as the 24-pixel image list that list rows reference
// (VTColumn::Images; AddCategoryRow), made on first use and again after the
// source changes. Image 0 is empty.
const VTUtils::TImageList& CategoryImageList();

// Installs the program's icon list: the function answers an index below
// count; a null function restores the drawn stand-ins.
void SetCategoryIconSource(std::function<QIcon(int)> source, int count);
