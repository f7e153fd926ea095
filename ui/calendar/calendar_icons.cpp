/*
 * Draws the calendar's small pictures in code on first use and keeps them in function-local
 * statics. It also maps tool-image values onto icons from the shared bar and toolbar image sets.
 * TransactionIcon paints one 16-pixel image per index below kIconCount through DrawRowIcon on its
 * first call, and SummaryIcon paints three 24-pixel images through DrawSummaryIcon. Both return
 * references to those statics, which stay valid for the rest of the program. Both drawing helpers
 * start from a transparent Blank image and paint with antialiasing.
 */
#include "ui/calendar/calendar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <map>

#include "ui/calendar/calendar_rows.h"
#include "ui/common/bar_icons.h"
#include "ui/common/toolbar_images.h"

namespace Calendar {

namespace {

// A size-by-size premultiplied ARGB image filled with transparency, so only the painted strokes
// show over a cell.
QImage Blank(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// A three-point path in the 16-pixel box, with its apex at y 10 pointing down or at y 6 pointing
// up. Round caps and joins soften the 2.2-pixel stroke.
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

// Each case paints one icon index in 16 by 16 pixels. An index with no case stays blank.
QImage DrawRowIcon(int index) {
  QImage image = Blank(16);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor red(200, 40, 40);
  const QColor green(40, 150, 50);
  const QColor blue(40, 100, 200);
  switch (index) {
    // A horizontal red bar.
    case kIconExpense:
      p.setPen(Qt::NoPen);
      p.setBrush(red);
      p.drawRoundedRect(QRectF(2, 6.5, 12, 3), 1, 1);
      break;
    // The same bar plus a vertical one, forming a green plus sign.
    case kIconIncome:
      p.setPen(Qt::NoPen);
      p.setBrush(green);
      p.drawRoundedRect(QRectF(2, 6.5, 12, 3), 1, 1);
      p.drawRoundedRect(QRectF(6.5, 2, 3, 12), 1, 1);
      break;
    // A circle holding two arrows: the upper one points right, the lower one points left.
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
    // kIconMore gets the downward chevron and kIconLess the upward one.
    case kIconMore:
      Chevron(p, true, blue);
      break;
    case kIconLess:
      Chevron(p, false, blue);
      break;
    // A green sheet with two white lines.
    case kIconHasTransactions:
      p.setPen(QPen(QColor(20, 90, 30), 1));
      p.setBrush(green);
      p.drawRect(QRectF(3, 1.5, 10, 13));
      p.setPen(QPen(Qt::white, 1));
      p.drawLine(QPointF(5, 5), QPointF(11, 5));
      p.drawLine(QPointF(5, 8), QPointF(11, 8));
      break;
    // A white box with a blue top band and a red tick inside.
    case kIconHasTasks:
      p.setPen(QPen(QColor(90, 90, 90), 1));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(1.5, 2.5, 13, 11));
      p.fillRect(QRectF(2, 3, 12, 2), QColor(80, 120, 200));
      p.setPen(QPen(red, 1.8, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(5, 9), QPointF(7, 11));
      p.drawLine(QPointF(7, 11), QPointF(11, 6.5));
      break;
    // A pale sheet with three grey lines at y 5, 8 and 11.
    case kIconEvent:
      p.setPen(QPen(QColor(120, 120, 120), 1));
      p.setBrush(QColor(255, 250, 220));
      p.drawRect(QRectF(3, 1.5, 10, 13));
      p.setPen(QPen(QColor(120, 120, 120), 1));
      for (int y = 5; y <= 11; y += 3) p.drawLine(QPointF(5, y), QPointF(11, y));
      break;
    // A red cross.
    case kIconTaskFailed:
      p.setPen(QPen(red, 2.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(4, 4), QPointF(12, 12));
      p.drawLine(QPointF(12, 4), QPointF(4, 12));
      break;
    // A bar frame filled in yellow for 7 of its 12 inner pixels.
    case kIconTaskInProgress:
      p.setPen(QPen(QColor(150, 120, 0), 1));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(1.5, 5.5, 13, 5));
      p.fillRect(QRectF(2, 6, 7, 4), QColor(240, 200, 0));
      break;
    // A green tick.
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

// Any index other than 0 or 1 draws the sum sign; SummaryIcon only passes 0..2.
QImage DrawSummaryIcon(int index) {
  QImage image = Blank(24);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  switch (index) {
    case 0:  // a stack of coins
      p.setPen(QPen(QColor(150, 110, 0), 1));
      p.setBrush(QColor(250, 205, 60));
      // Three ellipses with tops at y 14, 10 and 6, drawn bottom first, so each upper coin
      // overlaps the one below.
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
      // A sigma traced from the top right corner.
      p.drawPolyline(QPolygonF(
          {QPointF(18, 4), QPointF(6, 4), QPointF(13, 12), QPointF(6, 20), QPointF(18, 20)}));
      break;
  }
  return image;
}

}  // namespace

const QImage& TransactionIcon(int index) {
  // Built once, on the first call, by drawing every index 0..kIconCount-1.
  static const std::array<QImage, kIconCount> icons = [] {
    std::array<QImage, kIconCount> drawn;
    for (int i = 0; i < kIconCount; ++i) drawn[size_t(i)] = DrawRowIcon(i);
    return drawn;
  }();
  static const QImage none;
  // An index outside that range returns a static null image rather than reading past the array.
  return index >= 0 && index < kIconCount ? icons[size_t(index)] : none;
}

// Each enumerator maps to a named toolbar image or a bar icon; a value outside the enumeration
// falls past the switch to an empty QIcon.
QIcon ToolIcon(TToolImage image) {
  switch (image) {
    case TToolImage::kPanel:
      return ToolbarImage(QStringLiteral("AccountsPanel"));
    case TToolImage::kList:
      return BarIcon(TBarIcon::FlatList);
    case TToolImage::kCategories:
      return BarIcon(TBarIcon::Category);
    case TToolImage::kFamily:
      return BarIcon(TBarIcon::Family);
    case TToolImage::kPayee:
      return BarIcon(TBarIcon::Payee);
    case TToolImage::kCellHeight:
      return ToolbarImage(QStringLiteral("CellHeight"));
    case TToolImage::kView:
      return BarIcon(TBarIcon::View);
    case TToolImage::kProjects:
      return BarIcon(TBarIcon::Project);
    case TToolImage::kFilter:
      return BarIcon(TBarIcon::Filters);
    case TToolImage::kUncleared:
      return BarIcon(TBarIcon::Uncleared);
    case TToolImage::kCleared:
      return BarIcon(TBarIcon::Cleared);
    case TToolImage::kReconciled:
      return BarIcon(TBarIcon::Reconciled);
    case TToolImage::kFailed:
      return BarIcon(TBarIcon::Failed);
    case TToolImage::kInProgress:
      return BarIcon(TBarIcon::InProgress);
    case TToolImage::kCompleted:
      return BarIcon(TBarIcon::Completed);
    case TToolImage::kColumns:
      return BarIcon(TBarIcon::Columns);
    case TToolImage::kAscending:
      return ToolbarImage(QStringLiteral("SortAscending"));
    case TToolImage::kDescending:
      return ToolbarImage(QStringLiteral("SortDescending"));
    case TToolImage::kActions:
      return BarIcon(TBarIcon::Actions);
  }
  return QIcon();
}

const QImage& SummaryIcon(int index) {
  static const std::array<QImage, 3> icons = {DrawSummaryIcon(0), DrawSummaryIcon(1),
                                              DrawSummaryIcon(2)};
  // Indexes below 0 or above 2 fall back to index 2, the total icon: SummaryIcon(5) gives the sum
  // sign.
  return icons[size_t(index < 0 || index > 2 ? 2 : index)];
}

}  // namespace Calendar
