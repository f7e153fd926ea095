#include "ui/budgets/frame_budget_view.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QToolButton>

#include "tests/ui/budgets/page_fixture.h"
#include "ui/budgets/budget_texts.h"
#include "ui/budgets/frame_budget_filters.h"
#include "ui/reports/chart_frame.h"

namespace {

using namespace BudgetColumn;

class BudgetPageTest : public ::testing::Test, public budget_test::BudgetPage {
 protected:
  QAction* Action(const char* name) { return page->findChild<QAction*>(name); }
  QToolButton* Button(const char* name) { return page->findChild<QToolButton*>(name); }
  void Settle() {
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
  }
};

// Spending 500 a month with 300 spent, an income of 200 and 40 uncleared
// yesterday: 500 / 300 / 200 / 0.6. The savings view of a target of 1000
// with 1000 earned and 400 spent: 1000 / 600 / -400 / 0.6.
TEST_F(BudgetPageTest, FiguresOfBothKinds) {
  const uint64_t spending = Budget("Groceries");
  const uint64_t savings = Budget("Holiday", [](dalvo::TBudget& b) {
    b.incomes = 1;
    b.amount = 1000;
  });
  Transaction(300, -2);
  Transaction(-200, -3);
  Transaction(40, -1, 0);
  Open();
  EXPECT_EQ(Cell(spending, kTarget), Money(500, eur));
  EXPECT_EQ(Cell(spending, kActual), Money(300, eur));
  EXPECT_EQ(Cell(spending, kRemainder), Money(200, eur));
  EXPECT_DOUBLE_EQ(Value(spending, kProgress), 0.6);
  EXPECT_EQ(Row(savings), nullptr);  // not in the budgets view

  Transaction(-800, -4);  // 1000 earned, 400 spent this month
  Transaction(100, -4);
  Action("BtSavings")->trigger();
  Settle();
  ASSERT_EQ(Row(spending), nullptr);
  EXPECT_EQ(Cell(savings, kTarget), Money(1000, eur));
  EXPECT_EQ(Cell(savings, kActual), Money(600, eur));
  EXPECT_EQ(Cell(savings, kRemainder), Money(-400, eur));
  EXPECT_DOUBLE_EQ(Value(savings, kProgress), 0.6);
}

// Accumulating with depth 1 and 300 spent last month: a target of 700. The
// previous period shows 500 / 300; Today comes back. A budget that starts
// this month has no previous period: it leaves the tree (its Month row stays,
// at 0) unless "Show all" shows it gray.
TEST_F(BudgetPageTest, PeriodStepsAndShowAll) {
  const uint64_t carried = Budget("Carried", [](dalvo::TBudget& b) {
    b.accumulate = 1;
    b.depth = 1;
  });
  Transaction(300, -20);  // 25 November
  Open();
  EXPECT_EQ(Cell(carried, kTarget), Money(700, eur));
  page->BudgetFilters()->StepBack();
  Settle();
  EXPECT_EQ(Cell(carried, kTarget), Money(500, eur));
  EXPECT_EQ(Cell(carried, kActual), Money(300, eur));
  page->BudgetFilters()->StepToToday();
  Settle();
  EXPECT_EQ(Cell(carried, kTarget), Money(700, eur));

  const uint64_t fresh = Budget("Fresh", [](dalvo::TBudget& b) {
    b.hasStart = 1;
    b.startDay = dalvo::ADate(2026, 11, 1);
  });
  page->Activate();
  Settle();
  ASSERT_NE(Row(fresh), nullptr);
  page->BudgetFilters()->StepBack();
  Settle();
  EXPECT_EQ(Row(fresh), nullptr);
  const VTUtils::VTNode* month = Row(dalvo::kIntervalMonth);
  ASSERT_NE(month, nullptr);
  Action("BtShowAll")->trigger();
  Settle();
  ASSERT_NE(Row(fresh), nullptr);
  EXPECT_TRUE(Row(fresh)->Row.Gray);
  EXPECT_EQ(Cell(fresh, kTarget), "");
}

// 100 USD and 100 EUR in Utilities: the group row totals 180.00 EUR, each
// budget row in its own currency.
TEST_F(BudgetPageTest, GroupTotalsInTheViewCurrency) {
  const uint64_t dollars = Budget("Dollars", [this](dalvo::TBudget& b) {
    b.currencyId = usd;
    b.amount = 100;
    b.categoryId = utilities;
  });
  Budget("Euros", [this](dalvo::TBudget& b) {
    b.amount = 100;
    b.categoryId = utilities;
  });
  Open();
  EXPECT_EQ(Cell(utilities, kTarget), Money(180, eur));
  EXPECT_EQ(Cell(dollars, kTarget), Money(100, usd));
}

// 500 a month, nothing last month, 650 now, history depth 1: the chart's
// bars and average, and the menu of the same two periods.
TEST_F(BudgetPageTest, ChartOfAFocusedBudget) {
  const uint64_t id = Budget("Going over");
  Transaction(650, -1);
  Open();
  page->SetHistoryDepth(1);
  Focus(id);
  const TChartPlan& chart = page->ChartFrame()->Plan();
  ASSERT_GE(chart.series.size(), 4u);
  auto values = [](const TChartSeries& s) {
    std::vector<double> v;
    for (const TChartPoint& p : s.points) v.push_back(p.value);
    return v;
  };
  EXPECT_EQ(values(chart.series[0]), (std::vector<double>{0, 500}));
  EXPECT_EQ(values(chart.series[1]), (std::vector<double>{0, 150}));
  EXPECT_TRUE(chart.series[1].showInLegend);
  EXPECT_EQ(values(chart.series[2]), (std::vector<double>{500, 0}));
  EXPECT_EQ(chart.series[3].name,
            "Average: " + QString::fromStdU16String(db.FormatAmount(325, eur, true)));
  const QList<QAction*> items = page->TransactionsMenu()->actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), "November 2026");
  EXPECT_EQ(items[1]->text(), "December 2026");
  EXPECT_TRUE(Button("BtTransactions")->isEnabled());
  EXPECT_EQ(GetSettings().ReadInteger(page->DatabaseSection(), "HistoryDepth", 0), 1);

  // A group row charts without the menu.
  Focus(dalvo::kIntervalMonth);
  EXPECT_FALSE(page->ChartFrame()->Plan().series.empty());
  EXPECT_TRUE(page->TransactionsMenu()->actions().isEmpty());
  EXPECT_FALSE(Button("BtTransactions")->isEnabled());
}

