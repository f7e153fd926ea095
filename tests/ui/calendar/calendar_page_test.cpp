// The Calendar page driven as a person would: its tool bar's defaults, the
// grid's layout, opening a day, the shared period, and printing.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <map>

#include "services/process_services.h"
#include "session/session.h"
#include "tests/ui/calendar/calendar_fixture.h"
#include "ui/calendar/calendar_filters_frame.h"
#include "ui/calendar/calendar_frame.h"
#include "ui/calendar/calendar_grid.h"
#include "ui/calendar/calendar_view_frame.h"
#include "ui/calendar/events_list.h"
#include "ui/calendar/form_events.h"
#include "ui/calendar/form_transactions.h"
#include "ui/calendar/today_filters_frame.h"
#include "ui/calendar/today_view_frame.h"
#include "ui/common/frame_transactions_filters.h"
#include "ui/events/events_frame.h"
#include "ui/register/register_list.h"
#include "ui/register/transactions_frame.h"

using namespace calendar_test;

namespace {

// Runs four passes of the event loop, because events handled in one pass can post more (a queued
// signal, a deferred layout or a repaint), and a single pass would leave those pending when the
// next assertion runs.
void Settle() {
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

// Each test gets a fresh database, session and settings from CalendarWorld, and a Calendar page
// bound to that session. The shared period is set to February 2023 before any page is opened.
class CalendarPageTest : public ::testing::Test, public CalendarWorld {
 protected:
  CalendarPageTest() {
    // February 2023 begins on a Wednesday, so a grid starting on Monday starts on 30 January and
    // shows five weeks, 35 cells. 10 February is cell 11: 30 and 31 January are cells 0 and 1,
    // then 1 to 10 February are cells 2 to 11.
    db.periodFirstDay = Day(2023, 2, 1);
    db.periodLastDay = Day(2023, 2, 28);
    // The accounts panel starts on its overall row: every account.
    db.accountsPanelItemId = 0;
    page.resize(1100, 800);
  }
  // Done is skipped when a test has already unbound the page itself. The day opener is static, so
  // it is reset here; otherwise a later test could call a lambda whose captured locals no longer
  // exist.
  ~CalendarPageTest() override {
    if (page.Calendar().IsBound()) page.Done();
    TCalendarFrame::SetDayOpener({});
  }

  // Every view a test builds goes through the same order: Init, Localize, show, Activate, then a
  // settle so the first layout and load have run.
  void Open() {
    page.Init();
    page.Localize();
    page.show();
    page.Activate();
    Settle();
  }

  // Finds the action by object name anywhere under the page and triggers it as a tool-bar click
  // would. A failed ASSERT here returns only from this helper, so the calling test carries on and
  // reports its own failures.
  void Choose(const char* name) {
    QAction* action = page.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_TRUE(action) << name;
    action->trigger();
    Settle();
  }

  // Double clicks the day's cell.
  void DoubleClick(dalvo::ADate day) {
    TCalendarGrid& grid = page.Calendar().Grid();
    const auto& cells = page.Calendar().Model().Cells();
    for (size_t i = 0; i < cells.size(); ++i) {
      if (cells[i].day != day) continue;
      // Grid row 0 holds the weekday captions, so cell i is in grid row i / 7 + 1 and column i %
      // 7. For example, cell 11 is row 2, column 4, a Friday when weeks start on Monday.
      const int row = int(i / 7) + 1;
      const int column = int(i % 7);
      // The day is made the current cell first; the double click then lands on the centre of its
      // rectangle, in viewport coordinates.
      grid.SetCurrentCell(row, column);
      const QPoint at = grid.CellRect(row, column).center();
      QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
      return;
    }
    // This is reached only when none of the shown cells carries the day, for example a date
    // outside the weeks on screen.
    ADD_FAILURE() << "no cell for the day";
  }

  // Base classes are built before members, so CalendarWorld, and with it data.Session(), exists
  // when the page is constructed.
  TCalendarViewFrame page{data.Session()};
};

TEST_F(CalendarPageTest, EmptySettingsShowTheEventsViewUngroupedAt80) {
  // Only an out-of-range cell height is stored; every other key is left empty, so the defaults
  // apply.
  GetSettings().WriteInteger(QStringLiteral("CalendarView_Filters"), QStringLiteral("CellHeight"),
                             250);
  Open();
  const Calendar::TCalendarModel& model = page.Calendar().Model();
  EXPECT_TRUE(model.showEvents);
  EXPECT_FALSE(model.showTransactions);
  EXPECT_FALSE(model.Grouped());
  EXPECT_EQ(model.minCellHeight, 80);
  EXPECT_FALSE(page.AccountsPanelVisible());
  EXPECT_EQ(page.SpacerWidth(), 16);
  // 35 cells are five weeks, 30 January to 5 March. The six row heights are the caption row plus
  // those five weeks.
  EXPECT_EQ(model.Cells().size(), 35u);
  EXPECT_EQ(page.Calendar().Grid().Layout().rowHeights.size(), 6u);
  // In the events view the event-filter button shows and the transaction-filter button stays
  // hidden.
  auto* events = page.findChild<QWidget*>(QStringLiteral("BtEventFilters"));
  auto* filters = page.findChild<QWidget*>(QStringLiteral("BtFilters"));
  ASSERT_TRUE(events && filters);
  EXPECT_FALSE(events->isHidden());
  EXPECT_TRUE(filters->isHidden());

  // A stored cell height of 250 shows as 80 and is written back as 80.
  page.Done();
  // Done writes the switches back, and the stored 250 has become 80.
  EXPECT_EQ(GetSettings().ReadInteger(QStringLiteral("CalendarView_Filters"),
                                      QStringLiteral("CellHeight"), 0),
            80);
}

// The category chain Food, Fruit, Pears: when grouped by category, the pear purchase on 10
// February is listed under its root, Food.
TEST_F(CalendarPageTest, GroupedTransactionsAndTheScrollBar) {
  const uint64_t food = Category(u"Food", dalvo::TCategory::kRootExpense);
  const uint64_t fruit = Category(u"Fruit", food);
  Spend(Day(2023, 2, 10), -4, u"pear", Category(u"Pears", fruit));
  Open();
  // The view is switched to transactions first, then grouping by category is turned on, then the
  // 500-pixel cell height is chosen.
  Choose("BtTransactions");
  Choose("BtCategories");
  Choose("BtCell500");
  const auto& model = page.Calendar().Model();
  EXPECT_TRUE(model.groupByCategory);
  const auto& cell = model.Cells()[11];
  ASSERT_EQ(cell.day, Day(2023, 2, 10));
  ASSERT_EQ(cell.entries.size(), 1u);
  EXPECT_EQ(cell.entries[0].name, QStringLiteral("Food"));
  // Five weeks of 500-pixel rows do not fit an 800-pixel page, so the layout asks for a vertical
  // scroll bar. Row 1 is the first week; row 0 is the captions.
  EXPECT_TRUE(page.Calendar().Grid().Layout().verticalScrollBar);
  EXPECT_EQ(page.Calendar().Grid().Layout().rowHeights[1], 500);
  // The grid paints without touching the database.
  page.Calendar().Grid().viewport()->repaint();
}

// The grid's accessible side: a Table whose children are the seven captions, then one Cell per
// shown day.
TEST_F(CalendarPageTest, AScreenReaderFindsEveryDayWithWhatItShows) {
  Spend(Day(2023, 2, 10), -4, u"pear", Category(u"Pears", dalvo::TCategory::kRootExpense));
  Open();
  Choose("BtTransactions");
  TCalendarGrid& grid = page.Calendar().Grid();
  const auto& cells = page.Calendar().Model().Cells();
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->role(), QAccessible::Table);
  // The seven weekday captions come first, then the days.
  ASSERT_EQ(table->childCount(), 7 + int(cells.size()));

  // Child 7 + 11 skips the seven captions and reaches cell 11, Friday 10 February.
  QAccessibleInterface* day = table->child(7 + 11);
  ASSERT_TRUE(day);
  ASSERT_EQ(cells[11].day, Day(2023, 2, 10));
  EXPECT_EQ(day->role(), QAccessible::Cell);
  EXPECT_EQ(day->text(QAccessible::Name), QStringLiteral("Friday, 10 February 2023"));
  const QString shown = day->text(QAccessible::Description);
  // The description begins with the entry's text and also carries the cell's balance text.
  EXPECT_TRUE(shown.startsWith(QStringLiteral("pear "))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(cells[11].balanceText)) << shown.toStdString();
  EXPECT_EQ(table->indexOfChild(day), 7 + 11);
  // childAt takes screen coordinates, so the centre of grid cell (2, 4), the same 10 February, is
  // mapped from the viewport to global coordinates first.
  EXPECT_EQ(table->childAt(grid.viewport()->mapToGlobal(grid.CellRect(2, 4).center()).x(),
                           grid.viewport()->mapToGlobal(grid.CellRect(2, 4).center()).y()),
            day);

  // The current cell is the selected one; a day outside the period says
  // nothing but its date.
  grid.SetCurrentCell(2, 4);
  // Making grid cell (2, 4) current marks that day's accessible cell as selected.
  EXPECT_TRUE(day->state().selected);
  // Child 7 is the first day cell, 30 January, which lies before the period, so it has no
  // description.
  EXPECT_TRUE(table->child(7)->text(QAccessible::Description).isEmpty());
}

// A screen reader walks the grid as a table: weeks down, weekdays across in
// the order shown, the captions of the header over each column, and the
// current day as the selected cell.
TEST_F(CalendarPageTest, AScreenReaderWalksTheGridByWeekAndWeekday) {
  // One case per first weekday: the expected first and last captions, the first date shown, and
  // the number of week rows.
  struct Case {
    int firstDayOfWeek;
    QString firstCaption;
    QString lastCaption;
    dalvo::ADate firstShown;  // February 2023 begins on a Wednesday
    int weeks;
  };
  // Value 0 puts Monday first and 6 puts Sunday first. The grid therefore starts on Monday 30
  // January or Sunday 29 January, and either way five weeks reach past 28 February.
  const Case cases[] = {
      {0, QStringLiteral("Monday"), QStringLiteral("Sunday"), Day(2023, 1, 30), 5},
      {6, QStringLiteral("Sunday"), QStringLiteral("Saturday"), Day(2023, 1, 29), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstDayOfWeek);
    db.SetFirstDayOfWeek(uint8_t(c.firstDayOfWeek));
    // A new view is built for each case after the first weekday is stored. The fixture's own page
    // is never opened in this test.
    TCalendarViewFrame view{data.Session()};
    view.resize(1100, 800);
    view.Init();
    view.Localize();
    view.show();
    view.Activate();
    Settle();
    const Calendar::TCalendarModel& model = view.Calendar().Model();
    TCalendarGrid& grid = view.Calendar().Grid();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_TRUE(iface);
    QAccessibleTableInterface* table = iface->tableInterface();
    ASSERT_TRUE(table);
    // Table rows count weeks only, without the caption row. So cellAt one step past the last row
    // or the last column gives no cell.
    ASSERT_EQ(table->rowCount(), c.weeks);
    ASSERT_EQ(table->columnCount(), 7);
    EXPECT_EQ(table->cellAt(c.weeks, 0), nullptr);
    EXPECT_EQ(table->cellAt(0, 7), nullptr);

    // The header: the captions as painted, one per column.
    EXPECT_EQ(table->columnDescription(0), c.firstCaption);
    EXPECT_EQ(table->columnDescription(6), c.lastCaption);
    for (int column = 0; column < 7; ++column) {
      // Children 0 to 6 are the column headers, with the same names the model uses for the painted
      // captions.
      QAccessibleInterface* header = iface->child(column);
      ASSERT_TRUE(header);
      EXPECT_EQ(header->role(), QAccessible::ColumnHeader);
      EXPECT_EQ(header->text(QAccessible::Name), model.Text(column));
      EXPECT_EQ(header->text(QAccessible::Name), table->columnDescription(column));
    }

    // Down a column the dates step by a week, across a row by a day, and
    // every cell names its weekday as its column's caption does.
    for (int row = 0; row < table->rowCount(); ++row) {
      for (int column = 0; column < 7; ++column) {
        QAccessibleInterface* cell = table->cellAt(row, column);
        ASSERT_TRUE(cell) << row << "," << column;
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        ASSERT_TRUE(place);
        EXPECT_EQ(place->rowIndex(), row);
        EXPECT_EQ(place->columnIndex(), column);
        EXPECT_EQ(place->rowExtent(), 1);
        EXPECT_EQ(place->table(), iface);
        // Seven captions precede the days, so table cell (row, column) is child 7 × (row + 1) +
        // column. For example, (1, 3) is child 17.
        EXPECT_EQ(iface->indexOfChild(cell), 7 * (row + 1) + column);
        // The expected date is the first shown date plus 7 × row + column. With Monday first, (1,
        // 3) is 30 January + 10, which is Thursday 9 February.
        const dalvo::ADate date(c.firstShown.DayNumber() + 7 * row + column);
        const QString name = cell->text(QAccessible::Name);
        // A cell's name ends with day, month name and year; the month name is taken from the
        // model's texts at kTextMonths + month.
        EXPECT_TRUE(name.endsWith(QStringLiteral(", %1 %2 %3")
                                      .arg(date.Day())
                                      .arg(model.Text(Calendar::kTextMonths + date.Month()))
                                      .arg(date.Year())))
            << name.toStdString();
        const QList<QAccessibleInterface*> headers = place->columnHeaderCells();
        ASSERT_EQ(headers.size(), 1);
        // The name also starts with its column header's caption and a comma, which ties each date
        // to the weekday shown above it.
        EXPECT_TRUE(name.startsWith(headers[0]->text(QAccessible::Name) + QLatin1Char(',')))
            << name.toStdString();
      }
    }
    // Both cases start in January: Monday 30 January, or Sunday 29 January.
    EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name),
              c.firstCaption + QStringLiteral(", ") + QString::number(c.firstShown.Day()) +
                  QStringLiteral(" January 2023"));

