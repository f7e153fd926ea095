#pragma once

// How list rows look: the background band and grid lines of each row kind,
// the cells with their icons, texts, secondary texts and progress bars, and
// the vertical gradients (which other windows use as well). Drawn on an
// ICanvas, so the row delegate paints them on screen and tests check them on
// a recording canvas.

#include <QImage>
#include <QString>

#include "ui/common/print_canvas.h"
#include "ui/common/vt_row.h"

namespace VTUtils {

// The colours of a row: its background (a gradient, a solid colour, or
// none) and its grid lines.
struct TRowColors {
  bool hasBackground = true;
  bool gradient = false;
  TColor top = kWhite;  // the solid colour, or the gradient's top
  TColor bottom = kWhite;
  TColor line = 0xE0E0E0;
};

// The colours of a row on screen, selected or not.
TRowColors ScreenRowColors(const VTRow& row, bool selected);

// What the view tells about one painted cell.
struct TCellPaint {
  TRect rect;      // the cell's content rectangle
  int column = 0;  // the painted column (cell) index; negative without columns
  bool selected = false;
};

// Fills the rectangle line by line from the top colour to the bottom
// colour (each channel top + n * (bottom - top) / height, truncated).
void DrawGradient(ICanvas& canvas, int left, int top, int right, int bottom, TColor topColor,
                  TColor bottomColor);

// Draws the background, lines and cell of one painted column of a row.
void DrawRow(ICanvas& canvas, const VTRow& row, const TCellPaint& paint);

// Draws a cell's icons and text, or its progress bar. textColor is the
// row's; a negative amount turns maroon unless gray or selected.
void DrawCell(ICanvas& canvas, const VTColumn& cell, const TRect& rect, TColor textColor, bool gray,
              bool selected);

// The width one column of a row needs to show whole as DrawRow draws it
// (from the content rectangle's left edge): its icons, its text, and beside
// a right-aligned amount the secondary texts; a progress bar asks for room
// for its bar and percent.
int CellWidth(ICanvas& canvas, const VTRow& row, int column);

// A 20-pixel progress bar from (left, top) with its percent text in 10-point
// type (the caller restores the font size). Fractions below 0, and ones that
// are not finite, show as 0.
void DrawProgressBar(ICanvas& canvas, int left, int top, int right, int bottom, double fraction,
                     bool flag);

// The percent of a fraction as the bars show it: fraction * 100 + 0.5,
// truncated, and "%". Limited in floating point before it becomes an
// integer; 0 for a negative fraction and one that is not finite.
int32_t PercentOf(double fraction);
QString PercentText(double fraction);

// The pieces a progress bar is made of, each a vertical shading from light
// at the top to dark at the bottom.
enum TProgressPiece { ppEnd, ppTrack, ppAlternative, ppNormal, ppSecondAlternative };
void DrawProgressPiece(ICanvas& canvas, const TRect& rect, TProgressPiece piece);

// An icon as a gray row shows it: blended with the highlight colour.
QImage SelectedStyleImage(const QImage& image);

}  // namespace VTUtils
