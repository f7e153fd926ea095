#include "ui/reports/report_icons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {

using S = TReportFilterState;

const QColor kBlue(0x05, 0x8D, 0xC7);
const QColor kGreen(0x50, 0xB4, 0x32);
const QColor kOrange(0xED, 0x56, 0x1B);
const QColor kInk(0x40, 0x40, 0x40);

// An icon drawn on a 24-pixel square, crisp at 16 and 32 pixels too.
QIcon Drawn(const std::function<void(QPainter&)>& draw) {
  QIcon icon;
  for (int size : {16, 24, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 24.0, size / 24.0);
    draw(painter);
    icon.addPixmap(pixmap);
  }
  return icon;
}

void Bars(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawRect(QRectF(3, 12, 5, 9));
  p.setBrush(kGreen);
  p.drawRect(QRectF(10, 5, 5, 16));
  p.setBrush(kOrange);
  p.drawRect(QRectF(17, 9, 5, 12));
}

void Line(QPainter& p) {
  p.setPen(QPen(kBlue, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({QPointF(3, 18), QPointF(9, 10), QPointF(14, 14), QPointF(21, 5)}));
}

void Area(QPainter& p) {
  QPainterPath path;
  path.moveTo(3, 21);
  path.lineTo(3, 15);
  path.lineTo(9, 8);
  path.lineTo(15, 12);
  path.lineTo(21, 5);
  path.lineTo(21, 21);
  path.closeSubpath();
  p.setPen(QPen(kBlue.darker(120), 1.5));
  QColor fill = kBlue;
  fill.setAlpha(150);
  p.setBrush(fill);
  p.drawPath(path);
}

void Pie(QPainter& p) {
  const QRectF box(3, 3, 18, 18);
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(kBlue);
  p.drawPie(box, 90 * 16, 200 * 16);
  p.setBrush(kGreen);
  p.drawPie(box, 290 * 16, 110 * 16);
  p.setBrush(kOrange);
  p.drawPie(box, 40 * 16, 50 * 16);
}

void Letter(QPainter& p, const QString& letter) {
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(3, 4, 18, 17), 2, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(kOrange);
  p.drawRect(QRectF(3.75, 4.75, 16.5, 4));
  QFont font;
  font.setPixelSize(10);
  font.setBold(true);
  p.setFont(font);
  p.setPen(kInk);
  p.drawText(QRectF(3, 9, 18, 12), Qt::AlignCenter, letter);
}

void Tree(QPainter& p, const QColor& color) {
  p.setPen(QPen(kInk, 1.2));
  p.drawLine(QPointF(6, 8), QPointF(6, 18));
  p.drawLine(QPointF(6, 13), QPointF(12, 13));
  p.drawLine(QPointF(6, 18), QPointF(12, 18));
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawRect(QRectF(3, 3, 7, 6));
  p.drawRect(QRectF(12, 10.5, 9, 5));
  p.drawRect(QRectF(12, 15.5, 9, 5));
}

void Person(QPainter& p, const QColor& color, double x) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawEllipse(QPointF(x, 8), 3.5, 3.5);
  p.drawRoundedRect(QRectF(x - 5, 12.5, 10, 8.5), 3, 3);
}

void Scales(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  p.drawPolygon(QPolygonF({QPointF(6, 3), QPointF(11, 9), QPointF(1, 9)}));
  p.setBrush(kOrange);
  p.drawPolygon(QPolygonF({QPointF(18, 21), QPointF(23, 15), QPointF(13, 15)}));
  p.setPen(QPen(kInk, 1.5));
  p.drawLine(QPointF(6, 9), QPointF(6, 21));
  p.drawLine(QPointF(18, 3), QPointF(18, 15));
}

}  // namespace

QIcon ReportItemIcon(S::TItem item) {
  switch (item) {
    case S::kSummary:
    case S::kPie:
      return Drawn(Pie);
    case S::kBarSummary:
    case S::kBar:
      return Drawn(Bars);
    case S::kTrend:
    case S::kLine:
      return Drawn(Line);
    case S::kArea:
      return Drawn(Area);
    case S::kIncomeExpense:
      return Drawn(Scales);
    case S::kCategories:
      return Drawn([](QPainter& p) { Tree(p, kBlue); });
    case S::kFamily:
      return Drawn([](QPainter& p) {
        Person(p, kGreen, 8);
        Person(p, kBlue, 16);
      });
    case S::kPayee:
      return Drawn([](QPainter& p) { Person(p, kOrange, 12); });
    case S::kProjects:
      return Drawn([](QPainter& p) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kGreen);
        p.drawRoundedRect(QRectF(3, 7, 18, 14), 2, 2);
        p.drawRect(QRectF(8, 4, 8, 3));
      });
    case S::kDay:
      return Drawn([](QPainter& p) { Letter(p, QStringLiteral("D")); });
    case S::kWeek:
      return Drawn([](QPainter& p) { Letter(p, QStringLiteral("W")); });
    case S::kMonth:
      return Drawn([](QPainter& p) { Letter(p, QStringLiteral("M")); });
    case S::kQuarter:
      return Drawn([](QPainter& p) { Letter(p, QStringLiteral("Q")); });
    case S::kYear:
      return Drawn([](QPainter& p) { Letter(p, QStringLiteral("Y")); });
    default:
      return QIcon();
  }
}

QIcon ReportFiltersIcon() {
  return Drawn([](QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF({QPointF(3, 4), QPointF(21, 4), QPointF(14, 12), QPointF(14, 20),
                             QPointF(10, 18), QPointF(10, 12)}));
  });
}

QIcon ReportLegendIcon() {
  return Drawn([](QPainter& p) {
    const QColor colors[] = {kBlue, kGreen, kOrange};
    for (int i = 0; i < 3; ++i) {
      p.setPen(Qt::NoPen);
      p.setBrush(colors[i]);
      p.drawRect(QRectF(3, 4 + i * 6.5, 5, 4));
      p.setPen(QPen(kInk, 1.5));
      p.drawLine(QPointF(11, 6 + i * 6.5), QPointF(21, 6 + i * 6.5));
    }
  });
}