    // The current day is the one selected cell; the arrow keys move it by a
    // week or a weekday and the table follows.
    grid.setFocus();
    // SetCurrentCell uses grid rows, caption row included, so grid (2, 3) is table cell (1, 3).
    // Down then Right moves it one week and one day, to (2, 4).
    grid.SetCurrentCell(2, 3);
    ASSERT_EQ(table->selectedCellCount(), 1);
    EXPECT_EQ(table->selectedCells().front(), table->cellAt(1, 3));
    EXPECT_TRUE(table->cellAt(1, 3)->tableCellInterface()->isSelected());
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(table->selectedCells().front(), table->cellAt(2, 4));
    EXPECT_FALSE(table->cellAt(1, 3)->tableCellInterface()->isSelected());
    // The view is unbound before it is destroyed at the end of each pass.
    view.Done();
  }
}

// Double clicking a day in the period opens a modal transactions window for that day. The test
// also checks the page's cell after the window closes.
TEST_F(CalendarPageTest, ADoubleClickedDayOpensItsTransactionsAndShowsWhatWasAdded) {
  const dalvo::ADate day = Day(2023, 2, 10);
  Spend(day, -12, u"Lunch");
  Spend(Day(2023, 2, 11), -3, u"Other day");
  Open();
  Choose("BtTransactions");

  size_t listed = 0;
  bool opened = false;
  // The hook is registered before the double click, because the window is shown from within it and
  // the hook runs while the window is open.
  window_test::WhenModal([&](QWidget* modal) {
    auto* window = qobject_cast<TFormTransactions*>(modal);
    ASSERT_TRUE(window);
    opened = true;
    Settle();
    // The register's root row count is taken once the window has settled; it must be non-zero for
    // the opened day.
    listed = window->Register().List().Tree().Root().ChildCount();
    EXPECT_EQ(window->ToolBar().Begin(), day);
    // An entry made while the window is open (as its register would).
    {
      // The added transaction is wrapped in a session change of kind kUndoAdd, whose scope ends
      // before the window is closed.
      TSessionChange change(data.Session(), dalvo::kUndoAdd);
      Spend(day, -7, u"Coffee");
    }
    // Rejecting closes the window, and control returns to DoubleClick.
    window->reject();
  });
  DoubleClick(day);
  Settle();
  EXPECT_TRUE(opened);
  EXPECT_GT(listed, 0u);
  const auto& cell = page.Calendar().Model().Cells()[11];
  ASSERT_EQ(cell.day, day);
  // After the window closes, 10 February shows both Lunch and the Coffee added while the window
  // was open. 11 February's purchase stays in its own cell.
  EXPECT_EQ(cell.transactions.size(), 2u);
  // The shared period is the page's, not the window's.
  EXPECT_EQ(db.periodFirstDay, Day(2023, 2, 1));
}

