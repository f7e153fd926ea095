/*
 * Checks the row, gradient and progress-bar painters by drawing onto a recording canvas and
 * comparing the logged fills, lines, texts and images with exact coordinates and colours. The
 * DrawRowTest fixture builds rows in a VTRowTree with two visible columns, tag 0 and a
 * right-aligned tag 3. It draws one cell of a row at a time through DrawRow, so each case sees
 * only that cell's operations. Free tests cover DrawGradient, DrawProgressBar, PercentOf and
 * PercentText on their own.
 */
#include "ui/common/row_drawing.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/ui/common/list_fixture.h"
#include "tests/ui/common/recording_canvas.h"
#include "ui/common/image_list.h"

namespace {

using list_test::Columns;
using list_test::TOp;
using list_test::TRecordingCanvas;
using namespace VTUtils;

// Top colours of the progress bar's gradients. The bar tests find a fill by its colour, so these
// must match what DrawProgressBar paints first.
constexpr TColor kGreenTop = 0x4EFD4B;
constexpr TColor kRedTop = 0x8C8BFD;
constexpr TColor kBlueTop = 0xF6B084;

// The fills of one pixel row of a gradient, by colour.
const TOp* FillOfColor(const TRecordingCanvas& canvas, TColor color) {
  // Gradients are drawn one pixel row at a time from the top, so the first match is the gradient's
  // top row.
  for (const TOp& op : canvas.ops) {
    if (op.kind == TOp::kFill && op.color == color) return &op;
  }
  return nullptr;
}

TEST(RowDrawingTest, GradientsRunLineByLineFromTopToBottomColour) {
  TRecordingCanvas canvas;
  // Four pixel rows, from top 10 to bottom 14. Each row's colour moves by i/4 of the way,
  // truncated: 255*1/4 = 63.75 gives 63 and 255*3/4 = 191.25 gives 191, so the bottom colour
  // itself is never reached.
  DrawGradient(canvas, 5, 10, 50, 14, 0x000000, 0x0000FF);
  const auto fills = canvas.OfKind(TOp::kFill);
  ASSERT_EQ(fills.size(), 4u);
  const TColor reds[] = {0, 63, 127, 191};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(fills[size_t(i)].rect, (TRect{5, 10 + i, 50, 11 + i}));
    EXPECT_EQ(fills[size_t(i)].color, reds[i]);
  }
  TRecordingCanvas empty;
  // Top equals bottom, so no pixel row exists and nothing may be drawn.
  DrawGradient(empty, 0, 10, 50, 10, 0, 0xFFFFFF);
  EXPECT_TRUE(empty.ops.empty());
}

class DrawRowTest : public ::testing::Test {
 protected:
  // Column tag 0 comes first and gets the left-line and indent rules. Tag 3 is the 100-wide
  // right-aligned amount column used as column 1 below.
  DrawRowTest() { tree.SetupHeader(Columns({{0}, {3, true, 100, true}}), 0); }

  VTRow& Row(uint32_t kind, int32_t groupKind = 0) {
    // Pre-incrementing the key gives every row a fresh key. A repeated key would find an earlier
    // row again and reset its cells.
    VTRow& row = tree.FindOrAddRow(tree.Root(), ++key, kind).Row;
    row.GroupKind = groupKind;
    SetTextCell(row, 0, QStringLiteral("Rent"));
    SetAmountCell(row, 3, -50);
    SetTextCell(row, 3, QStringLiteral("-50.00"));
    return row;
  }
  TRecordingCanvas Draw(const VTRow& row, int column, bool selected = false,
                        TRect rect = {10, 0, 110, 22}) {
    TRecordingCanvas canvas;
    // At size 9 the recording canvas measures each character as 9 wide, which the width checks
    // rely on.
    canvas.SetFontSize(9);
    DrawRow(canvas, row, {rect, column, selected});
    return canvas;
  }

  VTRowTree tree;
  uint64_t key = 0;
};

