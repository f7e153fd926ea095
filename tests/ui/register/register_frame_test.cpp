// The register frame's life with its host, its columns and its printing.
#include <QAccessible>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <map>

#include "session/session.h"
#include "tests/ui/register/frame_fixture.h"
#include "ui/common/frame_actions.h"
#include "ui/common/page_footer.h"
#include "ui/common/print_canvas.h"
#include "ui/common/row_tree_model.h"
#include "ui/support/active_accessibility.h"

namespace register_test {
namespace {

namespace Col = RegisterColumn;

// Column tests read back what the frame writes into the settings. Read falls back to -1, so a key
// the frame never wrote can be told apart from a stored 0.
class ColumnsTest : public FrameTest {
 protected:
  // The section name carries the open database's id, so it changes when another database is
  // opened, as WidthsGoToTheSectionOfTheirDatabase relies on.
  QString Section() const {
    return QStringLiteral("TestHost_") + QString::number(db.DbHeader().databaseId);
  }
  // The tags of the shown header columns, in order.
  std::vector<int32_t> Shown() {
    std::vector<int32_t> tags;
    // Hidden columns are skipped, so the result lists the visible tags in header order.
    for (const auto& column : frame.List().Tree().Header().Columns())
      if (column.Visible) tags.push_back(column.Tag);
    return tags;
  }
  int32_t Read(const QString& key, int32_t fallback = -1) {
    return GetSettings().ReadInteger(Section(), key, fallback);
  }
};

TEST_F(ColumnsTest, ANewDatabaseShowsTheDefaultColumnsSortedByName) {
  Bind();
  Store(Tx().From(wallet, 1).Named(u"Apple"));
  Store(Tx().From(wallet, 1).Named(u"Pear"));
  Fill();
  // With no stored settings, tag 1 stays hidden and the other default tags show. A later test
  // shows tag 1 by writing ShowColumns_1.
  EXPECT_EQ(Shown(), (std::vector<int32_t>{0, 2, 3, 4, 5, 6, 7, 8}));
  // Pear comes before Apple, so the default sort by name runs descending.
  EXPECT_EQ(Names(FrameRoot()), (std::vector<QString>{"Pear", "Apple"}));
  EXPECT_TRUE(frame.List().Tree().Header().Columns()[0].Fitted);  // no stored width: fitted
  // Known columns beyond 28 show unless switched off.
  frame.Done();
  TTransactionsFrame loans(data.Session());
  loans.Init(host, QStringLiteral("TestHost"), true, false, false);
  loans.SetListOptions(false, true, false, false, true, false);
  // A one-day load is enough to build the header, even when no rows fall in that day.
  loans.LoadTransactions({}, false, dalvo::ADate(kToday), dalvo::ADate(kToday), eur, 0);
  std::vector<int32_t> tags;
  for (const auto& column : loans.List().Tree().Header().Columns())
    if (column.Visible) tags.push_back(column.Tag);
  // With these list options, tags 28 and 29 join the defaults. Both are visible because no setting
  // switches them off.
  EXPECT_EQ(tags, (std::vector<int32_t>{0, 2, 3, 4, 5, 6, 7, 8, 28, 29}));
}

// A screen reader walks the columns the register shows, no hidden one, and
// hears what a row's pictures say: its kind and its status.
TEST_F(ColumnsTest, AScreenReaderHearsTheShownColumnsAndTheStatusOfARow) {
  // Status is hidden by default. It is switched on in the settings before Bind, so the first
  // header already holds it.
  GetSettings().WriteInteger(Section(), QStringLiteral("ShowColumns_%1").arg(Col::kStatus), 1);
  Bind();
  Store(Tx().From(wallet, 1).Named(u"Apple").Status(dalvo::kStatusReconciled));
  Store(Tx().To(wallet, 5).Named(u"Pear").Status(dalvo::kStatusUncleared));
  Fill();
  QAccessibleTableInterface* table =
      QAccessible::queryAccessibleInterface(&View())->tableInterface();
  ASSERT_NE(table, nullptr);
  int shown = 0;
  // Counts the header sections that are not hidden, which is what the accessible table should
  // expose.
  for (int i = 0; i < View().header()->count(); ++i) shown += !View().header()->isSectionHidden(i);
  EXPECT_EQ(table->columnCount(), shown);
  EXPECT_EQ(table->columnCount(), int(Shown().size()));
  // Fewer accessible columns than known columns shows that hidden columns are not announced.
  EXPECT_LT(table->columnCount(), frame.KnownColumns());
  int status = -1;
  for (int column = 0; column < table->columnCount(); ++column) {
    // The status column is found by its caption, not by a fixed index, because its position
    // depends on the header layout.
    if (table->columnDescription(column) == QStringLiteral("Status")) status = column;
  }
  ASSERT_GE(status, 0);
  std::map<QString, QString> heard;
  for (int row = 0; row < table->rowCount(); ++row) {
    // The first column announces the row's kind before its name: from wallet is "Expense", to
    // wallet is "Income". The status cell announces its picture as text.
    heard[table->cellAt(row, 0)->text(QAccessible::Name)] =
        table->cellAt(row, status)->text(QAccessible::Name);
  }
  EXPECT_EQ(heard, (std::map<QString, QString>{{"Expense, Apple", "Reconciled"},
                                               {"Income, Pear", "Uncleared"}}));
}

TEST_F(ColumnsTest, ScheduledModeNeverShowsTheBalance) {
  // The settings ask to show column 16, but the check below is only that kBalance stays out in
  // scheduled mode.
  GetSettings().WriteInteger(Section(), QStringLiteral("ShowColumns_16"), 1);
  Bind(false, true);
  frame.LoadScheduledTransactions(false, false);
  const std::vector<int32_t> shown = Shown();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), Col::kBalance), 0);
  // Scheduled mode knows 28 columns, and the list options below do not add any.
  EXPECT_EQ(frame.KnownColumns(), 28);
  frame.SetListOptions(false, false, false, false, true, false);
  EXPECT_EQ(frame.KnownColumns(), 28);  // the Remainder column needs Progress
}