// The static day opener is swapped for a counter, so the test sees each request to open a day
// without any window being shown.
TEST_F(CalendarPageTest, DaysOutsideThePeriodOpenNothing) {
  Open();
  int opened = 0;
  TCalendarFrame::SetDayOpener([&](TCalendarFrame&, const Calendar::TCalendarCell&) { ++opened; });
  // 30 January is the grid's first cell, outside the period. Neither the double click nor actions
  // 1, 2 and 4 call the opener for it.
  DoubleClick(Day(2023, 1, 30));  // the grid's first cell, before the period
  page.ExecuteAction(1);
  page.ExecuteAction(2);
  page.ExecuteAction(4);
  EXPECT_EQ(opened, 0);
  // Grid row 1 is the first week, and column 3 in that week is Thursday 2 February, inside the
  // period. Action 3 opens it exactly once.
  page.Calendar().Grid().SetCurrentCell(1, 3);  // Thursday 2 February
  page.ExecuteAction(3);
  EXPECT_EQ(opened, 1);
}

// Action 6 moves the period from February to March. The new bounds go to the shared period in the
// database, and the model starts on 1 March.
TEST_F(CalendarPageTest, NextPeriodIsWrittenToTheSharedPeriod) {
  db.periodFirstDay = Day(2023, 2, 1);
  db.periodLastDay = Day(2023, 2, 28);
  Open();
  page.ExecuteAction(6);
  Settle();
  EXPECT_EQ(db.periodFirstDay, Day(2023, 3, 1));
  EXPECT_EQ(db.periodLastDay, Day(2023, 3, 31));
  EXPECT_EQ(page.Calendar().Model().FirstDay(), Day(2023, 3, 1));
}

