#pragma once

#include <QImage>

#include "ui/common/print_canvas.h"
#include "ui/directories/category_tree.h"

// How a row of the directory tree looks, drawn on a canvas so that tests
// check it without a screen: a vertical gradient band by stripe and
// selection, grid lines, and in the first column the item's icon (top-level
// transaction categories indented, with an income or expense marker at the
// left edge) and its name; in the second column the comment.
struct TCategoryCellPaint {
  VTUtils::TRect rect;  // the cell, extended 4 pixels to the left
  int column = 0;
  bool selected = false;
  QImage icon;    // the item's icon, or null
  QImage marker;  // the income or expense marker, or null
  int iconWidth = 24;
};

void DrawCategoryCell(VTUtils::ICanvas& canvas, const TCategoryNodeData& row,
                      const TCategoryCellPaint& paint);

// The width of the view's cell (not the extended rectangle) that shows the
// column's text whole as DrawCategoryCell lays it out.
int CategoryCellWidth(VTUtils::ICanvas& canvas, const TCategoryNodeData& row, int column,
                      int iconWidth);

// A 0xRRGGBB colour as the canvas takes it (0x00BBGGRR).
constexpr VTUtils::TColor CanvasColor(uint32_t rgb) {
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
