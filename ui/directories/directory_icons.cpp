/*
 * Returns toolbar icons for a category kind and paints two small markers with QPainter on
 * transparent pixmaps: an arrow for top-level income or expense categories and a crossed-out
 * closed eye for hidden accounts.
 */
#include "ui/directories/directory_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ui/common/toolbar_images.h"

QIcon KindIcon(uint64_t parentId) {
  switch (parentId) {
    case 2:
      return ToolbarImage(QStringLiteral("IncomeCategory"));
    case 3:
      return ToolbarImage(QStringLiteral("ExpenseCategory"));
    default:
      return ToolbarImage(QStringLiteral("AnyCategory"));
  }
}

QPixmap KindMarker(uint64_t parentId, int height) {
  if (parentId != 2 && parentId != 3) return QPixmap();
  // A third as wide as tall but at least 4 pixels: height 18 gives 6, height 9 gives 4.
  const int width = std::max(4, height / 3);
  QPixmap pixmap(width, height);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath arrow;
  const double w = width;
  const double h = height;
  // The arrow head fills the top third across the full width, and a shaft a third as wide runs
  // down the rest; the expense marker is the same shape mirrored.
  if (parentId == 2) {  // up: money coming in
    arrow.moveTo(w / 2, 0);
    arrow.lineTo(w, h / 3);
    arrow.lineTo(0, h / 3);
    painter.fillRect(QRectF(w / 3, h / 3, w / 3, h * 2 / 3), QColor(0x2e, 0x9d, 0x4a));
    painter.fillPath(arrow, QColor(0x2e, 0x9d, 0x4a));
  } else {  // down: money going out
    arrow.moveTo(w / 2, h);
    arrow.lineTo(w, h * 2 / 3);
    arrow.lineTo(0, h * 2 / 3);
    painter.fillRect(QRectF(w / 3, 0, w / 3, h * 2 / 3), QColor(0xc8, 0x3a, 0x32));
    painter.fillPath(arrow, QColor(0xc8, 0x3a, 0x32));
  }
  return pixmap;
}

QPixmap HiddenAccountMarker(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The line width grows with the size but stays at least 1: size 16 gives 1.6.
  QPen pen(QColor(0x60, 0x60, 0x60), std::max(1.0, size / 10.0));
  painter.setPen(pen);
  const QRectF eye(1, size * 0.3, size - 2, size * 0.4);
  // Qt angles are in sixteenths of a degree, counter-clockwise from three o'clock, so this draws
  // the lower half of the ellipse.
  painter.drawArc(eye, 180 * 16, 180 * 16);  // a closed lid
  // Three lashes hang below at a quarter, half and three quarters of the width; the outer two
  // slant outward by size * 0.05.
  for (int i = 1; i <= 3; ++i) {
    const double x = size * i / 4.0;
    painter.drawLine(QPointF(x, size * 0.62), QPointF(x - size * 0.05 * (2 - i), size * 0.8));
  }
  // A diagonal stroke from bottom left to top right crosses out the eye.
  painter.drawLine(QPointF(1, size - 2), QPointF(size - 2, 1));
  return pixmap;
}