// Action 7 shows the filter side bar when it is hidden and hides it when it is shown.
TEST_F(CalendarPageTest, TheSearchCommandTogglesTheFilterSideBar) {
  Open();
  page.ExecuteAction(7);
  Settle();
  EXPECT_TRUE(page.Calendar().FilterPanelVisible());
  page.ExecuteAction(7);
  Settle();
  EXPECT_FALSE(page.Calendar().FilterPanelVisible());
}

// Choosing one account's item hides the 10 February purchase, and choosing all accounts brings it
// back. The show-hidden item is then checked and stored as 1.
TEST_F(CalendarPageTest, TheAccountsMenuChoosesAccountsAndHiddenOnes) {
  Spend(Day(2023, 2, 10), -12, u"Lunch");
  Open();
  Choose("BtTransactions");
  auto* menu = page.findChild<QMenu*>(QStringLiteral("AccountsMenu"));
  ASSERT_TRUE(menu);
  QAction* bankItem =
      menu->findChild<QAction*>(QStringLiteral("Account_Item") + QString::number(bank));
  ASSERT_TRUE(bankItem);
  bankItem->trigger();
  Settle();
  EXPECT_TRUE(page.Calendar().Model().Cells()[11].transactions.empty());
  menu->findChild<QAction*>(QStringLiteral("BtAllAccounts"))->trigger();
  Settle();
  EXPECT_EQ(page.Calendar().Model().Cells()[11].transactions.size(), 1u);

  menu->findChild<QAction*>(QStringLiteral("BtShowHiddenAccounts"))->trigger();
  Settle();
  QAction* hidden = menu->findChild<QAction*>(QStringLiteral("BtShowHiddenAccounts"));
  ASSERT_TRUE(hidden);
  EXPECT_TRUE(hidden->isChecked());
  EXPECT_EQ(GetSettings().ReadInteger(QStringLiteral("Accounts"),
                                      QStringLiteral("ShowHiddenAccounts"), 0),
            1);
}

