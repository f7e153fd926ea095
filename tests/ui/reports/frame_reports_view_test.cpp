/*
 * Drives the reports page the way the main window uses it, and checks what a user would see. This
 * covers the legend, the chart plan, axis captions, the transaction register below the chart, the
 * splitter sizes and the printouts. The fixture creates the page lazily on the first Page() call
 * and runs Init, Localize, show and Activate in that order. It then lets queued events through,
 * because the page rebuilds its report through posted work. Helpers press named actions and the
 * legend through real mouse, key or accessibility input and then settle again. Tests therefore
 * read the results from the page's model, chart frame and widgets only after the event loop has
 * run.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "services/process_services.h"
#include "tests/ui/reports/report_fixture.h"
#include "ui/common/frame_filters.h"
#include "ui/common/list_printer.h"
#include "ui/common/print_canvas.h"
#include "ui/register/transactions_frame.h"
#include "ui/reports/chart_frame.h"
#include "ui/reports/chart_renderer.h"
#include "ui/reports/frame_reports_view.h"
#include "ui/reports/report_filters_frame.h"
#include "ui/support/active_accessibility.h"

using report_test::Day;
using window_test::FindAction;
using window_test::FindChild;

namespace {

class FrameReportsViewTest : public ::testing::Test {
 protected:
  FrameReportsViewTest() {
    // The database's current period is the first quarter of 2025. Reports open on that range,
    // which gives three monthly periods.
    w.Db().periodFirstDay = Day(2025, 1, 1);
    w.Db().periodLastDay = Day(2025, 3, 31);
  }

  // The page as the main window brings it up: Init, Localize, shown,
  // activated, and its posted rebuild delivered.
  TFrameReportsView& Page() {
    // Built once per test and then reused. WeeklyCaptions changes the period before its first call
    // so the new range takes effect.
    if (!page_) {
      page_ = std::make_unique<TFrameReportsView>(w.Session());
      page_->resize(1000, 700);
      page_->Init();
      page_->Localize();
      page_->show();
      page_->Activate();
      Settle();
    }
    return *page_;
  }

  static void Settle() {
    // Several passes, because work posted while one event is handled is delivered only on a later
    // pass.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  void Choose(const char* item) {
    QAction* action = FindAction(&Page(), item);
    ASSERT_NE(action, nullptr) << item;
    // A disabled action could still be triggered from code, so the check keeps tests to what a
    // user can press.
    ASSERT_TRUE(action->isEnabled()) << item;
    action->trigger();
    Settle();
  }

  QStringList Legend() {
    QStringList names;
    QListWidget* legend = Page().Legend();
    for (int i = 0; i < legend->count(); ++i)
      names.append(legend->item(i)->text() +
                   (legend->item(i)->checkState() == Qt::Checked ? "" : " (off)"));
    return names;
  }

  int LegendRow(const QString& name) {
    QListWidget* legend = Page().Legend();
    for (int i = 0; i < legend->count(); ++i)
      if (legend->item(i)->text() == name) return i;
    // -1 when no row has that text. legend->item(-1) then returns null, which the callers'
    // assertions catch.
    return -1;
  }

  void DoubleClickLegend(const QString& name) {
    QListWidget* legend = Page().Legend();
    QListWidgetItem* item = legend->item(LegendRow(name));
    ASSERT_NE(item, nullptr) << name.toStdString();
    const QRect rect = legend->visualItemRect(item);
    // The single click comes before the double-click, as in real input.
    QTest::mouseClick(legend->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(legend->viewport(), Qt::LeftButton, {}, rect.center());
    Settle();
  }

  // Space on the focused legend item flips its tick, as a person does.
  void ToggleLegend(const QString& name) {
    QListWidget* legend = Page().Legend();
    legend->setFocus();
    // The key goes to the current row, so the row is chosen before Space is pressed.
    legend->setCurrentRow(LegendRow(name));
    QTest::keyClick(legend, Qt::Key_Space);
    Settle();
  }

  std::vector<double> Series(uint64_t row) {
    const TTrendData* found = Page().Model().Data().FindRow(row);
    // An empty vector when the model has no row with that id, for example after drilling down.
    return found ? found->Values : std::vector<double>{};
  }

  // The transaction rows of the register below the chart.
  int ListedTransactions() {
    int count = 0;
    std::function<void(const VTUtils::VTNode&)> walk = [&](const VTUtils::VTNode& node) {
      for (int i = 0; i < node.ChildCount(); ++i) {
        const VTUtils::VTNode& child = node.Child(i);
        // Entry and split rows are counted and not descended into. Every other node is searched
        // for the rows below it.
        if (child.Row.RowKind == VTUtils::rkEntry || child.Row.RowKind == VTUtils::rkSplit)
          ++count;
        else
          walk(child);
      }
    };
    walk(Page().Transactions()->List().Tree().Root());
    return count;
  }

  using V = std::vector<double>;

  report_test::TReportWorld w;
  std::unique_ptr<TFrameReportsView> page_;
};

TEST_F(FrameReportsViewTest, ExpensesByCategoryPerMonth) {
  Page();
  Choose("BtTrend");
  Choose("BtMonth");
  EXPECT_EQ(Legend(), (QStringList{"Car", "Food"}));
  // The car's 100 falls in February and the food's 60 in January.
  EXPECT_EQ(Series(w.car), (V{0, 100, 0}));
  EXPECT_EQ(Series(w.food), (V{60, 0, 0}));
  const TChartPlan& chart = Page().ChartFrame()->Plan();
  ASSERT_EQ(chart.series.size(), 2u);
  EXPECT_EQ(chart.series[0].name, "Car");
  // Colours come from the row positions: Car is first, Food second.
  EXPECT_EQ(chart.series[0].lineColor, 0x058DC7u);
  EXPECT_EQ(chart.series[1].lineColor, 0x50B432u);
  EXPECT_EQ(Page().ChartFrame()->Renderer().CaptionTexts(),
            (QStringList{"January 2025", "February 2025", "March 2025"}));
  // Listed: everything but the salary, the uncleared 15.00 included.
  EXPECT_EQ(ListedTransactions(), 5);

  // The overview as bars with their values.
  Choose("BtSummary");
  Choose("BtBarSummary");
  Choose("BtShowValues");
  EXPECT_EQ(Page().ChartFrame()->Renderer().ValueLabelTexts(), (QStringList{"100.00", "60.00"}));
}

TEST_F(FrameReportsViewTest, SideBarDrillDownAndLevelUp) {
  Page();
  Choose("BtTrend");
  Choose("BtMonth");
  // The side bar's choices count once it is shown.
  QMenu* accounts = FindChild<QMenu>(Page().FrameFilters(), "AccountsMenu");
  ASSERT_NE(accounts, nullptr);
  FindAction(accounts, "Account_Item" + QString::number(w.u))->trigger();
  Settle();
  EXPECT_EQ(Page().Model().ReportCurrency(), w.eur);
  QTest::mouseClick(FindChild<QToolButton>(&Page(), "BtFilters"), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(Page().FilterPanel()->isVisible());
  EXPECT_EQ(Page().Model().ReportCurrency(), w.usd);
  // In the USD account alone, the car costs 50 and the food 25.
  EXPECT_EQ(Series(w.car), (V{0, 50, 0}));
  EXPECT_EQ(Series(w.food), (V{25, 0, 0}));
  // Hidden again, the report covers every account.
  QTest::mouseClick(FindChild<QToolButton>(&Page(), "BtFilters"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(Page().Model().ReportCurrency(), w.eur);

  DoubleClickLegend("Food");
  // Drilling into Food lists its child categories. Food's own spending of 40 appears as "Other".
  EXPECT_EQ(Legend(), (QStringList{"Other", "Restaurants"}));
  EXPECT_EQ(Series(kRowOther), (V{40, 0, 0}));
  EXPECT_EQ(Series(w.restaurants), (V{20, 0, 0}));
  // Nothing below "Other".
  DoubleClickLegend("Other");
  EXPECT_EQ(Legend(), (QStringList{"Other", "Restaurants"}));
  Choose("BtLevelUp");
  EXPECT_EQ(Legend(), (QStringList{"Car", "Food"}));
  // Showing the page again starts at the top.
  DoubleClickLegend("Food");
  // Activating the page again drops the drill-down and returns to the top level.
  Page().Activate();
  Settle();
  EXPECT_EQ(Legend(), (QStringList{"Car", "Food"}));
}

TEST_F(FrameReportsViewTest, IncomeAndExpensesWithTheRunningBalance) {
  Page();
  Choose("BtTrend");
  Choose("BtMonth");
  Choose("BtIncomeExpense");
  EXPECT_EQ(Legend(), (QStringList{"Income", "Expenses", "Running balance"}));
  EXPECT_EQ(Series(kRowIncome), (V{0, 1000, 0}));
  EXPECT_EQ(Series(kRowExpenses), (V{60, 100, 0}));
  // Before January the balance is 1080, because 1080 - 60 = 1020. February adds 1000 - 100, giving
  // 1920, and March changes nothing.
  EXPECT_EQ(Series(kRowRunningBalance), (V{1020, 1920, 1920}));
}

TEST_F(FrameReportsViewTest, WeeklyCaptions) {
  // Three calendar weeks from Monday to Sunday, with the middle week crossing the year end.
  w.Db().periodFirstDay = Day(2024, 12, 23);
  w.Db().periodLastDay = Day(2025, 1, 12);
  Page();
  Choose("BtTrend");
  Choose("BtWeek");
  EXPECT_EQ(Page().ChartFrame()->Renderer().CaptionTexts(),
            (QStringList{"23.12 - 29.12", "30.12 - 5.01", "30.12 - 5.01", "6.01 - 12.01"}));
}

TEST_F(FrameReportsViewTest, ATickRedrawsWithoutAQuery) {
  Page();
  Choose("BtTrend");
  Choose("BtMonth");
  // The count of report rebuilds before the tick, so the test can show that only the chart was
  // redrawn.
  const int refreshes = Page().RefreshCount();
  ToggleLegend("Food");
  EXPECT_EQ(Page().RefreshCount(), refreshes);
  EXPECT_EQ(Legend(), (QStringList{"Car", "Food (off)"}));
  ASSERT_EQ(Page().ChartFrame()->Plan().series.size(), 1u);
  EXPECT_EQ(Page().ChartFrame()->Plan().series[0].name, "Car");
  // The next quarter has no Food; the one after brings it back unticked.
  Page().ExecuteAction(TPageFrame::kActionNextPeriod);
  Settle();
  EXPECT_TRUE(Legend().isEmpty());
  Page().ExecuteAction(TPageFrame::kActionPreviousPeriod);
  Settle();
  EXPECT_EQ(Legend(), (QStringList{"Car", "Food (off)"}));

  // Clear all, then Select all.
  Choose("BtClearAll");
  EXPECT_EQ(Legend(), (QStringList{"Car (off)", "Food (off)"}));
  // With every row unticked the plan has no series.
  EXPECT_TRUE(Page().ChartFrame()->Plan().series.empty());
  Choose("BtSelectAll");
  EXPECT_EQ(Legend(), (QStringList{"Car", "Food"}));

  // Hiding the legend changes neither the chart nor the data.
  const int before = Page().RefreshCount();
  // The click lands at (5, 5), inside the button's top-left corner.
  QTest::mouseClick(FindChild<QToolButton>(&Page(), "BtLegend"), Qt::LeftButton, {}, QPoint(5, 5));
  Settle();
  EXPECT_FALSE(Page().Legend()->isVisible());
  EXPECT_EQ(Page().RefreshCount(), before);
  // Both series are still drawn while the legend is hidden.
  EXPECT_EQ(Page().ChartFrame()->Plan().series.size(), 2u);
}

// While a screen reader runs (the page made with accessibility on), the
// legend's rows say they are ticked, and Toggle hides a series and shows
// it again.
TEST_F(FrameReportsViewTest, AScreenReaderHidesAndShowsASeries) {
  // Created before Page(), so the page is built with accessibility already on.
  window_test::TActiveAccessibility screenReader;
  Page();
  Choose("BtTrend");
  Choose("BtMonth");
  ASSERT_EQ(Legend(), (QStringList{"Car", "Food"}));
  QAccessibleInterface* legend = QAccessible::queryAccessibleInterface(Page().Legend());
  ASSERT_TRUE(legend && legend->tableInterface());
  // Asked for again after each change: the legend may be filled anew.
  const auto food = [&] { return legend->tableInterface()->cellAt(LegendRow("Food"), 0); };
  ASSERT_TRUE(food());
  EXPECT_EQ(food()->text(QAccessible::Name), "Food");
  EXPECT_TRUE(food()->state().checkable);
  EXPECT_TRUE(food()->state().checked);

  // The toggle action works like the Space key: the series leaves the chart without a new query.
  food()->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  Settle();
  EXPECT_FALSE(food()->state().checked);
  EXPECT_EQ(Legend(), (QStringList{"Car", "Food (off)"}));
  ASSERT_EQ(Page().ChartFrame()->Plan().series.size(), 1u);
  EXPECT_EQ(Page().ChartFrame()->Plan().series[0].name, "Car");

  food()->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  Settle();
  EXPECT_EQ(Legend(), (QStringList{"Car", "Food"}));
  EXPECT_EQ(Page().ChartFrame()->Plan().series.size(), 2u);
}

TEST_F(FrameReportsViewTest, PanelSizesAreKeptAndNeverNegative) {
  // A negative saved height must not reach the splitter. The width of 450 is restored as saved.
  GetSettings().WriteInteger("ReportSettings", "BottomPanelHeight", -50);
  GetSettings().WriteInteger("ReportSettings", "RightPanelWidth", 450);
  Page();
  EXPECT_GE(FindChild<QSplitter>(&Page(), "Splitter1")->sizes().value(1), 0);
  EXPECT_EQ(FindChild<QSplitter>(&Page(), "RightSplitter")->sizes().value(1), 450);
  // A page too low for the chart's 300 pixels leaves the list no room.
  Page().resize(1000, 250);
  Settle();
  EXPECT_EQ(FindChild<QSplitter>(&Page(), "Splitter1")->sizes().value(1), 0);
  Page().resize(1000, 700);
  FindChild<QSplitter>(&Page(), "Splitter1")->setSizes({400, 180});
  // Done writes the current splitter sizes back to the settings and leaves the page uninitialised.
  Page().Done();
  EXPECT_EQ(GetSettings().ReadInteger("ReportSettings", "BottomPanelHeight", 0), 180);
  EXPECT_EQ(GetSettings().ReadInteger("ReportSettings", "RightPanelWidth", 0), 450);
  EXPECT_FALSE(Page().IsInitialised());
}

// The text of each page of a PDF file.
QStringList PdfPages(const QString& path) {
  QStringList pages;
  QProcess process;
  // pdftotext with -layout writes the text to standard output, and a form feed separates each
  // page.
  process.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), path, QStringLiteral("-")});
  // Waits up to 30 seconds. If the tool fails to start, the output is empty and the function
  // returns no pages.
  process.waitForFinished(30000);
  pages = QString::fromUtf8(process.readAllStandardOutput()).split(QChar(u'\f'));
  // The last page ends in a form feed, so the split leaves an empty piece at the end, which is
  // dropped.
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

TEST_F(FrameReportsViewTest, PrintsTheChartThenTheList) {
  Page();
  Choose("BtTrend");
  Choose("BtMonth");
  // The printout holds the rows open in the list: open the categories.
  QAction* expandAll = FindAction(Page().Transactions(), "BtExpandAll");
  ASSERT_NE(expandAll, nullptr);
  expandAll->trigger();
  Settle();
  for (QPageLayout::Orientation orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
    const bool portrait = orientation == QPageLayout::Portrait;
    const QString path = w.World().FilePath(portrait ? "portrait.pdf" : "landscape.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(orientation);
    ASSERT_TRUE(Page().PrintTo(printer));
    const QStringList pages = PdfPages(path);
    // Portrait leaves room under the chart; landscape squeezes the chart to
    // the bottom margin, so the list starts a page of its own.
    ASSERT_EQ(pages.size(), portrait ? 1 : 2);
    for (int i = 0; i < pages.size(); ++i)
      EXPECT_TRUE(pages[i].contains(QRegularExpression(QStringLiteral("-\\s*%1\\s*-").arg(i + 1))))
          << i;
    EXPECT_TRUE(pages.last().contains("Restaurants"));
    EXPECT_TRUE(pages.last().contains("Amount"));
    EXPECT_TRUE(pages[0].contains("Orvella"));
    if (!portrait) {
      // In landscape the first page holds only the chart, so the list's "Amount" heading is not on
      // it.
      EXPECT_FALSE(pages[0].contains("Amount"));
    }
  }
}

// A printer's canvas that keeps where each text went and the room it had.
class TPlacedTextCanvas : public VTUtils::TPainterCanvas {
 public:
  using TPainterCanvas::TPainterCanvas;
  struct TPlaced {
    QString text;
    int left;
    int right;
    VTUtils::TRect clip;
  };
  void Text(int x, int y, const QString& text, VTUtils::TColor color,
            const VTUtils::TRect& clip) override {
    // The right edge is x plus the text's width as measured by this canvas. It is recorded before
    // drawing.
    placed.push_back({text, x, x + TextWidth(text), clip});
    TPainterCanvas::Text(x, y, text, color, clip);
  }
  std::vector<TPlaced> placed;
};

TEST_F(FrameReportsViewTest, ThePrintedListGivesEveryCellRoomForItsText) {
  Page();
  FindAction(Page().Transactions(), "BtExpandAll")->trigger();
  Settle();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(w.World().FilePath("list.pdf"));
  printer.setPageSize(QPageSize(QPageSize::A4));
  QPainter painter(&printer);
  ASSERT_TRUE(painter.isActive());
  // The list part of the report's printout, in the page's font measured on
  // the printer.
  TPlacedTextCanvas canvas(painter, Page().font(), &printer);
  const int unit = VTUtils::PrintUnit(canvas);
  // Printing starts one print unit down the page and moves position down as rows are printed.
  int position = unit;
  Page().Transactions()->Print(canvas, position, unit);
  painter.end();
  bool dated = false;
  for (const TPlacedTextCanvas::TPlaced& text : canvas.placed) {
    EXPECT_GE(text.left, text.clip.left) << text.text.toStdString();
    EXPECT_LE(text.right, text.clip.right) << text.text.toStdString();
    // At least one cell must hold a date written as "day monthname year", the widest kind of text
    // checked here.
    dated |= text.text.contains(QRegularExpression(QStringLiteral("^\\d+ \\w+ \\d{4}$")));
  }
  EXPECT_TRUE(dated);
}

TEST_F(FrameReportsViewTest, AnUnwritablePdfGivesAMessage) {
  Page();
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  // The folder does not exist, so the PDF cannot be created.
  printer.setOutputFileName(w.World().FilePath("missing/folder/report.pdf"));
  EXPECT_FALSE(Page().PrintTo(printer));
  // Takes the messages the page showed, so exactly one error naming the file is expected.
  const auto shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, TMessageBox::kError);
  EXPECT_TRUE(shown[0].text.contains("report.pdf"));
}

}  // namespace