TEST_F(DrawRowTest, EachRowKindHasItsBandAndLines) {
  struct {
    const char* name;
    uint32_t kind;
    int32_t groupKind;
    bool stripe;
    bool selected;
    TColor firstFill;  // 0: no background
    TColor line;
    bool topLine;
    TColor text;
  } cases[] = {
      {"entry", rkEntry, 0, false, false, 0xFFFFFF, 0xE0E0E0, false, kBlack},
      {"striped entry", rkEntry, 0, true, false, 0xF7F7F7, 0xE0E0E0, false, kBlack},
      {"selected entry", rkEntry, 0, false, true, 0xF4B372, 0xE59060, false, kWhite},
      {"income group", rkGroup, gkFirstFixed, false, false, 0xE3FAE6, 0x5BC567, true, kBlack},
      {"selected expenses group", rkGroup, gkSecondFixed, false, true, 0xE4E4FE, 0x6161DE, true,
       kBlack},
      {"transfers group", rkGroup, gkTransfers, false, false, 0xF0F0F0, 0xBEBEBE, true, kBlack},
      {"directory", rkDirectory, 0, true, false, 0xFCEBDC, 0xCEA27D, false, kBlack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VTRow& row = Row(c.kind, c.groupKind);
    row.Stripe = c.stripe;
    // Every case draws column 0, so the band and line checks below share the same left edges.
    const TRecordingCanvas canvas = Draw(row, 0, c.selected);
    const auto fills = canvas.OfKind(TOp::kFill);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front().color, c.firstFill);
    // Column 0 starts 4 further right; the band reaches 4 left of that.
    EXPECT_EQ(fills.front().rect.left, 10);
    EXPECT_EQ(fills.front().rect.right, 112);
    const auto lines = canvas.OfKind(TOp::kLine);
    ASSERT_FALSE(lines.empty());
    for (const TOp& line : lines) EXPECT_EQ(line.color, c.line);
    // The bottom line sits on the last pixel row, 22 - 1 = 21, and comes first among the lines.
    EXPECT_EQ(lines.front().rect, (TRect{10, 21, 112, 21}));  // bottom
    bool hasTop = false;
    // Only group rows other than total and period add a line on the cell's top pixel row.
    for (const TOp& line : lines) hasTop |= line.rect == TRect{10, 0, 112, 0};
    EXPECT_EQ(hasTop, c.topLine);
    EXPECT_EQ(canvas.FindText(QStringLiteral("Rent"))->color, c.text);
  }
}

TEST_F(DrawRowTest, TotalAndPeriodRowsHaveNoBandAndFewerLines) {
  const TRecordingCanvas total = Draw(Row(rkGroup, gkTotal), 1);
  EXPECT_TRUE(total.OfKind(TOp::kFill).empty());
  EXPECT_TRUE(total.OfKind(TOp::kLine).empty());
  const TRecordingCanvas day = Draw(Row(rkGroup, gkPeriod), 1);
  EXPECT_TRUE(day.OfKind(TOp::kFill).empty());
  const auto lines = day.OfKind(TOp::kLine);
  ASSERT_EQ(lines.size(), 1u);
  // Column 1 gets no indent, so the line begins 4 left of the cell's left edge at 10, at x 6.
  EXPECT_EQ(lines[0].rect, (TRect{6, 21, 112, 21}));
  EXPECT_EQ(lines[0].color, 0xAEAEAEu);
}

TEST_F(DrawRowTest, OnlyTheLastColumnHasASolidRightLine) {
  VTRow& row = Row(rkEntry);
  auto rightLine = [](const TRecordingCanvas& canvas) {
    for (const TOp& line : canvas.OfKind(TOp::kLine)) {
      // x 109 is the last pixel column of a cell whose right edge is 110. A default TOp is
      // returned when no such line exists.
      if (line.rect.left == 109 && line.rect.right == 109) return line;
    }
    return TOp();
  };
  EXPECT_TRUE(rightLine(Draw(row, 0)).dotted);
  EXPECT_FALSE(rightLine(Draw(row, 1)).dotted);
  EXPECT_EQ(rightLine(Draw(row, 1)).kind, TOp::kLine);
  // The left line belongs to the first column only.
  auto hasLeftLine = [](const TRecordingCanvas& canvas, int x) {
    for (const TOp& line : canvas.OfKind(TOp::kLine)) {
      if (line.rect.left == x && line.rect.right == x) return true;
    }
    return false;
  };
  EXPECT_TRUE(hasLeftLine(Draw(row, 0), 10));
  // In column 1 the left line would stand at 6, 4 left of the cell.
  EXPECT_FALSE(hasLeftLine(Draw(row, 1), 6));
}