// A stored width of 5000 is applied as it stands, yet the grid stays visible and at least 200
// wide. The splitter then accepts 350 and stores it, and refuses 401, leaving 350 in place.
TEST_F(CalendarPageTest, TheSplitterRefusesWidthsOver400) {
  // A stored width is applied as it is, but never hides the grid.
  GetSettings().AccountsPanelWidth = 5000;
  GetSettings().WriteInteger(QStringLiteral("CalendarView"), QStringLiteral("AccountsPanelVisible"),
                             1);
  Open();
  EXPECT_TRUE(page.AccountsPanelVisible());
  EXPECT_GE(page.Calendar().Grid().width(), 200);
  EXPECT_TRUE(page.Calendar().Grid().isVisible());
  EXPECT_TRUE(page.LeftSplitterCanResize(350));
  EXPECT_EQ(GetSettings().AccountsPanelWidth, 350);
  EXPECT_FALSE(page.LeftSplitterCanResize(401));
  EXPECT_EQ(GetSettings().AccountsPanelWidth, 350);
}

// Runs the external pdftotext on one page, in raw order, with "-" sending the text to standard
// output. It waits up to 30 seconds and returns whatever was read, which is empty if the process
// did not run.
QString PdfText(const QString& path, int page) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-raw"), QStringLiteral("-f"), QString::number(page),
                   QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
  pdftotext.waitForFinished(30000);
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Reads the number after the "Pages:" line that pdfinfo prints; mid(6) skips the six characters of
// that label. Returns -1 when no such line was read.
int PdfPages(const QString& path) {
  QProcess pdfinfo;
  pdfinfo.start(QStringLiteral("pdfinfo"), {path});
  pdfinfo.waitForFinished(30000);
  const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
  for (const QString& line : info.split(QLatin1Char('\n'))) {
    if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
  }
  return -1;
}

// July 2023 begins on a Saturday, so a Monday-first grid runs from 26 June to 6 August: six weeks,
// 42 cells.
TEST_F(CalendarPageTest, SixWeeksOnAShortPagePrintOnTwoPagesWithoutATodayMark) {
  // Today is set to 12 July, inside the period, and neither printed page may show a Today mark.
  world.Environment().today = Day(2023, 7, 12).DayNumber();
  db.periodFirstDay = Day(2023, 7, 1);
  db.periodLastDay = Day(2023, 7, 31);
  Spend(Day(2023, 7, 12), -9, u"Lunch");
  Open();
  ASSERT_EQ(page.Calendar().Model().Cells().size(), 42u);

  const QString path = world.FilePath(QStringLiteral("calendar.pdf"));
  // A print dialog that returns false counts as cancelled, and no file is written.
  TCalendarViewFrame::SetPrintDialog([](QPrinter&, QWidget*) { return false; });
  page.Print();
  EXPECT_FALSE(QFile::exists(path));
  TCalendarViewFrame::SetPrintDialog([&path](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // A landscape strip too short for six weeks of five units each.
    printer.setPageSize(QPageSize(QSizeF(250, 90), QPageSize::Millimeter));
    printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    return true;
  });
  page.Print();
  // The static dialog hook is reset so later tests get the default dialog.
  TCalendarViewFrame::SetPrintDialog({});
  ASSERT_TRUE(QFile::exists(path));
  // The weeks split over two pages, and the second page starts again with the weekday captions.
  EXPECT_EQ(PdfPages(path), 2);
  const QString second = PdfText(path, 2).simplified();
  EXPECT_TRUE(second.startsWith(QStringLiteral("Monday"))) << second.toStdString();
  const QString first = PdfText(path, 1);
  EXPECT_TRUE(first.contains(QStringLiteral("July")));
  EXPECT_FALSE(first.contains(QStringLiteral("Today")));
  EXPECT_FALSE(second.contains(QStringLiteral("Today")));
}

