/*
 * Tests TTransactionsViewFrame as a whole page: account menu, tool bar commands, accounts panel
 * and splitter, filter panel, grouping, expansion across rebuilds, layout stability and printing.
 * The fixture sets the database period to ten days either side of today, starts the accounts panel
 * on its overall row, and stores two transactions inside that period and one before it. Open runs
 * Init, Localize, show and Activate, then settles twice. Tests reach controls by object name or
 * through ExecuteAction, then check results through Listed, which searches the register's tree.
 */
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>

#include "tests/ui/register/frame_fixture.h"
#include "ui/common/frame_transactions_filters.h"
#include "ui/directories/accounts_frame.h"
#include "ui/register/accounts_panel.h"
#include "ui/register/transactions_view_frame.h"

namespace register_test {
namespace {

class PageTest : public FrameTest {
 protected:
  PageTest() {
    db.periodFirstDay = dalvo::ADate(kToday - 10);
    db.periodLastDay = dalvo::ADate(kToday + 10);
    // The accounts panel starts on its overall row, which stands for every
    // account.
    db.accountsPanelItemId = 0;
    // wages comes into wallet and fare goes out of bank, both within the period. old, at kToday -
    // 30, lies outside it.
    wages = Store(Tx().To(wallet, 1000).Named(u"Wages").Category(salary).On(kToday - 3));
    fare = Store(Tx().From(bank, 20).Named(u"Fare").On(kToday - 2));
    old = Store(Tx().From(wallet, 5).Named(u"Old").On(kToday - 30));
    page.resize(1100, 800);
  }
  ~PageTest() override {
    // Done is called only while the register is still bound, because a test may already have
    // called Done itself.
    if (page.Register().IsBound()) page.Done();
  }

  void Open() {
    page.Init();
    page.Localize();
    page.show();
    page.Activate();
    Settle();
    Settle();
  }
  // True when Find locates a row carrying the id under the register tree's root.
  bool Listed(uint64_t id) { return Find(page.Register().List().Tree().Root(), id) != nullptr; }
  template <class T>
  T* PageControl(const char* name) {
    // Looks the child up by object name and gives null when there is none, so tests assert on the
    // result before using it.
    return page.findChild<T*>(QString::fromLatin1(name));
  }

  TTransactionsViewFrame page{data.Session()};
  uint64_t wages = 0, fare = 0, old = 0;
};

TEST_F(PageTest, ShowsThePeriodOfEveryAccountThenTheAccountChosenInTheMenu) {
  Open();
  EXPECT_TRUE(Listed(wages));
  EXPECT_TRUE(Listed(fare));
  EXPECT_FALSE(Listed(old));  // before the shared period

  auto* menu = PageControl<QMenu>("AccountsMenu");
  ASSERT_TRUE(menu);
  // Each account's menu item is named "Account_Item" followed by the account id.
  const QString item = QStringLiteral("Account_Item") + QString::number(wallet);
  QAction* walletItem = menu->findChild<QAction*>(item);
  ASSERT_TRUE(walletItem);
  EXPECT_EQ(walletItem->text(), "Wallet");
  // Choosing wallet leaves wages, which goes into wallet, and drops fare, which comes from bank.
  walletItem->trigger();
  Settle();
  EXPECT_TRUE(Listed(wages));
  EXPECT_FALSE(Listed(fare));

  // The result of findChild is used without a check here. Returning to every account brings fare
  // back.
  menu->findChild<QAction*>(QStringLiteral("BtAllAccounts"))->trigger();
  Settle();
  EXPECT_TRUE(Listed(fare));
}

TEST_F(PageTest, NextPeriodCommandReachesTheToolBarAndRebuilds) {
  Open();
  // This action is expected to move the tool bar's begin past the old period end of kToday + 10.
  // That leaves wages, at kToday - 3, out of the list.
  page.ExecuteAction(6);
  Settle();
  EXPECT_GT(page.ToolBar().Begin().DayNumber(), kToday + 10);
  EXPECT_FALSE(Listed(wages));
}

TEST_F(PageTest, AccountsPanelHidesAndTheSplitterKeepsToFourHundred) {
  Open();
  auto* button = PageControl<QToolButton>("BtAccounts");
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->isChecked());
  // Unchecking the button hides the left panel, shrinks Panel1 to 16 pixels and sets the
  // register's left margin to 8.
  button->click();
  Settle();
  EXPECT_FALSE(button->isChecked());
  EXPECT_TRUE(PageControl<QWidget>("LeftPanel")->isHidden());
  EXPECT_EQ(PageControl<QWidget>("Panel1")->width(), 16);
  EXPECT_EQ(page.Register().layout()->contentsMargins().left(), 8);

