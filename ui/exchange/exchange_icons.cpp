/*
 * Supplies the icons of the import preview: named toolbar images chosen by TExchangeIcon, and a
 * composite icon that paints a kind icon with a small split number on a transparent 24-pixel
 * pixmap.
 */
#include "ui/exchange/exchange_icons.h"

#include <QPainter>
#include <QPixmap>

#include "ui/common/toolbar_images.h"

namespace {

const char* NameOf(TExchangeIcon which) {
  switch (which) {
    case TExchangeIcon::kExpense:
      return "TransactionExpense";
    case TExchangeIcon::kIncome:
      return "TransactionIncome";
    case TExchangeIcon::kTransfer:
      return "TransactionTransfer";
    case TExchangeIcon::kNewName:
      return "NewName";
    case TExchangeIcon::kSelectAll:
      return "SelectAll";
    case TExchangeIcon::kClearAll:
      return "SelectNone";
  }
  // Reached only for a value outside the enum, which then looks up an empty name.
  return "";
}

}  // namespace

QIcon ExchangeIcon(TExchangeIcon which) { return ToolbarImage(QString::fromLatin1(NameOf(which))); }

QIcon SplitPartIcon(const QIcon& kind, uint64_t group) {
  constexpr int kSize = 24;
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The kind icon is drawn 20 pixels wide and shifted 4 to the right, leaving the left edge for
  // the number.
  kind.paint(&painter, QRect(4, 0, 20, 20));
  QFont font = painter.font();
  font.setPixelSize(9);
  font.setBold(true);
  painter.setFont(font);
  const QString number = QString::number(group);
  // The text box grows by one pixel on each side; place then sets it at the bottom left, so a box
  // 11 pixels high starts at y 13.
  const QRect box = painter.fontMetrics().boundingRect(number).adjusted(-1, 0, 1, 0);
  const QRect place(0, kSize - box.height(), box.width(), box.height());
  // A mostly opaque white backing keeps the number readable over the icon beneath it.
  painter.fillRect(place, QColor(255, 255, 255, 220));
  painter.setPen(QColor(0x33, 0x33, 0x33));
  painter.drawText(place, Qt::AlignCenter, number);
  painter.end();
  return QIcon(pixmap);
}