// --- The Today page ---

class TodayPageTest : public ::testing::Test, public CalendarWorld {
 protected:
  // The period is the eleven days centred on kToday.
  TodayPageTest() {
    db.periodFirstDay = dalvo::ADate(kToday - 5);
    db.periodLastDay = dalvo::ADate(kToday + 5);
    db.accountsPanelItemId = 0;
    page.resize(1100, 800);
  }
  // Unlike the Calendar fixture, Done is always called, because every test here opens the page.
  ~TodayPageTest() override { page.Done(); }
  void Open() {
    page.Init();
    page.show();
    page.Activate();
    Settle();
  }
  TTodayViewFrame page{data.Session()};
};

// The expected sums are worked out as follows. Balance: 1000 euros plus 500 dollars at 0.92 (460)
// makes 1460; the hidden account's 999 and the uncleared 200 are left out. Loans: 170 = 400 − 250
// × 0.92, so the two loans count with opposite signs. Total: 1460 + 170 = 1630.
TEST_F(TodayPageTest, SummaryOfBalancesLoansAndRates) {
  db.SetExchangeRate(usd, eur, 0.92);
  const uint64_t euros = Account(u"Euros", eur, 1000);
  Account(u"Dollars", usd, 500);
  Account(u"Hidden", eur, 999, false);
  auto uncleared = std::make_unique<dalvo::TTransaction>();
  uncleared->date = dalvo::ADate(kToday);
  uncleared->status = dalvo::kStatusUncleared;
  uncleared->sourceAccountId = euros;
  uncleared->amountPaid = 200;
  uncleared->description = u"Not yet cleared";
  Add(std::move(uncleared));
  Loan(eur, 400, false);
  Loan(usd, 250, true);
  Open();

  EXPECT_EQ(page.SummaryTexts(),
            (QStringList{QStringLiteral("€1,460.00"), QStringLiteral("€170.00"),
                         QStringLiteral("€1,630.00")}));
  // Every enabled currency: the default one without a rate, one without a
  // stored rate at 1.
  QListWidget& rates = page.Currencies();
  // Maps each currency's code, the item text, to its rate text, stored under Qt::UserRole + 1.
  std::map<QString, QString> shown;
  for (int row = 0; row < rates.count(); ++row)
    shown[rates.item(row)->text()] = rates.item(row)->data(Qt::UserRole + 1).toString();
  EXPECT_EQ(shown[QStringLiteral("USD")], QStringLiteral("€0.92"));
  // EUR is the default currency and shows no rate.
  EXPECT_EQ(shown[QStringLiteral("EUR")], QString());
  EXPECT_GT(rates.count(), 2);
  for (const auto& [name, rate] : shown) {
    if (name != QStringLiteral("USD") && name != QStringLiteral("EUR")) {
      EXPECT_EQ(rate, QStringLiteral("€1.00")) << name.toStdString();
    }
  }
  // The uncleared transaction is listed although it does not count.
  EXPECT_GT(page.Register().List().Tree().Root().ChildCount(), 0);
  page.repaint();
}

// With today on 10 February 2024, a leap year, the current month's last in-range cell must be 29
// February. The first caption is the short "Mon".
TEST_F(TodayPageTest, EmptySettingsAndTheCurrentMonthOfALeapYear) {
  world.Environment().today = Day(2024, 2, 10).DayNumber();
  Open();
  const TTodayFiltersState& state = page.ToolBar().State();
  EXPECT_TRUE(state.ShowsTransactions());
  EXPECT_EQ(state.groupMode, TTodayFiltersState::kFlat);
  EXPECT_TRUE(state.Ascending());
  EXPECT_TRUE(page.CalendarPanelVisible());
  EXPECT_FALSE(page.Register().isHidden());
  const auto& cells = page.Calendar().Model().Cells();
  // Starts as a default date; the loop leaves it at the day of the last in-range cell.
  dalvo::ADate lastInRange;
  for (const auto& cell : cells)
    if (cell.inRange) lastInRange = cell.day;
  EXPECT_EQ(lastInRange, Day(2024, 2, 29));
  EXPECT_EQ(page.Calendar().Model().Text(0), QStringLiteral("Mon"));
}