TEST_F(ColumnsTest, HeaderClicksStoreTheSortAndKeepTheGroupOrder) {
  Bind();
  // The second view option turns on grouping; the Income and Expenses group rows checked below
  // come from it.
  frame.SetViewOptions(false, true, false, false, false, false);
  Store(Tx().From(wallet, 5).Named(u"Five"));
  Store(Tx().From(wallet, 9).Named(u"Nine"));
  Store(Tx().To(wallet, 1).Named(u"One"));
  Fill();
  const int amount = frame.List().Tree().Header().IndexOfTag(Col::kAmount);
  // The click point is 10 px into the Amount section and 5 px down, inside the header.
  const QPoint at(View().header()->sectionViewportPosition(amount) + 10, 5);
  QTest::mouseClick(View().header()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  // The stored sort index records the Amount column, 3.
  EXPECT_EQ(Read("SortIndex"), 3);
  const int first = Read("SortOrder");
  EXPECT_EQ(first, 0);  // another column keeps the direction: descending
  // Expenses count as negative amounts, and descending order puts -5 before -9, so Five precedes
  // Nine.
  EXPECT_EQ(Names(FrameRoot().Child(1)), (std::vector<QString>{"Five", "Nine"}));
  // A second click on the same column flips the direction to ascending (SortOrder 1).
  QTest::mouseClick(View().header()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(Read("SortIndex"), 3);
  EXPECT_EQ(Read("SortOrder"), 1);
  // The groups follow the flipped order too: Income now precedes Expenses.
  EXPECT_EQ(Names(FrameRoot()), (std::vector<QString>{"Income", "Expenses"}));
  // Ascending order puts -9 before -5, so Nine precedes Five.
  EXPECT_EQ(Names(FrameRoot().Child(1)), (std::vector<QString>{"Nine", "Five"}));
}

TEST_F(ColumnsTest, DraggingAHeaderStoresTheOrderAndAsksForARebuild) {
  Bind();
  Store(Tx().From(wallet, 1).Named(u"Tea"));
  Fill();
  // Clears earlier notices so that only the rebuild caused by the drag is counted.
  notices.clear();
  View().header()->moveSection(1, 0);  // Date in front of Name
  // Lets the queued reaction to the move run before checking.
  Settle();
  EXPECT_EQ(Count(Notices::kRebuild), 1);
  // ColumnsOrder_<tag> stores each column's new position: Date (tag 2) first, Name (tag 0) second,
  // Amount (tag 3) third.
  EXPECT_EQ(Read("ColumnsOrder_2"), 0);
  EXPECT_EQ(Read("ColumnsOrder_0"), 1);
  EXPECT_EQ(Read("ColumnsOrder_3"), 2);
  // The refill rebuilds the header from the stored order.
  Fill();
  EXPECT_EQ(Shown().front(), Col::kDate);
  // After the rebuild, logical section 0 sits at visual position 0. The new order comes from the
  // model, not from the moved section.
  EXPECT_EQ(View().header()->visualIndex(0), 0);
  EXPECT_EQ(frame.List().Tree().Header().Columns().front().MinWidth, 150);
  // The first row's cells follow the new order as well, so the formatted date comes first.
  EXPECT_EQ(FrameRoot().Child(0).Row.Cells.front().Text,
            GetSettings().FormatDate(dalvo::ADate(kToday).ToDateTime()));
}

TEST_F(ColumnsTest, TheColumnChooserHidesAColumnOnOkAndChangesNothingOnCancel) {
  Bind();
  Store(Tx().From(wallet, 1).Named(u"Tea"));
  Fill();
  int32_t payee = -1;
  // The Payee tag is found by its title instead of being hard-coded.
  for (int32_t n = 0; n < frame.KnownColumns(); ++n)
    if (RegisterColumnTitle(n, &db) == "Payee") payee = n;
  ASSERT_GE(payee, 0);
  const auto shows = [this](int32_t column) {
    const std::vector<int32_t> shown = Shown();
    return std::find(shown.begin(), shown.end(), column) != shown.end();
  };
  ASSERT_TRUE(shows(payee));
  // Answers the modal chooser: unticks Payee, then OK or Cancel.
  const auto answer = [](bool ok) {
    QTimer::singleShot(0, [ok] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // An ASSERT inside the lambda only returns from the lambda, so a failure here leaves the
      // modal dialog open.
      ASSERT_TRUE(dialog);
      auto* list = dialog->findChild<QListWidget*>();
      ASSERT_TRUE(list);
      const auto items = list->findItems(QStringLiteral("Payee"), Qt::MatchExactly);
      // Exactly one item may match Payee, or the wrong item would be unticked.
      ASSERT_EQ(items.size(), 1);
      items.front()->setCheckState(Qt::Unchecked);
      ok ? dialog->accept() : dialog->reject();
    });
  };
  notices.clear();
  answer(false);
  frame.CustomizeColumns();
  Settle();
  // Cancel asks for no rebuild and writes no ShowColumns key, so Read returns its fallback of -1.
  EXPECT_EQ(Count(Notices::kRebuild), 0);
  EXPECT_EQ(Read(QStringLiteral("ShowColumns_") + QString::number(payee)), -1);

  answer(true);
  frame.CustomizeColumns();
  Settle();
  EXPECT_EQ(Count(Notices::kRebuild), 1);
  // OK writes 0 for the unticked column.
  EXPECT_EQ(Read(QStringLiteral("ShowColumns_") + QString::number(payee)), 0);
  Fill();
  EXPECT_FALSE(shows(payee));
  // Hiding a column drops no rows; the single stored transaction still shows.
  EXPECT_EQ(FrameRoot().ChildCount(), 1);
}

// While a screen reader runs (the chooser made with accessibility on), it
// ticks a hidden column in the chooser that a right click on the header
// opens, and the column shows.
TEST_F(ColumnsTest, AScreenReaderShowsAHiddenColumnThroughTheChooser) {
  // Keeps accessibility active for the whole test, so the chooser is built as it is for a screen
  // reader.
  window_test::TActiveAccessibility screenReader;
  Bind();
  Store(Tx().From(wallet, 1).Named(u"Apple").Status(dalvo::kStatusReconciled));
  Fill();
  const auto shows = [this](int32_t column) {
    const std::vector<int32_t> shown = Shown();
    return std::find(shown.begin(), shown.end(), column) != shown.end();
  };
  // Precondition: Status is hidden by default, so ticking it is a real change.
  ASSERT_FALSE(shows(Col::kStatus));
  const QString status = RegisterColumnTitle(Col::kStatus, &db);
  // Ticks the column in the open chooser as a screen reader does; then OK.
  const auto tickStatus = [status](QWidget* dialog) {
    QAccessibleInterface* list =
        QAccessible::queryAccessibleInterface(dialog->findChild<QListWidget*>("ColumnsList"));
    ASSERT_TRUE(list && list->tableInterface());
    // Looks the cell up by its accessible name on each call, so each check reads the cell's
    // current state.
    const auto tick = [list, status]() -> QAccessibleInterface* {
      for (int row = 0; row < list->tableInterface()->rowCount(); ++row) {
        QAccessibleInterface* cell = list->tableInterface()->cellAt(row, 0);
        if (cell->text(QAccessible::Name) == status) return cell;
      }
      return nullptr;
    };
    ASSERT_TRUE(tick());
    EXPECT_TRUE(tick()->state().checkable);
    EXPECT_FALSE(tick()->state().checked);
    // Toggles the cell through its accessible action, as assistive software would, not by setting
    // the check state directly.
    tick()->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(tick()->state().checked);
  };
  // Queued before the right click, because the right click opens the modal chooser and blocks
  // until it closes.
  QTimer::singleShot(0, [tickStatus] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    tickStatus(dialog);
    dialog->findChild<QPushButton*>("BtOk")->click();
  });
  QHeaderView* header = View().header();
  const QPoint at(10, header->height() / 2);
  // A mouse context-menu event 10 px into the header, at half its height, sent to the header
  // viewport.
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, header->viewport()->mapToGlobal(at));
  QApplication::sendEvent(header->viewport(), &rightClick);
  Settle();
  // Ticking the column and pressing OK stores 1 for Status.
  EXPECT_EQ(Read(QStringLiteral("ShowColumns_") + QString::number(Col::kStatus)), 1);
  Fill();
  EXPECT_TRUE(shows(Col::kStatus));
}

