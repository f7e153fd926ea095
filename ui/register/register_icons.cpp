#include "ui/register/register_icons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include "ui/common/image_list.h"
#include "ui/register/register_list.h"

namespace {

constexpr int kIconSize = 16;

struct TLook {
  QRgb colour;
  const char16_t* glyph;
  bool tile = true;  // a rounded tile behind the glyph; else the glyph alone
};

// A rounded tile in the colour with the glyph in white, or the glyph alone
// in the colour.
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
    painter.drawRoundedRect(box, size * 0.22, size * 0.22);
  }
  QFont font;
  font.setBold(true);
  font.setPixelSize(int(size * (look.tile ? 0.72 : 0.9)));
  painter.setFont(font);
  painter.setPen(look.tile ? QColor(Qt::white) : QColor(look.colour));
  painter.drawText(box, Qt::AlignCenter, QString::fromUtf16(look.glyph));
  return image;
}

TLook RowIconLook(int index) {
  using namespace RegisterRows;
  switch (index) {
    case kExpenseIcon:
      return {0xc62828, u"\u2212"};
    case kIncomeIcon:
      return {0x2e7d32, u"+"};
    case kTransferIcon:
      return {0x1565c0, u"\u21c4"};
    case kLoansIcon:
      return {0x6d4c41, u"L"};
    case kDescriptionIcon:
      return {0x546e7a, u"\u2261"};
    case kSplitIcon:
      return {0x00838f, u"\u2442"};
    case 6:
      return {0x9e9e9e, u""};
    case kFilesIcon:
      return {0x455a64, u"\u2709", false};
    case kIncomeAndExpensesIcon:
      return {0x5d4037, u"\u00b1"};
    case kUnclearedIcon:
      return {0x9e9e9e, u"\u25cb", false};
    case kUnclearedIcon + 1:
      return {0x1565c0, u"\u2713", false};
    case kUnclearedIcon + 2:
      return {0x2e7d32, u"\u2714", false};
    case kCustom2SetIcon:
      return {0xf9a825, u"\u2605", false};
    case kCustom2ClearIcon:
      return {0xbdbdbd, u"\u2606", false};
    case kReadOnlyIcon:
      return {0x6d4c41, u"R"};
    case kHiddenIcon:
      return {0x616161, u"H"};
    case kPlannedIcon:
      return {0x5e35b1, u"\u25f7", false};
    case kDayIcon:
      return {0x1e88e5, u"D"};
    case kAwaitingApprovalIcon:
      return {0xef6c00, u"!"};
    case kScheduleActiveIcon:
      return {0x2e7d32, u"\u21bb", false};
    case kScheduleEndedIcon:
      return {0x9e9e9e, u"\u25a0", false};
    default:
      return {0x9e9e9e, u"?"};
  }
}

}  // namespace

const VTUtils::TImageList& TransactionIconList() {
  static const VTUtils::TImageList list = [] {
    VTUtils::TImageList icons(QSize(kIconSize, kIconSize));
    for (int i = 0; i < int(RegisterRows::kIconCount); ++i) icons.Add(Draw(RowIconLook(i)));
    return icons;
  }();
  return list;
}

QIcon RegisterButtonIcon(int image) {
  struct TButtonLook {
    const char* theme;
    TLook look;
  };
  TButtonLook look{"", {0x9e9e9e, u"?"}};
  switch (image) {
    case ButtonIcon::kAdd:
      look = {"list-add", {0x2e7d32, u"+"}};
      break;
    case ButtonIcon::kAddSplit:
      look = {"", {0x00838f, u"\u2442"}};
      break;
    case ButtonIcon::kCopy:
      look = {"edit-copy", {0x1565c0, u"\u2398"}};
      break;
    case ButtonIcon::kEdit:
      look = {"document-edit", {0xef6c00, u"\u270e"}};
      break;
    case ButtonIcon::kDelete:
      look = {"edit-delete", {0xc62828, u"\u00d7"}};
      break;
    case ButtonIcon::kClose:
      look = {"window-close", {0x616161, u"\u2715"}};
      break;
    case ButtonIcon::kExpandAll:
      look = {"", {0x546e7a, u"\u229e"}};
      break;
    case ButtonIcon::kCollapseAll:
      look = {"", {0x546e7a, u"\u229f"}};
      break;
    case ButtonIcon::kApplyNow:
      look = {"", {0x2e7d32, u"\u25b6"}};
      break;
    default:
      break;
  }
  if (*look.theme) {
    const QIcon themed = QIcon::fromTheme(QString::fromLatin1(look.theme));
    if (!themed.isNull()) return themed;
  }
  QIcon icon;
  for (int size : {16, 24, 32}) icon.addPixmap(QPixmap::fromImage(Draw(look.look, size)));
  return icon;
}
