/*
 * Checks FitColumnWidths, which turns each column's needs into a width. A fitted column takes the
 * largest of its minimum, its caption and its contents, a stored width is kept, and one stretch
 * column may take the room the others leave.
 */
#include "ui/common/column_widths.h"

#include <gtest/gtest.h>

namespace {

using VTUtils::FitColumnWidths;
using VTUtils::TColumnNeed;

struct TCase {
  const char* what;
  std::vector<TColumnNeed> columns;
  int stretch;
  int available;
  std::vector<int> widths;
};

TEST(ColumnWidths, FittedColumnsTakeCaptionAndContentsAndTheStretchColumnTheRest) {
  // width, minWidth, caption, contents, fitted
  const TCase cases[] = {
      {"contents wider than the caption",
       {{100, 24, 50, 180, true}, {100, 24, 60, 40, true}},
       -1,
       1000,
       {180, 60}},
      {"the minimum wins over both", {{100, 90, 50, 40, true}}, -1, 1000, {90}},
      {"contents are counted up to the cap, the caption whole",
       {{100, 24, 320, 900, true}, {100, 24, 30, 500, true}},
       -1,
       2000,
       {320, 300}},
      {"a stored width stays as it is",
       {{77, 24, 50, 400, false}, {100, 24, 60, 40, true}},
       -1,
       1000,
       {77, 60}},
      {"the stretch column takes the spare room",
       {{100, 24, 50, 180, true}, {100, 24, 60, 40, true}},
       0,
       500,
       {440, 60}},
      {"no spare room: the stretch column keeps what it needs",
       {{100, 24, 50, 180, true}, {100, 24, 60, 40, true}},
       0,
       200,
       {180, 60}},
      {"a stretch column with a stored width takes nothing",
       {{150, 24, 50, 180, false}, {100, 24, 60, 40, true}},
       0,
       500,
       {150, 60}},
      {"a stretch index outside the columns is ignored", {{100, 24, 50, 180, true}}, 3, 500, {180}},
  };
  for (const TCase& c : cases) {
    // The last argument, 300, caps the contents: a second column's 500 counts as 300, while a
    // caption of 320 is taken whole. For the stretch column, 500 less the other column's 60 leaves
    // 440; with 200 available only 140 is left, below the 180 it needs, so it keeps 180.
    EXPECT_EQ(FitColumnWidths(c.columns, c.stretch, c.available, 300), c.widths) << c.what;
  }
}

}  // namespace
