// The entry keys (Ins, Ctrl+C, Enter, Del) on the list pages of the main
// window, and the Edit menu's entry commands, which follow the shown page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>

#include "app/page_host.h"
#include "db/entries/entries.h"
#include "shell_fixture.h"
#include "ui/budgets/frame_budget_view.h"
#include "ui/common/row_tree_model.h"
#include "ui/events/events_frame.h"
#include "ui/events/events_tree_view.h"
#include "ui/events/scheduler_view_frame.h"
#include "ui/register/register_tree_view.h"
#include "ui/register/transactions_frame.h"
#include "ui/register/transactions_view_frame.h"

using namespace window_test;
using VTUtils::VTNode;

namespace {

void Settle() {
  for (int k = 0; k < 5; ++k) QApplication::processEvents();
}

// Qt's warnings while a test runs, such as "Ambiguous shortcut overload".
class TWarnings {
 public:
  TWarnings() {
    Texts().clear();
    previous_ =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
          if (type != QtDebugMsg && type != QtInfoMsg) Texts() << text;
        });
  }
  ~TWarnings() { qInstallMessageHandler(previous_); }
  static QStringList& Texts() {
    static QStringList texts;
    return texts;
  }

 private:
  QtMessageHandler previous_;
};

// The first row of the list a predicate accepts, depth first.
VTNode* FindRow(VTNode& node, const std::function<bool(const VTNode&)>& accept) {
  for (int i = 0; i < node.ChildCount(); ++i) {
    VTNode& child = node.Child(i);
    if (accept(child)) return &child;
    if (VTNode* found = FindRow(child, accept)) return found;
  }
  return nullptr;
}

bool StoredEntry(const VTNode& node) {
  return node.Row.RowKind == VTUtils::rkEntry && !node.Row.Planned;
}

bool AnyEntry(const VTNode& node) { return node.Row.RowKind == VTUtils::rkEntry; }

// The stored entry a row stands for: a schedule's row stands for the schedule.
uint64_t EntryIdOf(const VTNode& node) {
  return node.Row.Planned ? node.Row.ScheduleId : node.Row.Key;
}

// Makes the row the list's only selected and focused row, and focuses the
// list, as a click would.
void SelectRow(VTUtils::TRowTreeView& view, const VTNode& node) {
  for (VTNode* up = node.Parent(); up && !up->IsRoot(); up = up->Parent())
    view.expand(view.IndexOf(up));
  const QModelIndex index = view.IndexOf(&node);
  view.selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view.setFocus();
  Settle();
}

struct TOpenShell {
  TShell shell;
  TOpenShell() {
    shell.Start({shell.Demo()});
    shell.window->show();
    shell.window->activateWindow();
    Settle();
  }
  TPageFrame* Show(const char* button, int page) {
    shell.Trigger(button);
    Settle();
    return shell.window->PageHost().Page(page);
  }
  bool Enabled(const char* action) { return FindAction(shell.window.get(), action)->isEnabled(); }
  dalvo::TDataBase& Db() { return shell.session.Database(); }
};

}  // namespace

// Del on a list page deletes the focused row once, and Qt finds one owner for
// the key; the Events and Scheduler pages ask first.
TEST(PageKeys, DeleteKeyDeletesTheFocusedRowOnEveryListPage) {
  struct TCase {
    const char* button;
    int page;
    std::function<VTUtils::TRowTreeView*(TPageFrame*)> list;
    uint8_t table;
    bool asks;
    bool schedules;  // the rows stand for schedules
  };
  const TCase cases[] = {
      {"BtTransactions", Pages::kTransactions,
       [](TPageFrame* page) -> VTUtils::TRowTreeView* {
         return static_cast<TTransactionsViewFrame*>(page)->Register().TreeView();
       },
       dalvo::TTransaction::kTableIndex, false, false},
      {"BtEvents", Pages::kEvents,
       [](TPageFrame* page) -> VTUtils::TRowTreeView* {
         return page->findChild<TEventsFrame*>()->TreeView();
       },
       dalvo::TEvent::kTableIndex, true, false},
      {"BtScheduler", Pages::kScheduler,
       [](TPageFrame* page) -> VTUtils::TRowTreeView* {
         return static_cast<TSchedulerViewFrame*>(page)->Transactions()->TreeView();
       },
       dalvo::kTableGeneral, false, true},
  };
  TOpenShell open;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.button);
    VTUtils::TRowTreeView* view = c.list(open.Show(c.button, c.page));
    ASSERT_NE(view, nullptr);
    const VTNode* row = FindRow(view->Tree().Root(), c.schedules ? AnyEntry : StoredEntry);
    ASSERT_NE(row, nullptr);
    const uint64_t id = EntryIdOf(*row);
    ASSERT_NE(open.Db().GetEntry(id, c.table), nullptr);
    SelectRow(*view, *row);
    if (c.asks) AnswerMessageBoxes({QMessageBox::Yes});
    TWarnings warnings;
    QTest::keyClick(view, Qt::Key_Delete);
    Settle();
    EXPECT_EQ(open.Db().GetEntry(id, c.table), nullptr);
    EXPECT_TRUE(TWarnings::Texts().filter(QStringLiteral("Ambiguous")).isEmpty())
        << TWarnings::Texts().join(u'\n').toStdString();
    TMessageBox::Reset();
  }
}

// Edit > Edit and Edit > Delete are enabled exactly when the shown page's own
// buttons are.
TEST(PageKeys, EditMenuFollowsThePagesOwnCommands) {
  TOpenShell open;
  auto* page =
      static_cast<TTransactionsViewFrame*>(open.Show("BtTransactions", Pages::kTransactions));
  VTUtils::TRowTreeView* view = page->Register().TreeView();
  view->selectionModel()->clear();
  Settle();
  EXPECT_FALSE(open.Enabled("BtEditEntry"));
  EXPECT_FALSE(open.Enabled("BtDeleteEntry"));
  EXPECT_TRUE(open.Enabled("BtAddEntry"));
  SelectRow(*view, *FindRow(view->Tree().Root(), StoredEntry));
  EXPECT_TRUE(open.Enabled("BtEditEntry"));
  EXPECT_TRUE(open.Enabled("BtDeleteEntry"));

  // On the Budget page a group row allows neither; a budget both.
  auto* budget = static_cast<TFrameBudgetView*>(open.Show("BtTargets", Pages::kBudget));
  VTUtils::TRowTreeView* budgets = budget->View();
  const VTNode* group = FindRow(budgets->Tree().Root(), [](const VTNode& node) {
    return node.Row.RowKind == VTUtils::rkGroup;
  });
  ASSERT_NE(group, nullptr);
  SelectRow(*budgets, *group);
  EXPECT_FALSE(open.Enabled("BtEditEntry"));
  EXPECT_FALSE(open.Enabled("BtDeleteEntry"));
  SelectRow(*budgets, *FindRow(budgets->Tree().Root(), StoredEntry));
  EXPECT_TRUE(open.Enabled("BtEditEntry"));
  EXPECT_TRUE(open.Enabled("BtDeleteEntry"));

  // Back on the Transactions page its own state holds again.
  open.Show("BtTransactions", Pages::kTransactions);
  view->selectionModel()->clear();
  Settle();
  EXPECT_FALSE(open.Enabled("BtDeleteEntry"));
}
