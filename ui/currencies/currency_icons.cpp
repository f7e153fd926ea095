#include "ui/currencies/currency_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <numbers>

namespace {

const QColor kInk(0x33, 0x4a, 0x66);
const QColor kGreen(0x2e, 0x8b, 0x57);
const QColor kRed(0xc0, 0x39, 0x2b);
const QColor kGold(0xe0, 0xa8, 0x20);
const QColor kBlue(0x2f, 0x6f, 0xd0);

QPen Stroke(const QColor& colour, qreal width = 2.2) {
  QPen pen(colour, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

QPainterPath Star(QPointF centre, qreal outer, qreal inner) {
  QPainterPath path;
  for (int k = 0; k < 10; ++k) {
    const qreal angle = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
    const qreal r = k % 2 == 0 ? outer : inner;
    const QPointF point(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
    if (k == 0)
      path.moveTo(point);
    else
      path.lineTo(point);
  }
  path.closeSubpath();
  return path;
}

// Draws the image on a 24 x 24 canvas.
void Draw(QPainter& p, TCurrencyIcon which) {
  p.setBrush(Qt::NoBrush);
  switch (which) {
    case TCurrencyIcon::kAdd:
      p.setPen(Stroke(kGreen, 3));
      p.drawLine(QPointF(12, 5), QPointF(12, 19));
      p.drawLine(QPointF(5, 12), QPointF(19, 12));
      break;
    case TCurrencyIcon::kEdit:
      p.setPen(Stroke(kInk, 2));
      p.setBrush(kGold);
      p.drawPolygon(QPolygonF(
          {QPointF(5, 19), QPointF(6, 15), QPointF(16, 5), QPointF(19, 8), QPointF(9, 18)}));
      p.drawLine(QPointF(4, 21), QPointF(20, 21));
      break;
    case TCurrencyIcon::kDelete:
      p.setPen(Stroke(kRed, 3));
      p.drawLine(QPointF(6, 6), QPointF(18, 18));
      p.drawLine(QPointF(18, 6), QPointF(6, 18));
      break;
    case TCurrencyIcon::kClose:
      p.setPen(Stroke(kInk, 2));
      p.drawRect(QRectF(4, 3, 11, 18));
      p.setPen(Stroke(kBlue, 2.4));
      p.drawLine(QPointF(10, 12), QPointF(21, 12));
      p.drawLine(QPointF(17, 8), QPointF(21, 12));
      p.drawLine(QPointF(17, 16), QPointF(21, 12));
      break;
    case TCurrencyIcon::kDownload:
      p.setPen(Stroke(kBlue, 2.6));
      p.drawLine(QPointF(12, 3), QPointF(12, 15));
      p.drawLine(QPointF(7, 10), QPointF(12, 15));
      p.drawLine(QPointF(17, 10), QPointF(12, 15));
      p.setPen(Stroke(kInk, 2.2));
      p.drawLine(QPointF(4, 19), QPointF(20, 19));
      break;
    case TCurrencyIcon::kDefaultMark:
      p.setPen(Stroke(kGold.darker(140), 1.2));
      p.setBrush(kGold);
      p.drawPath(Star(QPointF(12, 12.5), 10, 4.2));
      break;
    case TCurrencyIcon::kEnable:
      p.setPen(Stroke(kGreen, 3));
      p.drawPolyline(QPolygonF({QPointF(5, 12), QPointF(10, 17), QPointF(19, 6)}));
      break;
    case TCurrencyIcon::kDisable:
      p.setPen(Stroke(kRed, 2.4));
      p.drawEllipse(QPointF(12, 12), 8, 8);
      p.drawLine(QPointF(6.5, 17.5), QPointF(17.5, 6.5));
      break;
    case TCurrencyIcon::kExchangeRates:
      p.setPen(Stroke(kBlue, 2.2));
      p.drawLine(QPointF(4, 8), QPointF(19, 8));
      p.drawLine(QPointF(15, 4), QPointF(19, 8));
      p.drawLine(QPointF(15, 12), QPointF(19, 8));
      p.setPen(Stroke(kGreen, 2.2));
      p.drawLine(QPointF(20, 16), QPointF(5, 16));
      p.drawLine(QPointF(9, 12), QPointF(5, 16));
      p.drawLine(QPointF(9, 20), QPointF(5, 16));
      break;
    case TCurrencyIcon::kSearch:
      p.setPen(Stroke(kInk, 2.4));
      p.drawEllipse(QPointF(10, 10), 6, 6);
      p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
      break;
    case TCurrencyIcon::kClearSearch:
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x99, 0x99, 0x99));
      p.drawEllipse(QPointF(12, 12), 9, 9);
      p.setPen(Stroke(Qt::white, 2.4));
      p.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 15.5));
      p.drawLine(QPointF(15.5, 8.5), QPointF(8.5, 15.5));
      break;
    case TCurrencyIcon::kCalculator: {
      p.setPen(Stroke(kInk, 1.6));
      p.setBrush(QColor(0xee, 0xee, 0xee));
      p.drawRoundedRect(QRectF(5, 2.5, 14, 19), 2, 2);
      p.setBrush(QColor(0xb8, 0xd8, 0xb0));
      p.drawRect(QRectF(7.5, 5, 9, 4));
      p.setPen(Qt::NoPen);
      p.setBrush(kInk);
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
          p.drawRect(QRectF(7.5 + column * 3.2, 11 + row * 3.2, 2.2, 2.2));
      }
      break;
    }
    case TCurrencyIcon::kCurrency:
      p.setPen(Stroke(kGold.darker(150), 1.6));
      p.setBrush(kGold);
      p.drawEllipse(QPointF(12, 12), 10, 10);
      p.setPen(Stroke(kGold.darker(170), 2));
      p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
      p.drawLine(QPointF(12, 8), QPointF(12, 16));
      break;
  }
}

QPixmap Render(TCurrencyIcon which, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 24.0, size / 24.0);
  Draw(painter, which);
  return pixmap;
}

}  // namespace

QIcon CurrencyIcon(TCurrencyIcon which) {
  QIcon icon;
  for (int size : {16, 24, 32}) icon.addPixmap(Render(which, size));
  return icon;
}
