/*
 * Draws list rows onto an ICanvas. ScreenRowColors picks a row's band and line colors from
 * selection, entry kind and group kind. DrawRow lays down the band and grid lines and hands one
 * cell to DrawCell, which draws icons, then either a progress bar or the text and secondary texts.
 * CellWidth measures with the same constants DrawCell draws with. DrawCell and CellWidth change
 * the canvas font size and DrawRow the strike-out, and each restores what it changed before
 * returning.
 */
#include "ui/common/row_drawing.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "ui/common/image_list.h"

namespace VTUtils {

namespace {

constexpr int kBarHeight = 20;
constexpr double kBarFontSize = 10;
constexpr double kSubTextFontSize = 8;
constexpr int kTallRow = 30;  // rows taller than this draw below their hint band
constexpr int kHintBandHeight = 20;
constexpr int kFirstColumnInset = 4;
constexpr int kTextEndMargin = 6;  // right of a right-aligned text
constexpr int kSubTextGap = 8;     // between a secondary text and the amount
constexpr int kProgressWidth = 96;

// The 8-bit channel at the given bit shift; shift 8 gives bits 8 to 15.
int Channel(TColor color, int shift) { return int((color >> shift) & 0xFF); }

TRowColors Gradient(TColor top, TColor bottom, TColor line) {
  TRowColors colors;
  colors.gradient = true;
  colors.top = top;
  colors.bottom = bottom;
  colors.line = line;
  return colors;
}

}  // namespace

TRowColors ScreenRowColors(const VTRow& row, bool selected) {
  // Selection overrides every kind except a group header, which keeps its group colors when
  // selected.
  if (selected && row.RowKind != rkGroup) {
    return row.Stripe ? Gradient(0xE4A362, 0xD89756, 0xE59060)
                      : Gradient(0xF4B372, 0xE8A766, 0xE59060);
  }
  if (IsEntryRow(row)) {
    TRowColors colors;
    colors.top = colors.bottom = row.Stripe ? 0xF7F7F7 : 0xFFFFFF;
    colors.line = 0xE0E0E0;
    return colors;
  }
  if (row.RowKind == rkGroup) {
    switch (row.GroupKind) {
      case gkFirstFixed:
        return Gradient(0xE3FAE6, 0xD3EAD6, 0x5BC567);
      case gkSecondFixed:
        return Gradient(0xE4E4FE, 0xD4D4EE, 0x6161DE);
      case gkTotal:
      // Total and period groups get no band, only lines.
      case gkPeriod: {
        TRowColors colors;
        colors.hasBackground = false;
        colors.line = 0xAEAEAE;
        return colors;
      }
      default:
        return Gradient(0xF0F0F0, 0xE0E0E0, 0xBEBEBE);
    }
  }
  return row.Stripe ? Gradient(0xFCEBDC, 0xFCDBC1, 0xCEA27D)
                    : Gradient(0xFEF4EB, 0xFEE4CF, 0xCEA27D);
}

// Fills one-pixel rows, moving each of the three low bytes linearly from topColor toward
// bottomColor; the last row stops one step short. For example, four rows with a channel going from
// 0 to 200 give 0, 50, 100 and 150. An empty or inverted range draws nothing, and the high byte is
// always 0.
void DrawGradient(ICanvas& canvas, int left, int top, int right, int bottom, TColor topColor,
                  TColor bottomColor) {
  if (bottom <= top) return;
  const double height = bottom - top;
  for (int y = top; y < bottom; ++y) {
    const double n = y - top;
    TColor color = 0;
    for (int shift : {0, 8, 16}) {
      const int from = Channel(topColor, shift);
      const int to = Channel(bottomColor, shift);
      const auto value = static_cast<int>(from + n * (to - from) / height);
      color |= TColor(std::clamp(value, 0, 255)) << shift;
    }
    canvas.FillRect({left, y, right, y + 1}, color);
  }
}

void DrawRow(ICanvas& canvas, const VTRow& row, const TCellPaint& paint) {
  // The first and last visible cells decide where the left border goes and how the right line is
  // drawn.
  int firstVisible = -1;
  int lastVisible = -1;
  for (size_t i = 0; i < row.Cells.size(); ++i) {
    if (!row.Cells[i].Visible) continue;
    if (firstVisible < 0) firstVisible = int(i);
    lastVisible = int(i);
  }
  TRect r = paint.rect;
  // Rows taller than 30 pixels start below a 20-pixel hint band; a 44-pixel row draws from top+20.
  if (r.Height() > kTallRow) r.top += kHintBandHeight;
  if (paint.column == 0) r.left += kFirstColumnInset;

  const TRowColors colors = ScreenRowColors(row, paint.selected);
  if (colors.hasBackground) {
    if (colors.gradient) {
      // The band reaches 4 pixels left of the cell and 2 pixels right of it.
      DrawGradient(canvas, r.left - 4, r.top, r.right + 2, r.bottom, colors.top, colors.bottom);
    } else {
      canvas.FillRect({r.left - 4, r.top, r.right + 2, r.bottom}, colors.top);
    }
  }
  // Totals have no bottom line; totals and period groups also have no top, left or right lines,
  // and only group headers get a top line.
  if (row.GroupKind != gkTotal) {
    canvas.Line(r.left - 4, r.bottom - 1, r.right + 2, r.bottom - 1, colors.line);
  }
  if (row.GroupKind != gkTotal && row.GroupKind != gkPeriod) {
    if (row.RowKind == rkGroup) canvas.Line(r.left - 4, r.top, r.right + 2, r.top, colors.line);
    if (paint.column == firstVisible) {
      canvas.Line(r.left - 4, r.top, r.left - 4, r.bottom - 1, colors.line);
    }
    canvas.Line(r.right - 1, r.top, r.right - 1, r.bottom, colors.line,
                paint.column != lastVisible);
  }

  // Group headers are never drawn as selected, so their text keeps its color and is never struck
  // out.
  const bool drawnSelected = paint.selected && row.RowKind != rkGroup;
  const TColor textColor = drawnSelected ? kWhite : row.Gray ? kGray : kBlack;
  // The strike-out is saved so the canvas leaves this function as it came in.
  const bool strikeOut = canvas.StrikeOut();
  canvas.SetStrikeOut(row.StruckOut && row.RowKind != rkGroup);
  // An out-of-range column draws no cell; a negative column draws the first cell.
  if (paint.column >= 0 && size_t(paint.column) < row.Cells.size()) {
    DrawCell(canvas, row.Cells[size_t(paint.column)], r, textColor, row.Gray, drawnSelected);
  } else if (paint.column < 0 && !row.Cells.empty()) {
    DrawCell(canvas, row.Cells.front(), r, textColor, row.Gray, drawnSelected);
  }
  canvas.SetStrikeOut(strikeOut);
}

void DrawCell(ICanvas& canvas, const VTColumn& cell, const TRect& rect, TColor textColor, bool gray,
              bool selected) {
  const double fontSize = canvas.FontSize();
  // Flagged amounts are drawn in maroon, but not when the row is gray or selected.
  const TColor color =
      cell.Type == ctAmount && cell.Flag && !gray && !selected ? kMaroon : textColor;
  int x = rect.left;
  const int height = rect.Height();
  if (cell.Images) {
    const int imageWidth = cell.Images->Width();
    // Icons are centered vertically, and each one advances x by its width plus a quarter, so
    // 16-pixel icons step 20. A null image is skipped but still takes its space.
    const int y = (height - 1 - cell.Images->Height()) / 2;
    for (uint32_t icon : cell.Icons) {
      const QImage& image = cell.Images->Image(icon);
      if (!image.isNull()) {
        canvas.Image({x, rect.top + y, x + imageWidth, rect.top + y + cell.Images->Height()},
                     gray ? SelectedStyleImage(image) : image);
      }
      x += imageWidth + imageWidth / 4;
    }
  }
  if (cell.Type == ctProgress) {
    // The bar is centered vertically and ends 4 pixels inside the right edge. The font size is
    // restored because DrawProgressBar sets its own.
    const int y = (height - kBarHeight) / 2;
    DrawProgressBar(canvas, x, rect.top + y, rect.right - 4, rect.bottom - y, cell.Value,
                    cell.Flag);
    canvas.SetFontSize(fontSize);
    return;
  }
  const int textHeight = canvas.TextHeight(cell.Text);
  const int y = (height - 1 - textHeight) / 2;
  TRect clip{x, rect.top, rect.right, rect.bottom};
  if (!cell.RightAligned) {
    canvas.Text(x, rect.top + y, cell.Text, color, clip);
    return;
  }
  const int textWidth = canvas.TextWidth(cell.Text);
  // Right-aligned text ends 6 pixels before the right edge. Secondary texts start at x, after the
  // icons, and are clipped 8 pixels short of the amount.
  canvas.Text(rect.right - textWidth - kTextEndMargin, rect.top + y, cell.Text, color, clip);
  if (!cell.HasSubTexts) return;
  clip.right = rect.right - textWidth - kTextEndMargin - kSubTextGap;
  const TColor subColor = selected ? textColor : kGray;
  // A secondary text shows whole or not at all, never cut into the amount.
  auto fits = [&](const QString& text) { return x + canvas.TextWidth(text) <= clip.right; };
  // One secondary text uses the current font and is centered. Two use 8-point text: the first is
  // centered in the upper half, and the second sits the same distance from the bottom.
  if (cell.SubText2().isEmpty()) {
    const int subY = (height - 1 - canvas.TextHeight(cell.SubText1())) / 2;
    if (fits(cell.SubText1())) canvas.Text(x, rect.top + subY, cell.SubText1(), subColor, clip);
    return;
  }
  canvas.SetFontSize(kSubTextFontSize);
  // For example, with height 40 and text height 10, y1 = (20-10)/2 = 5: the first text starts at
  // top+5 and the second ends at bottom-5.
  const int y1 = (height / 2 - canvas.TextHeight(cell.SubText1())) / 2;
  if (fits(cell.SubText1())) canvas.Text(x, rect.top + y1, cell.SubText1(), subColor, clip);
  if (fits(cell.SubText2())) {
    canvas.Text(x, rect.bottom - y1 - canvas.TextHeight(cell.SubText2()), cell.SubText2(), subColor,
                clip);
  }
  canvas.SetFontSize(fontSize);
}

int CellWidth(ICanvas& canvas, const VTRow& row, int column) {
  // A column outside the row's cells has width 0.
  if (column < 0 || size_t(column) >= row.Cells.size()) return 0;
  const VTColumn& cell = row.Cells[size_t(column)];
  int width = column == 0 ? kFirstColumnInset : 0;
  if (cell.Images) {
    const int imageWidth = cell.Images->Width();
    width += int(cell.Icons.size()) * (imageWidth + imageWidth / 4);
  }
  if (cell.Type == ctProgress) return width + kProgressWidth;
  width += canvas.TextWidth(cell.Text) + kTextEndMargin;
  if (!cell.RightAligned || !cell.HasSubTexts) return width;
  const double fontSize = canvas.FontSize();
  // Two secondary texts are measured at 8 points, as DrawCell draws them; a single one is measured
  // at the current size.
  if (!cell.SubText2().isEmpty()) canvas.SetFontSize(kSubTextFontSize);
  const int sub = std::max(canvas.TextWidth(cell.SubText1()), canvas.TextWidth(cell.SubText2()));
  canvas.SetFontSize(fontSize);
  return sub > 0 ? width + sub + kSubTextGap : width;
}

int32_t PercentOf(double fraction) {
  // Non-finite or negative fractions count as 0. The result rounds half up and is capped at the
  // int32 maximum, so 0.456 gives 46.
  if (!std::isfinite(fraction) || fraction < 0) fraction = 0;
  const double percent = fraction * 100.0 + 0.5;
  return static_cast<int32_t>(std::min(percent, 2147483647.0));
}

QString PercentText(double fraction) { return QString::number(PercentOf(fraction)) + u'%'; }

void DrawProgressPiece(ICanvas& canvas, const TRect& rect, TProgressPiece piece) {
  struct TShade {
    TColor top;
    TColor bottom;
  };
  static constexpr TShade kShades[] = {
      {0xFFFFFF, 0xE6E6E6},  // ends
      {0xF1F1F1, 0xB4B4B4},  // empty track, gray
      {0x8C8BFD, 0x0000C0},  // alternative fill, red
      {0x4EFD4B, 0x0F990D},  // normal fill, green
      {0xF6B084, 0xAF5922},  // second alternative fill, blue
  };
  // The piece indexes kShades directly, so it must be one of its five positions, in the order
  // shown.
  const TShade& shade = kShades[piece];
  DrawGradient(canvas, rect.left, rect.top, rect.right, rect.bottom, shade.top, shade.bottom);
}

void DrawProgressBar(ICanvas& canvas, int left, int top, int right, int bottom, double fraction,
                     bool flag) {
  canvas.SetFontSize(kBarFontSize);
  canvas.SetStrikeOut(false);
  const int h = kBarHeight;
  DrawProgressPiece(canvas, {left, top, left + 2, top + h}, ppEnd);
  DrawProgressPiece(canvas, {left + 2, top, right - 1, top + h}, ppTrack);
  DrawProgressPiece(canvas, {right - 1, top, right, top + h}, ppEnd);
  if (!std::isfinite(fraction) || fraction < 0) fraction = 0;
  // The bar is always 20 pixels high from top, with a 2-pixel left end and a 1-pixel right end.
  // The fill is min(fraction, 1) of the width minus 3, rounded: at width 100 and 0.5, w = 49.
  const int w = static_cast<int>(std::min(fraction, 1.0) * (right - left - 3) + 0.5);
  if (w > 0) DrawProgressPiece(canvas, {left + 2, top, left + 2 + w, top + h}, ppNormal);
  if (fraction > 1) {
    // Past 100%, the part beyond m is drawn in a different shade, chosen by the flag. At width 100
    // and fraction 2, m = 48, and the shade and its white mark start at left+50.
    const int m = static_cast<int>((right - left - 4) / fraction);
    DrawProgressPiece(canvas, {left + m + 2, top, right - 1, top + h},
                      flag ? ppAlternative : ppSecondAlternative);
    canvas.Line(left + m + 2, top + 1, left + m + 2, top + h - 1, kWhite);
  }
  const QString text = PercentText(fraction);
  const int textWidth = canvas.TextWidth(text);
  const int ty = (bottom - top - canvas.TextHeight(text)) / 2;
  const TRect clip{left, top, right, bottom};
  // The percent text is drawn in white inside the fill, ending at its right end, when it fits with
  // 8 pixels to spare; otherwise it is drawn in black just right of the fill.
  if (textWidth + 8 < w) {
    canvas.Text(left + w + 1 - textWidth, top - 1 + ty, text, kWhite, clip);
  } else {
    canvas.Text(left + w + 5, top - 1 + ty, text, kBlack, clip);
  }
}

QImage SelectedStyleImage(const QImage& image) {
  // A premultiplied copy is tinted with the palette's highlight color at half opacity; SourceAtop
  // keeps transparent pixels transparent.
  QImage blended = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&blended);
  painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  painter.setOpacity(0.5);
  painter.fillRect(blended.rect(), QGuiApplication::palette().color(QPalette::Highlight));
  return blended;
}

}  // namespace VTUtils
