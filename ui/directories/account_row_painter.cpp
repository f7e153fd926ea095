/*
 * Draws the accounts panel's rows, the accounts window's rows and the panel's hint on an ICanvas,
 * laying out every text from the row's rectangle and the canvas's text measurements. PanelRowWidth
 * repeats DrawPanelRow's horizontal spacing, so a change to one must be copied to the other.
 * DrawPanelRow and DrawWindowRow leave the canvas at whatever font size they set last; only
 * PanelRowWidth restores the size it found.
 */
#include "ui/directories/account_row_painter.h"

#include <algorithm>

#include "ui/common/row_drawing.h"
#include "ui/directories/category_row_painter.h"

using VTUtils::ICanvas;
using VTUtils::TColor;
using VTUtils::TRect;

namespace {

void Frame(ICanvas& canvas, const TRect& r, TColor pen) {
  // Only the bottom, left and right edges are drawn; the panel's overall row adds its own top
  // line.
  canvas.Line(r.left, r.bottom - 1, r.right, r.bottom - 1, pen);
  canvas.Line(r.left, r.top, r.left, r.bottom - 1, pen);
  canvas.Line(r.right - 1, r.top, r.right - 1, r.bottom - 1, pen);
}

void Icon(ICanvas& canvas, const QImage& icon, int x, const TRect& r) {
  if (icon.isNull()) return;
  // Centred vertically: a 44-pixel row with a 32-pixel icon puts it 6 pixels below the top.
  const int y = r.top + (r.Height() - icon.height()) / 2;
  canvas.Image({x, y, x + icon.width(), y + icon.height()}, icon);
}

// Text whose middle lies on y.
void TextOn(ICanvas& canvas, int x, int y, const QString& text, TColor color, const TRect& clip) {
  // Half the text's height is subtracted so that y marks the middle of the text rather than its
  // top.
  canvas.Text(x, y - canvas.TextHeight(text) / 2, text, color, clip);
}

}  // namespace

