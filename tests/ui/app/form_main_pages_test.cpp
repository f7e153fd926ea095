/*
 * Tests that the main window shows pages, marks their buttons and View items, stores the shown
 * page in the settings, enables commands only with an open database, and names the undo and redo
 * steps in the Edit menu. TWindow builds the window with a page factory that returns recording
 * pages, so each test can read from one log which page was activated and which action codes
 * reached it. Each test creates a test environment and an empty database before the window. Most
 * tests then enable the database commands and clear the log, so only the calls that follow are
 * compared.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <memory>

#include "app/form_main.h"
#include "app/page_host.h"
#include "db/entries/entries.h"
#include "recording_page.h"
#include "services/process_services.h"
#include "ui/support/window_test_support.h"

using namespace window_test;

namespace {

// Holds the window with the log its pages record into; log is declared before window, so it is
// built first and destroyed last, outliving the window and its pages.
struct TWindow {
  explicit TWindow(TSession& session) {
    TFormMain::TOptions options;
    // The lambda captures this, so every page created later gets this object's log and the page
    // number it was asked for.
    options.pageFactory = [this](int page, TSession& s, QWidget* parent) -> TPageFrame* {
      return new TRecordingPage(s, page, log, parent);
    };
    window = std::make_unique<TFormMain>(session, options);
    window->Localize();
  }
  QStringList log;
  std::unique_ptr<TFormMain> window;
};

// Reads the page the window stored; the default of -99 matches no page, so a page that was never
// stored shows up as a mismatch.
int StoredPage() {
  return GetSettings().ReadInteger(QStringLiteral("MainSettings"), QStringLiteral("ActivePanel"),
                                   -99);
}

}  // namespace

TEST(MainWindowPages, ShowPageMarksButtonItemAndFrameAndStoresThePage) {
  TWindowTestEnvironment world;
  TTestDatabase data = TTestDatabase::Empty(world.FilePath("a.ovd"));
  TWindow w(data.Session());
  TFormMain& window = *w.window;
  window.EnableDatabaseCommands(true);
  // Clears what construction and enabling recorded, so only the activation from ShowPage is
  // compared.
  w.log.clear();

  window.ShowPage(Pages::kBudget);
  // Pages::kBudget is stored as 3, and its page button is BtTargets, not a button named for the
  // budget.
  EXPECT_EQ(StoredPage(), 3);
  EXPECT_TRUE(FindAction(&window, "BtTargets")->isChecked());
  EXPECT_TRUE(FindAction(&window, "BtTargetsView")->isChecked());
  EXPECT_FALSE(FindAction(&window, "BtToday")->isChecked());
  EXPECT_EQ(w.log, QStringList{"Activate 3"});

  // The page buttons and View items show their page.
  FindAction(&window, "BtEventsView")->trigger();
  EXPECT_EQ(window.ActivePage(), Pages::kEvents);
  FindAction(&window, "BtTransactions")->trigger();
  EXPECT_EQ(window.ActivePage(), Pages::kTransactions);
  // Each page switch rewrites the stored page, here Transactions as 1.
  EXPECT_EQ(StoredPage(), 1);

  // The entry commands reach the shown page with their codes.
  w.log.clear();
  // Triggered in this order, these commands must reach the Transactions page as codes 1 through 7,
  // logged as "Action 1:1" to "Action 1:7".
  for (const char* name : {"BtAddEntry", "BtCopyEntry", "BtEditEntry", "BtDeleteEntry",
                           "BtPreviousInterval", "BtNextInterval", "BtSearch"})
    FindAction(&window, name)->trigger();
  EXPECT_EQ(w.log, QStringList({"Action 1:1", "Action 1:2", "Action 1:3", "Action 1:4",
                                "Action 1:5", "Action 1:6", "Action 1:7"}));

  // None: nothing marked, nothing visible, the stored page stays.
  window.ShowPage(Pages::kNone);
  // Showing no page leaves the last stored page, 1, in the settings.
  EXPECT_EQ(StoredPage(), 1);
  EXPECT_EQ(window.ActivePage(), Pages::kNone);
  for (const char* name : {"BtToday", "BtTransactions", "BtTransactionsView", "BtReports"})
    EXPECT_FALSE(FindAction(&window, name)->isChecked()) << name;
}

TEST(MainWindowPages, CommandsNeedAnOpenDatabase) {
  TWindowTestEnvironment world;
  TTestDatabase data = TTestDatabase::Empty(world.FilePath("a.ovd"));
  TWindow w(data.Session());
  TFormMain& window = *w.window;
  window.EnableDatabaseCommands(false);
  for (const char* name :
       {"BtToday", "BtReports", "BtEdit", "BtViewMode", "BtUndo", "BtAddEntry", "BtTodayView"})
    EXPECT_FALSE(FindAction(&window, name)->isEnabled()) << name;
  window.EnableDatabaseCommands(true);
  for (const char* name : {"BtToday", "BtReports", "BtEdit", "BtViewMode"})
    EXPECT_TRUE(FindAction(&window, name)->isEnabled()) << name;
  // The entry commands follow the shown page: none while no page is shown.
  EXPECT_FALSE(FindAction(&window, "BtAddEntry")->isEnabled());
  window.ShowPage(Pages::kTransactions);
  EXPECT_TRUE(FindAction(&window, "BtAddEntry")->isEnabled());
}

// The Edit menu names the step Undo and Redo would take back, and both show
// the page again.
TEST(MainWindowPages, EditMenuNamesTheStep) {
  TWindowTestEnvironment world;
  TTestDatabase data = TTestDatabase::Empty(world.FilePath("a.ovd"));
  TWindow w(data.Session());
  TFormMain& window = *w.window;
  window.EnableDatabaseCommands(true);
  window.ShowPage(Pages::kToday);
  QAction* undo = FindAction(&window, "BtUndo");
  QAction* redo = FindAction(&window, "BtRedo");
  EXPECT_EQ(undo->text(), "Undo");
  EXPECT_FALSE(undo->isEnabled());
  {
    // The block records one step of kind kUndoAdd; only after the block ends does the menu read
    // "Undo add".
    TSessionChange change(data.Session(), dalvo::kUndoAdd);
    auto category = std::make_unique<dalvo::TCategory>();
    category->parentId = dalvo::TCategory::kRootExpense;
    data.Database().AddEntry(std::move(category), dalvo::TDataBase::NewId());
  }
  EXPECT_EQ(undo->text(), "Undo add");
  EXPECT_TRUE(undo->isEnabled());
  w.log.clear();
  undo->trigger();
  // Undoing shows the page again, and "Activate 0" is the Today page.
  EXPECT_EQ(w.log, QStringList{"Activate 0"});
  EXPECT_EQ(undo->text(), "Undo");
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_EQ(redo->text(), "Redo add");
  EXPECT_TRUE(redo->isEnabled());
}
