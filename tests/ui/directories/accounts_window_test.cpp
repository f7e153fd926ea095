/*
 * Drives the accounts window, the account and group editors and the accounts panel with real
 * clicks and key presses against the fixture's database, then checks what was stored. Each editor
 * dialog is handled by a callback set up before the action that opens it; the callback finds
 * fields by object name, fills them and confirms. The fixture adds euros and dollars, makes euros
 * the default and values one dollar at half a euro, so the tests can check converted balances.
 */
#include "ui/directories/form_accounts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "tests/ui/directories/directories_fixture.h"
#include "ui/common/row_tree_view.h"
#include "ui/directories/accounts_frame.h"
#include "ui/directories/accounts_panel_rows.h"
#include "ui/directories/accounts_window_rows.h"
#include "ui/directories/form_edit_acc_group.h"
#include "ui/directories/form_edit_account.h"

namespace {

using directories_test::DirectoriesTest;
using VTUtils::VTNode;

class AccountsWindow : public DirectoriesTest {
 protected:
  // The balance checks below rely on this rate: 50 euros count as 100 dollars, and 200 dollars as
  // 100 euros.
  AccountsWindow() {
    eur = build.Currency(u"EUR", u"Euro");
    usd = build.Currency(u"USD", u"Dollar");
    db.defaultCurrencyId = eur;
    db.SetExchangeRate(usd, eur, 0.5);
  }

  // Fills the next editor of type T and confirms it.
  template <class T>
  static void WhenEditor(const std::function<void(T&)>& fill) {
    // The type check closes and reports any other dialog rather than filling the wrong fields. The
    // timer rejects the editor after five seconds if the fill never closes it, so a stuck dialog
    // cannot hang the run; with the editor as the timer's context, the call is dropped once the
    // editor is gone.
    window_test::WhenModal([fill](QWidget* modal) {
      auto* editor = dynamic_cast<T*>(modal);
      if (!editor) {
        ADD_FAILURE() << "not the editor expected";
        modal->close();
        return;
      }
      QTimer::singleShot(5000, editor, &QDialog::reject);
      fill(*editor);
    });
  }
  static void Choose(QComboBox* box, const QString& text) {
    // findText gives -1 when no item has that text, which leaves the box with no current item
    // rather than failing here.
    box->setCurrentIndex(box->findText(text));
  }

