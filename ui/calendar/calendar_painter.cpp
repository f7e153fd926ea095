/*
 * Paints one weekday header or one day cell at a time onto the screen, in the full look or in the
 * compact look chosen by model.compact. PaintDay fills the background and, for in-range days, the
 * band or highlight, then draws the day number. It stacks the balance and cash-flow strips up from
 * the bottom edge, lowering a limit that PaintList uses to decide how many rows of category
 * entries, transactions or events fit above them. All text goes through TextAt, which places text
 * by its top-left corner and clips it to a rectangle.
 */
#include "ui/calendar/calendar_painter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>

#include "db/file/database.h"
#include "ui/calendar/calendar_icons.h"
#include "ui/calendar/calendar_model.h"
#include "ui/calendar/calendar_rows.h"
#include "ui/common/category_icons.h"

namespace Calendar {

namespace {

// Height of the full look's top band that holds the day number and label; list rows start at
// kFirstRow, one pixel below the band's dividing line at T + kBand.
constexpr int kBand = 24;
// Height of each balance or cash-flow strip stacked up from a cell's bottom edge.
constexpr int kStrip = 24;
// Row heights for the grouped category list and for plain transaction or event lists.
constexpr int kGroupedRow = 29;
constexpr int kListRow = 24;
constexpr int kFirstRow = 25;

QColor SystemColor(QPalette::ColorRole role) { return QApplication::palette().color(role); }

// Runs vertically from the top colour at the rect's top edge to the bottom colour at its bottom
// edge.
void Gradient(QPainter& painter, const QRect& rect, const QColor& top, const QColor& bottom) {
  QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  painter.fillRect(rect, gradient);
}

// Draws from x1 to x2 - 1, so x2 is exclusive like the right edge given to Edges; the pen stays
// set to color afterwards.
void HLine(QPainter& painter, int x1, int x2, int y, const QColor& color) {
  painter.setPen(color);
  painter.drawLine(x1, y, x2 - 1, y);
}

// Draws from y1 to y2 - 1, so y2 is exclusive like the bottom edge given to Edges.
void VLine(QPainter& painter, int x, int y1, int y2, const QColor& color) {
  painter.setPen(color);
  painter.drawLine(x, y1, x, y2 - 1);
}

// Text with its top-left corner at (x, y), clipped to the rectangle.
void TextAt(QPainter& painter, int x, int y, const QString& text, const QColor& color,
            const QRect& clip) {
  // Nothing could show through an empty clip, so it returns before touching the painter; save and
  // restore keep the clip and pen from leaking into later drawing.
  if (clip.isEmpty()) return;
  painter.save();
  painter.setClipRect(clip);
  painter.setPen(color);
  const QFontMetrics metrics(painter.font());
  // drawText takes a baseline, so adding the font's ascent turns y into the top of the text.
  painter.drawText(x, y + metrics.ascent(), text);
  painter.restore();
}

}  // namespace

// Draws a gradient box with grey top, left and bottom lines; only column 6 also gets a right line,
// because each following header's left line divides it from the next. Columns outside 0..6 get the
// box but no label.
void TCellPainter::PaintHeader(QPainter& painter, const QRect& rect, int column) const {
  QFont regular = font;
  regular.setBold(false);
  regular.setStrikeOut(false);
  painter.setFont(regular);
  Gradient(painter, rect, Qt::white, Colors::kHeaderBottom);
  // R and B are one past the last pixel: a rect at left 10 with width 100 gives R = 110, and the
  // bottom line is drawn at B - 1, inside the rect.
  const int L = rect.left(), T = rect.top(), R = rect.left() + rect.width(),
            B = rect.top() + rect.height();
  HLine(painter, L, R, T, Colors::kGray);
  VLine(painter, L, T, B, Colors::kGray);
  HLine(painter, L, R, B - 1, Colors::kGray);
  if (column == 6) VLine(painter, R - 1, T, B, Colors::kGray);
  if (column < 0 || column > 6) return;
  painter.setPen(Colors::kBlack);
  painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, model.Text(column));
}

