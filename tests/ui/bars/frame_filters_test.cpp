/*
 * Tests the filter bar, which holds a choice for each kind of filter, shows it on a toolbar face
 * and tells its host through kRebuild notices. The fixture stands in for the two pickers with
 * lambdas that count their runs and answer from pickerConfirms and the picked fields. The account
 * picker fills a set, and the directory picker fills a filter list and also receives the root
 * type. Bind runs Init for the TransactionsFrame_Filters section, then Localize and Reload.
 * Entries added afterwards reach the menus only after another Reload, and MenuBuilds counts how
 * often the menus were rebuilt.
 */
#include "ui/common/frame_filters.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "tests/ui/bars/bars_fixture.h"
#include "tests/ui/bars/notice_recorder.h"

namespace {

using bars_test::TCategory;
using F = TFilterChoices;
using Messages = std::vector<uint32_t>;

class FilterBar : public bars_test::BarsTest {
 protected:
  FilterBar() {
    bar.SetPickers(
        [this](QWidget*, std::set<uint64_t>& ids) {
          ++pickerRuns;
          if (!pickerConfirms) return false;
          ids = pickedAccounts;
          return true;
        },
        [this](QWidget*, dalvo::TFiltersList& ids, uint64_t type) {
          ++pickerRuns;
          pickedType = type;
          if (!pickerConfirms) return false;
          ids = pickedIds;
          return true;
        });
  }

  void Bind(TFilterButtons buttons = {}) {
    bar.Init(host.Target(), db, "TransactionsFrame_Filters", TCategory::kRootIncomeAndExpense,
             buttons);
    bar.Localize();
    bar.Reload();
  }
  QToolButton* Button(const char* name) { return bar.findChild<QToolButton*>(name); }
  QAction* Item(const char* menu, const QString& name) {
    return bar.findChild<QMenu*>(menu)->findChild<QAction*>(name);
  }
  void ClickFace(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }

