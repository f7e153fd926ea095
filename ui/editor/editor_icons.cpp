#include "ui/editor/editor_icons.h"

#include <algorithm>

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 24;

QPixmap Canvas() {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour) {
  p.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(from, to);
  const QPointF d = (to - from) / std::max(1.0, QLineF(from, to).length());
  const QPointF n(-d.y(), d.x());
  p.drawLine(to, to - d * 5 + n * 4);
  p.drawLine(to, to - d * 5 - n * 4);
}

void Disc(QPainter& p, const QColor& colour, const QColor& mark) {
  p.setPen(QPen(colour.darker(130), 1));
  p.setBrush(colour);
  p.drawEllipse(QRectF(4, 4, 16, 16));
  p.setPen(QPen(mark, 2));
  p.setBrush(Qt::NoBrush);
}

QPixmap Draw(TEditorIcon icon) {
  QPixmap pixmap = Canvas();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(70, 70, 70);
  switch (icon) {
    case TEditorIcon::kCalculator:
      p.setPen(QPen(ink, 1.2));
      p.setBrush(QColor(235, 235, 235));
      p.drawRoundedRect(QRectF(5, 2.5, 14, 19), 2, 2);
      p.setBrush(QColor(170, 210, 170));
      p.drawRect(QRectF(7.5, 5, 9, 4));
      p.setBrush(ink);
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) p.drawRect(QRectF(7.5 + col * 3.2, 11 + row * 3.2, 2, 2));
      break;
    case TEditorIcon::kPriceRowsHidden:
    case TEditorIcon::kPriceRowsShown:
      p.setPen(QPen(ink, 1.2));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4, 4, 16, 16));
      p.drawLine(QPointF(4, 9.5), QPointF(20, 9.5));
      if (icon == TEditorIcon::kPriceRowsShown) {
        p.drawLine(QPointF(4, 14.5), QPointF(20, 14.5));
        p.drawLine(QPointF(12, 4), QPointF(12, 20));
      } else {
        p.drawLine(QPointF(8, 15), QPointF(16, 15));
        p.drawLine(QPointF(12, 11), QPointF(12, 19));
      }
      break;
    case TEditorIcon::kUncleared:
      Disc(p, QColor(200, 200, 200), ink);
      break;
    case TEditorIcon::kCleared:
      Disc(p, QColor(120, 190, 110), Qt::white);
      p.drawPolyline(QPolygonF({QPointF(8, 12), QPointF(11, 15), QPointF(16, 9)}));
      break;
    case TEditorIcon::kReconciled:
      Disc(p, QColor(80, 130, 210), Qt::white);
      p.drawPolyline(QPolygonF({QPointF(7, 12), QPointF(10, 15), QPointF(15, 9)}));
      p.drawPolyline(QPolygonF({QPointF(11, 15), QPointF(17, 9)}));
      break;
    case TEditorIcon::kExpense:
      Arrow(p, QPointF(12, 4), QPointF(12, 20), QColor(200, 60, 50));
      break;
    case TEditorIcon::kIncome:
      Arrow(p, QPointF(12, 20), QPointF(12, 4), QColor(50, 150, 60));
      break;
    case TEditorIcon::kTransfer:
      Arrow(p, QPointF(3, 9), QPointF(20, 9), QColor(50, 100, 190));
      Arrow(p, QPointF(21, 16), QPointF(4, 16), QColor(50, 100, 190));
      break;
    case TEditorIcon::kHistory:
      p.setPen(QPen(ink, 1.8));
      p.setBrush(Qt::white);
      p.drawEllipse(QRectF(3, 3, 18, 18));
      p.drawLine(QPointF(12, 12), QPointF(12, 6));
      p.drawLine(QPointF(12, 12), QPointF(16, 14));
      break;
    case TEditorIcon::kAdvanced:
      p.setPen(QPen(ink, 1.8));
      for (int i = 0; i < 3; ++i) {
        const double y = 6 + i * 6;
        p.drawLine(QPointF(4, y), QPointF(20, y));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8 + i * 4, y), 2.2, 2.2);
      }
      break;
    case TEditorIcon::kCategorize:
      p.setPen(QPen(ink, 1.2));
      p.setBrush(QColor(240, 200, 90));
      p.drawPolygon(QPolygonF(
          {QPointF(3, 12), QPointF(10, 4), QPointF(20, 4), QPointF(20, 20), QPointF(10, 20)}));
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(9, 12), 1.8, 1.8);
      break;
    case TEditorIcon::kExtraFields:
      p.setPen(QPen(ink, 1.2));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(3, 5, 18, 5));
      p.drawRect(QRectF(3, 14, 18, 5));
      break;
    case TEditorIcon::kFiles: {
      p.setPen(QPen(ink, 1.2));
      p.setBrush(Qt::white);
      QPainterPath page;
      page.moveTo(6, 3);
      page.lineTo(14, 3);
      page.lineTo(18, 7);
      page.lineTo(18, 21);
      page.lineTo(6, 21);
      page.closeSubpath();
      p.drawPath(page);
      p.drawLine(QPointF(9, 11), QPointF(15, 11));
      p.drawLine(QPointF(9, 15), QPointF(15, 15));
      break;
    }
    case TEditorIcon::kSchedule:
      p.setPen(QPen(ink, 1.2));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(3, 5, 18, 16));
      p.setBrush(QColor(210, 80, 70));
      p.drawRect(QRectF(3, 5, 18, 4));
      p.setBrush(ink);
      for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) p.drawRect(QRectF(5.5 + col * 4, 12 + row * 4, 2, 2));
      break;
    case TEditorIcon::kCurrency:
      p.setPen(QPen(QColor(150, 110, 20), 1.2));
      p.setBrush(QColor(245, 200, 70));
      p.drawEllipse(QRectF(3, 3, 18, 18));
      p.setPen(QPen(QColor(150, 110, 20), 1.8));
      p.drawLine(QPointF(12, 6), QPointF(12, 18));
      p.drawArc(QRectF(8, 7, 8, 5), 30 * 16, 240 * 16);
      p.drawArc(QRectF(8, 12, 8, 5), 210 * 16, 240 * 16);
      break;
    case TEditorIcon::kLoan:
      p.setPen(QPen(ink, 1.2));
      p.setBrush(QColor(150, 200, 230));
      p.drawRect(QRectF(3, 8, 18, 11));
      p.drawLine(QPointF(3, 12), QPointF(21, 12));
      Arrow(p, QPointF(12, 2), QPointF(12, 8), QColor(50, 100, 190));
      break;
    case TEditorIcon::kAdd:
      p.setPen(QPen(QColor(50, 150, 60), 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(12, 5), QPointF(12, 19));
      p.drawLine(QPointF(5, 12), QPointF(19, 12));
      break;
    case TEditorIcon::kRemove:
      p.setPen(QPen(QColor(200, 60, 50), 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(5, 12), QPointF(19, 12));
      break;
  }
  return pixmap;
}

}  // namespace

QIcon EditorIcon(TEditorIcon icon) { return QIcon(Draw(icon)); }