void TCellPainter::PaintDay(QPainter& painter, const QRect& rect, int column,
                            const TCalendarCell& cell) const {
  const int L = rect.left(), T = rect.top(), R = rect.left() + rect.width(),
            B = rect.top() + rect.height();
  QFont regular = font;
  regular.setBold(false);
  regular.setStrikeOut(false);
  painter.setFont(regular);
  // inRange is stored as an integer; only in-range days can be today, get a band or highlight, or
  // show strips and lists.
  const bool inRange = cell.inRange != 0;
  const bool isToday = inRange && cell.day == drawnToday;
  const int weekday = cell.day.DayOfWeek();
  // Days whose DayOfWeek is 5 or 6 take the weekend colour.
  const bool weekend = weekday == 5 || weekday == 6;
  // Starting fill for the whole cell: Base for in-range days, Button for the rest.
  painter.fillRect(rect, SystemColor(inRange ? QPalette::Base : QPalette::Button));
  // The compact look tints the whole cell, and today's highlight wins over the weekend colour.
  if (model.compact && inRange) {
    if (isToday) {
      painter.fillRect(rect, SystemColor(QPalette::Highlight));
    } else if (weekend) {
      painter.fillRect(rect, Colors::kWeekend);
    }
  }
  // The full look tints only the band of height kBand and draws a dividing line at T + kBand;
  // today again takes precedence.
  if (!model.compact && inRange) {
    const QColor band = isToday   ? SystemColor(QPalette::Highlight)
                        : weekend ? Colors::kWeekend
                                  : SystemColor(QPalette::Button);
    painter.fillRect(Edges(L, T, R, T + kBand), band);
    HLine(painter, L, R, T + kBand, Colors::kBandLine);
  }
  VLine(painter, L, T, B, Colors::kGray);
  HLine(painter, L, R, B - 1, Colors::kGray);
  // The rightmost column closes the grid with its own right line, starting at T - 1 so it joins
  // the line above the cell.
  if (column == 6) VLine(painter, R - 1, T - 1, B, Colors::kGray);

  // Today's number uses the Base colour so it reads on the Highlight fill.
  const QColor numberColor = isToday    ? SystemColor(QPalette::Base)
                             : !inRange ? Colors::kGray
                                        : Colors::kBlack;
  if (model.compact) {
    const QFontMetrics metrics(regular);
    const int width = metrics.horizontalAdvance(cell.dayText);
    // Right-aligned 5 pixels in from the right edge and 2 pixels below the top.
    TextAt(painter, R - 5 - width, T + 2, cell.dayText, numberColor, rect);
  } else {
    QFont bold = regular;
    // In the full look the number is 12-point bold and centred in the band: with a 16-pixel font
    // height, top = T + (24 - 16) / 2 = T + 4.
    bold.setPointSize(12);
    bold.setBold(true);
    painter.setFont(bold);
    const QFontMetrics metrics(bold);
    const int width = metrics.horizontalAdvance(cell.dayText);
    const int top = T + (kBand - metrics.height()) / 2;
    TextAt(painter, R - 6 - width, top, cell.dayText, numberColor, rect);
    QFont label = bold;
    label.setBold(false);
    painter.setFont(label);
    // The band's left label shows the model's today text on today and the cell's month text
    // otherwise, in the same size but not bold.
    const QString text = isToday ? model.Text(kTextToday) : cell.monthText;
    TextAt(painter, L + 6, top, text, numberColor, rect);
    painter.setFont(regular);
  }
  // Out-of-range cells stop after the number, with no strips, marks or lists.
  if (!inRange) return;

  // limit is the lowest y the list may reach; each strip drawn moves it up to that strip's top.
  int limit = B;
  if (model.showBalance) {
    // The balance strip takes the bottom kStrip pixels and starts at L + 1 to keep clear of the
    // left grid line; its text is right-aligned 4 pixels from R and centred vertically.
    const QRect strip = Edges(L + 1, B - kStrip, R, B);
    const QColor color = BalanceColor(cell.balance, cell.hasTransactions != 0);
    const QFontMetrics metrics(regular);
    TextAt(painter, strip.right() + 1 - 4 - metrics.horizontalAdvance(cell.balanceText),
           strip.top() + (kStrip - metrics.height()) / 2, cell.balanceText, color, strip);
    HLine(painter, L, R, B - kStrip, Colors::kBandLine);
    limit = strip.top();
  }
  // Drawn only on days with transactions, above the balance strip when that is shown. With both
  // strips and B = 200, the balance strip spans 176..200 and cash flow spans 152..176, so limit
  // ends at 152.
  if (model.showCashFlow && cell.hasTransactions) {
    const int bottom = model.showBalance ? B - kStrip : B;
    const QRect strip = Edges(L + 1, bottom - kStrip, R, bottom);
    const QFontMetrics metrics(regular);
    TextAt(painter, strip.right() + 1 - 4 - metrics.horizontalAdvance(cell.cashFlowText),
           strip.top() + (kStrip - metrics.height()) / 2, cell.cashFlowText,
           CashFlowColor(cell.cashFlow, false), strip);
    limit = strip.top();
  }

  // The compact look draws up to three marks instead of a list: top-left for transactions,
  // bottom-left if any event is a task, bottom-right if any event is not.
  if (model.compact) {
    if (cell.hasTransactions)
      painter.drawImage(L + 5, T + 5, TransactionIcon(kIconHasTransactions));
    bool task = false;
    bool event = false;
    // Each event sets one of the two flags, depending on whether it is a task.
    for (const auto& e : cell.events) (e.isTask ? task : event) = true;
    if (task) painter.drawImage(L + 5, B - 20, TransactionIcon(kIconHasTasks));
    if (event) painter.drawImage(R - 20, B - 20, TransactionIcon(kIconEvent));
    return;
  }
  // The full look lists rows between the band and limit.
  PaintList(painter, L, T, R, limit, column, cell);
}