TEST_F(DrawRowTest, TextsShowStrikeOutGrayAndNegativeAmounts) {
  VTRow& entry = Row(rkEntry);
  entry.StruckOut = true;
  EXPECT_TRUE(Draw(entry, 0).FindText(QStringLiteral("Rent"))->strikeOut);
  VTRow& group = Row(rkGroup, gkTransfers);
  group.StruckOut = true;
  EXPECT_FALSE(Draw(group, 0).FindText(QStringLiteral("Rent"))->strikeOut);

  VTRow& normal = Row(rkEntry);
  EXPECT_EQ(Draw(normal, 1).FindText(QStringLiteral("-50.00"))->color, kMaroon);
  EXPECT_EQ(Draw(normal, 1, true).FindText(QStringLiteral("-50.00"))->color, kWhite);
  VTRow& gray = Row(rkEntry);
  gray.Gray = true;
  EXPECT_EQ(Draw(gray, 1).FindText(QStringLiteral("-50.00"))->color, kGray);

  // Right-aligned text ends 6 before the cell's right edge; a row taller
  // than 30 pixels draws 20 pixels lower.
  const TRecordingCanvas drawn = Draw(normal, 1);
  const TOp* amount = drawn.FindText(QStringLiteral("-50.00"));
  // The right margin is 6: 110 - 6 = 104.
  EXPECT_EQ(amount->rect.right, 104);
  EXPECT_EQ(amount->fontSize, 9);
  const TRecordingCanvas tall = Draw(normal, 1, false, {10, 0, 110, 40});
  EXPECT_EQ(tall.OfKind(TOp::kFill).front().rect.top, 20);
}

TEST_F(DrawRowTest, SecondaryTextsStandLeftOfTheMainText) {
  VTRow& row = Row(rkEntry);
  SetCellSubTexts(row, 3, QStringLiteral("USD"), QStringLiteral("1.2"));
  const TRecordingCanvas canvas = Draw(row, 1);
  const TOp* first = canvas.FindText(QStringLiteral("USD"));
  const TOp* second = canvas.FindText(QStringLiteral("1.2"));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->fontSize, 8);
  EXPECT_EQ(first->color, kGray);
  // Secondary texts start at the cell's left edge, with no margin.
  EXPECT_EQ(first->rect.left, 10);
  EXPECT_LT(first->rect.top, second->rect.top);
  // This works out to 110 - 6 - 54 - 8 = 42. It is the right margin, six 9-wide characters of the
  // amount, and an 8-pixel gap.
  EXPECT_EQ(first->clip.right, 110 - 6 - 6 * 9 - 8);  // a gap left of "-50.00"
}

TEST_F(DrawRowTest, ASecondaryTextShowsWholeOrNotAtAllAndCellWidthMakesRoomForIt) {
  VTRow& row = Row(rkEntry);
  SetCellSubTexts(row, 3, QStringLiteral("+$200.00"), QString());
  // 9-point characters are 9 wide: "-50.00" and "+$200.00" need 54 + 72
  // besides the margins, more than the cell's 100.
  TRecordingCanvas narrow = Draw(row, 1);
  EXPECT_TRUE(narrow.FindText(QStringLiteral("-50.00")));
  // With too little room the secondary text is dropped entirely, not clipped.
  EXPECT_FALSE(narrow.FindText(QStringLiteral("+$200.00")));

  TRecordingCanvas measure;
  measure.SetFontSize(9);
  const int width = CellWidth(measure, row, 1);
  // 54 + 6 + 72 + 8 = 140 is the amount, the right margin, the secondary text and the gap.
  // CellWidth must return enough for both texts.
  EXPECT_EQ(width, 54 + 6 + 72 + 8);
  const TRecordingCanvas wide = Draw(row, 1, false, {10, 0, 10 + width, 22});
  const TOp* sub = wide.FindText(QStringLiteral("+$200.00"));
  const TOp* amount = wide.FindText(QStringLiteral("-50.00"));
  ASSERT_TRUE(sub && amount);
  // The secondary text's 72 pixels end at or before the amount's left edge.
  EXPECT_LE(sub->rect.left + 72, amount->rect.left);  // side by side, never overlapping
}

