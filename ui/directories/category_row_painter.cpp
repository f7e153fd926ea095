/*
 * Draws one cell of the directory tree on an abstract canvas. It paints a gradient band chosen by
 * selection and stripe, then grid lines, then the marker, icon and name in column 0 or the comment
 * in other columns. CategoryCellWidth repeats the same horizontal offsets, so measured widths
 * match the drawing; change both together.
 */
#include "ui/directories/category_row_painter.h"

#include "ui/common/row_drawing.h"

namespace {

// Top, bottom and line colours of a row.
struct TBand {
  uint32_t top;
  uint32_t bottom;
  uint32_t line;
};

// Four bands by selection and stripe; both stripe variants of a state share one line colour.
TBand BandOf(bool selected, bool stripe) {
  if (selected) {
    return stripe ? TBand{0x62A3E4, 0x5697D8, 0x6090E5} : TBand{0x72B3F4, 0x66A7E8, 0x6090E5};
  }
  return stripe ? TBand{0xDCEBFC, 0xC1DBFC, 0x7DA2CE} : TBand{0xEBF4FE, 0xCFE4FE, 0x7DA2CE};
}

// The top that centres something of a height in the cell.
int Centred(const VTUtils::TRect& rect, int height) {
  // For a cell with top 0 and height 31 and an item 24 high: 0 + (31 - 1 - 24) / 2 = 3.
  return rect.top + (rect.Height() - 1 - height) / 2;
}

}  // namespace

void DrawCategoryCell(VTUtils::ICanvas& canvas, const TCategoryNodeData& row,
                      const TCategoryCellPaint& paint) {
  const VTUtils::TRect& r = paint.rect;
  const TBand band = BandOf(paint.selected, row.stripe);
  const VTUtils::TColor line = CanvasColor(band.line);
  VTUtils::DrawGradient(canvas, r.left, r.top, r.right, r.bottom, CanvasColor(band.top),
                        CanvasColor(band.bottom));
  // The bottom grid line sits one pixel above the band's bottom edge.
  canvas.Line(r.left, r.bottom - 1, r.right, r.bottom - 1, line);
  if (paint.column == 0) {
    // Column 0 gets a left line and one right line at right - 2; other columns get two right
    // lines, at right - 1 and right - 2.
    canvas.Line(r.left, r.top, r.left, r.bottom, line);
    canvas.Line(r.right - 2, r.top, r.right - 2, r.bottom, line, true);
  } else {
    canvas.Line(r.right - 1, r.top, r.right - 1, r.bottom, line);
    canvas.Line(r.right - 2, r.top, r.right - 2, r.bottom, line);
  }
  const VTUtils::TColor text = paint.selected ? VTUtils::kWhite : VTUtils::kBlack;
  if (paint.column == 0) {
    const bool topCategory = row.parentId >= 2 && row.parentId <= 4;
    // Rows whose parent id lies in 2..4 are indented 10 pixels.
    const int indent = topCategory ? 10 : 0;
    if (!paint.marker.isNull()) {
      const int h = paint.marker.height();
      canvas.Image(
          {r.left + 1, Centred(r, h), r.left + 1 + paint.marker.width(), Centred(r, h) + h},
          paint.marker);
    }
    if (!paint.icon.isNull()) {
      const int x = r.left + indent + 6;
      const int h = paint.icon.height();
      canvas.Image({x, Centred(r, h), x + paint.icon.width(), Centred(r, h) + h}, paint.icon);
    }
    // With iconWidth 24 and indent 10, the name starts at left + 46; both texts are clipped two
    // pixels short of the right edge.
    const int x = r.left + paint.iconWidth + indent + 12;
    canvas.Text(x, Centred(r, canvas.TextHeight(row.name)), row.name, text,
                {x, r.top, r.right - 2, r.bottom});
  } else {
    const int x = r.left + 2;
    canvas.Text(x, Centred(r, canvas.TextHeight(row.comment)), row.comment, text,
                {x, r.top, r.right - 2, r.bottom});
  }
}

int CategoryCellWidth(VTUtils::ICanvas& canvas, const TCategoryNodeData& row, int column,
                      int iconWidth) {
  // The painted rectangle starts 4 pixels left of the cell; the text keeps
  // clear of the two lines at the right edge.
  constexpr int kExtended = 4;
  constexpr int kRightEdge = 4;
  // The extension and the right margin cancel, so the comment column needs the text width plus 2.
  if (column != 0) return 2 + canvas.TextWidth(row.comment) + kRightEdge - kExtended;
  const bool topCategory = row.parentId >= 2 && row.parentId <= 4;
  const int indent = topCategory ? 10 : 0;
  // With iconWidth 24, indent 10 and a name 80 wide: 24 + 10 + 12 + 80 + 4 - 4 = 126.
  return iconWidth + indent + 12 + canvas.TextWidth(row.name) + kRightEdge - kExtended;
}