void DrawPanelRow(ICanvas& canvas, const TAccountNodeData& row, const TAccountRowPaint& paint) {
  TRect r = paint.rect;
  // Account rows start 8 pixels further right than group and overall rows, including their
  // background and frame.
  if (row.kind == TAccountNodeData::kAccount) r.left += 8;
  const int h = r.Height();
  const double ownSize = paint.fontSize;
  // Name and balance use two points more than the tree's font; the comment and hidden lines switch
  // back to ownSize.
  canvas.SetFontSize(ownSize + 2);

  TColor pen;
  if (paint.selected) {
    VTUtils::DrawGradient(canvas, r.left, r.top, r.right, r.bottom, CanvasColor(0x62A3E4),
                          CanvasColor(0x5697D8));
    pen = CanvasColor(0x6090E5);
  } else if (row.kind == TAccountNodeData::kOverall) {
    VTUtils::DrawGradient(canvas, r.left, r.top, r.right, r.bottom, CanvasColor(0xF0F0F0),
                          CanvasColor(0xE0E0E0));
    pen = CanvasColor(0xBEBEBE);
  } else if (row.kind == TAccountNodeData::kGroup) {
    VTUtils::DrawGradient(canvas, r.left, r.top, r.right, r.bottom, CanvasColor(0xDCEBFC),
                          CanvasColor(0xC1DBFC));
    pen = CanvasColor(0x7DA2CE);
  } else {
    // Account rows alternate between two fills by oddChild.
    canvas.FillRect(r, paint.oddChild ? CanvasColor(0xF7F7F7) : VTUtils::kWhite);
    pen = CanvasColor(0xE0E0E0);
  }
  Frame(canvas, r, pen);
  // The top line is kept one pixel inside the side lines at each end.
  if (row.kind == TAccountNodeData::kOverall)
    canvas.Line(r.left + 1, r.top, r.right - 1, r.top, pen);

  const TColor nameColor = paint.selected ? VTUtils::kWhite : VTUtils::kBlack;
  const TColor amountColor =
      paint.selected ? VTUtils::kWhite : CanvasColor(TAccountsPanelRows::AmountColour(row.balance));
  const TColor commentColor = paint.selected ? VTUtils::kWhite : CanvasColor(0x444444);
  const int amountWidth = canvas.TextWidth(paint.amount);
  // The balance ends 5 pixels before the right edge: with right 300 and a 60-pixel amount it
  // starts at 235.
  const int amountX = r.right - 5 - amountWidth;

  if (row.kind == TAccountNodeData::kOverall) {
    // Without the hidden accounts' line, a name too long for the narrow
    // panel goes above the balance, as on the account rows.
    const bool stacked =
        !paint.hiddenPresent && r.left + 6 + canvas.TextWidth(row.name) + 10 > amountX;
    // Two lines put the first at a quarter of the height, one line in the middle.
    const int y = paint.hiddenPresent || stacked ? r.top + h / 4 : r.top + h / 2;
    // The name is clipped 10 pixels before the balance, or 4 pixels before the right edge when
    // stacked.
    TextOn(canvas, r.left + 6, y, row.name, nameColor,
           {r.left + 6, r.top, stacked ? r.right - 4 : amountX - 10, r.bottom});
    TextOn(canvas, amountX, stacked ? r.top + 3 * h / 4 : r.top + h / 2, paint.amount, amountColor,
           r);
    if (paint.hiddenPresent) {
      canvas.SetFontSize(ownSize);
      const int th = canvas.TextHeight(row.comment);
      const int hiddenWidth = canvas.TextWidth(paint.hiddenAmount);
      // The second line is centred in the lower half and raised 2 pixels: h 44 and th 14 give top
      // + 24.
      canvas.Text(r.left + 6, r.top + h / 2 + (h / 2 - th) / 2 - 2, row.comment, commentColor,
                  {r.left + 6, r.top, r.right - hiddenWidth - 8, r.bottom});
      TextOn(canvas, r.right - 5 - hiddenWidth, r.top + 3 * h / 4, paint.hiddenAmount, commentColor,
             r);
    }
    return;
  }

  Icon(canvas, paint.icon, r.left + 6, r);
  // Text starts after the icon width and 12 pixels: 6 before the icon and 6 after it.
  const int x = r.left + paint.iconWidth + 12;
  // A narrow panel cannot hold the name beside the balance: the name then
  // takes the upper half of the row and the balance the lower half.
  const bool stacked = x + canvas.TextWidth(row.name) + 10 > amountX;
  // The name is centred only with no comment and no stacking; otherwise it takes the upper quarter
  // line.
  const int y = row.comment.isEmpty() && !stacked ? r.top + h / 2 : r.top + h / 4;
  TextOn(canvas, x, y, row.name, nameColor,
         {x, r.top, stacked ? r.right - 4 : amountX - 10, r.bottom});
  TextOn(canvas, amountX, stacked ? r.top + 3 * h / 4 : r.top + h / 2, paint.amount, amountColor,
         r);
  if (!row.comment.isEmpty()) {
    canvas.SetFontSize(ownSize);
    const int th = canvas.TextHeight(row.comment);
    // When stacked the comment shares the lower half with the balance and stops 6 pixels before
    // it; otherwise room is left for the amount, measured again at the comment's smaller size,
    // plus 8 pixels.
    const int clip = stacked ? amountX - 6 : r.right - canvas.TextWidth(paint.amount) - 8;
    canvas.Text(x, r.top + h / 2 + (h / 2 - th) / 2 - 2, row.comment, commentColor,
                {x, r.top, clip, r.bottom});
  }
}

int PanelRowWidth(ICanvas& canvas, const TAccountNodeData& row, const TAccountRowPaint& paint) {
  // As DrawPanelRow lays the row out: the inset of an account, the icon and
  // its gaps, the name, ten pixels, the balance and five pixels.
  const double ownSize = canvas.FontSize();
  canvas.SetFontSize(paint.fontSize + 2);
  const int texts = canvas.TextWidth(row.name) + 10 + canvas.TextWidth(paint.amount) + 5;
  canvas.SetFontSize(ownSize);
  // The overall row has no inset and no icon, only its 6-pixel left margin.
  if (row.kind == TAccountNodeData::kOverall) return 6 + texts;
  const int inset = row.kind == TAccountNodeData::kAccount ? 8 : 0;
  // An account with a 32-pixel icon, an 80-pixel name and a 60-pixel balance needs 8 + 32 + 12 +
  // 80 + 10 + 60 + 5 = 207 pixels.
  return inset + paint.iconWidth + 12 + texts;
}