// Action 6 on the Today page writes its new period to the shared one. A Calendar view opened
// afterwards starts with the same begin and end.
TEST_F(TodayPageTest, APeriodChosenOnTodayIsTheCalendarsNext) {
  Open();
  const dalvo::ADate before = page.ToolBar().Begin();
  page.ExecuteAction(6);
  Settle();
  EXPECT_NE(page.ToolBar().Begin(), before);
  EXPECT_EQ(db.periodFirstDay, page.ToolBar().Begin());

  // This view is never shown; Init, Localize and Activate are enough to load its tool bar from the
  // shared period.
  TCalendarViewFrame calendar(data.Session());
  calendar.Init();
  calendar.Localize();
  calendar.Activate();
  Settle();
  EXPECT_EQ(calendar.ToolBar().Begin(), page.ToolBar().Begin());
  EXPECT_EQ(calendar.ToolBar().End(), page.ToolBar().End());
  calendar.Done();
}

TEST_F(TodayPageTest, TheEventsViewShowsTheEventsList) {
  Event(dalvo::ADate(kToday), u"Dentist");
  Open();
  QAction* events = page.findChild<QAction*>(QStringLiteral("BtEvents"));
  ASSERT_TRUE(events);
  events->trigger();
  Settle();
  EXPECT_TRUE(page.Register().isHidden());
  EXPECT_FALSE(page.Events().Widget()->isHidden());
  EXPECT_TRUE(page.Calendar().Model().showEvents);
}

// The Today page keeps its left panel width under TodayView/LeftPanelWidth: 350 is accepted and
// stored, 401 is refused. The shared accounts panel width stays as it was.
TEST_F(TodayPageTest, TheLeftPanelKeepsItsOwnWidthUpTo400) {
  Open();
  const int shared = GetSettings().AccountsPanelWidth;
  auto stored = [] {
    return GetSettings().ReadInteger(QStringLiteral("TodayView"), QStringLiteral("LeftPanelWidth"),
                                     0);
  };
  EXPECT_TRUE(page.LeftSplitterCanResize(350));
  EXPECT_EQ(stored(), 350);
  EXPECT_FALSE(page.LeftSplitterCanResize(401));
  EXPECT_EQ(stored(), 350);
  // The accounts panels' shared width is not the calendar panel's.
  EXPECT_EQ(GetSettings().AccountsPanelWidth, shared);
}

