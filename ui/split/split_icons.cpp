/*
 * Paints the split editor's small pictures on transparent pixmaps 16 pixels high and lays category
 * icons out in strips. Blank supplies every canvas. Triangle, Arrow and CheckBox draw single
 * glyphs that SplitIcon wraps as icons, while the strip functions place CategoryIcon pixmaps with
 * 2-pixel gaps.
 */
#include "ui/split/split_icons.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/common/category_icons.h"

namespace {

constexpr int kSize = 16;

QPixmap Blank(int width = kSize) {
  QPixmap pixmap(width, kSize);
  // A new QPixmap's contents are undefined, so it is filled with transparency before anything is
  // painted.
  pixmap.fill(Qt::transparent);
  return pixmap;
}

QPixmap Triangle(const QColor& colour) {
  QPixmap pixmap = Blank();
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // The triangle points right and spans x 5 to 12 and y 3 to 13 inside the 16 by 16 square.
  path.moveTo(5, 3);
  path.lineTo(12, 8);
  path.lineTo(5, 13);
  path.closeSubpath();
  painter.fillPath(path, colour);
  return pixmap;
}

QPixmap Arrow() {
  QPixmap pixmap = Blank();
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
  painter.drawLine(2, 8, 13, 8);
  painter.drawLine(9, 4, 13, 8);
  painter.drawLine(9, 12, 13, 8);
  return pixmap;
}

QPixmap CheckBox(bool checked) {
  QPixmap pixmap = Blank();
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(0x70, 0x70, 0x70));
  painter.setBrush(Qt::white);
  painter.drawRect(2, 2, 11, 11);
  if (checked) {
    painter.setPen(QPen(QColor(0x00, 0x80, 0x00), 2));
    painter.drawLine(4, 8, 7, 11);
    painter.drawLine(7, 11, 12, 4);
  }
  return pixmap;
}

}  // namespace

QIcon SplitIcon(TSplitIcon icon) {
  switch (icon) {
    case TSplitIcon::kRowMarker:
      return QIcon(Triangle(QColor(0xD0, 0xD0, 0xD0)));
    case TSplitIcon::kCurrentRowMarker:
      return QIcon(Triangle(QColor(0x20, 0x60, 0xC0)));
    case TSplitIcon::kArrow:
      return QIcon(Arrow());
    case TSplitIcon::kChecked:
      return QIcon(CheckBox(true));
    case TSplitIcon::kUnchecked:
      return QIcon(CheckBox(false));
  }
  return QIcon();
}

QPixmap TransferPicture(uint32_t sourceIcon, uint32_t targetIcon) {
  // The width is 3*16+4 = 52: the source icon sits at x 0, the arrow at 18 and the target at 36,
  // each 16 wide with 2-pixel gaps.
  QPixmap pixmap = Blank(3 * kSize + 4);
  QPainter painter(&pixmap);
  painter.drawPixmap(0, 0, CategoryIcon(static_cast<int>(sourceIcon)).pixmap(kSize, kSize));
  painter.drawPixmap(kSize + 2, 0, Arrow());
  painter.drawPixmap(2 * kSize + 4, 0,
                     CategoryIcon(static_cast<int>(targetIcon)).pixmap(kSize, kSize));
  return pixmap;
}

QPixmap IconsSideBySide(const std::vector<uint32_t>& icons) {
  // Each icon takes 16 pixels plus a 2-pixel gap, so three icons make a strip 54 pixels wide.
  QPixmap pixmap = Blank(static_cast<int>(icons.size()) * (kSize + 2));
  QPainter painter(&pixmap);
  int x = 0;
  for (uint32_t icon : icons) {
    painter.drawPixmap(x, 0, CategoryIcon(static_cast<int>(icon)).pixmap(kSize, kSize));
    x += kSize + 2;
  }
  return pixmap;
}