TEST_F(ColumnsTest, WidthsGoToTheSectionOfTheirDatabase) {
  Bind();
  Fill();
  const QString first = Section();
  // Logical section 2 holds tag 3, so its width is stored under ColumnWidth_3 when the frame is
  // unbound.
  View().header()->resizeSection(2, 222);
  frame.Done();
  EXPECT_EQ(GetSettings().ReadInteger(first, QStringLiteral("ColumnWidth_3"), 0), 222);
  // Only resized columns are written; nothing is stored for tag 9, and the read returns its
  // fallback of 0.
  EXPECT_EQ(GetSettings().ReadInteger(first, QStringLiteral("ColumnWidth_9"), 0), 0);

  // Another database opened meanwhile: its own layout, and the widths of
  // the first one go back where they came from.
  frame.Init(host, QStringLiteral("TestHost"), false, false, false);
  Fill();
  // This width is still pending when the frame switches to the other database.
  View().header()->resizeSection(2, 180);
  const QString other = world.FilePath(QStringLiteral("other.ovd"));
  ASSERT_TRUE(window_test::WriteEmptyDatabase(other));
  ASSERT_EQ(data.Session().Open(other), dalvo::kStatusOk);
  // The new database has its own id, and so its own section.
  ASSERT_NE(Section(), first);
  // Column 1 is switched on only in the new database's section.
  GetSettings().WriteInteger(Section(), QStringLiteral("ShowColumns_1"), 1);
  Fill();
  // Switching databases writes the pending 180 into the first database's section, not into the new
  // one.
  EXPECT_EQ(GetSettings().ReadInteger(first, QStringLiteral("ColumnWidth_3"), 0), 180);
  // The new database gets its own layout, which includes tag 1.
  EXPECT_EQ(Shown(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  View().header()->resizeSection(0, 300);
  frame.Done();
  EXPECT_EQ(GetSettings().ReadInteger(Section(), QStringLiteral("ColumnWidth_0"), 0), 300);
  // The first database's width for tag 0 was never written, so that column stays fitted there.
  EXPECT_EQ(GetSettings().ReadInteger(first, QStringLiteral("ColumnWidth_0"), 0), 0);  // fitted
}

TEST_F(FrameTest, BindingOnceAndDoingNothingUnbound) {
  // Unbound, the frame loads nothing and localizes nothing: it has no rows and an empty Copy
  // caption.
  frame.LoadTransactions({}, false, dalvo::ADate(kToday), dalvo::ADate(kToday), eur, 0);
  frame.Localize();
  EXPECT_EQ(FrameRoot().ChildCount(), 0);
  EXPECT_TRUE(Control<QPushButton>("BtCopy")->text().isEmpty());
  frame.Init(host, QStringLiteral("First"), true, true, false);
  // A second Init while bound is ignored. The section stays First, and the second call's flags do
  // not apply either.
  frame.Init(host, QStringLiteral("Second"), false, false, true);
  EXPECT_EQ(frame.Section(), "First");
  EXPECT_FALSE(frame.List().Options.ScheduledMode);
  EXPECT_TRUE(Control<QWidget>("ButtonsPanel")->isHidden());
  EXPECT_TRUE(Control<QPushButton>("BtClose")->isHidden());
  // Unbinding lets the next Init take effect.
  frame.Done();
  frame.Init(host, QStringLiteral("Third"), false, true, false);
  frame.Localize();
  EXPECT_EQ(frame.Section(), "Third");
  EXPECT_FALSE(Control<QPushButton>("BtClose")->isHidden());
  EXPECT_EQ(Control<QPushButton>("BtCopy")->accessibleName(), "Copy");
  // Short captions: the panel is as narrow as the actions bar's buttons (one
  // width for all) let it be.
  const int bar = Control<QToolButton>("BtCategorize")->width();
  // The panel width is the actions bar's button width clamped to 100..250; for example, 80 px
  // buttons give a 100 px panel.
  EXPECT_EQ(Control<QWidget>("ButtonsPanel")->width(), std::clamp(bar, 100, 250));
}

// A refill in place keeps the row at the top at the top, however far the
// rows added before it push it, and fits the columns to the texts it shows.
TEST_F(FrameTest, ARefillKeepsTheTopRowAndFitsTheColumnsToWhatItShows) {
  // 60 bank rows, four per day (i / 4 runs from 0 to 14), from kToday - 15 to kToday - 1.
  for (int i = 0; i < 60; ++i)
    Store(Tx().From(bank, 10 + i).Named(u"Bread").On(kToday - 15 + i / 4));
  Bind();
  Fill();
  TRegisterTreeView& view = *frame.TreeView();
  // Scrolls to the bottom, so the top row is deep in the list.
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
  Settle();
  const auto topKey = [&view] {
    // The key of the row at the viewport's top-left corner, or 0 when no row is there.
    const VTUtils::VTNode* node = VTUtils::TRowTreeModel::NodeOf(view.indexAt(QPoint(0, 0)));
    return node ? node->Row.Key : 0;
  };
  const uint64_t top = topKey();
  ASSERT_NE(top, 0u);
  // Rows on days before and after it (whichever way the days run), one of
  // them in a category with a long name.
  const uint64_t wide = Category(u"A category with a much longer name than any other", food);
  // 120 more rows, dated outside the first span on both sides, so they land before and after the
  // top row in either sort direction.
  for (int i = 0; i < 60; ++i) {
    Store(Tx().From(bank, 5).Named(u"Early").Category(wide).On(kToday - 30));
    Store(Tx().From(bank, 5).Named(u"Late").Category(wide).On(kToday + 10));
  }
  Fill();
  // However many rows were added before it, the same row stays at the top.
  EXPECT_EQ(topKey(), top);
  std::vector<int> widths;
  for (int i = 0; i < view.header()->count(); ++i) widths.push_back(view.header()->sectionSize(i));
  // Fitting again changes no width, which shows that the refill already fitted the columns to the
  // texts shown.
  view.FitColumns();
  for (int i = 0; i < view.header()->count(); ++i)
    EXPECT_EQ(view.header()->sectionSize(i), widths[size_t(i)]) << "column " << i;
}

TEST_F(FrameTest, PrintsRowsGroupTotalsAndFooterInOrder) {
  Bind();
  // These view options group the rows and add the Income and Expenses group rows and the Total row
  // that the PDF must contain.
  frame.SetViewOptions(false, true, false, false, true, false);
  Store(Tx().To(wallet, 1000).Named(u"Salary").On(kToday - 2));
  Store(Tx().From(wallet, 45.5).Named(u"Groceries").On(kToday - 1));
  Fill();
  const QString path = world.FilePath(QStringLiteral("register.pdf"));
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QPainter painter(&printer);
    QFont font = frame.font();
    font.setPointSize(8);
    VTUtils::TPainterCanvas canvas(painter, font, &printer);
    // The line unit is the height of a "T". Printing starts one unit down the page.
    const int unit = canvas.TextHeight(QStringLiteral("T"));
    int position = unit;
    frame.Print(canvas, position, unit);
    VTUtils::PrintPageFooter(canvas, unit, GetSettings().FormatSettings);
  }
  QProcess pdftotext;
  // -raw keeps the text in content order; "-" writes it to standard output. The pdftotext tool
  // must be installed.
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
  ASSERT_TRUE(pdftotext.waitForFinished(30000));
  const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
  // The total is 1000 - 45.50 = 954.50 euros. "- 1 -" is the page number the footer prints.
  const QStringList order = {"Name",   "Amount",    "Income", "1,000.00", "Salary",  "Expenses",
                             "-45.50", "Groceries", "Total",  "€954.50",  "Orvella", "- 1 -"};
  qsizetype from = 0;
  // Each word is searched only after the previous match, so the order is checked, not just
  // presence.
  for (const QString& word : order) {
    const qsizetype at = text.indexOf(word, from);
    ASSERT_GE(at, 0) << word.toStdString() << " in\n" << text.toStdString();
    from = at + word.size();
  }
}

TEST_F(FrameTest, ActionsBarCodeChangesTheSelectedRowsInOneStepAndAsksForARebuild) {
  Bind();
  const uint64_t a = Store(Tx().From(wallet, 1).Category(food).On(kToday - 1));
  const uint64_t b = Store(Tx().From(wallet, 2).Category(food).On(kToday - 2));
  const uint64_t c = Store(Tx().From(wallet, 3).Category(food).On(kToday - 3));
  Fill();
  // Only a and b are selected; c shows that unselected rows stay as they were.
  Select({&FrameRow(a), &FrameRow(b)});
  notices.clear();
  // A fresh bar holds "<none>" for the category.
  frame.Actions().PostAction(1);
  Settle();
  EXPECT_EQ(Stored<dalvo::TTransaction>(a)->categoryId, 0u);
  EXPECT_EQ(Stored<dalvo::TTransaction>(b)->categoryId, 0u);
  EXPECT_EQ(Stored<dalvo::TTransaction>(c)->categoryId, food);
  // One rebuild notice for both rows.
  EXPECT_EQ(Count(Notices::kRebuild), 1);
  // A single undo restores both rows, so the change was made in one undo step.
  db.Undo();
  EXPECT_EQ(Stored<dalvo::TTransaction>(a)->categoryId, food);
  EXPECT_EQ(Stored<dalvo::TTransaction>(b)->categoryId, food);

  // Unbound, the bar posts nothing and nothing changes.
  frame.Done();
  // After Done, posting an action changes nothing.
  frame.Actions().PostAction(1);
  Settle();
  EXPECT_EQ(Stored<dalvo::TTransaction>(a)->categoryId, food);
}

}  // namespace
}  // namespace register_test