// Printing to PDF puts the report title first, over the listed transactions, which include Lunch.
TEST_F(TodayPageTest, PrintsItsTitleOverTheShownList) {
  Spend(dalvo::ADate(kToday), -12, u"Lunch");
  Open();
  const QString path = world.FilePath(QStringLiteral("today.pdf"));
  TTodayViewFrame::SetPrintDialog([&path](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  });
  page.Print();
  TTodayViewFrame::SetPrintDialog({});
  ASSERT_TRUE(QFile::exists(path));
  const QString text = PdfText(path, 1).simplified();
  EXPECT_TRUE(text.startsWith(QStringLiteral("Orvella report"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Lunch"))) << text.toStdString();
}

// --- The events window ---

TEST(EventsWindow, AltRightMovesItsOwnPeriodOnly) {
  // Alt+Right in the events window steps its own one-day range from 10 to 11 February. Each day
  // lists one event, and the shared February period stays untouched.
  CalendarWorld w;
  const dalvo::ADate day = Day(2023, 2, 10);
  w.db.periodFirstDay = Day(2023, 2, 1);
  w.db.periodLastDay = Day(2023, 2, 28);
  w.Event(day, u"Dentist");
  w.Event(Day(2023, 2, 11), u"Next day");
  TFormEvents window(w.data.Session(), nullptr);
  dalvo::ADate afterStep;
  int before = -1;
  int after = -1;
  // The events the list shows (group rows aside).
  const auto listed = [&window] {
    auto* frame = qobject_cast<TEventsFrame*>(window.List().Widget());
    if (!frame) return -1;
    int count = 0;
    // Wrapping the lambda in std::function lets it name and call itself recursively.
    const std::function<void(const VTUtils::VTNode&)> walk = [&](const VTUtils::VTNode& node) {
      for (int i = 0; i < node.ChildCount(); ++i) {
        if (node.Child(i).Row.RowKind == VTUtils::rkEntry) ++count;
        walk(node.Child(i));
      }
    };
    walk(frame->Tree().Root());
    return count;
  };
  window_test::WhenModal([&](QWidget* modal) {
    Settle();
    ASSERT_TRUE(modal->findChild<QWidget*>(QStringLiteral("EventsTree")));
    before = listed();
    QTest::keyClick(modal, Qt::Key_Right, Qt::AltModifier);
    Settle();
    afterStep = window.ToolBar().Begin();
    after = listed();
    static_cast<QDialog*>(modal)->reject();
  });
  // Opens the window modally on the single day 10 February; the hook above runs while it is open.
  window.ShowDayRange(day, day);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(afterStep, Day(2023, 2, 11));
  EXPECT_EQ(w.db.periodFirstDay, Day(2023, 2, 1));
  EXPECT_EQ(w.db.periodLastDay, Day(2023, 2, 28));
}

// --- The transactions window with a given list ---

TEST(TransactionsWindow, AGivenListDropsDeletedAndRefreshesChangedOnes) {
  // Three purchases are made, and only the first two are passed to the window as its given list.
  CalendarWorld w;
  const uint64_t kept = w.Spend(Day(2023, 2, 10), -10, u"Kept");
  const uint64_t gone = w.Spend(Day(2023, 2, 11), -20, u"Gone");
  w.Spend(Day(2023, 2, 12), -30, u"Never given");
  dalvo::TTransactions given;
  {
    dalvo::TTransactionQuery query;
    query.result = &given;
    query.currency = w.eur;
    query.firstDay = Day(2023, 2, 10);
    query.lastDay = Day(2023, 2, 11);
    // The query covers 10 and 11 February in euros, so it returns Kept and Gone but not Never
    // given.
    w.db.GetTransactions(std::move(query));
  }
  ASSERT_EQ(given.size(), 2u);
  TFormTransactions window(w.data.Session(), nullptr);
  size_t first = 0;
  window_test::WhenModal([&](QWidget* modal) {
    Settle();
    first = window.List().size();
    {
      // Inside one edit change, Kept's copy is given a new description and Gone is deleted from
      // the database.
      TSessionChange change(w.data.Session(), dalvo::kUndoEdit);
      auto changed =
          std::make_unique<dalvo::TTransaction>(*dynamic_cast<const dalvo::TTransaction*>(
              w.db.GetEntry(kept, dalvo::kTableTransactions)));
      changed->description = u"Changed";
      w.db.UpdateEntry(std::move(changed));
      w.db.DeleteEntry(dalvo::kTableTransactions, gone, true);
    }
    // Rebuild drops the given entry that no longer exists and reloads the changed one.
    window.Rebuild();
    static_cast<QDialog*>(modal)->reject();
  });
  // Shows the given list modally; first records its size before the edits.
  window.ShowList(given, 0, w.eur);
  EXPECT_EQ(first, 2u);
  ASSERT_EQ(window.List().size(), 1u);
  EXPECT_EQ(window.List().front().header.id, kept);
  EXPECT_EQ(window.List().front().description, u"Changed");
  // A given list uses its own settings section, and the tool bar writes no keys there.
  EXPECT_EQ(window.Section(), QStringLiteral("TransactionsForm_ExternalData"));
  // The tool bar was never bound, so none of its keys were written.
  EXPECT_EQ(GetSettings().ReadInteger(QStringLiteral("TransactionsForm_ExternalData"),
                                      QStringLiteral("ShowTotal"), -5),
            -5);
}

// Each mode keeps its size in its own section, read when the window opens
// and written when it closes.
TEST(TransactionsWindow, AGivenListKeepsItsSizeInItsOwnSection) {
  // The size stored under the given-list section is used when the window opens. The size on
  // closing is written back there, and the plain TransactionsForm section stays unwritten.
  CalendarWorld w;
  const QString given = QStringLiteral("TransactionsForm_ExternalData");
  GetSettings().WriteInteger(given, QStringLiteral("WindowWidth"), 950);
  GetSettings().WriteInteger(given, QStringLiteral("WindowHeight"), 600);
  TFormTransactions window(w.data.Session(), nullptr);
  QSize shown;
  window_test::WhenModal([&](QWidget* modal) {
    Settle();
    shown = modal->size();
    modal->resize(1000, 640);
    Settle();
    static_cast<QDialog*>(modal)->reject();
  });
  // An empty list still opens the window, so the stored size is read and written.
  window.ShowList({}, 0, w.eur);
  EXPECT_EQ(shown, QSize(950, 600));
  EXPECT_EQ(GetSettings().ReadInteger(given, QStringLiteral("WindowWidth"), 0), 1000);
  EXPECT_EQ(GetSettings().ReadInteger(given, QStringLiteral("WindowHeight"), 0), 640);
  EXPECT_EQ(GetSettings().ReadInteger(QStringLiteral("TransactionsForm"),
                                      QStringLiteral("WindowWidth"), -1),
            -1);
}

}  // namespace
