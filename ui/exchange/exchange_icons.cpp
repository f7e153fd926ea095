#include "ui/exchange/exchange_icons.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {

struct TLook {
  const char* themeName;
  QRgb colour;
  const char16_t* glyph;
};

TLook LookOf(TExchangeIcon which) {
  switch (which) {
    case TExchangeIcon::kExpense:
      return {"", 0xc62828, u"\u2212"};
    case TExchangeIcon::kIncome:
      return {"", 0x2e7d32, u"+"};
    case TExchangeIcon::kTransfer:
      return {"", 0x1565c0, u"\u21c4"};
    case TExchangeIcon::kNewName:
      return {"", 0xf9a825, u"\u2605"};
    case TExchangeIcon::kSelectAll:
      return {"edit-select-all", 0x2e7d32, u"\u2713"};
    case TExchangeIcon::kClearAll:
      return {"edit-clear", 0x757575, u"\u2715"};
  }
  return {"", 0x757575, u"?"};
}

QPixmap Tile(int size, const TLook& look) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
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
  return pixmap;
}

}  // namespace

QIcon ExchangeIcon(TExchangeIcon which) {
  static QHash<int, QIcon> cache;
  const int key = static_cast<int>(which);
  auto found = cache.constFind(key);
  if (found != cache.constEnd()) return *found;
  const TLook look = LookOf(which);
  QIcon icon;
  if (*look.themeName) icon = QIcon::fromTheme(QString::fromLatin1(look.themeName));
  if (icon.isNull()) {
    for (int size : {16, 24}) icon.addPixmap(Tile(size, look));
  }
  cache.insert(key, icon);
  return icon;
}

QIcon SplitPartIcon(const QIcon& kind, uint64_t group) {
  constexpr int kSize = 24;
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::TextAntialiasing);
  kind.paint(&painter, QRect(4, 0, 20, 20));
  QFont font = painter.font();
  font.setPixelSize(9);
  font.setBold(true);
  painter.setFont(font);
  const QString number = QString::number(group);
  const QRect box = painter.fontMetrics().boundingRect(number).adjusted(-1, 0, 1, 0);
  const QRect place(0, kSize - box.height(), box.width(), box.height());
  painter.fillRect(place, QColor(255, 255, 255, 220));
  painter.setPen(QColor(0x33, 0x33, 0x33));
  painter.drawText(place, Qt::AlignCenter, number);
  painter.end();
  return QIcon(pixmap);
}
