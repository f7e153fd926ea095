#include "ui/calendar/calendar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <map>

#include "ui/calendar/calendar_rows.h"

namespace Calendar {

namespace {

QImage Blank(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

void Chevron(QPainter& p, bool down, const QColor& color) {
  p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath path;
  if (down) {
    path.moveTo(3, 5);
    path.lineTo(8, 10);
    path.lineTo(13, 5);
  } else {
    path.moveTo(3, 11);
    path.lineTo(8, 6);
    path.lineTo(13, 11);
  }
  p.drawPath(path);
}

QImage DrawRowIcon(int index) {
  QImage image = Blank(16);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor red(200, 40, 40);
  const QColor green(40, 150, 50);
  const QColor blue(40, 100, 200);
  switch (index) {
    case kIconExpense:
      p.setPen(Qt::NoPen);
      p.setBrush(red);
      p.drawRoundedRect(QRectF(2, 6.5, 12, 3), 1, 1);
      break;
    case kIconIncome:
      p.setPen(Qt::NoPen);
      p.setBrush(green);
      p.drawRoundedRect(QRectF(2, 6.5, 12, 3), 1, 1);
      p.drawRoundedRect(QRectF(6.5, 2, 3, 12), 1, 1);
      break;
    case kIconTransfer:
      p.setPen(QPen(blue, 1.2));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(1, 1, 14, 14));
      p.setPen(QPen(blue, 1.6, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(4, 6), QPointF(12, 6));
      p.drawLine(QPointF(12, 6), QPointF(10, 4));
      p.drawLine(QPointF(4, 10), QPointF(12, 10));
      p.drawLine(QPointF(4, 10), QPointF(6, 12));
      break;
    case kIconMore:
      Chevron(p, true, blue);
      break;
    case kIconLess:
      Chevron(p, false, blue);
      break;
    case kIconHasTransactions:
      p.setPen(QPen(QColor(20, 90, 30), 1));
      p.setBrush(green);
      p.drawRect(QRectF(3, 1.5, 10, 13));
      p.setPen(QPen(Qt::white, 1));
      p.drawLine(QPointF(5, 5), QPointF(11, 5));
      p.drawLine(QPointF(5, 8), QPointF(11, 8));
      break;
    case kIconHasTasks:
      p.setPen(QPen(QColor(90, 90, 90), 1));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(1.5, 2.5, 13, 11));
      p.fillRect(QRectF(2, 3, 12, 2), QColor(80, 120, 200));
      p.setPen(QPen(red, 1.8, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(5, 9), QPointF(7, 11));
      p.drawLine(QPointF(7, 11), QPointF(11, 6.5));
      break;
    case kIconEvent:
      p.setPen(QPen(QColor(120, 120, 120), 1));
      p.setBrush(QColor(255, 250, 220));
      p.drawRect(QRectF(3, 1.5, 10, 13));
      p.setPen(QPen(QColor(120, 120, 120), 1));
      for (int y = 5; y <= 11; y += 3) p.drawLine(QPointF(5, y), QPointF(11, y));
      break;
    case kIconTaskFailed:
      p.setPen(QPen(red, 2.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(4, 4), QPointF(12, 12));
      p.drawLine(QPointF(12, 4), QPointF(4, 12));
      break;
    case kIconTaskInProgress:
      p.setPen(QPen(QColor(150, 120, 0), 1));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(1.5, 5.5, 13, 5));
      p.fillRect(QRectF(2, 6, 7, 4), QColor(240, 200, 0));
      break;
    case kIconTaskCompleted:
      p.setPen(QPen(green, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawLine(QPointF(3, 8.5), QPointF(6.5, 12));
      p.drawLine(QPointF(6.5, 12), QPointF(13, 4));
      break;
    default:
      break;
  }
  return image;
}

QImage DrawToolImage(TToolImage kind, int size) {
  QImage image = Blank(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 16.0, size / 16.0);
  const QColor ink(60, 80, 120);
  p.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  switch (kind) {
    case TToolImage::kPanel:
      p.drawRect(QRectF(1.5, 2.5, 13, 11));
      p.fillRect(QRectF(2, 3, 4, 10), QColor(150, 180, 230));
      break;
    case TToolImage::kList:
      for (int y = 4; y <= 12; y += 4) p.drawLine(QPointF(3, y), QPointF(13, y));
      break;
    case TToolImage::kCategories:
      p.setBrush(QColor(240, 200, 80));
      p.drawRect(QRectF(2, 4, 12, 9));
      p.drawRect(QRectF(2, 3, 5, 2));
      break;
    case TToolImage::kFamily:
      p.setBrush(QColor(120, 170, 230));
      p.drawEllipse(QRectF(2, 3, 4, 4));
      p.drawEllipse(QRectF(9, 3, 4, 4));
      p.drawRect(QRectF(2, 8, 4, 5));
      p.drawRect(QRectF(9, 8, 4, 5));
      break;
    case TToolImage::kPayee:
      p.setBrush(QColor(120, 200, 140));
      p.drawRect(QRectF(2, 6, 12, 7));
      p.drawLine(QPointF(1, 6), QPointF(8, 2));
      p.drawLine(QPointF(8, 2), QPointF(15, 6));
      break;
    case TToolImage::kCellHeight:
      p.drawRect(QRectF(4, 2, 8, 12));
      p.drawLine(QPointF(8, 4), QPointF(8, 12));
      p.drawLine(QPointF(6, 6), QPointF(8, 4));
      p.drawLine(QPointF(10, 6), QPointF(8, 4));
      p.drawLine(QPointF(6, 10), QPointF(8, 12));
      p.drawLine(QPointF(10, 10), QPointF(8, 12));
      break;
    case TToolImage::kView:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(1.5, 2.5, 13, 11));
      for (int x = 5; x <= 11; x += 3) p.drawLine(QPointF(x, 3), QPointF(x, 13));
      p.drawLine(QPointF(2, 7), QPointF(14, 7));
      p.drawLine(QPointF(2, 10), QPointF(14, 10));
      break;
    case TToolImage::kProjects:
      p.setBrush(QColor(200, 150, 220));
      p.drawRect(QRectF(2, 5, 12, 8));
      p.drawRect(QRectF(5, 2.5, 6, 2.5));
      break;
    case TToolImage::kFilter: {
      QPainterPath funnel;
      funnel.moveTo(2, 3);
      funnel.lineTo(14, 3);
      funnel.lineTo(9.5, 8.5);
      funnel.lineTo(9.5, 13);
      funnel.lineTo(6.5, 14);
      funnel.lineTo(6.5, 8.5);
      funnel.closeSubpath();
      p.setBrush(QColor(170, 200, 240));
      p.drawPath(funnel);
      break;
    }
    case TToolImage::kUncleared:
      p.setBrush(QColor(230, 230, 230));
      p.drawEllipse(QRectF(3, 3, 10, 10));
      break;
    case TToolImage::kCleared:
      p.setBrush(QColor(120, 200, 120));
      p.drawEllipse(QRectF(3, 3, 10, 10));
      break;
    case TToolImage::kReconciled:
      p.setBrush(QColor(40, 140, 60));
      p.drawEllipse(QRectF(3, 3, 10, 10));
      p.setPen(QPen(Qt::white, 1.5));
      p.drawLine(QPointF(5.5, 8), QPointF(7.5, 10));
      p.drawLine(QPointF(7.5, 10), QPointF(10.5, 6));
      break;
    case TToolImage::kFailed:
      p.drawImage(QRectF(0, 0, 16, 16), DrawRowIcon(kIconTaskFailed));
      break;
    case TToolImage::kInProgress:
      p.drawImage(QRectF(0, 0, 16, 16), DrawRowIcon(kIconTaskInProgress));
      break;
    case TToolImage::kCompleted:
      p.drawImage(QRectF(0, 0, 16, 16), DrawRowIcon(kIconTaskCompleted));
      break;
    case TToolImage::kColumns:
      p.drawRect(QRectF(1.5, 2.5, 13, 11));
      p.drawLine(QPointF(6, 3), QPointF(6, 13));
      p.drawLine(QPointF(10, 3), QPointF(10, 13));
      break;
    case TToolImage::kAscending:
    case TToolImage::kDescending: {
      const bool up = kind == TToolImage::kAscending;
      p.drawLine(QPointF(5, 2), QPointF(5, 14));
      p.drawLine(QPointF(5, up ? 2 : 14), QPointF(2.5, up ? 5 : 11));
      p.drawLine(QPointF(5, up ? 2 : 14), QPointF(7.5, up ? 5 : 11));
      for (int i = 0; i < 3; ++i) {
        const double width = up ? 2 + 2 * i : 6 - 2 * i;
        p.drawLine(QPointF(9, 4 + 4 * i), QPointF(9 + width, 4 + 4 * i));
      }
      break;
    }
    case TToolImage::kActions:
      p.setBrush(QColor(250, 210, 90));
      p.drawPolygon(QPolygonF({QPointF(9, 1), QPointF(3, 9), QPointF(8, 9), QPointF(7, 15),
                               QPointF(13, 7), QPointF(8, 7)}));
      break;
  }
  return image;
}

QImage DrawSummaryIcon(int index) {
  QImage image = Blank(24);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  switch (index) {
    case 0:  // a stack of coins
      p.setPen(QPen(QColor(150, 110, 0), 1));
      p.setBrush(QColor(250, 205, 60));
      for (int i = 0; i < 3; ++i) p.drawEllipse(QRectF(4, 14 - 4 * i, 16, 7));
      break;
    case 1:  // two hands passing a coin: arrows both ways
      p.setPen(QPen(QColor(40, 100, 200), 2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(4, 8), QPointF(19, 8));
      p.drawLine(QPointF(19, 8), QPointF(15, 4));
      p.drawLine(QPointF(5, 16), QPointF(20, 16));
      p.drawLine(QPointF(5, 16), QPointF(9, 20));
      break;
    default:  // the sum sign
      p.setPen(QPen(QColor(40, 130, 60), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF(
          {QPointF(18, 4), QPointF(6, 4), QPointF(13, 12), QPointF(6, 20), QPointF(18, 20)}));
      break;
  }
  return image;
}

}  // namespace

const QImage& TransactionIcon(int index) {
  static const std::array<QImage, kIconCount> icons = [] {
    std::array<QImage, kIconCount> drawn;
    for (int i = 0; i < kIconCount; ++i) drawn[size_t(i)] = DrawRowIcon(i);
    return drawn;
  }();
  static const QImage none;
  return index >= 0 && index < kIconCount ? icons[size_t(index)] : none;
}

QIcon ToolIcon(TToolImage image) {
  QIcon icon;
  for (int size : {16, 24, 32}) icon.addPixmap(QPixmap::fromImage(DrawToolImage(image, size)));
  return icon;
}

const QImage& SummaryIcon(int index) {
  static const std::array<QImage, 3> icons = {DrawSummaryIcon(0), DrawSummaryIcon(1),
                                              DrawSummaryIcon(2)};
  return icons[size_t(index < 0 || index > 2 ? 2 : index)];
}

}  // namespace Calendar
