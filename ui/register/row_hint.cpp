/*
 * Builds, sizes and draws the hint of a transaction row. HintTransaction reads the row's
 * transaction, or the content of its schedule for a planned row; HintLines turns it into captioned
 * lines through a THintBuilder used once. HintHeight and DrawHint walk the same lines with the
 * same row and gap heights, so a window sized by one fits the drawing of the other, and a line
 * with no parts is a gap in both. FileIconOf gives attached files their icons, which the builder
 * appends to the context's file image list while building.
 */
#include "ui/register/row_hint.h"

#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <cmath>
#include <memory>

#include "db/file/database.h"
#include "services/date_text.h"
#include "services/float_text.h"
#include "services/process_services.h"
#include "ui/common/amount_formatter.h"
#include "ui/common/image_list.h"
#include "ui/common/picture_texts.h"
#include "ui/common/print_canvas.h"
#include "ui/common/row_drawing.h"
#include "ui/common/vt_row.h"
#include "ui/register/register_columns.h"
#include "ui/register/register_list.h"

using dalvo::TTransaction;
namespace Col = RegisterColumn;

THintLine::THintLine(QString caption, QString text, const VTUtils::TImageList* images,
                     uint32_t icon)
    : Images(images), Caption(std::move(caption)) {
  // A line built this way always has exactly one part, so it takes one row even when the text is
  // empty.
  Parts.emplace_back(icon, std::move(text));
}

bool RowHasHint(const VTUtils::VTRow& row, bool selected) {
  return selected && row.RowKind == VTUtils::rkEntry;
}

TTransaction HintTransaction(dalvo::TDataBase& db, const VTUtils::VTRow& row) {
  TTransaction t;
  // A planned row shows its schedule copied into a transaction; when the schedule cannot be read,
  // a default one is copied.
  if (row.Planned) {
    dalvo::TScheduledTransaction schedule;
    const dalvo::TBaseEntry* stored =
        db.GetEntry(row.ScheduleId, dalvo::TScheduledTransaction::kTableIndex);
    // The entry is cast only after its type code matches, and texts are loaded only for a found
    // entry; otherwise the default transaction is returned.
    if (stored && stored->header.typeCode == dalvo::kTypeScheduledTransaction) {
      schedule = static_cast<const dalvo::TScheduledTransaction&>(*stored);
      schedule.LoadTexts(db);
    }
    schedule.CopyTo(t);
    return t;
  }
  const dalvo::TBaseEntry* stored = db.GetEntry(row.Key, TTransaction::kTableIndex);
  if (stored && stored->header.typeCode == dalvo::kTypeTransaction) {
    t = static_cast<const TTransaction&>(*stored);
    t.LoadTexts(db);
  }
  return t;
}

namespace {

// Tolerance below which amounts count as zero, and a quantity as 1 or as missing.
constexpr double kNonZero = 0.00001;

QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

class THintBuilder {
 public:
  THintBuilder(const dalvo::TDataBase& db, const THintContext& context) : db_(db), c_(context) {}

  // Order: description, comment, date, status, gap, accounts and amounts, gap, then
  // classification, tags, custom fields and files (each followed by a gap only when shown), access
  // rights and owner.
  std::vector<THintLine> Build(const VTUtils::VTRow& row, const TTransaction& t) {
    if (!t.description.empty()) Add(Title(Col::kName), Text(t.description));
    if (!t.comment.empty()) Add(Title(Col::kComment), Text(t.comment));
    const QString day = row.Period > 0
                            ? Settings::FormatDateText(dalvo::ADate(row.Period).ToDateTime(),
                                                       c_.Formats.ShortDateFormat, c_.Formats)
                            : QString();
    // The date line is always added, with empty text when the row has no period, so it still takes
    // a row.
    Add(Title(Col::kDate), day);
    StatusLine(t.status);
    Gap();
    if (t.IsTransfer()) {
      TransferLines(t);
    } else {
      SideLines(t);
    }
    Gap();
    ClassificationLines(t);
    TagLines(t);
    CustomFieldLines(t);
    FileLines(t);
    AccessLines(t);
    OwnerLine(t);
    // lines_ is moved out, so each builder serves one Build, as in HintLines.
    return std::move(lines_);
  }

 private:
  QString Title(int32_t column) const { return RegisterColumnTitle(column, &db_); }
  void Add(const QString& caption, const QString& text, const VTUtils::TImageList* images = nullptr,
           uint32_t icon = 0) {
    lines_.emplace_back(caption, text, images, icon);
  }
  // A default line has no parts: a gap of kHintGapHeight pixels.
  void Gap() { lines_.emplace_back(); }

