#include "ui/common/bar_icons.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {

struct Look {
  const char* themeName;  // freedesktop icon name; empty for none
  QRgb colour;
  const char16_t* glyph;
};

Look LookOf(TBarIcon role) {
  switch (role) {
    case TBarIcon::Account:
      return {"", 0x2e7d32, u"$"};
    case TBarIcon::Category:
      return {"", 0x6a1b9a, u"C"};
    case TBarIcon::Family:
      return {"", 0xad1457, u"F"};
    case TBarIcon::Payee:
      return {"", 0x00838f, u"P"};
    case TBarIcon::Project:
      return {"", 0x4527a0, u"J"};
    case TBarIcon::Tag:
      return {"", 0xef6c00, u"#"};
    case TBarIcon::FavoriteChecked:
      return {"", 0xf9a825, u"\u2713"};
    case TBarIcon::FavoriteUnchecked:
      return {"", 0x9e9e9e, u"\u2013"};
    case TBarIcon::Uncleared:
      return {"", 0x9e9e9e, u"U"};
    case TBarIcon::Cleared:
      return {"", 0x1565c0, u"C"};
    case TBarIcon::Reconciled:
      return {"", 0x2e7d32, u"R"};
    case TBarIcon::PriorityVeryLow:
      return {"", 0x90a4ae, u"1"};
    case TBarIcon::PriorityLow:
      return {"", 0x4fc3f7, u"2"};
    case TBarIcon::PriorityMedium:
      return {"", 0x66bb6a, u"3"};
    case TBarIcon::PriorityHigh:
      return {"", 0xffa726, u"4"};
    case TBarIcon::PriorityVeryHigh:
      return {"", 0xe53935, u"5"};
    case TBarIcon::Failed:
      return {"", 0xe53935, u"\u2717"};
    case TBarIcon::InProgress:
      return {"", 0x1e88e5, u"\u2026"};
    case TBarIcon::Completed:
      return {"", 0x43a047, u"\u2713"};
    case TBarIcon::Search:
      return {"edit-find", 0x546e7a, u"?"};
    case TBarIcon::Clear:
      return {"edit-clear", 0x78909c, u"\u00d7"};
    case TBarIcon::Previous:
      return {"go-previous", 0x546e7a, u"\u25c0"};
    case TBarIcon::Next:
      return {"go-next", 0x546e7a, u"\u25b6"};
    case TBarIcon::Day:
      return {"", 0x1e88e5, u"D"};
    case TBarIcon::Week:
      return {"", 0x1e88e5, u"W"};
    case TBarIcon::Month:
      return {"", 0x1e88e5, u"M"};
    case TBarIcon::Quarter:
      return {"", 0x1e88e5, u"Q"};
    case TBarIcon::Year:
      return {"", 0x1e88e5, u"Y"};
    case TBarIcon::Custom:
      return {"", 0x5e35b1, u"\u2026"};
    case TBarIcon::View:
      return {"", 0x455a64, u"V"};
    case TBarIcon::Columns:
      return {"", 0x455a64, u"\u2225"};
    case TBarIcon::Filters:
      return {"", 0x00897b, u"\u25bd"};
    case TBarIcon::Actions:
      return {"", 0x6d4c41, u"\u270e"};
    case TBarIcon::FlatList:
      return {"", 0x757575, u"\u2261"};
    case TBarIcon::Split:
      return {"", 0x8d6e63, u"\u2442"};
    case TBarIcon::Rename:
      return {"", 0x3949ab, u"T"};
    case TBarIcon::Access:
      return {"", 0x616161, u"\u26bf"};
    case TBarIcon::ReadOnly:
      return {"", 0xc62828, u"R"};
    case TBarIcon::ReadWrite:
      return {"", 0x2e7d32, u"W"};
    case TBarIcon::Visible:
      return {"", 0x0277bd, u"\u25c9"};
    case TBarIcon::Hidden:
      return {"", 0x9e9e9e, u"\u25cc"};
    case TBarIcon::Owner:
      return {"", 0x6a1b9a, u"\u263a"};
    case TBarIcon::Top:
      return {"go-top", 0x546e7a, u"\u21c8"};
    case TBarIcon::Up:
      return {"go-up", 0x546e7a, u"\u2191"};
    case TBarIcon::Down:
      return {"go-down", 0x546e7a, u"\u2193"};
    case TBarIcon::Bottom:
      return {"go-bottom", 0x546e7a, u"\u21ca"};
    case TBarIcon::Show:
      return {"", 0x6d4c41, u"\u00bb"};
    case TBarIcon::Hide:
      return {"", 0x6d4c41, u"\u00ab"};
  }
  return {"", 0x757575, u"?"};
}

QIcon Drawn(const Look& look) {
  QIcon icon;
  for (int size : {16, 24}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor colour = QColor::fromRgb(look.colour);
    painter.setPen(colour.darker(130));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(1.5, 1.5, size - 3, size - 3), size / 6.0, size / 6.0);
    QFont font = painter.font();
    font.setPixelSize(size * 2 / 3);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::fromUtf16(look.glyph));
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

QIcon BarIcon(TBarIcon role) {
  static QHash<int, QIcon> cache;
  const int key = static_cast<int>(role);
  auto found = cache.constFind(key);
  if (found != cache.constEnd()) return *found;
  const Look look = LookOf(role);
  QIcon icon;
  if (*look.themeName) icon = QIcon::fromTheme(QString::fromLatin1(look.themeName));
  if (icon.isNull()) icon = Drawn(look);
  cache.insert(key, icon);
  return icon;
}