// Picks one of three lists: grouped category entries when model.Grouped(), else transactions if
// showTransactions, else events. FitRows decides how many rows fit from T + kFirstRow down to
// limit, and a more mark follows the last row when items were left out.
void TCellPainter::PaintList(QPainter& painter, int L, int T, int R, int limit, int column,
                             const TCalendarCell& cell) const {
  QFont regular = font;
  regular.setBold(false);
  const bool grouped = model.Grouped();
  const bool transactions = !grouped && model.showTransactions;
  const int rowHeight = grouped ? kGroupedRow : kListRow;
  // FitRows never returns more rows than count, so the transaction and event iterators below,
  // advanced once per row, stay within their lists.
  const int count = grouped        ? int(cell.entries.size())
                    : transactions ? int(cell.transactions.size())
                                   : int(cell.events.size());
  const int top = T + kFirstRow;
  // With T = 0, limit = 152 and rowHeight 24, top is 25 and room is 127, so 5 rows fit; with 7
  // items, more is set.
  const TRowsFit fit = FitRows(top, rowHeight, limit, count);
  // Rows in the rightmost column stop one pixel short so the grid's closing line stays visible.
  const int rowRight = column == 6 ? R - 1 : R;
  const int rowLeft = L + 1;

  // Centres an image vertically in the row and skips null images.
  auto iconAt = [&](const QImage& image, int x, int rowTop) {
    if (image.isNull()) return;
    painter.drawImage(x, rowTop + (rowHeight - image.height()) / 2, image);
  };
  // Gives the text top that centres the font's height in the row.
  auto centredTop = [&](const QFont& f, int rowTop) {
    return rowTop + (rowHeight - QFontMetrics(f).height()) / 2;
  };

  auto transaction = cell.transactions.begin();
  auto event = cell.events.begin();
  for (int i = 0; i < fit.rows; ++i) {
    const int rowTop = top + i * rowHeight;
    const QRect row = Edges(rowLeft, rowTop, rowRight, rowTop + rowHeight);
    // first is true on even indices, so row 0 takes the first colour pair.
    const bool first = i % 2 == 0;
    if (grouped) {
      const TCategoryEntry& entry = cell.entries[size_t(i)];
      Gradient(painter, row, first ? Colors::kGroupedOddTop : Colors::kGroupedEvenTop,
               first ? Colors::kGroupedOddBottom : Colors::kGroupedEvenBottom);
      // Grouped rows get a line along their bottom pixel and another on the pixel above their top.
      HLine(painter, row.left(), rowRight, row.top() + rowHeight - 1, Colors::kGroupedLine);
      HLine(painter, row.left(), rowRight, row.top() - 1, Colors::kGroupedLine);
      painter.setFont(regular);
      // Shows the formatted amount when transactions are shown, else the entry count.
      const QString value = model.showTransactions
                                ? QString::fromStdU16String(
                                      database.FormatAmount(entry.amount, model.Currency(), false))
                                : QString::number(uint32_t(entry.count));
      const QColor color =
          model.showTransactions ? GroupedAmountColor(entry.amount) : Colors::kBlack;
      const int width = QFontMetrics(regular).horizontalAdvance(value);
      const int y = centredTop(regular, rowTop);
      TextAt(painter, rowRight - 4 - width, y, value, color, row);
      // The name starts 32 pixels in, after the icon, and is clipped to end 12 pixels before where
      // the value begins when measured from R.
      TextAt(painter, row.left() + 32, y, entry.name, Colors::kBlack,
             Edges(row.left(), rowTop, R - width - 12, rowTop + rowHeight));
      const QIcon icon = CategoryIcon(entry.imageIndex);
      // Category icons are QIcons rendered at 24 pixels and drawn 3 pixels in from the row's left.
      if (!icon.isNull()) iconAt(icon.pixmap(24).toImage(), row.left() + 3, rowTop);
      continue;
    }
    // Plain rows alternate white and kHeaderBottom, with a line on each row's bottom pixel.
    painter.fillRect(row, first ? QColor(Qt::white) : Colors::kHeaderBottom);
    HLine(painter, row.left(), rowRight, rowTop + rowHeight - 1, Colors::kRowLine);
    if (transactions) {
      const dalvo::TTransaction& t = *transaction++;
      // The look decides strike-through, greyed colours and icon, judged against model.Today().
      const TRowLook look = TransactionLook(t, model.Today());
      QFont f = regular;
      f.setStrikeOut(look.struck);
      painter.setFont(f);
      const QString amount = QString::fromStdU16String(
          database.FormatAmount(t.convertedAmount, model.Currency(), false));
      const int width = QFontMetrics(f).horizontalAdvance(amount);
      const int y = centredTop(f, rowTop);
      TextAt(painter, rowRight - 4 - width, y, amount, look.amount, row);
      TextAt(painter, row.left() + 20, y, QString::fromStdU16String(t.description), look.text,
             Edges(row.left(), rowTop, R - width - 12, rowTop + rowHeight));
      iconAt(TransactionIcon(look.icon), row.left() + 2, rowTop);
    } else {
      const dalvo::TEvent& e = *event++;
      const TRowLook look = EventLook(e);
      QFont f = regular;
      f.setStrikeOut(look.struck);
      painter.setFont(f);
      // Events carry no amount, so the description starts at 22 pixels and uses the whole row as
      // its clip.
      TextAt(painter, row.left() + 22, centredTop(f, rowTop),
             QString::fromStdU16String(e.description), look.text, row);
      iconAt(TransactionIcon(look.icon), row.left() + 2, rowTop);
    }
  }
  painter.setFont(regular);
  // When items were left out, the more icon goes at the top of the first row that did not fit, 3
  // pixels in, and 2 pixels higher for grouped and event lists.
  if (fit.more) {
    const int rowTop = top + fit.rows * rowHeight;
    painter.drawImage(L + 3, transactions ? rowTop : rowTop - 2, TransactionIcon(kIconMore));
  }
}

}  // namespace Calendar
