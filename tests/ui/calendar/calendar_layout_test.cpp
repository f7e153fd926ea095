// The grid's rows and columns and the rows a day's list area holds.
#include <gtest/gtest.h>

#include "db/entries/event.h"
#include "db/entries/transaction.h"
#include "ui/calendar/calendar_layout.h"
#include "ui/calendar/calendar_rows.h"

namespace {

using Calendar::LayoutGrid;

// Each boundary is the rounded running share of the width. For 701: 701/7 ≈ 100.14, so the
// boundaries are 100, 200, 300, 401, 501, 601, 701, and the fourth column gets the extra pixel.
// For 880 (≈125.71 each) the boundaries 126, 251, 377, 503, 629, 754, 880 give 126, 125, 126, 126,
// 126, 125, 126.
TEST(CalendarLayout, ColumnsShareTheWidthByCumulativeRounding) {
  EXPECT_EQ(LayoutGrid(701, 400, 6, 40).columnWidths,
            (std::vector<int>{100, 100, 100, 101, 100, 100, 100}));
  EXPECT_EQ(LayoutGrid(880, 400, 6, 40).columnWidths,
            (std::vector<int>{126, 125, 126, 126, 126, 125, 126}));
}

TEST(CalendarLayout, RowsFillTheHeightUnlessTheMinimumApplies) {
  const auto fits = LayoutGrid(700, 400, 6, 40);
  // The first row is 22 high. The other 378 pixels are shared by the same running rounding over
  // five rows (75.6 each): 76, 75, 76, 75, 76.
  EXPECT_EQ(fits.rowHeights, (std::vector<int>{22, 76, 75, 76, 75, 76}));
  EXPECT_FALSE(fits.verticalScrollBar);

  const auto tall = LayoutGrid(700, 400, 6, 80);
  // A minimum of 80 needs 5 × 80 = 400, more than the 378 left, so every row takes the minimum and
  // a vertical scroll bar is needed.
  EXPECT_EQ(tall.rowHeights, (std::vector<int>{22, 80, 80, 80, 80, 80}));
  EXPECT_TRUE(tall.verticalScrollBar);

  // A count of 1 gives no heights at all, not even the 22-pixel first row.
  EXPECT_TRUE(LayoutGrid(700, 400, 1, 40).rowHeights.empty());
}

TEST(CalendarRows, RowsThatFitAndTheMoreMark) {
  struct Case {
    int top, height, limit, items, rows;
    bool more;
  };
  // A row fits while top + n × height stays within limit: 25 + 3 × 29 = 112 fits three, and 111
  // fits two. In these cases the mark is set exactly when fewer rows fit than there are items.
  const Case cases[] = {
      {25, 29, 25 + 3 * 29, 3, 3, false},  // exact fit: no mark
      {25, 29, 25 + 3 * 29, 4, 3, true},  {25, 29, 25 + 3 * 29 - 1, 3, 2, true},
      {25, 24, 20, 2, 0, true},  // no room at all
      {25, 24, 200, 0, 0, false},
  };
  for (const Case& c : cases) {
    const Calendar::TRowsFit fit = Calendar::FitRows(c.top, c.height, c.limit, c.items);
    EXPECT_EQ(fit.rows, c.rows) << c.limit << " " << c.items;
    EXPECT_EQ(fit.more, c.more) << c.limit << " " << c.items;
  }
}

TEST(CalendarRows, TransactionLooks) {
  const dalvo::ADate today(20000);
  struct Case {
    int32_t day;
    uint8_t status;
    bool planned;
    double amount;
    bool struck, greyed;
    QColor amountColor;
  };
  using namespace Calendar::Colors;
  // Against today = 20000: an uncleared transaction on or before today is struck and grey, and
  // after today it keeps its colour (maroon if negative, positive if not). A cleared one keeps its
  // colour. A planned copy is grey but not struck.
  const Case cases[] = {
      {20000, dalvo::kStatusUncleared, false, -5, true, true, kGray},
      {19999, dalvo::kStatusUncleared, false, -5, true, true, kGray},
      {20001, dalvo::kStatusUncleared, false, -5, false, false, kMaroon},
      {20001, dalvo::kStatusUncleared, false, 5, false, false, kPositive},
      {19999, dalvo::kStatusCleared, false, 5, false, false, kPositive},
      {20005, dalvo::kStatusCleared, true, -5, false, true, kGray},
  };
  for (const Case& c : cases) {
    dalvo::TTransaction t;
    t.date = dalvo::ADate(c.day);
    t.status = c.status;
    t.plannedCopy = c.planned ? 1 : 0;
    t.convertedAmount = c.amount;
    t.sourceAccountId = 1;
    const Calendar::TRowLook look = Calendar::TransactionLook(t, today);
    EXPECT_EQ(look.struck, c.struck) << c.day;
    EXPECT_EQ(look.greyed, c.greyed) << c.day;
    EXPECT_EQ(look.amount, c.amountColor) << c.day;
    // On paper the amount is black unless greyed.
    EXPECT_EQ(Calendar::TransactionLook(t, today, true).amount, c.greyed ? kGray : kBlack);
  }

  // The icon follows which accounts are set: target only gives income, both give transfer, and
  // source only gives expense.
  dalvo::TTransaction income;
  income.targetAccountId = 1;
  EXPECT_EQ(Calendar::TransactionLook(income, today).icon, Calendar::kIconIncome);
  income.sourceAccountId = 2;
  EXPECT_EQ(Calendar::TransactionLook(income, today).icon, Calendar::kIconTransfer);
  income.targetAccountId = 0;
  EXPECT_EQ(Calendar::TransactionLook(income, today).icon, Calendar::kIconExpense);
}

TEST(CalendarRows, EventLooksAndAmountColours) {
  struct Case {
    bool task;
    uint8_t status;
    bool planned;
    int icon;
    bool struck, greyed;
  };
  // Event status 2 is struck and grey. For tasks, statuses 0, 1 and 2 choose the failed,
  // in-progress and completed icons, and 7 gets no icon. A planned copy is greyed without being
  // struck.
  const Case cases[] = {
      {false, 1, false, Calendar::kIconEvent, false, false},
      {false, 2, false, Calendar::kIconEvent, true, true},
      {true, 0, false, Calendar::kIconTaskFailed, true, true},
      {true, 1, true, Calendar::kIconTaskInProgress, false, true},
      {true, 2, false, Calendar::kIconTaskCompleted, true, true},
      {true, 7, false, Calendar::kNoIcon, true, true},
  };
  for (const Case& c : cases) {
    dalvo::TEvent e;
    e.isTask = c.task ? 1 : 0;
    e.status = c.status;
    e.plannedCopy = c.planned ? 1 : 0;
    const Calendar::TRowLook look = Calendar::EventLook(e);
    EXPECT_EQ(look.icon, c.icon);
    EXPECT_EQ(look.struck, c.struck);
    EXPECT_EQ(look.greyed, c.greyed);
  }
  using namespace Calendar::Colors;
  // A negative of -0.00005 still counts as positive, but -0.0002 is maroon.
  EXPECT_EQ(Calendar::GroupedAmountColor(-0.00005), kPositive);
  EXPECT_EQ(Calendar::GroupedAmountColor(-0.0002), kMaroon);
  // The second argument of BalanceColor turns a negative balance from grey to maroon. The second
  // argument of CashFlowColor picks the printed colour, and a cash flow of 0 counts as positive.
  EXPECT_EQ(Calendar::BalanceColor(-3, false), kGray);
  EXPECT_EQ(Calendar::BalanceColor(-3, true), kMaroon);
  EXPECT_EQ(Calendar::CashFlowColor(0, false), kCashFlowPositive);
  EXPECT_EQ(Calendar::CashFlowColor(0, true), kPrintedCashFlowPositive);
}

}  // namespace
