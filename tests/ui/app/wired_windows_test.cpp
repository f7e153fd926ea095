// The pages and dialogs of the other parts of the program, reached from the
// main window as a person reaches them, over the demo database.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include "app/page_host.h"
#include "shell_fixture.h"
#include "ui/calendar/events_list.h"
#include "ui/calendar/form_events.h"
#include "ui/calendar/today_view_frame.h"
#include "ui/common/page_frame.h"
#include "ui/events/events_filter_frame.h"
#include "ui/events/events_frame.h"
#include "ui/register/register_tree_view.h"
#include "ui/register/transactions_frame.h"
#include "ui/register/transactions_view_frame.h"
#include "ui/reports/frame_reports_view.h"

using namespace window_test;

namespace {

// The page the button shows, once its posted work has run.
TPageFrame* ShowThroughButton(TShell& shell, const char* button, int page) {
  shell.Trigger(button);
  for (int k = 0; k < 5; ++k) QApplication::processEvents();
  EXPECT_EQ(shell.window->ActivePage(), page);
  TPageFrame* frame = shell.window->PageHost().Page(page);
  EXPECT_NE(frame, nullptr);
  if (frame != nullptr) {
    EXPECT_TRUE(frame->isVisible());
  }
  return frame;
}

}  // namespace

TEST(WiredPages, TransactionsButtonShowsTheRegisterPage) {
  TShell shell;
  shell.Start({shell.Demo()});
  shell.window->show();
  auto* page = qobject_cast<TTransactionsViewFrame*>(
      ShowThroughButton(shell, "BtTransactions", Pages::kTransactions));
  ASSERT_NE(page, nullptr);
  // The demo's transactions of the shown period fill the register.
  EXPECT_GT(page->Register().TreeView()->model()->rowCount(), 0);
}

TEST(WiredPages, ReportsButtonShowsTheReportsPageBuiltOnTheOpenDatabase) {
  TShell shell;
  shell.Start({shell.Demo()});
  shell.window->show();
  auto* reports =
      qobject_cast<TFrameReportsView*>(ShowThroughButton(shell, "BtReports", Pages::kReports));
  ASSERT_NE(reports, nullptr);
  EXPECT_TRUE(reports->IsInitialised());
  EXPECT_GT(reports->RefreshCount(), 0);
}

// Every page button shows its page's own frame, bound to the open database.
TEST(WiredPages, EveryButtonShowsItsPagesFrame) {
  struct TCase {
    const char* button;
    int page;
    const char* frame;
  };
  const TCase cases[] = {{"BtToday", Pages::kToday, "TTodayViewFrame"},
                         {"BtCalendar", Pages::kCalendar, "TCalendarViewFrame"},
                         {"BtScheduler", Pages::kScheduler, "TSchedulerViewFrame"},
                         {"BtEvents", Pages::kEvents, "TEventsViewFrame"},
                         {"BtTargets", Pages::kBudget, "TFrameBudgetView"},
                         {"BtLoans", Pages::kLoans, "TFrameLoansView"}};
  TShell shell;
  shell.Start({shell.Demo()});
  shell.window->show();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.button);
    TPageFrame* frame = ShowThroughButton(shell, c.button, c.page);
    ASSERT_NE(frame, nullptr);
    EXPECT_STREQ(frame->metaObject()->className(), c.frame);
  }
  // The Today page holds the events area's list, with its buttons, and the
  // calendar's events window the list and the events tool bar.
  auto* today = qobject_cast<TTodayViewFrame*>(shell.window->PageHost().Page(Pages::kToday));
  ASSERT_NE(today, nullptr);
  auto* list = qobject_cast<TEventsFrame*>(today->Events().Widget());
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(today->isAncestorOf(list));
  EXPECT_NE(list->findChild<QPushButton*>(QStringLiteral("BtAdd")), nullptr);
  TFormEvents window(shell.session, shell.window.get());
  EXPECT_NE(qobject_cast<TEventsFrame*>(window.List().Widget()), nullptr);
  EXPECT_NE(qobject_cast<TEventsFilterFrame*>(window.ToolBar().Widget()), nullptr);
}

// Each dialog command opens its part's dialog, owned by the main window.
TEST(WiredDialogs, CommandsOpenTheirDialogs) {
  struct TCase {
    const char* command;
    const char* dialog;
  };
  const TCase cases[] = {
      {"BtMenuCurrencies", "TFormCurrences"},  {"BtCurrencies", "TFormCurrences"},
      {"BtMenuCalculator", "TFormCalculator"}, {"BtAccounts", "TFormAccounts"},
      {"BtMenuAccounts", "TFormAccounts"},     {"BtCategories", "TFormTypes"},
      {"BtMenuPayee", "TFormTypes"},
  };
  // Reconciliation joins once the register fills the dialog's list (until
  // then the dialog does not open).
  TShell shell;
  shell.Start({shell.Demo()});
  for (const TCase& c : cases) {
    const auto opened = RejectNextModal();
    shell.Trigger(c.command);
    EXPECT_EQ(opened->className, QString::fromLatin1(c.dialog)) << c.command;
    EXPECT_EQ(opened->owner, shell.window.get()) << c.command;
  }
}

// Add on the Transactions page opens the transaction editor over the main
// window.
TEST(WiredDialogs, AddOnTheTransactionsPageOpensTheTransactionEditor) {
  TShell shell;
  shell.Start({shell.Demo()});
  shell.window->show();
  ShowThroughButton(shell, "BtTransactions", Pages::kTransactions);
  QString opened;
  WhenModal([&](QWidget* modal) {
    opened = QString::fromLatin1(modal->metaObject()->className());
    static_cast<QDialog*>(modal)->reject();
  });
  shell.Trigger("BtAddEntry");
  EXPECT_EQ(opened, "TFormTransaction");
}