// A group chart adds only the budgets filed under the focused row: the
// weekly budget of a category does not join the monthly ones.
TEST_F(BudgetPageTest, GroupChartKeepsIntervalsApart) {
  Budget("Monthly", [this](dalvo::TBudget& b) { b.categoryId = leisure; });
  Budget("Weekly", [this](dalvo::TBudget& b) {
    b.categoryId = leisure;
    b.interval = dalvo::kIntervalWeek;
    b.amount = 7;
  });
  Open();
  VTUtils::VTNode* month = Row(dalvo::kIntervalMonth);
  ASSERT_NE(month, nullptr);
  VTUtils::VTNode* leisureUnderMonth = Find(*month, leisure);
  ASSERT_NE(leisureUnderMonth, nullptr);
  page->View()->SetFocusedNode(leisureUnderMonth);
  const TChartPlan& chart = page->ChartFrame()->Plan();
  ASSERT_FALSE(chart.series.empty());
  for (const TChartPoint& point : chart.series[2].points) EXPECT_EQ(point.value, 500);
}

// Delete takes every selected budget in one delete step without a question;
// Undo brings them back with their filters.
TEST_F(BudgetPageTest, DeleteAndUndoKeepFilters) {
  const uint64_t a = Budget("A", [this](dalvo::TBudget& b) {
    dalvo::TBudgetFilter link;
    link.itemId = food;
    link.kind = dalvo::TBudgetFilter::kCategory;
    link.exclude = 1;
    b.filters.push_back(link);
  });
  const uint64_t b = Budget("B");
  Open();
  page->View()->selectAll();
  page->ExecuteAction(TPageFrame::kActionDelete);
  EXPECT_EQ(Row(a), nullptr);
  EXPECT_EQ(Row(b), nullptr);
  ASSERT_EQ(db.CanUndo(), uint32_t{dalvo::kUndoDelete});
  data.Session().Undo();
  EXPECT_EQ(db.CanUndo(), 0u);
  const dalvo::TBudget restored = Loaded(a);
  ASSERT_EQ(restored.filters.size(), 1u);
  EXPECT_EQ(restored.filters[0].itemId, food);
  EXPECT_EQ(restored.filters[0].exclude, 1);
}

// The selection printed: the heading "Target", the row's details, the chart
// mode and the chart.
TEST_F(BudgetPageTest, PrintsTheFocusedBudget) {
  const uint64_t id = Budget("Printed budget");
  Open();
  Focus(id);
  const QString pdf = world.FilePath(QStringLiteral("budget.pdf"));
  TListPageBase::SetPrintDialog([&](QPrinter& printer, bool offered, QWidget*) {
    EXPECT_TRUE(offered);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPrintRange(QPrinter::Selection);
    return true;
  });
  page->Print();
  TListPageBase::SetPrintDialog({});
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(20000));
  const QString printed = QString::fromUtf8(text.readAllStandardOutput());
  const qsizetype target = printed.indexOf(QStringLiteral("Target"));
  const qsizetype name = printed.indexOf(QStringLiteral("Printed budget"));
  const qsizetype history = printed.indexOf(QStringLiteral("History"));
  EXPECT_GE(target, 0);
  EXPECT_GT(name, target);
  EXPECT_GT(history, name);
}

TEST_F(BudgetPageTest, NothingBeforeInit) {
  page = std::make_unique<TFrameBudgetView>(data.Session());
  page->Activate();
  page->Refresh(false);
  EXPECT_EQ(page->Tree().RowCount(), 0u);
  EXPECT_FALSE(page->IsInitialised());
}

}  // namespace
