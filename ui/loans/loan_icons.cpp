#include "ui/loans/loan_icons.h"

#include "services/process_services.h"
#include "ui/common/image_list.h"
#include "ui/common/picture_texts.h"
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

// What a row image says to a screen reader: the kind of a loan, its access.
QString SpokenName(uint32_t index) {
  switch (index) {
    case 0:
      return GetLocalizedText(23103, QStringLiteral("Loan given"));
    case 1:
      return GetLocalizedText(23104, QStringLiteral("Credit taken"));
    case 2:
      return PictureTexts::Hidden();
    case 3:
      return PictureTexts::ReadOnly();
    default:
      return QString();
  }
}

}  // namespace

const VTUtils::TImageList& LoanIconList() {
  static const VTUtils::TImageList list = [] {
    VTUtils::TImageList icons(QSize(kSize, kSize));
    for (int i = 0; i < kCount; ++i) icons.Add(ToolbarPicture(NameOf(i), kSize));
    icons.SetSpokenNames(SpokenName);
    return icons;
  }();
  return list;
}

QIcon LoanIconPicture(int index) { return ToolbarImage(NameOf(index)); }
