#include "ui/events/event_icons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include "ui/common/image_list.h"

namespace {

constexpr int kIconSize = 16;

struct TLook {
  QRgb colour;
  const char16_t* glyph;
  bool tile = true;  // a rounded tile behind the glyph; else the glyph alone
};

QImage Draw(const TLook& look, int size = kIconSize) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRectF box(0.5, 0.5, size - 1.0, size - 1.0);
  if (look.tile) {
    painter.setPen(QColor(look.colour).darker(125));
    painter.setBrush(QColor(look.colour));
    painter.drawEllipse(box.adjusted(1, 1, -1, -1));
  }
  QFont font;
  font.setBold(true);
  font.setPixelSize(int(size * (look.tile ? 0.66 : 0.9)));
  painter.setFont(font);
  painter.setPen(look.tile ? QColor(Qt::white) : QColor(look.colour));
  painter.drawText(box, Qt::AlignCenter, QString::fromUtf16(look.glyph));
  return image;
}

TLook RowLook(uint32_t index) {
  switch (index) {
    case EventIcon::kTask:
      return {0x6a1b9a, u"\u2713"};
    case EventIcon::kEvent:
      return {0x00897b, u"\u2605"};
    case EventIcon::kFiles:
      return {0x455a64, u"\u2709", false};
    case EventIcon::kReadOnly:
      return {0x6d4c41, u"R"};
    case EventIcon::kHidden:
      return {0x616161, u"H"};
    case EventIcon::kPlanned:
      return {0x5e35b1, u"\u25f7", false};
    case EventIcon::kDay:
      return {0x1e88e5, u"D"};
    case EventIcon::kAwaitingApproval:
      return {0xef6c00, u"!"};
    case EventIcon::kScheduleActive:
      return {0x2e7d32, u"\u21bb", false};
    default:
      return {0x9e9e9e, u"\u25a0", false};
  }
}

VTUtils::TImageList MakeList(int count, TLook (*look)(uint32_t)) {
  VTUtils::TImageList icons(QSize(kIconSize, kIconSize));
  for (int i = 0; i < count; ++i) icons.Add(Draw(look(uint32_t(i))));
  return icons;
}

TLook PriorityLook(uint32_t index) {
  static const QRgb colours[] = {0x90a4ae, 0x42a5f5, 0x66bb6a, 0xffa726, 0xe53935};
  static const char16_t* const glyphs[] = {u"\u2193", u"\u2198", u"\u2192", u"\u2197", u"\u2191"};
  return {colours[index % 5], glyphs[index % 5]};
}

TLook StatusLook(uint32_t index) {
  switch (index) {
    case 0:
      return {0xc62828, u"\u2715"};
    case 1:
      return {0x1565c0, u"\u25b6"};
    default:
      return {0x2e7d32, u"\u2714"};
  }
}

}  // namespace

const VTUtils::TImageList& EventIconList() {
  static const VTUtils::TImageList list = MakeList(EventIcon::kCount, RowLook);
  return list;
}

const VTUtils::TImageList& PriorityIconList() {
  static const VTUtils::TImageList list = MakeList(5, PriorityLook);
  return list;
}

const VTUtils::TImageList& StatusIconList() {
  static const VTUtils::TImageList list = MakeList(3, StatusLook);
  return list;
}

QIcon EventButtonIcon(int button) {
  TLook look{0x9e9e9e, u"?"};
  switch (button) {
    case EventButton::kAdd:
      look = {0x2e7d32, u"+"};
      break;
    case EventButton::kCopy:
      look = {0x1565c0, u"\u2398"};
      break;
    case EventButton::kEdit:
      look = {0xef6c00, u"\u270e"};
      break;
    case EventButton::kDelete:
      look = {0xc62828, u"\u00d7"};
      break;
    case EventButton::kClose:
      look = {0x616161, u"\u2715"};
      break;
    case EventButton::kApplyNow:
      look = {0x2e7d32, u"\u25b6"};
      break;
    case EventButton::kExpandAll:
      look = {0x546e7a, u"\u229e"};
      break;
    case EventButton::kCollapseAll:
      look = {0x546e7a, u"\u229f"};
      break;
    case EventButton::kEvent:
      look = RowLook(EventIcon::kEvent);
      break;
    case EventButton::kTask:
      look = RowLook(EventIcon::kTask);
      break;
    case EventButton::kAdvanced:
      look = {0x455a64, u"\u2699"};
      break;
    case EventButton::kCategories:
      look = {0x8e24aa, u"C"};
      break;
    case EventButton::kFiles:
      look = {0x455a64, u"\u2709"};
      break;
    case EventButton::kSchedule:
      look = {0x2e7d32, u"\u21bb"};
      break;
    default:
      break;
  }
  QIcon icon;
  for (int size : {16, 24, 32}) icon.addPixmap(QPixmap::fromImage(Draw(look, size)));
  return icon;
}

QIcon IconOf(const VTUtils::TImageList& list, uint32_t index) {
  const QImage& image = list.Image(index);
  if (image.isNull()) return {};
  return QIcon(QPixmap::fromImage(image));
}