  QString AccountAmount(double amount, uint64_t accountId, bool withSymbol) const {
    // Amounts are formatted in the currency of the given account; withSymbol is false only for the
    // price.
    return VTUtils::TAmountFormatter(db_, db_.GetAccountCurrency(accountId), c_.Formats)
        .Format(amount, withSymbol);
  }
  QString Float(double value) const {
    return Settings::FloatToText(value, Settings::ffGeneral, 10, 10, c_.Formats);
  }
  void AccountLine(int32_t column, uint64_t accountId) {
    Add(Title(column), Text(db_.GetAccountName(accountId)), c_.CategoryIcons,
        db_.GetAccountIcon(accountId));
  }

  void StatusLine(uint8_t status) {
    const QString text = PictureTexts::Status(status);
    if (text.isEmpty()) return;
    // The icon index is offset from kUnclearedIcon by the status value; an empty status text adds
    // no line.
    Add(Title(Col::kStatus), text, c_.TransactionIcons, RegisterRows::kUnclearedIcon + status);
  }

  void TransferLines(const TTransaction& t) {
    AccountLine(Col::kWithdrawAccount, t.sourceAccountId);
    // The debit is amountPaid in the source account's currency; the credit below is amountReceived
    // minus tax in the target's.
    Add(Title(Col::kDebit), AccountAmount(t.amountPaid, t.sourceAccountId, true));
    // The rate is shown only for a non-zero payment between currencies that differ, e.g. paid 100,
    // received 92, tax 2: (92 - 2) / 100 = 0.9.
    if (t.amountPaid > kNonZero &&
        db_.GetAccountCurrency(t.sourceAccountId) != db_.GetAccountCurrency(t.targetAccountId)) {
      Add(GetLocalizedText(2033, QStringLiteral("Exchange rate")),
          Float((t.amountReceived - t.taxOrDiscount) / t.amountPaid));
    }
    AccountLine(Col::kTargetAccount, t.targetAccountId);
    Add(Title(Col::kCredit),
        AccountAmount(t.amountReceived - t.taxOrDiscount, t.targetAccountId, true));
    if (std::fabs(t.taxOrDiscount) > kNonZero)
      Add(Title(Col::kTax), AccountAmount(t.taxOrDiscount, t.targetAccountId, true));
  }

  void SideLines(const TTransaction& t) {
    // Not a transfer: a source account means money going out of it; otherwise money coming into
    // the target account.
    const bool expense = t.sourceAccountId != 0;
    const uint64_t account = expense ? t.sourceAccountId : t.targetAccountId;
    const double amount = expense ? t.amountPaid : t.amountReceived;
    AccountLine(expense ? Col::kWithdrawAccount : Col::kTargetAccount, account);
    // The amount is shown net of tax, e.g. paid 50 with tax 5 gives Amount 45 and Tax 5.
    Add(GetLocalizedText(403, QStringLiteral("Amount")),
        AccountAmount(amount - t.taxOrDiscount, account, true));
    if (std::fabs(t.taxOrDiscount) > kNonZero)
      Add(Title(Col::kTax), AccountAmount(t.taxOrDiscount, account, true));
    // Quantity and price appear only for a positive quantity other than 1; the price divides the
    // gross amount, e.g. 50 / 4 = 12.5, without a currency symbol.
    if (std::fabs(t.quantity - 1.0) > kNonZero && t.quantity > kNonZero) {
      Add(Title(Col::kQuantity), Float(t.quantity));
      Add(Title(Col::kPrice), AccountAmount(amount / t.quantity, account, false));
    }
  }

  void ClassificationLines(const TTransaction& t) {
    const struct {
      int32_t column;
      uint64_t id;
    } items[] = {{Col::kCategory, t.categoryId},
                 {Col::kFamilyMember, t.familyMemberId},
                 {Col::kPayee, t.payeeId},
                 {Col::kProject, t.projectId}};
    bool any = false;
    for (const auto& item : items) {
      // Id 0 means unset and adds no line; the gap follows only when at least one item was shown.
      if (item.id == 0) continue;
      any = true;
      Add(Title(item.column), Text(db_.GetCategoryName(item.id)), c_.CategoryIcons,
          db_.GetCategoryIcon(item.id));
    }
    if (any) Gap();
  }