TEST_F(DrawRowTest, IconsComeBeforeTheText) {
  TImageList icons(QSize(16, 16));
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::red);
  icons.Add(image);
  icons.Add(image);
  VTRow& row = Row(rkEntry);
  // Icon slots are 20 apart from x 14, the cell's left edge plus the 4 indent. Index 0 is drawn at
  // 14, the missing 7 leaves its slot at 34 empty, and index 1 is drawn at 54. The text follows
  // the last slot at 54 + 20 = 74.
  SetIconsCell(row, 0, &icons, {0, 7, 1});  // 7 names no image: its room stays
  const TRecordingCanvas canvas = Draw(row, 0);
  const auto images = canvas.OfKind(TOp::kImage);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].rect, (TRect{14, 2, 30, 18}));
  EXPECT_EQ(images[1].rect, (TRect{54, 2, 70, 18}));
  EXPECT_EQ(canvas.FindText(QStringLiteral("Rent"))->rect.left, 74);
}

struct TBarCase {
  const char* name;
  double fraction;
  bool flag;
  // Edges are compared as 0 when no fill of that colour exists, so 0 doubles as none.
  int fillRight;  // right edge of the green fill, 0 for none
  int overLeft;   // left edge of the part over 100 %, 0 for none
  TColor overColor;
  QString text;
  TColor textColor;
  int textLeft;
};

TEST(ProgressBarTest, FillMarkAndPercent) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The bar is 103 wide. Above 100 % the fill reaches the inner right edge 102 and the part past
  // the 100 % mark at 68 takes the flag's colour. Text over the fill is white and text beside it
  // black. Negative and NaN fractions draw no fill and read 0%.
  const TBarCase cases[] = {
      {"half", 0.5, false, 52, 0, 0, QStringLiteral("50%"), kWhite, 21},
      {"over, flagged", 1.5, true, 102, 68, kRedTop, QStringLiteral("150%"), kWhite, 61},
      {"over", 1.5, false, 102, 68, kBlueTop, QStringLiteral("150%"), kWhite, 61},
      {"below zero", -0.2, false, 0, 0, 0, QStringLiteral("0%"), kBlack, 5},
      {"not a number", nan, false, 0, 0, 0, QStringLiteral("0%"), kBlack, 5},
      {"text too wide for the fill", 0.1, false, 12, 0, 0, QStringLiteral("10%"), kBlack, 15},
  };
  for (const TBarCase& c : cases) {
    SCOPED_TRACE(c.name);
    TRecordingCanvas canvas;
    DrawProgressBar(canvas, 0, 0, 103, 20, c.fraction, c.flag);
    const TOp* fill = FillOfColor(canvas, kGreenTop);
    EXPECT_EQ(fill ? fill->rect.right : 0, c.fillRight);
    // An over colour of 0 means none. Colour 1 is searched instead and must find nothing, so the
    // left edge compares as 0.
    const TOp* over = FillOfColor(canvas, c.overColor ? c.overColor : 1);
    EXPECT_EQ(over ? over->rect.left : 0, c.overLeft);
    if (c.overLeft) {
      EXPECT_EQ(over->rect.right, 102);
      const auto lines = canvas.OfKind(TOp::kLine);
      ASSERT_EQ(lines.size(), 1u);
      // A white vertical line marks 100 % at x 68, inset one pixel from the top and bottom.
      EXPECT_EQ(lines[0].rect, (TRect{68, 1, 68, 19}));
      EXPECT_EQ(lines[0].color, kWhite);
    }
    const auto texts = canvas.OfKind(TOp::kText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.text);
    EXPECT_EQ(texts[0].color, c.textColor);
    EXPECT_EQ(texts[0].rect.left, c.textLeft);
    EXPECT_EQ(texts[0].fontSize, 10);
  }
}

TEST(ProgressBarTest, PercentsAreLimitedBeforeTheyBecomeIntegers) {
  // Percents round to the nearest integer: 99.4 gives 99 and 99.6 gives 100.
  EXPECT_EQ(PercentOf(0.994), 99);
  EXPECT_EQ(PercentOf(0.996), 100);
  // Huge values are limited to the largest int before conversion. Infinity gives 0.
  EXPECT_EQ(PercentOf(1e300), 2147483647);
  EXPECT_EQ(PercentOf(std::numeric_limits<double>::infinity()), 0);
  // Negative percents show as 0%.
  EXPECT_EQ(PercentText(-3), QStringLiteral("0%"));
}

}  // namespace
