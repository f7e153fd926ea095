#pragma once

// Printing a list as its view shows it: a header row, the expanded rows with
// their indentation, boxes and icons, page breaks that repeat the header row,
// and the common page footer on every page; or one row's cells as a table of
// captions and values.
//
// Every distance is a multiple of the printing unit u (device pixels): the
// height of "T" in the page's font at 8 points (PrintUnit). A page prints a
// list with PrintList, or step by step:
//
//   TListPrinter printer(canvas, PrintUnit(canvas), formats);
//   printer.PrintTitle();                       // optional
//   auto columns = FitPrintColumns(canvas, tree, isExpanded, printer.Unit());
//   printer.PrintColumnHeaders(columns);
//   printer.PrintRows(tree.Root(), 0, columns, isExpanded);
//   printer.PrintPageFooter();                  // the last page's footer

#include <functional>
#include <vector>

#include "services/format_settings.h"
#include "services/settings_column.h"
#include "ui/common/list_header.h"
#include "ui/common/print_canvas.h"
#include "ui/common/row_tree.h"

namespace VTUtils {

class TImageList;

// Sets the canvas font to 8 points, plain, and returns the height of "T".
int PrintUnit(ICanvas& canvas);

// One print column per visible header column, in header order, sharing the
// page width between the margins u in proportion to the columns' widths on
// screen; with the columns' captions and alignment, Column the tag.
std::vector<Settings::TColumn> MakePrintColumns(const VTHeader& header, int pageWidth, int unit);

// Whether the view shows a row's children.
using TIsExpanded = std::function<bool(const VTNode&)>;

// The columns MakePrintColumns gives on the canvas's page, fitted to what
// they print in the canvas's font: every column gets room for its caption
// and the widest of the printed rows' cells (counted up to two fifths of the
// page), taken from the first column (the names) down to what it needs, then
// from columns wider than they need, then from the names down to their
// caption and ten units; only when that is not enough do the widest of the
// other columns give way. The first column keeps what is left over.
std::vector<Settings::TColumn> FitPrintColumns(IPrintCanvas& canvas, const VTRowTree& tree,
                                               const TIsExpanded& isExpanded, int unit);

class TListPrinter {
 public:
  TListPrinter(IPrintCanvas& canvas, int unit, const Settings::TFormatSettings& formats);

  int Unit() const { return unit_; }
  // The running vertical position, device pixels from the top of the page.
  int Pos() const { return pos_; }
  void SetPos(int pos) { pos_ = pos; }

  // The print job's title at (u, pos); pos moves down 2u.
  void PrintTitle();
  // The header row, 1.5u high.
  void PrintColumnHeaders(const std::vector<Settings::TColumn>& columns);
  // The rows below node, indented by indent, children of expanded rows one
  // unit further; a row that does not fit (2.5u, 6u for a group header with
  // children, and room for the gap above a group header) goes to a new page
  // after this page's footer, below a repeated header row.
  void PrintRows(const VTNode& node, int indent, const std::vector<Settings::TColumn>& columns,
                 const TIsExpanded& isExpanded);
  // One row's box and cells; pos moves below it.
  void PrintRow(const VTRow& row, int indent, const std::vector<Settings::TColumn>& columns);
  void PrintCell(const VTColumn& cell, const TRect& rect, bool gray);
  // An icon stretched into the square from left over top..bottom, inset.
  void PrintIcon(int left, int top, int bottom, int inset, const TImageList* images, uint32_t icon,
                 bool gray);
  void PrintProgressBar(int left, int top, int right, int bottom, int inset, double fraction,
                        bool flag);
  // A row's visible cells as lines of caption and value.
  void PrintRowDetails(const VTRow& row, const std::vector<Settings::TColumn>& columns);
  void PrintPageFooter();

 private:
  void BreakPage(bool withHeader, const std::vector<Settings::TColumn>* columns);

  IPrintCanvas& canvas_;
  int unit_;
  Settings::TFormatSettings formats_;
  int pos_;
  TColor fontColor_ = kBlack;
};

// The usual print job of a list on a canvas whose font is the page's:
// the title when asked, the header row, the rows the view shows and the last
// page's footer.
void PrintList(IPrintCanvas& canvas, const VTRowTree& tree, const TIsExpanded& isExpanded,
               bool withTitle, const Settings::TFormatSettings& formats);

}  // namespace VTUtils