  bars_test::NoticeRecorder host;
  TFrameFilters bar;
  int pickerRuns = 0;
  bool pickerConfirms = false;
  std::set<uint64_t> pickedAccounts;
  dalvo::TFiltersList pickedIds;
  uint64_t pickedType = 0;
};

TEST_F(FilterBar, AFaceClickTogglesTheFilterWithoutDroppingItsChoice) {
  Bind();
  const uint64_t food = Entry(u"Food", TCategory::kRootExpense);
  bar.Reload();
  Item("CategoriesMenu", "CatMenu_Item" + QString::number(food))->trigger();
  EXPECT_TRUE(bar.IsFilterOn(F::kCategory));
  EXPECT_EQ(host.Messages(), Messages{Notices::kRebuild});

  ClickFace("BtCategory");
  EXPECT_TRUE(Button("BtCategory")->isChecked());  // nothing changes during the click
  // Each Messages read takes the notices so far, so this kRebuild is the toggle's own, and the
  // face shows unchecked only after that read.
  EXPECT_EQ(host.Messages(), Messages{Notices::kRebuild});
  EXPECT_FALSE(Button("BtCategory")->isChecked());
  dalvo::TFiltersList ids;
  bar.GetCategoryFilter(ids);
  // While the filter is off it reports no ids, though Food stays chosen, so a second face click
  // restores it.
  EXPECT_TRUE(ids.empty());
  ClickFace("BtCategory");
  host.Take();
  bar.GetCategoryFilter(ids);
  EXPECT_EQ(ids, dalvo::TFiltersList{food});
}

TEST_F(FilterBar, CaptionsNameOneEntryCountSeveralAndGoBlankForADeletedOne) {
  Bind();
  const uint64_t a = Entry(u"Rent", TCategory::kRootExpense);
  const uint64_t b = Entry(u"Salary", TCategory::kRootIncome);
  const uint64_t c = Entry(u"Gifts", TCategory::kRootIncomeAndExpense);
  pickerConfirms = true;
  pickedIds = {a, b, c};
  bar.Reload();
  Item("CategoriesMenu", "CatMenu_Root4")->trigger();  // "Select category..."
  EXPECT_EQ(pickedType, 4u);
  // Three picked entries show as a count and a single one shows its name; once that entry is
  // deleted and the bar reloaded, the face goes blank.
  EXPECT_EQ(Button("BtCategory")->text(), "Categories (3)");
  pickedIds = {a};
  Item("CategoriesMenu", "CatMenu_Root4")->trigger();
  EXPECT_EQ(Button("BtCategory")->text(), "Rent");
  ASSERT_TRUE(db.DeleteCategory(a));
  bar.Reload();
  EXPECT_EQ(Button("BtCategory")->text(), "");
}

TEST_F(FilterBar, AnAccountItemBecomesTheOnlyChoiceAndACancelledPickerKeepsTheChoice) {
  TFilterButtons buttons;
  buttons.account = true;
  Bind(buttons);
  const uint64_t cash = build.Account(u"Cash");
  const uint64_t bank = build.Account(u"Bank");
  bar.Reload();
  pickerConfirms = true;
  pickedAccounts = {cash, bank};
  Item("AccountsMenu", "BtSelectAccounts")->trigger();
  EXPECT_EQ(Button("BtAccount")->text(), "Accounts (2)");
  // Choosing Bank from the menu replaces the two picked accounts with Bank alone and keeps the
  // filter on.
  Item("AccountsMenu", "Account_Item" + QString::number(bank))->trigger();
  std::set<uint64_t> ids;
  bar.GetAccountFilter(ids);
  EXPECT_EQ(ids, std::set<uint64_t>{bank});
  EXPECT_TRUE(Button("BtAccount")->isChecked());
  host.Take();

  pickerConfirms = false;
  // A cancelled picker keeps Bank as the choice, and because the filter is still on a rebuild is
  // still sent.
  Item("AccountsMenu", "BtSelectAccounts")->trigger();
  bar.GetAccountFilter(ids);
  EXPECT_EQ(ids, std::set<uint64_t>{bank});
  EXPECT_EQ(host.Messages(), Messages{Notices::kRebuild});  // the filter is on
}

TEST_F(FilterBar, AnEntryWithSubEntriesIsChosenThroughItsSubmenusFirstItem) {
  Bind();
  const uint64_t car = Entry(u"Car", TCategory::kRootExpense);
  Entry(u"Fuel", car);
  bar.Reload();
  QMenu* submenu = bar.findChild<QMenu*>("CatMenu_Item" + QString::number(car));
  ASSERT_NE(submenu, nullptr);
  // Car has a child, so its entry is a submenu whose first item, named with Root and Car's id,
  // picks Car itself without running the picker.
  submenu->findChild<QAction*>("CatMenu_Root" + QString::number(car))->trigger();
  dalvo::TFiltersList ids;
  bar.GetCategoryFilter(ids);
  EXPECT_EQ(ids, dalvo::TFiltersList{car});
  EXPECT_EQ(pickerRuns, 0);
}

TEST_F(FilterBar, MenusAreBuiltAgainWhenTheDirectoriesChangeNotWhenATransactionDoes) {
  TFilterButtons buttons;
  buttons.account = true;
  Bind(buttons);
  const uint64_t cash = build.Account(u"Cash");
  const uint64_t paid = build.Transaction(cash, 0, 5, 0, kToday);
  bar.Reload();
  const int builds = bar.MenuBuilds();
  auto edited =
      std::make_unique<dalvo::TTransaction>(*dalvo::testing::Stored<dalvo::TTransaction>(db, paid));
  // Editing one transaction and adding another leave the build count alone, while a new category,
  // a new account and a Localize each force one rebuild: builds + 3.
  edited->amountPaid = 8;
  ASSERT_TRUE(db.UpdateEntry(std::move(edited)));
  build.Transaction(cash, 0, 2, 0, kToday);
  bar.Reload();
  EXPECT_EQ(bar.MenuBuilds(), builds);
  EXPECT_NE(Item("AccountsMenu", "Account_Item" + QString::number(cash)), nullptr);

  const uint64_t rent = Entry(u"Rent", TCategory::kRootExpense);
  bar.Reload();
  EXPECT_EQ(bar.MenuBuilds(), builds + 1);
  EXPECT_NE(Item("CategoriesMenu", "CatMenu_Item" + QString::number(rent)), nullptr);
  const uint64_t bank = build.Account(u"Bank");
  bar.Reload();
  EXPECT_NE(Item("AccountsMenu", "Account_Item" + QString::number(bank)), nullptr);
  bar.Localize();  // the root items' texts are the language's
  bar.Reload();
  EXPECT_EQ(bar.MenuBuilds(), builds + 3);
}

TEST_F(FilterBar, FixedMenusSwitchTheirFilterOnAndNotifyEachTime) {
  TFilterButtons buttons;
  buttons.transactionStatus = true;
  Bind(buttons);
  // Triggering the same item twice still notifies twice; Reconciled then gives status 2, and the
  // two items are checked as one exclusive group.
  Item("TransactionStatusMenu", "BtCleared")->trigger();
  EXPECT_TRUE(Button("BtTransactionStatus")->isChecked());
  Item("TransactionStatusMenu", "BtCleared")->trigger();
  EXPECT_EQ(host.Messages(), (Messages{Notices::kRebuild, Notices::kRebuild}));
  Item("TransactionStatusMenu", "BtReconciled")->trigger();
  EXPECT_EQ(bar.GetTransactionStatusFilter(), 2);
  EXPECT_TRUE(Item("TransactionStatusMenu", "BtReconciled")->isChecked());
  EXPECT_FALSE(Item("TransactionStatusMenu", "BtCleared")->isChecked());
}

TEST_F(FilterBar, TypingTellsTheHostOnceAfterAPauseAndEmptyingAtOnce) {
  Bind();
  auto* search = bar.findChild<QLineEdit*>("EdSearch");
  QTest::keyClicks(search, "abc");
  EXPECT_EQ(host.Messages(), Messages{});
  // The search timer holds the notice back; after a 600 ms wait exactly one rebuild has arrived.
  EXPECT_TRUE(bar.findChild<QTimer*>("SearchTimer")->isActive());
  QTest::qWait(600);
  EXPECT_EQ(host.Messages(), Messages{Notices::kRebuild});
  EXPECT_EQ(bar.GetSearchText(), "abc");

  // Emptying the text notifies at once, and the clear action also stops the pending timer, so no
  // later notice follows.
  search->clear();
  EXPECT_EQ(host.Messages(), Messages{Notices::kRebuild});
  QTest::keyClicks(search, "x");
  search->findChild<QAction*>("BtClearSearch")->trigger();  // the clear button
  EXPECT_EQ(host.Messages(), (Messages{Notices::kRebuild, Notices::kRebuild}));
  QTest::qWait(600);  // the typing's pause was cut short by the clearing
  EXPECT_EQ(host.Messages(), Messages{});
}

TEST_F(FilterBar, UnboundTheBarTellsNobodyAndASecondInitChangesNothing) {
  // Before Bind, a face click turns the payee filter on but no host hears of it, and Localize
  // leaves the caption empty.
  ClickFace("BtPayee");
  bar.Localize();
  EXPECT_EQ(Button("BtPayee")->text(), "");
  EXPECT_EQ(host.Messages(), Messages{});
  EXPECT_TRUE(bar.IsFilterOn(F::kPayee));
  TFilterButtons buttons;
  buttons.loanStatus = true;
  Bind(buttons);
  EXPECT_FALSE(bar.IsFilterOn(F::kPayee));  // binding starts with every filter off
  // Because the bar is already bound, loan status stays the only optional face shown and BtAccount
  // stays hidden.
  Bind(TFilterButtons{});                   // ignored
  bar.resize(1600, 40);
  bar.show();
  QTest::qWait(10);
  EXPECT_TRUE(Button("BtLoanStatus")->isVisible());
  EXPECT_FALSE(Button("BtAccount")->isVisible());
  // After Done neither the face click nor the loan menu posts anything, yet the loan choice is
  // still recorded.
  bar.Done();
  ClickFace("BtPayee");
  Item("LoanStatusMenu", "BtLoanCompleted")->trigger();
  EXPECT_EQ(host.Messages(), Messages{});
  EXPECT_TRUE(bar.LoanCompletedChosen());
}

}  // namespace
