/*
 * Prints the calendar onto a print canvas. Print asks PlanPrint for page breaks and boxes, draws
 * each page's weekday boxes, and prints every cell in its planned rectangle. When the next cell
 * belongs to a later page, Print first adds the page footer and starts a new page. PrintCell
 * scales everything from the unit u, with I = u / 8 as the inset: a two-unit band, number and
 * month label, strips stacked from the bottom, then 1.5-unit list rows until the next one would
 * cross the strips.
 */
#include "ui/calendar/calendar_printer.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "db/file/database.h"
#include "services/process_services.h"
#include "ui/calendar/calendar_icons.h"
#include "ui/calendar/calendar_model.h"
#include "ui/calendar/calendar_print_plan.h"
#include "ui/calendar/calendar_rows.h"
#include "ui/common/category_icons.h"
#include "ui/common/page_footer.h"
#include "ui/common/print_canvas.h"

namespace Calendar {

namespace {

// Paper grey fills header boxes, out-of-range cells and non-weekend bands; the two blues alternate
// on grouped rows.
const QColor kPaperGray(240, 240, 240);
const QColor kGroupedFirst(207, 228, 254);
const QColor kGroupedSecond(193, 219, 252);

// A rectangle from its left, top and exclusive right and bottom edges.
QRect Box(int left, int top, int right, int bottom) {
  // Negative widths and heights clamp to zero, giving empty boxes that TextAt and Icon skip.
  return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

void TextAt(QPainter& painter, int x, int y, const QString& text, const QColor& color,
            const QRect& clip) {
  // Empty clips and empty strings draw nothing and leave the painter state untouched.
  if (clip.isEmpty() || text.isEmpty()) return;
  painter.save();
  painter.setClipRect(clip);
  painter.setPen(color);
  // Metrics use the painter's device, so the ascent matches the printer's resolution and not the
  // screen's.
  painter.drawText(x, y + QFontMetrics(painter.font(), painter.device()).ascent(), text);
  painter.restore();
}

int TextWidth(const QPainter& painter, const QString& text) {
  return QFontMetrics(painter.font(), painter.device()).horizontalAdvance(text);
}

void Line(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& color) {
  // A pen width of 0 gives a cosmetic one-pixel line at any scale.
  painter.setPen(QPen(color, 0));
  painter.drawLine(x1, y1, x2, y2);
}

// The icon drawn into the square, blended half with the highlight colour in
// the highlighted look.
void Icon(QPainter& painter, const QImage& image, const QRect& square, bool highlighted) {
  if (image.isNull() || square.isEmpty()) return;
  // With premultiplied ARGB, the SourceAtop fill tints only the icon's drawn pixels, at half
  // opacity, and leaves transparent areas clear.
  QImage shown = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (highlighted) {
    QPainter blend(&shown);
    blend.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    blend.setOpacity(0.5);
    blend.fillRect(shown.rect(), QColor(0, 120, 215));
  }
  painter.drawImage(square, shown);
}

}  // namespace

void TCalendarPrinter::Print(QPainter& painter, VTUtils::IPrintCanvas& canvas, int& position,
                             int unit) const {
  const TPrintPlan plan = PlanPrint(canvas.PageWidth(), canvas.PageHeight(), unit, position,
                                    model.Cells().size(), model.RowCount());
  int page = 0;
  PrintHeader(painter, plan.headerTops[0], unit, plan.columnWidth);
  for (const TPrintedCell& printed : plan.cells) {
    // For each page the plan moves on, this loop adds the footer, a new page and the next page's
    // weekday boxes before the cell is printed.
    while (page < printed.page) {
      VTUtils::PrintPageFooter(canvas, unit, GetSettings().FormatSettings);
      canvas.NewPage();
      ++page;
      PrintHeader(painter, plan.headerTops[size_t(page)], unit, plan.columnWidth);
    }
    PrintCell(painter, unit, model.Cells()[printed.index], printed.rect);
  }
  // The caller's position moves to the top of the last week's row, not to its bottom.
  position = plan.endPosition;
}

void TCalendarPrinter::PrintHeader(QPainter& painter, int top, int unit, int columnWidth) const {
  QFont regular = font;
  regular.setPointSize(8);
  regular.setBold(false);
  regular.setStrikeOut(false);
  painter.setFont(regular);
  const int bottom = HeaderBoxBottom(top, unit);
  // The inset pads the label inside a text box whose bottom is the header bottom minus the inset.
  const int inset = unit / 8;
  for (int column = 0; column < 7; ++column) {
    const int left = unit + column * columnWidth;
    const int right = unit + (column + 1) * columnWidth;
    const QRect box = Box(left, top, right, bottom);
    painter.fillRect(box, kPaperGray);
    painter.setPen(QPen(Colors::kGray, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const QRect text =
        Box(left + inset, top + inset, right - inset, int(std::trunc(top + 1.5 * unit - inset)));
    const QString name = model.Text(column);
    // Centres the label horizontally: a 400-pixel text box starting at 120 with a 60-pixel name
    // gives x = 120 + 200 - 30 = 290.
    const int x = text.left() + text.width() / 2 - TextWidth(painter, name) / 2;
    TextAt(painter, x, text.top() + inset, name, Colors::kBlack, text);
  }
}

void TCalendarPrinter::PrintCell(QPainter& painter, int u, const TCalendarCell& cell,
                                 const QRect& rect) const {
  // R and B are one past the rect's right and bottom, because QRect::right() is left + width - 1.
  const int L = rect.left(), T = rect.top(), R = rect.right() + 1, B = rect.bottom() + 1;
  const int I = u / 8;
  const bool inRange = cell.inRange != 0;
  painter.fillRect(Box(L, T, R, B), inRange ? QColor(Qt::white) : kPaperGray);
  if (inRange) {
    const int weekday = cell.day.DayOfWeek();
    // The band is two units tall; days with DayOfWeek 5 or 6 take the weekend colour and the rest
    // take paper grey.
    painter.fillRect(Box(L, T, R, T + 2 * u),
                     weekday == 5 || weekday == 6 ? Colors::kWeekend : kPaperGray);
    Line(painter, L, T + 2 * u, R, T + 2 * u, Colors::kBandLine);
  }
  QFont bold = font;
  bold.setPointSize(10);
  bold.setBold(true);
  bold.setStrikeOut(false);
  painter.setFont(bold);
  const QColor numberColor = inRange ? Colors::kBlack : Colors::kGray;
  const QRect whole = Box(L, T, R, B);
  // The day number is right-aligned a third of a unit in and the month label is left-aligned; both
  // clip to the whole box and turn grey out of range.
  TextAt(painter, R - TextWidth(painter, cell.dayText) - u / 3, T + u / 3, cell.dayText,
         numberColor, whole);
  QFont label = bold;
  label.setBold(false);
  painter.setFont(label);
  TextAt(painter, L + u / 3, T + u / 3, cell.monthText, numberColor, whole);
  QFont regular = label;
  regular.setPointSize(8);
  painter.setFont(regular);
  painter.setPen(QPen(Colors::kGray, 0));
  painter.setBrush(Qt::NoBrush);
  // The frame is drawn after the fills and text so it stays on top.
  painter.drawRect(whole.adjusted(0, 0, -1, -1));
  if (!inRange) return;

  int limit = B;
  auto strip = [&](const QString& text, const QColor& color, bool line) {
    const int top = int(std::trunc(limit - 1.5 * u));
    const QRect box = Box(L + I, top, R - I, limit - I);
    TextAt(painter, box.right() + 1 - I - TextWidth(painter, text), top + u / 4, text, color, box);
    if (line) Line(painter, L + 2, top, R - 2, top, Colors::kBandLine);
    limit = top;
  };
  if (model.showBalance)
    strip(cell.balanceText, BalanceColor(cell.balance, cell.hasTransactions != 0), true);
  if (model.showCashFlow && cell.hasTransactions)
    strip(cell.cashFlowText, CashFlowColor(cell.cashFlow, true), false);

  const bool grouped = model.Grouped();
  const bool transactions = !grouped && model.showTransactions;
  const size_t count = grouped        ? cell.entries.size()
                       : transactions ? cell.transactions.size()
                                      : cell.events.size();
  double top = T + 2 * u + I;
  double bottom = T + 2 * u + 1.5 * u - I;
  auto transaction = cell.transactions.begin();
  auto event = cell.events.begin();
  for (size_t i = 0; i < count; ++i) {
    const int rowTop = int(std::trunc(top));
    const int rowBottom = int(std::trunc(bottom));
    // Rows stop at the first one that would reach past limit; later items are not printed.
    if (rowBottom + I > limit) break;
    const int rowLeft = L + I;
    const int rowRight = R - I;
    const int height = rowBottom - rowTop;
    const QRect row = Box(rowLeft, rowTop, rowRight, rowBottom);
    const QRect square = Box(rowLeft + I, rowTop + I, rowLeft + height - I, rowBottom - I);
    QString value;
    QString name;
    QColor valueColor = Colors::kBlack;
    QColor nameColor = Colors::kBlack;
    bool struck = false;
    if (grouped) {
      const TCategoryEntry& entry = cell.entries[i];
      painter.setPen(QPen(Colors::kGroupedLine, 0));
      painter.setBrush(i % 2 == 0 ? kGroupedFirst : kGroupedSecond);
      painter.drawRect(Box(rowLeft - u / 10, rowTop - I, rowRight + u / 10, rowBottom + I));
      painter.setBrush(Qt::NoBrush);
      if (model.showTransactions) {
        value =
            QString::fromStdU16String(database.FormatAmount(entry.amount, model.Currency(), false));
        valueColor = GroupedAmountColor(entry.amount);
      } else {
        value = QString::number(uint32_t(entry.count));
      }
      name = entry.name;
      const QIcon icon = CategoryIcon(entry.imageIndex);
      if (!icon.isNull()) Icon(painter, icon.pixmap(24).toImage(), square, false);
    } else if (transactions) {
      const dalvo::TTransaction& t = *transaction++;
      // Passing onPaper keeps the amounts of non-greyed transactions black.
      const TRowLook look = TransactionLook(t, model.Today(), true);
      value = QString::fromStdU16String(
          database.FormatAmount(t.convertedAmount, model.Currency(), false));
      valueColor = look.amount;
      name = QString::fromStdU16String(t.description);
      nameColor = look.text;
      struck = look.struck;
      Icon(painter, TransactionIcon(look.icon), square, look.greyed);
      Line(painter, L + 2, rowBottom + I, R - 2, rowBottom + I, Colors::kBandLine);
    } else {
      const dalvo::TEvent& e = *event++;
      const TRowLook look = EventLook(e);
      name = QString::fromStdU16String(e.description);
      nameColor = look.text;
      struck = look.struck;
      Icon(painter, TransactionIcon(look.icon), square, look.greyed);
      Line(painter, L + 2, rowBottom + I, R - 2, rowBottom + I, Colors::kBandLine);
    }
    QFont rowFont = regular;
    rowFont.setStrikeOut(struck);
    painter.setFont(rowFont);
    const int valueWidth = TextWidth(painter, value);
    TextAt(painter, rowRight - I - valueWidth, rowTop + I, value, valueColor, row);
    // The name starts right after the square, at rowLeft + height, and is clipped half a unit
    // short of the value.
    TextAt(painter, rowLeft + height, rowTop + I, name, nameColor,
           Box(rowLeft, rowTop, rowRight - valueWidth - u / 2, rowBottom));
    painter.setFont(regular);
    // Truncating after each step drops half pixels: with u = 75 and T = 0, row tops run 159, 271,
    // 383.
    top = std::trunc(top + 1.5 * u);
    bottom = std::trunc(bottom + 1.5 * u);
  }
}

}  // namespace Calendar
