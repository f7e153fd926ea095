/*
 * Prints a row tree onto a print canvas, page by page. PrintList takes a unit from the height of a
 * "T" in the print font. It fits the column widths to the page from the header's screen widths and
 * the measured cells of the expanded rows, then prints the title, the column headers, the rows
 * depth first and the footer. TListPrinter keeps one vertical position, pos_, that every print
 * method advances. When a row would not fit, BreakPage ends the page with its footer and starts
 * the next one, repeating the headers for rows but not for the details of a row.
 */
#include "ui/common/list_printer.h"

#include <algorithm>
#include <cmath>

#include "ui/common/image_list.h"
#include "ui/common/page_footer.h"
#include "ui/common/row_drawing.h"

namespace VTUtils {

namespace {

// The size PrintUnit sets before measuring the unit, so every printed width and height scales with
// it.
constexpr double kPrintFontSize = 8;
// The percentage text of a progress bar uses this size; PrintProgressBar restores the previous
// size afterwards.
constexpr double kBarFontSize = 9;
constexpr TColor kHeaderFrame = 0x808080;
constexpr TColor kDetailsStripe = 0xF7F7F7;

// The box of a printed row: its fill and outline, or none.
struct TBox {
  bool visible = true;
  TColor fill = kWhite;
  TColor outline = 0xC0C0C0;
};

// Entry rows alternate their fill by Stripe. Group rows are coloured by group kind, and total and
// period groups get no box at all, so PrintRow draws neither fill, outline nor column lines for
// them. Any other row kind gets the last pair, also alternating by Stripe.
TBox PrintedBox(const VTRow& row) {
  if (IsEntryRow(row)) return {true, row.Stripe ? TColor(0xF7F7F7) : kWhite, 0xC0C0C0};
  if (row.RowKind == rkGroup) {
    switch (row.GroupKind) {
      case gkFirstFixed:
        return {true, 0xE3FAE6, 0x5BC567};
      case gkSecondFixed:
        return {true, 0xE4E4FE, 0x6161DE};
      case gkTotal:
      case gkPeriod:
        return {false, kWhite, kWhite};
      default:
        return {true, 0xE7E7E7, 0xBEBEBE};
    }
  }
  return {true, row.Stripe ? TColor(0xFCEBDC) : TColor(0xFEF4EB), 0xCEA27D};
}

// PrintRow moves such a row 1.5 units down before its box, and PrintRows reserves room for that
// gap.
bool HasGapAbove(const VTRow& row) {
  return row.RowKind == rkGroup && row.GroupKind != gkIncomeAndExpenses &&
         row.GroupKind != gkFirstFixed;
}

// Cuts toward zero rather than rounding: with unit 7, 10 + 1.5 * 7 = 20.5 gives 20.
int Truncated(double value) { return static_cast<int>(value); }

// What a cell needs in its column as PrintCell lays it out: its icons, each a
// square of the row's height, and its text between margins.
int PrintedCellWidth(ICanvas& canvas, const VTColumn& cell, int unit) {
  // A progress cell always counts six units, whatever its text.
  if (cell.Type == ctProgress) return 6 * unit;
  // Margins of four eighths of a unit plus the text. Each icon takes 1.5 units less one quarter
  // unit once, because PrintCell starts the text a quarter unit before the last icon ends: with
  // unit 16 and two icons, 8 + text + 2 * 24 - 4.
  int width = 4 * (unit / 8) + canvas.TextWidth(cell.Text);
  if (cell.Images && !cell.Icons.empty()) {
    width += int(cell.Icons.size()) * Truncated(1.5 * unit) - unit / 4;
  }
  return width;
}

// The widest cell of each column among the rows PrintRows prints below node;
// the first column's cells with their indentation.
void MeasurePrintedRows(ICanvas& canvas, const VTNode& node, int indent,
                        const TIsExpanded& isExpanded, int unit, std::vector<int>& widest) {
  for (int i = 0; i < node.ChildCount(); ++i) {
    const VTNode& child = node.Child(i);
    // Only visible cells count as columns, so hidden cells do not shift the later ones; cells
    // beyond the number of widths are ignored.
    size_t column = 0;
    for (const VTColumn& cell : child.Row.Cells) {
      if (!cell.Visible) continue;
      if (column >= widest.size()) break;
      const int width = PrintedCellWidth(canvas, cell, unit) + (column == 0 ? indent : 0);
      widest[column] = std::max(widest[column], width);
      ++column;
    }
    // Expanded children are measured one unit deeper, the same indentation PrintRows prints them
    // with.
    if (child.HasChildren() && isExpanded(child)) {
      MeasurePrintedRows(canvas, child, indent + unit, isExpanded, unit, widest);
    }
  }
}

// Takes up to `over` from width down to least; returns what is still over.
int GiveBack(int& width, int least, int over) {
  // If width is already at or below least, nothing is taken. Example: width 100, least 60, over 50
  // takes 40, leaves width 60 and returns 10.
  const int taken = std::clamp(width - least, 0, over);
  width -= taken;
  return over - taken;
}

}  // namespace

// Leaves the canvas at the print font without strike-out. The unit is at least 1, so widths
// derived from it never collapse to zero.
int PrintUnit(ICanvas& canvas) {
  canvas.SetFontSize(kPrintFontSize);
  canvas.SetStrikeOut(false);
  return std::max(1, canvas.TextHeight(QStringLiteral("T")));
}

// Splits the room (page width less one unit at each side) among the first VisibleCount header
// columns, in proportion to their screen widths, with negative widths counted as 0. Example: room
// 1000 and widths 100 and 300 give 250 and 750. If all widths are zero, the room is split evenly.
// Integer division can leave the sum a little short of the room.
std::vector<Settings::TColumn> MakePrintColumns(const VTHeader& header, int pageWidth, int unit) {
  std::vector<Settings::TColumn> columns;
  int64_t total = 0;
  for (int i = 0; i < header.VisibleCount(); ++i)
    total += std::max(0, header.Columns()[size_t(i)].Width);
  const int64_t room = std::max(0, pageWidth - 2 * unit);
  for (int i = 0; i < header.VisibleCount(); ++i) {
    const VTHeaderColumn& column = header.Columns()[size_t(i)];
    Settings::TColumn printed;
    printed.Column = static_cast<uint32_t>(column.Tag);
    printed.Order = i;
    printed.Visible = true;
    printed.Width = total > 0 ? int32_t(room * std::max(0, column.Width) / total)
                              : int32_t(room / header.VisibleCount());
    printed.RightAligned = column.RightAligned;
    printed.Caption = column.Caption;
    columns.push_back(printed);
  }
  return columns;
}

std::vector<Settings::TColumn> FitPrintColumns(IPrintCanvas& canvas, const VTRowTree& tree,
                                               const TIsExpanded& isExpanded, int unit) {
  const int pageWidth = canvas.PageWidth();
  std::vector<Settings::TColumn> columns = MakePrintColumns(tree.Header(), pageWidth, unit);
  if (columns.empty()) return columns;
  const size_t n = columns.size();
  std::vector<int> needs(n, 0);
  MeasurePrintedRows(canvas, tree.Root(), 0, isExpanded, unit, needs);
  const int room = std::max(0, pageWidth - 2 * unit);
  // A column's measured content counts for at most two fifths of the room, but its caption always
  // counts in full.
  const int cap = room * 2 / 5;
  std::vector<int> widths(n);
  int total = 0;
  for (size_t k = 0; k < n; ++k) {
    const int caption = 2 * (unit / 4) + canvas.TextWidth(columns[k].Caption);
    needs[k] = std::max(caption, std::min(needs[k], cap));
    // The first column keeps its proportional width for now; every other column widens to its
    // need.
    widths[k] = k == 0 ? columns[k].Width : std::max(columns[k].Width, needs[k]);
    total += widths[k];
  }
  int over = total - room;
  // An overflow is first taken from the first column, down to its need.
  if (over > 0) over = GiveBack(widths[0], needs[0], over);
  // Columns wider than they need make up what the page lacks, and what the
  // names lack.
  const int request = std::max(0, over) + std::max(0, needs[0] - widths[0]);
  int missing = request;
  for (size_t k = 1; k < n && missing > 0; ++k) missing = GiveBack(widths[k], needs[k], missing);
  over -= request - missing;
  // If the page is still too narrow, the first column shrinks further, down to its caption or to
  // its need capped at ten units.
  if (over > 0) {
    const int caption = 2 * (unit / 4) + canvas.TextWidth(columns[0].Caption);
    over = GiveBack(widths[0], std::max(caption, std::min(needs[0], 10 * unit)), over);
  }
  // The needs do not fit the page: the widest columns give way first, none
  // below a unit; the names take the rest.
  while (over > 0 && n > 1) {
    // Finds the widest column other than the first, and the second widest among them.
    size_t widest = 1;
    int second = 0;
    for (size_t k = 2; k < n; ++k) {
      if (widths[k] > widths[widest]) {
        second = widths[widest];
        widest = k;
      } else {
        second = std::max(second, widths[k]);
      }
    }
    // Columns are not shrunk below one unit by this loop.
    if (widths[widest] <= unit) break;
    const int least = std::max({second, unit, widths[widest] - over});
    // The widest column shrinks toward the second widest. When the two are equal it gives up one
    // pixel, so each pass makes progress: for widths 200 and 200 with 50 over, the first pass
    // takes 1.
    over = GiveBack(widths[widest], least < widths[widest] ? least : widths[widest] - 1, over);
  }
  // Whatever still overflows comes out of the first column, even down to zero.
  if (over > 0) GiveBack(widths[0], 0, over);
  total = 0;
  for (int width : widths) total += width;
  // Leftover room goes to the first column, so the columns fill the page width exactly unless they
  // overflow it.
  if (total < room) widths[0] += room - total;
  for (size_t k = 0; k < n; ++k) columns[k].Width = widths[k];
  return columns;
}

// Printing starts one unit below the top edge, the same margin BreakPage resets to.
TListPrinter::TListPrinter(IPrintCanvas& canvas, int unit, const Settings::TFormatSettings& formats)
    : canvas_(canvas), unit_(std::max(1, unit)), formats_(formats), pos_(unit_) {}

void TListPrinter::PrintTitle() {
  const QString title = canvas_.Title();
  const int width = canvas_.TextWidth(title);
  canvas_.FillRect({unit_, pos_, unit_ + width, pos_ + canvas_.TextHeight(title)}, kWhite);
  // The title is clipped to the whole page, and the next output starts two units lower.
  canvas_.Text(unit_, pos_, title, kBlack, {0, 0, canvas_.PageWidth(), canvas_.PageHeight()});
  pos_ += 2 * unit_;
}

void TListPrinter::PrintColumnHeaders(const std::vector<Settings::TColumn>& columns) {
  // Captions are never struck out; the canvas's previous strike-out state is restored at the end.
  const bool strikeOut = canvas_.StrikeOut();
  canvas_.SetStrikeOut(false);
  const int top = pos_;
  // The header row is 1.5 units tall; with unit 7 it runs from pos_ to pos_ + 10.
  const int bottom = Truncated(pos_ + 1.5 * unit_);
  pos_ = bottom;
  const int d = unit_ / 4;
  int x = unit_;
  for (const Settings::TColumn& column : columns) {
    const TRect cell{x, top, x + column.Width, bottom};
    canvas_.FillRect(cell, kWhite);
    const int textX =
        column.RightAligned ? cell.right - d - canvas_.TextWidth(column.Caption) : x + d;
    canvas_.Text(textX, top + d, column.Caption, kBlack, cell);
    canvas_.FrameRect(cell, kHeaderFrame);
    x += column.Width;
  }
  canvas_.SetStrikeOut(strikeOut);
}

void TListPrinter::BreakPage(bool withHeader, const std::vector<Settings::TColumn>* columns) {
  // The footer goes on the page being left; the headers are repeated only when asked, which
  // PrintRows does and PrintRowDetails does not.
  PrintPageFooter();
  pos_ = unit_;
  canvas_.NewPage();
  if (withHeader && columns) PrintColumnHeaders(*columns);
}

void TListPrinter::PrintRows(const VTNode& node, int indent,
                             const std::vector<Settings::TColumn>& columns,
                             const TIsExpanded& isExpanded) {
  const double u = unit_;
  for (int i = 0; i < node.ChildCount(); ++i) {
    const VTNode& child = node.Child(i);
    const VTRow& row = child.Row;
    const bool isGroup = row.RowKind == rkGroup;
    // A group with children needs six units below pos_ before it may start on this page, any other
    // row 2.5 units.
    double room = isGroup && child.HasChildren() ? 6 * u : 2.5 * u;
    // A group header's gap above it needs room as well, or its box would
    // run into the footer.
    if (HasGapAbove(row)) room = std::max(room, 1.5 * u + 2.5 * u);
    if (Truncated(pos_ + room) > canvas_.PageHeight()) BreakPage(true, &columns);
    // Parent rows that are not groups get a minus sign in their indentation, turned into a plus by
    // a vertical stroke while collapsed.
    if (!isGroup && child.HasChildren()) {
      const int y = Truncated(pos_ + 0.75 * u);
      canvas_.Line(Truncated(indent + 0.33 * u), y, Truncated(indent + 0.66 * u), y, kBlack);
      if (!isExpanded(child)) {
        const int x = Truncated(indent + 0.495 * u);
        canvas_.Line(x, Truncated(pos_ + 0.585 * u), x, Truncated(pos_ + 0.915 * u), kBlack);
      }
    }
    PrintRow(row, indent, columns);
    if (child.HasChildren() && isExpanded(child)) {
      // Children are printed right after their parent, one unit further in, and only while
      // expanded.
      PrintRows(child, indent + unit_, columns, isExpanded);
    }
  }
}

void TListPrinter::PrintRow(const VTRow& row, int indent,
                            const std::vector<Settings::TColumn>& columns) {
  const double u = unit_;
  // The gap is added here, after PrintRows has already checked the page for it.
  if (HasGapAbove(row)) pos_ = Truncated(pos_ + 1.5 * u);
  // The box starts at the indentation, but the column edges are counted from the left margin, so
  // the first cell loses the indent from its width. MeasurePrintedRows adds the indent to the
  // first column's need for this reason.
  const TRect box{unit_ + indent, pos_, canvas_.PageWidth() - unit_, Truncated(pos_ + 1.5 * u)};
  pos_ = box.bottom;
  const TBox colors = PrintedBox(row);
  if (colors.visible) {
    canvas_.FillRect(box, colors.fill);
    canvas_.FrameRect(box, colors.outline);
  }
  // Strike-out applies only to rows that are not groups; gray rows print their text gray.
  canvas_.SetStrikeOut(row.StruckOut && row.RowKind != rkGroup);
  fontColor_ = row.Gray ? kGray : kBlack;
  int left = box.left;
  int right = unit_;
  size_t column = 0;
  for (const VTColumn& cell : row.Cells) {
    if (!cell.Visible) continue;
    if (column >= columns.size()) break;
    right += columns[column].Width;
    // Dividers are drawn only between columns, and only when the row has a box.
    if (column > 0 && colors.visible)
      canvas_.Line(left, box.top, left, box.bottom, colors.outline, true);
    PrintCell(cell, {left, box.top, right, box.bottom}, row.Gray);
    left = right;
    ++column;
  }
  canvas_.SetStrikeOut(false);
  fontColor_ = kBlack;
}

void TListPrinter::PrintCell(const VTColumn& cell, const TRect& rect, bool gray) {
  const int h = rect.Height();
  const int m = unit_ / 8;
  // A flagged cell prints maroon, unless its row is gray.
  const TColor color = cell.Flag && !gray ? kMaroon : fontColor_;
  int textStart = rect.left;
  if (cell.Images) {
    int x = rect.left;
    for (uint32_t icon : cell.Icons) {
      // Icons are squares of the row's height and are drawn only while they fit. The text starts a
      // quarter unit before the last icon's square ends.
      if (x + h > rect.right) break;
      textStart = x + h - unit_ / 4;
      PrintIcon(x, rect.top, rect.bottom, unit_ / 4, cell.Images, icon, gray);
      x += h;
    }
  }
  // A progress cell draws a bar instead of text; any icons are drawn first.
  if (cell.Type == ctProgress) {
    PrintProgressBar(rect.left, rect.top, rect.right, rect.bottom, unit_ / 3, cell.Value,
                     cell.Flag);
    return;
  }
  const TRect clip{textStart + m, rect.top + m, rect.right - m, rect.bottom - m};
  if (cell.RightAligned) {
    canvas_.Text(rect.right - 2 * m - canvas_.TextWidth(cell.Text), rect.top + 2 * m, cell.Text,
                 color, clip);
  } else {
    canvas_.Text(textStart + 2 * m, rect.top + m, cell.Text, color, clip);
  }
}

void TListPrinter::PrintIcon(int left, int top, int bottom, int inset, const TImageList* images,
                             uint32_t icon, bool gray) {
  if (!images) return;
  const QImage& image = images->Image(icon);
  if (image.isNull()) return;
  canvas_.Image({left + inset, top + inset, left + (bottom - top) - inset, bottom - inset},
                gray ? SelectedStyleImage(image) : image);
}

// a, b, c and d are the cell's edges and e the inset. The white ground is inset by 0.7 e, the bar
// itself by e.
void TListPrinter::PrintProgressBar(int a, int b, int c, int d, int e, double fraction, bool flag) {
  const double fontSize = canvas_.FontSize();
  const bool strikeOut = canvas_.StrikeOut();
  canvas_.SetStrikeOut(false);
  canvas_.FillRect({Truncated(a + 0.7 * e), Truncated(b + 0.7 * e), Truncated(c - 0.7 * e),
                    Truncated(d - 0.7 * e)},
                   kWhite);
  const TRect bar{a + e, b + e, c - e, d - e};
  const int width = bar.Width();
  DrawProgressPiece(canvas_, bar, ppTrack);
  // Not-a-number and negative fractions print as an empty bar. The filled part is capped at full
  // width and rounded: width 90 at 0.5 fills 45.
  if (!std::isfinite(fraction) || fraction < 0) fraction = 0;
  const int r = Truncated(std::min(fraction, 1.0) * width + 0.5);
  if (r > 0) DrawProgressPiece(canvas_, {bar.left, bar.top, bar.left + r, bar.bottom}, ppNormal);
  // Beyond 100 % the point k = width / fraction marks where 100 % falls. Example: width 90 at 1.5
  // gives k 60. The rest is drawn in an alternate style chosen by the flag, and a thin white mark
  // is drawn at k.
  if (fraction > 1) {
    const int k = Truncated(width / fraction + 0.5);
    DrawProgressPiece(canvas_, {bar.left + k, bar.top, bar.right, bar.bottom},
                      flag ? ppAlternative : ppSecondAlternative);
    canvas_.FillRect({bar.left + k - e / 8, bar.top, bar.left + k + e / 8, bar.bottom}, kWhite);
  }
  canvas_.SetFontSize(kBarFontSize);
  const QString text = PercentText(fraction);
  const int textWidth = canvas_.TextWidth(text);
  const TRect clip{a, b, c, d};
  // The percentage goes inside the filled part in white when it fits there with e to spare,
  // otherwise in black just after it.
  if (e + textWidth < r) {
    canvas_.Text(bar.left + r - textWidth - e / 4, b + e / 3, text, kWhite, clip);
  } else {
    canvas_.Text(bar.left + r + e / 4, b + e / 3, text, kBlack, clip);
  }
  canvas_.SetFontSize(fontSize);
  canvas_.SetStrikeOut(strikeOut);
}

void TListPrinter::PrintRowDetails(const VTRow& row,
                                   const std::vector<Settings::TColumn>& columns) {
  const double u = unit_;
  const QString unitDigits = QString::number(unit_);
  // The caption and value columns are at least twelve units wide each and at most half the page
  // less half a unit. They are measured from the captions and values with the unit's digits, and
  // for values the number 1.5 · unit · icon count, appended as padding text.
  int captionWidth = 12 * unit_;
  int valueWidth = 12 * unit_;
  const size_t n = std::min(row.Cells.size(), columns.size());
  for (size_t k = 0; k < n; ++k) {
    captionWidth = std::max(captionWidth, canvas_.TextWidth(columns[k].Caption + unitDigits));
    const QString iconRoom = QString::number(1.5 * u * double(row.Cells[k].Icons.size()));
    valueWidth = std::max(valueWidth, canvas_.TextWidth(row.Cells[k].Text + iconRoom + unitDigits));
  }
  const int half = canvas_.PageWidth() / 2 - unit_ / 2;
  captionWidth = std::min(captionWidth, half);
  valueWidth = std::min(valueWidth, half);

  const int m = unit_ / 8;
  fontColor_ = kBlack;
  canvas_.SetStrikeOut(false);
  size_t k = 0;
  for (const VTColumn& cell : row.Cells) {
    if (!cell.Visible) continue;
    if (k >= columns.size()) break;
    // Each line breaks to a new page when it would pass one unit above the bottom, without
    // repeating headers.
    if (pos_ + 1.5 * u > canvas_.PageHeight() - unit_) BreakPage(false, nullptr);
    const TRect box{unit_, pos_, unit_ + captionWidth + valueWidth, Truncated(pos_ + 1.5 * u)};
    // Odd lines are striped and every line is framed gray; the value is printed as a normal cell,
    // never grayed.
    canvas_.FillRect(box, k % 2 == 1 ? kDetailsStripe : kWhite);
    canvas_.FrameRect(box, kGray);
    canvas_.Text(unit_ + 2 * m, pos_ + 2 * m, columns[k].Caption + u':', kBlack,
                 {unit_ + m, pos_ + m, unit_ + captionWidth - m, box.bottom - m});
    PrintCell(cell, {unit_ + captionWidth, pos_, box.right, box.bottom}, false);
    canvas_.Line(unit_ + captionWidth, box.top, unit_ + captionWidth, box.bottom, kGray);
    pos_ = box.bottom;
    ++k;
  }
}

void TListPrinter::PrintPageFooter() { VTUtils::PrintPageFooter(canvas_, unit_, formats_); }

void PrintList(IPrintCanvas& canvas, const VTRowTree& tree, const TIsExpanded& isExpanded,
               bool withTitle, const Settings::TFormatSettings& formats) {
  TListPrinter printer(canvas, PrintUnit(canvas), formats);
  // PrintUnit runs first because it sets the font that every measurement uses. Only the last
  // page's footer is printed here; BreakPage prints the earlier ones.
  if (withTitle) printer.PrintTitle();
  const auto columns = FitPrintColumns(canvas, tree, isExpanded, printer.Unit());
  printer.PrintColumnHeaders(columns);
  printer.PrintRows(tree.Root(), 0, columns, isExpanded);
  printer.PrintPageFooter();
}

}  // namespace VTUtils
