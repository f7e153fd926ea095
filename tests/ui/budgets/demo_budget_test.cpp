// The Budget page on the demo database, as a person first meets it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QToolButton>

#include "tests/ui/support/window_test_support.h"
#include "ui/budgets/frame_budget_filters.h"
#include "ui/budgets/frame_budget_view.h"
#include "ui/common/row_tree_view.h"
#include "ui/reports/chart_frame.h"
#include "ui/reports/chart_renderer.h"

namespace {

const VTUtils::VTNode* FindEntry(const VTUtils::VTNode& node, const QString& name) {
  for (int i = 0; i < node.ChildCount(); ++i) {
    const VTUtils::VTNode& child = node.Child(i);
    if (child.Row.RowKind == VTUtils::rkEntry && child.Row.Cells.front().Text == name)
      return &child;
    if (const VTUtils::VTNode* found = FindEntry(child, name)) return found;
  }
  return nullptr;
}

void Settle() {
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

// Shown, the page names its period between the arrows as the other pages
// do, and the tree taking the focus charts the budgets of its first row;
// a focused budget charts its own periods, on a chart of at least fifteen
// lines of its font as the page stands on a 1366 x 768 screen. Stepping back
// names the month before.
TEST(DemoBudget, PeriodTextAndChart) {
  window_test::TWindowTestEnvironment world;
  window_test::TTestDatabase data = window_test::TTestDatabase::Demo(world);
  TFrameBudgetView page(data.Session());
  page.resize(1200, 600);
  page.Init();
  page.show();
  page.Activate();
  Settle();
  EXPECT_EQ(page.BudgetFilters()->PeriodText(), QStringLiteral("December 2026"));
  auto* today = page.BudgetFilters()->findChild<QToolButton*>(QStringLiteral("BtToday"));
  ASSERT_NE(today, nullptr);
  EXPECT_EQ(today->text(), QStringLiteral("December 2026"));

  // The focus arriving by the keyboard or the window, as when the page shows.
  QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
  QApplication::sendEvent(page.View(), &focusIn);
  Settle();
  EXPECT_FALSE(page.ChartFrame()->Plan().series.empty());

  const VTUtils::VTNode* food = FindEntry(page.Tree().Root(), QStringLiteral("Food"));
  ASSERT_NE(food, nullptr);
  page.View()->SetFocusedNode(food);
  Settle();
  const QStringList captions = page.ChartFrame()->Renderer().CaptionTexts();
  ASSERT_EQ(captions.size(), 8);
  EXPECT_GE(page.ChartFrame()->height(), 15 * page.ChartFrame()->fontMetrics().height());
  EXPECT_EQ(captions.last(), QStringLiteral("December 2026"));

  page.BudgetFilters()->StepBack();
  Settle();
  EXPECT_EQ(page.BudgetFilters()->PeriodText(), QStringLiteral("November 2026"));
}

}  // namespace
