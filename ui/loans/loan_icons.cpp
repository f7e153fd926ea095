#include "ui/loans/loan_icons.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "ui/common/image_list.h"

namespace {

constexpr int kSize = 16;
constexpr int kCount = 4;

struct TLook {
  unsigned colour;
  const char16_t* glyph;
};

TLook LookOf(int index) {
  switch (index) {
    case 0:
      return {0x2e7d32, u"\u2192"};  // money lent out
    case 1:
      return {0xef6c00, u"\u2190"};  // money borrowed in
    case 2:
      return {0x9e9e9e, u"\u25cc"};  // hidden
    case 3:
      return {0x546e7a, u"\u2205"};  // read-only
    default:
      return {0x757575, u"?"};
  }
}

QImage Draw(const TLook& look, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QColor colour = QColor::fromRgb(look.colour);
  painter.setPen(colour.darker(130));
  painter.setBrush(colour);
  painter.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
  QFont font = painter.font();
  font.setPixelSize(size * 2 / 3);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::fromUtf16(look.glyph));
  return image;
}

}  // namespace

const VTUtils::TImageList& LoanIconList() {
  static const VTUtils::TImageList list = [] {
    VTUtils::TImageList icons(QSize(kSize, kSize));
    for (int i = 0; i < kCount; ++i) icons.Add(Draw(LookOf(i), kSize));
    return icons;
  }();
  return list;
}

QIcon LoanIconPicture(int index) {
  QIcon icon;
  for (int size : {16, 24}) icon.addPixmap(QPixmap::fromImage(Draw(LookOf(index), size)));
  return icon;
}