  uint64_t eur = 0, usd = 0;
};

TEST_F(AccountsWindow, AGroupAndTwoAccountsInTwoCurrenciesReachThePanel) {
  TFormAccounts window(session, nullptr);
  window.Reload();
  window.show();
  auto* add = window.findChild<QToolButton*>("BtAdd");

  // The first Add shows the menu; choosing Group adds a group.
  QTest::mouseClick(add, Qt::LeftButton);
  EXPECT_TRUE(window.AddMenu()->isVisible());
  window.AddMenu()->hide();
  WhenEditor<TFormEditAccGroup>([](TFormEditAccGroup& editor) {
    QTest::keyClicks(editor.findChild<QLineEdit*>("EdName"), "Bank");
    Choose(editor.findChild<QComboBox*>("CBCurrency"), "Dollar");
    QTest::mouseClick(editor.AccessBar().OkButton(), Qt::LeftButton);
  });
  // The editor callback is set before this trigger because it must already be waiting when the
  // dialog opens.
  window.findChild<QAction*>("BtGroup")->trigger();
  ASSERT_EQ(window.Rows().Rows().RowCount(), 1u);

  // From then on Add adds that kind; Account is chosen once for accounts.
  WhenEditor<TFormEditAccount>([](TFormEditAccount& editor) {
    QTest::keyClicks(editor.findChild<QLineEdit*>("EdName"), "Checking");
    Choose(editor.findChild<QComboBox*>("CBGroup"), "Bank");
    Choose(editor.findChild<QComboBox*>("CBCurrency"), "Dollar");
    auto* balance = editor.findChild<QLineEdit*>("EdInitialBalance");
    balance->clear();
    QTest::keyClicks(balance, "200");
    QTest::mouseClick(editor.AccessBar().OkButton(), Qt::LeftButton);
  });
  window.findChild<QAction*>("BtAccount")->trigger();
  // No currency is chosen here, so Savings keeps the default, euros, which the panel loop below
  // checks.
  WhenEditor<TFormEditAccount>([](TFormEditAccount& editor) {
    QTest::keyClicks(editor.findChild<QLineEdit*>("EdName"), "Savings");
    Choose(editor.findChild<QComboBox*>("CBGroup"), "Bank");
    auto* balance = editor.findChild<QLineEdit*>("EdInitialBalance");
    balance->clear();
    QTest::keyClicks(balance, "50");
    QTest::mouseClick(editor.AccessBar().OkButton(), Qt::LeftButton);
  });
  QTest::mouseClick(add, Qt::LeftButton);

  TAccountsWindowRows& rows = window.Rows();
  ASSERT_EQ(rows.Rows().RowCount(), 3u);
  const VTNode& bank = rows.Rows().Root().Child(0);
  EXPECT_EQ(rows.Data(bank)->name, "Bank");
  EXPECT_EQ(bank.ChildCount(), 2);
  // The group sums in its own currency: Checking's 200 dollars plus Savings' 50 euros at 0.5 euro
  // per dollar, that is 100 dollars, give 300.
  EXPECT_DOUBLE_EQ(rows.Data(bank)->balance, 200 + 50 * 2);  // in dollars
  EXPECT_TRUE(window.Tree()->IsExpanded(bank));

  // The panel: each account in its currency, the group in its own, the
  // overall row in euros; selecting the group chooses dollars.
  TAccountsFrame panel(session, nullptr);
  panel.Init(nullptr);
  panel.SetBalanceDay(false, dalvo::ADate(kToday));
  TAccountsPanelRows& panelRows = panel.Rows();
  const VTNode& overall = panelRows.Rows().Root().Child(0);
  // The overall row converts to euros: 200 dollars times 0.5 is 100, plus Savings' 50 euros, gives
  // 150.
  EXPECT_DOUBLE_EQ(panelRows.Data(overall)->balance, 200 * 0.5 + 50);
  const VTNode& group = overall.Child(0);
  EXPECT_EQ(panelRows.Data(group)->currencyId, usd);
  EXPECT_DOUBLE_EQ(panelRows.Data(group)->balance, 300);
  for (int i = 0; i < group.ChildCount(); ++i) {
    const TAccountNodeData& account = *panelRows.Data(group.Child(i));
    EXPECT_EQ(account.currencyId, account.name == "Savings" ? eur : usd);
  }
  panel.SelectAccount(panelRows.Data(group)->id);
  uint64_t currency = 0;
  std::set<uint64_t> accounts;
  panel.GetSelectedAccounts(currency, accounts);
  EXPECT_EQ(currency, usd);
  EXPECT_EQ(accounts.size(), 2u);
}

TEST_F(AccountsWindow, DeletingAsksFirstAndDropsMoveAccountsOutOfGroups) {
  const uint64_t bank = Group(u"Bank", eur);
  const uint64_t cash = Account(u"Cash", eur, 10, bank);
  TFormAccounts window(session, nullptr);
  window.Reload();
  window.show();
  // With Cash focused as the only account of its group, Up is expected to be disabled.
  window.Tree()->SetFocusedNode(window.Rows().FindRow(cash));
  EXPECT_FALSE(window.findChild<QToolButton*>("BtUp")->isEnabled());

  window.DropOn(nullptr);  // below the rows: out of its group
  // A null drop target takes the account out of its group, stored as groupId 0, and the change is
  // recorded as one edit undo step.
  EXPECT_EQ(dalvo::testing::Stored<dalvo::TAccount>(db, cash)->groupId, 0u);
  EXPECT_EQ(session.CanUndo(), uint32_t(dalvo::kUndoEdit));

  window.Tree()->SetFocusedNode(window.Rows().FindRow(bank));
  // Answering No leaves the group stored; the message shown is then taken and its text checked.
  window_test::AnswerMessageBoxes({QMessageBox::No});
  QTest::mouseClick(window.findChild<QPushButton*>("BtDel"), Qt::LeftButton);
  EXPECT_NE(dalvo::testing::Stored<dalvo::TAccGroup>(db, bank), nullptr);
  const auto asked = TMessageBox::TakeShown();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "Delete selected item(s)?");
  // A second press answered Yes deletes the group; only Cash remains as a row, because it left the
  // group earlier.
  window_test::AnswerMessageBoxes({QMessageBox::Yes});
  QTest::mouseClick(window.findChild<QPushButton*>("BtDel"), Qt::LeftButton);
  EXPECT_EQ(dalvo::testing::Stored<dalvo::TAccGroup>(db, bank), nullptr);
  EXPECT_EQ(window.Rows().Rows().RowCount(), 1u);
}