void DrawWindowRow(ICanvas& canvas, const TAccountNodeData& row, const TAccountRowPaint& paint) {
  TRect r = paint.rect;
  // The window indents accounts by 20 pixels and has no overall row case; any non-group,
  // non-selected row is filled as an account.
  if (row.kind == TAccountNodeData::kAccount) r.left += 20;
  const int h = r.Height();
  canvas.SetFontSize(paint.fontSize);
  TColor pen;
  if (paint.selected) {
    VTUtils::DrawGradient(canvas, r.left, r.top, r.right, r.bottom, CanvasColor(0x62A3E4),
                          CanvasColor(0x5697D8));
    pen = CanvasColor(0x6090E5);
  } else if (row.kind == TAccountNodeData::kGroup) {
    VTUtils::DrawGradient(canvas, r.left, r.top, r.right, r.bottom, CanvasColor(0xDCEBFC),
                          CanvasColor(0xC1DBFC));
    pen = CanvasColor(0x7DA2CE);
  } else {
    canvas.FillRect(r, paint.oddChild ? CanvasColor(0xF7F7F7) : VTUtils::kWhite);
    pen = CanvasColor(0xE0E0E0);
  }
  Frame(canvas, r, pen);
  if (!paint.icon.isNull()) {
    const int y = r.top + (h - paint.icon.height()) / 2;
    canvas.Image({r.left + 6, y, r.left + 6 + paint.icon.width(), y + paint.icon.height()},
                 paint.icon);
  }
  // The marker sits 20 pixels from the right and 4 below the top, and only for a row whose visible
  // flag is off.
  if (!row.visible && !paint.hiddenMarker.isNull()) {
    const QImage& marker = paint.hiddenMarker;
    canvas.Image(
        {r.right - 20, r.top + 4, r.right - 20 + marker.width(), r.top + 4 + marker.height()},
        marker);
  }
  const TColor nameColor = paint.selected ? VTUtils::kWhite : VTUtils::kBlack;
  // The threshold leaves tiny negatives black: -0.0004 stays black, -0.001 takes the other colour.
  const TColor amountColor = paint.selected          ? VTUtils::kWhite
                             : row.balance < -0.0005 ? CanvasColor(0x800000)
                                                     : VTUtils::kBlack;
  const TColor commentColor = paint.selected ? VTUtils::kWhite : CanvasColor(0x444444);
  const int x = r.left + paint.iconWidth + 12;
  const int th = canvas.TextHeight(row.name);
  // The name is centred in the upper half and lowered 2 pixels.
  canvas.Text(x, r.top + (h / 2 - th) / 2 + 2, row.name, nameColor, r);
  const int amountWidth = canvas.TextWidth(paint.amount);
  // The lower line serves both amount and comment and uses the name's text height for its
  // centring.
  const int lower = r.top + h / 2 + (h / 2 - th) / 2 - 2;
  canvas.Text(r.right - 5 - amountWidth, lower, paint.amount, amountColor, r);
  canvas.Text(x, lower, row.comment, commentColor,
              {x, r.top, r.right - (amountWidth + 8), r.bottom});
}

// At least 30 pixels per amount column: a widest amount of 50 gives 200, one of 20 gives 160.
int PanelHintWidth(int widestAmount) { return 2 * std::max(30, widestAmount) + 100; }

void DrawPanelHint(ICanvas& canvas, const TAccountsPanelRows::THint& hint,
                   const THintPaint& paint) {
  const TRect& r = paint.rect;
  // The full fill followed by a gradient 1 pixel inside leaves a 1-pixel border.
  canvas.FillRect(r, CanvasColor(0x767676));
  VTUtils::DrawGradient(canvas, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, VTUtils::kWhite,
                        CanvasColor(0xE4E5F0));
  // The change column's right edge splits the width after a 24-pixel image column: width 200 gives
  // mid 112, so changes end at left + 108.
  const int mid = (r.Width() - 24) / 2 + 24;
  auto right = [&](int rightEdge, int y, const QString& text, uint32_t rgb) {
    // Each amount is right-aligned by subtracting its width from the given edge.
    canvas.Text(rightEdge - canvas.TextWidth(text), y, text, CanvasColor(rgb), r);
  };
  canvas.SetFontSize(paint.fontSize + 1);
  // The converted balance sits on top, one point larger, right-aligned 4 pixels from the edge.
  right(r.right - 4, r.top + 6, hint.converted, 0x000000);
  canvas.SetFontSize(paint.fontSize);
  auto line = [&](int y, const QImage& image, const QString& change, uint32_t changeColour,
                  const QString& sum, uint32_t sumColour) {
    if (!image.isNull()) {
      canvas.Image({r.left + 4, y, r.left + 4 + image.width(), y + image.height()}, image);
    }
    right(r.left + mid - 4, y, change, changeColour);
    right(r.right - 4, y, sum, sumColour);
  };
  // The two lines sit 36 and 58 pixels below the top, each with its image at the left, its change
  // in the middle column and its resulting sum at the right.
  line(r.top + 36, paint.plannedImage, hint.change, hint.changeColour, hint.changeSum,
       hint.changeSumColour);
  line(r.top + 58, paint.unclearedImage, hint.uncleared, hint.unclearedColour, hint.unclearedSum,
       hint.unclearedSumColour);
}