  // 401 is refused and the stored width is unchanged; 400 is accepted and stored, so 400 is the
  // widest width taken.
  const int stored = GetSettings().AccountsPanelWidth;
  EXPECT_FALSE(page.LeftSplitterCanResize(401));
  EXPECT_EQ(GetSettings().AccountsPanelWidth, stored);
  EXPECT_TRUE(page.LeftSplitterCanResize(400));
  EXPECT_EQ(GetSettings().AccountsPanelWidth, 400);

  // Done writes the panel's visibility. The read defaults to 1, so a result of 0 shows the value
  // was written.
  page.Done();
  EXPECT_EQ(GetSettings().ReadInteger(QStringLiteral("TransactionsFrame"),
                                      QStringLiteral("AccountsPanelVisible"), 1),
            0);
}

TEST_F(PageTest, ThePanelIsMeasuredOnlyWhileThePersonHasChosenNoWidth) {
  // A stored width of 0 means no width was chosen, so opening measures the panel.
  GetSettings().AccountsPanelWidth = 0;
  Open();
  auto* panel = PageControl<TAccountsFrame>("AccountsFrame1");
  ASSERT_TRUE(panel);
  EXPECT_GT(panel->Measurements(), 0);
  // Once a width is set, a rebuild with a wider amount must add no further measurement.
  GetSettings().AccountsPanelWidth = 260;
  const int measured = panel->Measurements();
  Store(Tx().From(bank, 123456).Named(u"Car").On(kToday));
  page.ExecuteAction(6);
  Settle();
  EXPECT_EQ(panel->Measurements(), measured);
}

TEST_F(PageTest, SelectionTotalReachesTheToolBar) {
  Open();
  auto& view = *page.Register().TreeView();
  view.clearSelection();
  for (uint64_t id : {wages, fare}) {
    const QModelIndex index = view.IndexOf(Find(page.Register().List().Tree().Root(), id));
    // Selects both rows without changing the current row.
    view.selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  Settle();
  // 1000 EUR in, 20 USD (10 EUR) out.
  EXPECT_EQ(page.Register().GetSelectionTotalText(), "990.00");
  auto* total = page.ToolBar().findChild<QLabel*>(QStringLiteral("LbTotalAmount"));
  ASSERT_TRUE(total);
  // The label only has to contain the total; it may carry more text.
  EXPECT_TRUE(total->text().contains(QStringLiteral("990.00"))) << total->text().toStdString();
}

TEST_F(PageTest, MainToolBarCommandsReachTheRegisterAndUndoBringsARowBack) {
  Open();
  auto& view = *page.Register().TreeView();
  const QModelIndex index = view.IndexOf(Find(page.Register().List().Tree().Root(), wages));
  view.selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  Settle();
  // The editors double records each call. Add is checked by its prefix only; copy and edit are
  // checked in full, and edit carries wages' id.
  page.ExecuteAction(TPageFrame::kActionAdd);
  page.ExecuteAction(TPageFrame::kActionCopy);
  page.ExecuteAction(TPageFrame::kActionEdit);
  ASSERT_EQ(editors.calls.size(), 3u);
  EXPECT_EQ(editors.calls[0].rfind("add scheduled=0", 0), 0u) << editors.calls[0];
  EXPECT_EQ(editors.calls[1], "prefilled scheduled=0 fromSchedule=0");
  EXPECT_EQ(editors.calls[2], "edit scheduled=0 id=" + std::to_string(wages));

  page.ExecuteAction(TPageFrame::kActionDelete);
  Settle();
  EXPECT_FALSE(Stored<dalvo::TTransaction>(wages));
  EXPECT_FALSE(Listed(wages));
  EXPECT_TRUE(Listed(fare));
  // Undo runs on the session, and Activate then refreshes the page so the row returns.
  data.Session().Undo();
  page.Activate();
  Settle();
  EXPECT_TRUE(Listed(wages));
}

TEST_F(PageTest, TheToolBarsFilterPanelFiltersAtOnce) {
  Open();
  // The search action shows the filter panel, and the same action below hides it again.
  page.ExecuteAction(TPageFrame::kActionSearch);
  Settle();
  auto* panel = page.Register().findChild<QWidget*>(QStringLiteral("FilterPanel"));
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->isHidden());
  auto* search = panel->findChild<QLineEdit*>(QStringLiteral("EdSearch"));
  ASSERT_TRUE(search);
  QTest::keyClicks(search, QStringLiteral("wag"));
  // The 600 ms wait lets timers started by typing run before the list is checked.
  QTest::qWait(600);
  Settle();
  EXPECT_TRUE(Listed(wages));
  EXPECT_FALSE(Listed(fare));

  // Hidden, the filter bar's choices no longer count.
  page.ExecuteAction(TPageFrame::kActionSearch);
  Settle();
  Settle();
  EXPECT_TRUE(panel->isHidden());
  EXPECT_TRUE(Listed(fare));
}

TEST_F(PageTest, GroupingChosenInTheToolBarNestsRowsUnderTheirCategory) {
  Open();
  // Flat grouping still puts wages under a group row. By-category grouping puts it under the
  // directory row keyed by salary.
  auto* flat = page.ToolBar().findChild<QAction*>(QStringLiteral("BtFlat"));
  auto* byCategory = page.ToolBar().findChild<QAction*>(QStringLiteral("BtCategories"));
  ASSERT_TRUE(flat && byCategory);
  flat->trigger();
  Settle();
  VTUtils::VTNode* row = Find(page.Register().List().Tree().Root(), wages);
  ASSERT_TRUE(row && row->Parent());
  EXPECT_EQ(row->Parent()->Row.RowKind, VTUtils::rkGroup);
  byCategory->trigger();
  Settle();
  row = Find(page.Register().List().Tree().Root(), wages);
  ASSERT_TRUE(row);
  ASSERT_TRUE(row->Parent());
  EXPECT_EQ(row->Parent()->Row.RowKind, VTUtils::rkDirectory);
  EXPECT_EQ(row->Parent()->Row.Key, salary);
}

// A fill opens every group row and leaves the rows below them as the person
// left them: a category opened stays open through the rebuilds after.
TEST_F(PageTest, AFillOpensTheGroupRowsAndLeavesTheCategoriesAsThePersonLeftThem) {
  Open();
  page.ToolBar().findChild<QAction*>(QStringLiteral("BtCategories"))->trigger();
  Settle();
  TRegisterTreeView& view = *page.Register().TreeView();
  VTUtils::VTNode& root = page.Register().List().Tree().Root();
  // After the fill, every top-level row that has children is expanded.
  for (int i = 0; i < root.ChildCount(); ++i) {
    if (root.Child(i).HasChildren()) {
      EXPECT_TRUE(view.isExpanded(view.IndexOf(&root.Child(i))));
    }
  }
  // The category row is looked up again on each call rather than kept, because the reload may
  // replace the nodes.
  const auto category = [&] { return Find(root, wages)->Parent(); };
  const QModelIndex shown = view.IndexOf(category());
  EXPECT_TRUE(view.visualRect(shown).isValid());
  // The category row is on screen but collapsed. After it is opened by hand, it must stay open
  // through the reload and keep wages visible.
  EXPECT_FALSE(view.isExpanded(shown));
  view.expand(shown);
  page.Reload();
  Settle();
  EXPECT_TRUE(view.isExpanded(view.IndexOf(category())));
  EXPECT_TRUE(view.visualRect(view.IndexOf(Find(root, wages))).isValid());
}

// A fill from an empty list lays the view out once, for the rows it leaves
// open: the scroll bars do not hide and show again as the group rows open
// one by one, and the columns fit the rows opened.
TEST_F(PageTest, AFillFromEmptyLaysTheListOutOnceForTheRowsItOpens) {
  // More categories of spending than the list shows at once.
  for (int i = 0; i < 80; ++i) {
    // Two letters make each name unique: i % 26 picks the first and i / 26 the second. For
    // example, i = 0 gives "Shop Aa" and i = 27 gives "Shop Bb".
    const std::u16string name = u"Shop " + std::u16string(1, char16_t(u'A' + i % 26)) +
                                std::u16string(1, char16_t(u'a' + i / 26));
    Store(Tx().From(bank, 10 + i)
              .Named(u"Bread")
              .Category(Category(name.c_str(), dalvo::TCategory::kRootExpense))
              .On(kToday - 1));
  }
  Open();
  page.ToolBar().findChild<QAction*>(QStringLiteral("BtCategories"))->trigger();
  Settle();
  TRegisterTreeView& view = *page.Register().TreeView();
  // This only means something if the list needs a vertical scroll bar.
  ASSERT_TRUE(view.verticalScrollBar()->isVisible());
  // Counts show, hide and resize events on the watched widgets without stopping them.
  struct TShown : QObject {
    int changes = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
          event->type() == QEvent::Resize)
        ++changes;
      return QObject::eventFilter(watched, event);
    }
  } shown;
  for (QWidget* widget : {static_cast<QWidget*>(view.verticalScrollBar()),
                          static_cast<QWidget*>(view.horizontalScrollBar()), view.viewport()})
    widget->installEventFilter(&shown);
  // ClearRows empties the list, so Reload fills it from empty. Zero counted events means neither
  // scroll bar nor the viewport toggled or resized during the fill.
  page.Register().List().ClearRows();
  page.Reload();
  Settle();
  EXPECT_EQ(shown.changes, 0);
  EXPECT_TRUE(view.verticalScrollBar()->isVisible());
  // Column widths are recorded and FitColumns is run again. Equal widths show the fill already
  // fitted the columns to the rows it opened.
  std::vector<int> widths;
  for (int i = 0; i < view.header()->count(); ++i) widths.push_back(view.header()->sectionSize(i));
  view.FitColumns();
  for (int i = 0; i < view.header()->count(); ++i)
    EXPECT_EQ(view.header()->sectionSize(i), widths[size_t(i)]) << "column " << i;
}

