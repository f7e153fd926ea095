// Where the printed calendar puts its weeks and page breaks.
#include <gtest/gtest.h>

#include "ui/calendar/calendar_print_plan.h"

namespace {

TEST(CalendarPrintPlan, RowsShareThePageHeight) {
  // Five weeks on a tall page: all on one page, rows filling the height.
  const Calendar::TPrintPlan plan = Calendar::PlanPrint(7020, 10000, 10, 10, 35, 6);
  EXPECT_EQ(plan.columnWidth, 1000);
  EXPECT_EQ(plan.headerTops, std::vector<int>{10});
  EXPECT_EQ(plan.rowHeight, (10000 - 25 - 15) / 5);
  EXPECT_EQ(plan.cells[0].rect.topLeft(), QPoint(10, 25));
  EXPECT_EQ(plan.cells[8].rect.topLeft(), QPoint(1010, 25 + plan.rowHeight));
  EXPECT_EQ(plan.cells.back().page, 0);
}

TEST(CalendarPrintPlan, SixWeeksOnAShortPageBreakAfterTheLastWholeWeek) {
  // u = 10: rows of 5u = 50; the page holds the boxes (to 25) and three
  // weeks (25..175) but not a fourth (175 + 50 > 200).
  const Calendar::TPrintPlan plan = Calendar::PlanPrint(720, 200, 10, 10, 42, 7);
  EXPECT_EQ(plan.rowHeight, 50);
  ASSERT_EQ(plan.headerTops.size(), 2u);
  EXPECT_EQ(plan.headerTops[1], 10);
  EXPECT_EQ(plan.cells[20].page, 0);
  EXPECT_EQ(plan.cells[21].page, 1);
  EXPECT_EQ(plan.cells[21].rect.top(), 25);
  EXPECT_EQ(plan.cells[41].page, 1);
  EXPECT_EQ(plan.cells[41].rect.top(), 125);
}

TEST(CalendarPrintPlan, AWeekTallerThanAPageStillEnds) {
  const Calendar::TPrintPlan plan = Calendar::PlanPrint(720, 40, 10, 10, 14, 3);
  EXPECT_EQ(plan.cells.size(), 14u);
  EXPECT_LE(plan.headerTops.size(), 3u);
}

}  // namespace