  void TagLines(const TTransaction& t) {
    for (size_t i = 0; i < t.tagIds.size(); ++i) {
      // Only the first tag carries the caption; later tags are rows with an empty caption, which
      // DrawHint leaves undrawn.
      Add(i == 0 ? Title(Col::kTags) : QString(), Text(db_.GetCategoryName(t.tagIds[i])),
          c_.CategoryIcons, db_.GetCategoryIcon(t.tagIds[i]));
    }
    if (!t.tagIds.empty()) Gap();
  }

  void CustomFieldLines(const TTransaction& t) {
    bool any = false;
    if (t.customField2) {
      // The second custom field is a flag, shown as an icon with no text.
      Add(Title(Col::kCustom2), QString(), c_.TransactionIcons, RegisterRows::kCustom2SetIcon);
      any = true;
    }
    if (!t.customField1.empty()) {
      Add(Title(Col::kCustom1), Text(t.customField1));
      any = true;
    }
    if (!t.customField3.empty()) {
      Add(Title(Col::kCustom3), Text(t.customField3));
      any = true;
    }
    if (any) Gap();
  }

  void FileLines(const TTransaction& t) {
    if (t.attachedFiles.empty()) return;
    // All attached files share one line, each file a part and so a row of its own under one
    // caption.
    THintLine line;
    line.Caption = Title(Col::kFiles);
    line.Images = c_.FileIcons;
    // An empty icon list first gets a transparent image, so index 0 stays blank and icon 0 means
    // no icon in DrawHint.
    if (c_.FileIcons && c_.FileIcons->Count() == 0) {
      QImage blank(c_.FileIcons->Size(), QImage::Format_ARGB32);
      blank.fill(Qt::transparent);
      c_.FileIcons->Add(blank);
    }
    // Names are separated by ';'; empty items are skipped.
    for (const QString& item : Text(t.attachedFiles).split(u';', Qt::SkipEmptyParts)) {
      QString path = item;
      // A leading '.' is replaced by the database folder; a leading ':' by the first character of
      // the program path, when there is one.
      if (path.startsWith(u'.')) {
        path = c_.DatabaseFolder + path.mid(1);
      } else if (path.startsWith(u':') && !c_.ProgramPath.isEmpty()) {
        path = c_.ProgramPath.left(1) + path.mid(1);
      }
      // The name follows the last '/' or '\'; with neither, lastIndexOf gives -1 and the whole
      // path is kept.
      const QString name = path.mid(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
      uint32_t icon = 0;
      // Every file appends an icon and takes the index Add returns; without a file list the part
      // uses icon 0.
      if (c_.FileIcons) icon = c_.FileIcons->Add(FileIconOf(name, c_.FileIcons->Width()));
      line.Parts.emplace_back(icon, name);
    }
    lines_.push_back(std::move(line));
    Gap();
  }

  void AccessLines(const TTransaction& t) {
    // No access line unless the entry is read-only or hidden; when both, the line has two parts.
    if (!t.header.readOnly && !t.header.hidden) return;
    THintLine line;
    line.Caption = Title(Col::kAccess);
    line.Images = c_.TransactionIcons;
    if (t.header.readOnly)
      line.Parts.emplace_back(RegisterRows::kReadOnlyIcon,
                              GetLocalizedText(28, QStringLiteral("Read only")));
    if (t.header.hidden)
      line.Parts.emplace_back(RegisterRows::kHiddenIcon,
                              GetLocalizedText(31, QStringLiteral("Hidden")));
    lines_.push_back(std::move(line));
  }

  void OwnerLine(const TTransaction& t) {
    const dalvo::TBaseEntry* stored = db_.GetEntry(t.header.ownerId, dalvo::TUser::kTableIndex);
    // The owner is the stored user when the id reads as one; otherwise the Administrator text,
    // with no icon.
    if (stored && stored->header.typeCode == dalvo::kTypeUser) {
      const auto& user = static_cast<const dalvo::TUser&>(*stored);
      Add(Title(Col::kOwner), Text(db_.TextOf(user.nameTextId)), c_.CategoryIcons, user.iconIndex);
    } else {
      Add(Title(Col::kOwner), c_.Administrator);
    }
  }

  const dalvo::TDataBase& db_;
  const THintContext& c_;
  std::vector<THintLine> lines_;
};

}  // namespace

std::vector<THintLine> HintLines(const dalvo::TDataBase& db, const VTUtils::VTRow& row,
                                 const TTransaction& t, const THintContext& context) {
  return THintBuilder(db, context).Build(row, t);
}

int HintHeight(const std::vector<THintLine>& lines) {
  // 6 pixels of margin, e.g. three one-part lines and a gap: 6 + 3 × 26 + 13 = 97.
  int height = 6;
  for (const THintLine& line : lines) {
    height += line.Parts.empty() ? kHintGapHeight : kHintRowHeight * int(line.Parts.size());
  }
  return height;
}

QImage FileIconOf(const QString& fileName, int size) {
  // The MIME database is built once and reused; matching goes by the extension only.
  static const QMimeDatabase mimeTypes;
  const QMimeType type = mimeTypes.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
  QIcon icon = QIcon::fromTheme(type.iconName());
  // Falls back from the type's theme icon to its generic one, and then to the drawn sheet below.
  if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
  if (!icon.isNull()) return icon.pixmap(size, size).toImage();
  // No theme: a sheet with a folded corner.
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  // A sheet with its top right corner cut from (0.62, 0.05) to (0.85, 0.28) of the size; the two
  // lines after it draw the fold.
  const QPointF sheet[] = {{s * 0.2, s * 0.05},
                           {s * 0.62, s * 0.05},
                           {s * 0.85, s * 0.28},
                           {s * 0.85, s * 0.95},
                           {s * 0.2, s * 0.95}};
  painter.setPen(QPen(QColor(90, 90, 90), 1));
  painter.setBrush(QColor(250, 250, 250));
  painter.drawPolygon(sheet, 5);
  painter.drawLine(QPointF(s * 0.62, s * 0.05), QPointF(s * 0.62, s * 0.28));
  painter.drawLine(QPointF(s * 0.62, s * 0.28), QPointF(s * 0.85, s * 0.28));
  return image;
}

void DrawHint(VTUtils::ICanvas& canvas, const VTUtils::TRect& r,
              const std::vector<THintLine>& lines, double captionFontSize, double valueFontSize) {
  constexpr VTUtils::TColor kFrame = 0x767676;
  constexpr VTUtils::TColor kBottom = 0xF0E5E4;  // RGB(228, 229, 240)
  canvas.SetStrikeOut(false);
  canvas.FillRect(r, kFrame);
  // The gradient is inset by one pixel, leaving a one-pixel grey frame from the fill.
  VTUtils::DrawGradient(canvas, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, VTUtils::kWhite,
                        kBottom);
  const int width = r.Width();
  // For a 450-pixel hint the split is at 180: captions end at 174 and are clipped to the left 180;
  // values start at 186.
  const int column = static_cast<int>(0.4 * width);
  // 3 is the top half of HintHeight's 6-pixel margin.
  int y = 3;
  for (const THintLine& line : lines) {
    if (line.Parts.empty()) {
      y += kHintGapHeight;
      continue;
    }
    canvas.SetFontSize(captionFontSize);
    if (!line.Caption.isEmpty()) {
      const int captionWidth = canvas.TextWidth(line.Caption);
      const int top = r.top + y + (kHintRowHeight - canvas.TextHeight(line.Caption)) / 2;
      canvas.Text(static_cast<int>(0.4 * width - captionWidth - 6) + r.left, top, line.Caption,
                  VTUtils::kGray, {r.left, r.top + y, r.left + column, r.top + y + kHintRowHeight});
    }
    canvas.SetFontSize(valueFontSize);
    for (const auto& [icon, text] : line.Parts) {
      int shift = 0;
      if (line.Images) {
        const int iconTop = r.top + y + (kHintRowHeight - line.Images->Height()) / 2;
        const int iconLeft = r.left + static_cast<int>(0.4 * width + 6);
        const QImage& image = line.Images->Image(icon);
        if (!image.isNull()) {
          canvas.Image(
              {iconLeft, iconTop, iconLeft + line.Images->Width(), iconTop + line.Images->Height()},
              image);
        }
        // A null image is skipped, yet any non-zero icon still shifts the text; icon 0 keeps the
        // text where the icon would be.
        if (icon != 0) shift = line.Images->Width() + 6;
      }
      const int x = r.left + static_cast<int>(0.4 * width + 6 + shift);
      const int top = r.top + y + (kHintRowHeight - canvas.TextHeight(text)) / 2;
      canvas.Text(x, top, text, VTUtils::kBlack,
                  {x, r.top + y, r.left + width, r.top + y + kHintRowHeight});
      // Every part advances a row, so the caption sits on the row of the line's first part.
      y += kHintRowHeight;
    }
  }
}
