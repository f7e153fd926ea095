#include "ui/loans/loan_icons.h"

#include "ui/common/image_list.h"
#include "ui/common/toolbar_images.h"

namespace {

constexpr int kSize = 16;
constexpr int kCount = 4;

// The rows' images by index: money lent out, money borrowed in, hidden,
// read-only (toolbar_images.h).
QString NameOf(int index) {
  static const char* const names[kCount] = {"LoanLent", "LoanBorrowed", "Hidden", "ReadOnly"};
  return index >= 0 && index < kCount ? QString::fromLatin1(names[index]) : QString();
}

}  // namespace

const VTUtils::TImageList& LoanIconList() {
  static const VTUtils::TImageList list = [] {
    VTUtils::TImageList icons(QSize(kSize, kSize));
    for (int i = 0; i < kCount; ++i) icons.Add(ToolbarPicture(NameOf(i), kSize));
    return icons;
  }();
  return list;
}

QIcon LoanIconPicture(int index) { return ToolbarImage(NameOf(index)); }
