#include "ui/budgets/budget_icons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

QImage Blank() {
  QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// A padlock.
QImage ReadOnlyImage() {
  QImage image = Blank();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(90, 90, 90), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawArc(QRectF(7, 3, 10, 12), 0, 180 * 16);
  painter.drawLine(QPointF(7, 9), QPointF(7, 11));
  painter.drawLine(QPointF(17, 9), QPointF(17, 11));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(200, 150, 40));
  painter.drawRoundedRect(QRectF(5, 11, 14, 10), 2, 2);
  return image;
}

// An eye, struck through.
QImage HiddenImage() {
  QImage image = Blank();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(60, 90, 160), 2));
  QPainterPath eye;
  eye.moveTo(3, 12);
  eye.quadTo(12, 3, 21, 12);
  eye.quadTo(12, 21, 3, 12);
  painter.drawPath(eye);
  painter.setBrush(QColor(60, 90, 160));
  painter.drawEllipse(QPointF(12, 12), 2.5, 2.5);
  painter.setPen(QPen(QColor(200, 40, 40), 2));
  painter.drawLine(QPointF(4, 20), QPointF(20, 4));
  return image;
}

}  // namespace

const VTUtils::TImageList& BudgetIcons() {
  static const VTUtils::TImageList icons = [] {
    VTUtils::TImageList list(QSize(24, 24));
    list.Add(ReadOnlyImage());
    list.Add(HiddenImage());
    return list;
  }();
  return icons;
}
