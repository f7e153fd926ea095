// The pages and their texts, shown through the main window on the demo.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>

#include "app/page_host.h"
#include "db/entries/budget.h"
#include "shell_fixture.h"
#include "ui/calendar/today_view_frame.h"
#include "ui/common/list_page_base.h"
#include "ui/common/row_tree_view.h"

using namespace window_test;
using VTUtils::VTNode;

namespace {

void Settle() {
  for (int k = 0; k < 6; ++k) QApplication::processEvents();
}

struct TDemoPages {
  TShell shell;

  TDemoPages() {
    shell.Start({shell.Demo()});
    shell.window->resize(1200, 800);
    shell.window->show();
    Settle();
  }
  TListPageBase& Show(const char* button, int page) {
    shell.Trigger(button);
    Settle();
    auto* frame = static_cast<TListPageBase*>(shell.window->PageHost().Page(page));
    frame->View()->expandAll();
    Settle();
    return *frame;
  }
};

int HeightOf(const TListPageBase& page, const VTNode& node) {
  return page.View()->visualRect(page.View()->IndexOf(&node)).height();
}

// Each row shown with the height its kind asks for: a group row 30 pixels
// when isFirstGroup says so, other group rows 50, directory rows 29 and
// entry rows 27.
void ExpectHeights(const TListPageBase& page, const VTNode& node,
                   const std::function<bool(const VTNode&)>& isFirstGroup, int& checked) {
  for (int i = 0; i < node.ChildCount(); ++i) {
    const VTNode& child = node.Child(i);
    const VTUtils::VTRow& row = child.Row;
    const int expected = row.RowKind == VTUtils::rkGroup       ? (isFirstGroup(child) ? 30 : 50)
                         : row.RowKind == VTUtils::rkDirectory ? 29
                                                               : 27;
    EXPECT_EQ(HeightOf(page, child), expected) << row.RowKind << " " << row.GroupKind << " " << i;
    ++checked;
    ExpectHeights(page, child, isFirstGroup, checked);
  }
}

void ExpectHeights(const TListPageBase& page,
                   const std::function<bool(const VTNode&)>& isFirstGroup) {
  int checked = 0;
  ExpectHeights(page, page.View()->Tree().Root(), isFirstGroup, checked);
  EXPECT_GT(checked, page.View()->Tree().Root().ChildCount());
}

}  // namespace

// The first interval row is 30 pixels high, later interval rows 50 (room
// above them), directory rows 29 and budget rows 27.
TEST(DemoListPages, BudgetRowsHaveTheHeightsOfTheirKinds) {
  TDemoPages demo;
  // The demo's budgets are monthly: a weekly one adds a second interval.
  auto weekly = std::make_unique<dalvo::TBudget>();
  weekly->name = u"Groceries weekly";
  weekly->interval = dalvo::kIntervalWeek;
  weekly->amount = 100;
  demo.shell.database.NewUndoStep(dalvo::kUndoAdd);
  demo.shell.database.AddEntry(std::move(weekly), dalvo::TDataBase::NewId());
  TListPageBase& page = demo.Show("BtTargets", Pages::kBudget);
  VTNode& root = page.Tree().Root();
  ASSERT_GE(root.ChildCount(), 2);
  ExpectHeights(page, [](const VTNode& node) { return node.Index() == 0; });
}

// The Debtors row is 30 pixels high, the other group rows 50, directory
// rows 29 and loan rows 27.
TEST(DemoListPages, LoanRowsHaveTheHeightsOfTheirKinds) {
  TDemoPages demo;
  TListPageBase& page = demo.Show("BtLoans", Pages::kLoans);
  VTNode& root = page.Tree().Root();
  ASSERT_GE(root.ChildCount(), 1);
  ExpectHeights(page,
                [](const VTNode& node) { return node.Row.GroupKind == VTUtils::gkFirstFixed; });
}

// The Overview's amounts read as the lists show an amount with its
// currency: the minus sign before the symbol.
TEST(DemoTexts, OverviewAmountsCarryTheSignBeforeTheSymbol) {
  TDemoPages demo;
  demo.shell.Trigger("BtToday");
  Settle();
  auto& today = static_cast<TTodayViewFrame&>(*demo.shell.window->PageHost().Page(Pages::kToday));
  const QStringList texts = today.SummaryTexts();
  ASSERT_EQ(texts.size(), 3);
  // The demo's loans sum to a debt.
  EXPECT_TRUE(texts[1].startsWith(QStringLiteral("-$"))) << texts[1].toStdString();
  EXPECT_EQ(texts[0], QStringLiteral("$25,581.33"));
  for (const QString& text : texts) EXPECT_FALSE(text.contains(QStringLiteral("$-")));
}

// The texts of the access menu, the directories window opened on payees and
// the settings dialog.
TEST(DemoTexts, MenusAndWindowsNameWhatTheyShow) {
  TDemoPages demo;
  TFormMain& window = *demo.shell.window;
  demo.shell.Trigger("BtTransactions");
  Settle();
  QAction* access = FindAction(window.PageHost().Page(Pages::kTransactions), "BtROStatus");
  EXPECT_EQ(access->text(), QStringLiteral("Read/write"));

  for (const auto& [command, title] :
       {std::pair{"BtMenuPayee", "Payee"}, std::pair{"BtMenuCategories", "Categories"}}) {
    const auto opened = RejectNextModal();
    demo.shell.Trigger(command);
    EXPECT_EQ(opened->title, QString::fromLatin1(title)) << command;
  }

  QStringList labels;
  WhenModal([&](QWidget* settings) {
    for (const char* name : {"CBUserIcons", "CBSummaryStartPage"})
      labels << FindChild<QAbstractButton>(settings, name)->text();
    static_cast<QDialog*>(settings)->reject();
  });
  demo.shell.Trigger("BtSettings");
  EXPECT_EQ(labels, QStringList({"Load extra icons from UserIcons folder",
                                 "Show 'Overview' tab at startup"}));
}

// The Transactions page filling the test screen (1366 x 768) with rows
// selected and the batch-edit bar open: every button of the bar lies inside
// the buttons panel and the window, wide enough for its caption, its image
// and its menu arrow.
TEST(DemoListPages, TheBatchEditBarShowsWholeOnAScreenWideWindow) {
  TDemoPages demo;
  TFormMain& window = *demo.shell.window;
  window.showMaximized();
  Settle();
  demo.shell.Trigger("BtTransactions");
  Settle();
  QWidget* page = window.PageHost().Page(Pages::kTransactions);
  auto* rows = FindChild<QAbstractItemView>(page, "TransactionsTreeView");
  ASSERT_NE(rows, nullptr);
  rows->selectAll();
  Settle();
  QWidget* panel = FindChild<QWidget>(page, "ButtonsPanel");
  QWidget* bar = FindChild<QWidget>(page, "FrameActions1");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(bar, nullptr);
  FindChild<QAbstractButton>(bar, "BtShow")->click();
  Settle();
  const QRect shown(panel->mapTo(&window, QPoint(0, 0)), panel->size());
  EXPECT_TRUE(window.rect().contains(shown));
  int checked = 0;
  for (QAbstractButton* button : bar->findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(&window)) continue;
    const QRect at(button->mapTo(panel, QPoint(0, 0)), button->size());
    EXPECT_TRUE(panel->rect().contains(at)) << button->objectName().toStdString();
    EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
    ++checked;
  }
  EXPECT_GE(checked, 6);
}