TEST_F(AccountsWindow, ANewAccountStartsInTheDefaultCurrencyWithoutAGroup) {
  db.SetCurrentUser(4);  // a user's working values: no default currency of their own
  db.defaultCurrencyId = eur;
  // Execute with id 0 opens the editor for a new account and returns the stored id.
  TFormEditAccount editor(session, nullptr);
  WhenEditor<TFormEditAccount>([](TFormEditAccount& open) {
    EXPECT_EQ(open.findChild<QComboBox*>("CBCurrency")->currentText(), "Euro");
    EXPECT_EQ(open.findChild<QComboBox*>("CBGroup")->currentText(), "<none>");
    auto* balance = open.findChild<QLineEdit*>("EdInitialBalance");
    // The field starts at 0.00, so it is cleared first; otherwise the typed text would be added to
    // it.
    EXPECT_EQ(balance->text(), "0.00");
    balance->clear();
    QTest::keyClicks(balance, "-12");  // a minus sign at the start
    EXPECT_EQ(balance->text(), "-12");
    open.findChild<QCheckBox*>("CBHideAccount")->setChecked(true);
    QTest::mouseClick(open.AccessBar().OkButton(), Qt::LeftButton);
  });
  const uint64_t id = editor.Execute(0);
  const dalvo::TAccount* stored = dalvo::testing::Stored<dalvo::TAccount>(db, id);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->currencyId, eur);
  EXPECT_EQ(stored->groupId, 0u);
  EXPECT_DOUBLE_EQ(stored->initialBalance, -12);
  EXPECT_EQ(stored->visible, 0);
  // The new account belongs to the user made current above, 4, not to the user the fixture logs
  // in.
  EXPECT_EQ(stored->header.ownerId, 4u);
}

TEST_F(AccountsWindow, AnOperatorAfterADigitOpensTheCalculator) {
  const uint64_t cash = Account(u"Cash", eur, 10);
  TFormEditAccount editor(session, nullptr);
  WhenEditor<TFormEditAccount>([](TFormEditAccount& open) {
    auto* balance = open.findChild<QLineEdit*>("EdInitialBalance");
    // The cursor is put after the last digit of the stored balance of 10, so the operator typed
    // next follows a digit.
    balance->setCursorPosition(balance->text().size());
    // This handler is set before the key that opens the calculator; entering 5 and = makes the
    // calculator add 5 to the 10 already there.
    window_test::WhenModal([](QWidget* calculator) {
      EXPECT_EQ(calculator->objectName(), "FormCalculator");
      QTest::keyClicks(calculator, "5=");
      QTest::mouseClick(calculator->findChild<QPushButton*>("BtOK"), Qt::LeftButton);
      // OK is pressed a second time only if the first press left the calculator open.
      if (calculator->isVisible()) {
        QTest::mouseClick(calculator->findChild<QPushButton*>("BtOK"), Qt::LeftButton);
      }
    });
    // Typing + after a digit opens the calculator modally; when it closes, its result, 15, is
    // written back with two decimals.
    QTest::keyClicks(balance, "+");
    EXPECT_EQ(balance->text(), "15.00");
    QTest::mouseClick(open.AccessBar().OkButton(), Qt::LeftButton);
  });
  EXPECT_EQ(editor.Execute(cash), cash);
  EXPECT_DOUBLE_EQ(dalvo::testing::Stored<dalvo::TAccount>(db, cash)->initialBalance, 15);
}

TEST_F(AccountsWindow, ADisabledCurrencyStaysWithItsAccountAndCancelKeepsANewGroup) {
  // The 0 passed as the third argument makes Mark the disabled currency of this test.
  const uint64_t mark = build.Currency(u"DEM", u"Mark", 0);
  const uint64_t old = Account(u"Old", mark, 3);
  TFormEditAccount editor(session, nullptr);
  WhenEditor<TFormEditAccount>([](TFormEditAccount& open) {
    // Although Mark is disabled, it stays the chosen currency of the stored account that uses it.
    EXPECT_EQ(open.findChild<QComboBox*>("CBCurrency")->currentText(), "Mark");
    window_test::WhenModal([](QWidget* modal) {
      auto* group = dynamic_cast<TFormEditAccGroup*>(modal);
      ASSERT_NE(group, nullptr);
      QTest::keyClicks(group->findChild<QLineEdit*>("EdName"), "Later");
      QTest::mouseClick(group->AccessBar().OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(open.findChild<QToolButton*>("CBAddGroup"), Qt::LeftButton);
    auto* groups = open.findChild<QComboBox*>("CBGroup");
    EXPECT_EQ(groups->count(), 2);
    EXPECT_EQ(groups->currentText(), "<none>");
    // Rejecting the account editor makes Execute return 0 and leaves the account unchanged, while
    // the group created meanwhile stays stored.
    open.reject();
  });
  EXPECT_EQ(editor.Execute(old), 0u);
  EXPECT_EQ(dalvo::testing::Stored<dalvo::TAccount>(db, old)->currencyId, mark);
  std::vector<dalvo::TAccGroup> groups;
  db.GetAccountGroups(groups);
  EXPECT_EQ(groups.size(), 1u);
}

}  // namespace