TEST_F(PageTest, PrintsTheRegisterWithItsFooterOrNothingOnCancel) {
  Open();
  page.Register().TreeView()->expandAll();
  const QString path = world.FilePath(QStringLiteral("page.pdf"));
  // The print dialog hook returning false stands for a cancel, so no file is written.
  TTransactionsViewFrame::SetPrintDialog([](QPrinter&, QWidget*) { return false; });
  page.Print();
  EXPECT_FALSE(QFile::exists(path));
  // This hook points the printer at a PDF file and accepts. Resetting with {} afterwards keeps the
  // hook out of later tests.
  TTransactionsViewFrame::SetPrintDialog([&path](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  });
  page.Print();
  TTransactionsViewFrame::SetPrintDialog({});
  ASSERT_TRUE(QFile::exists(path));
  QProcess pdftotext;
  // Runs pdftotext on the file, writing raw text to standard output ("-"), and waits up to 30 s
  // for it.
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
  ASSERT_TRUE(pdftotext.waitForFinished(30000));
  const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
  qsizetype from = 0;
  // Each word is searched from where the previous one was found, so the words must appear in this
  // order.
  for (const char* word :
       {"Income", "Salary", "Wages", "Expenses", "Fare", "Total", "Orvella", "- 1 -"}) {
    const qsizetype at = text.indexOf(QString::fromLatin1(word), from);
    ASSERT_GE(at, 0) << word << " in\n" << text.toStdString();
    from = at;
  }
}

}  // namespace
}  // namespace register_test
