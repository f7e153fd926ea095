/*
 * Drives the split editor, TFormBatchTransactions, as a user would through SplitFixture. The tests
 * type into its in-cell editors, click fixed and header cells, and answer modal dialogs and
 * message boxes, then read back its Rows() and what SplitStore stored. They follow a split from
 * typing to storage, reopening, editing and undo. They also check the price, quantity and amount
 * arithmetic, the transfer dialog TFormTransferInfo in one and two currencies, key handling in
 * cells and grid, locked and odd splits, refused saves, screen-reader access to the check column,
 * and that Cancel stores nothing. CurrentRow, SelectRow and FixedCellClick count rows from 1,
 * while Parts() and FirstBadRow count from 0.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTableView>
#include <algorithm>

#include "db/entries/user.h"
#include "split_test_support.h"
#include "tests/ui/editor/dialog_test_support.h"
#include "ui/common/entry_editors.h"
#include "ui/editor/amount_fields.h"
#include "ui/split/form_transfer_info.h"
#include "ui/split/split_editor.h"
#include "ui/split/split_row_math.h"
#include "ui/split/split_store.h"
#include "ui/support/active_accessibility.h"

using namespace split_test;
using namespace window_test;

namespace {

// Every editor opens on this day, and stored parts are expected to carry it.
const dalvo::ADate kDay(kToday);

// Sort key for stored parts: their amount paid.
double Paid(const dalvo::TTransaction& t) { return t.amountPaid; }

// Helpers that act on the editor and its dialogs the way a user does, on top of the accounts and
// database that SplitFixture sets up.
class SplitEditor : public SplitFixture {
 protected:
  // Drives the transfer dialog that the next click opens: the target
  // account, then the amount withdrawn, then OK.
  void WhenTransferOpens(uint64_t target, const QString& withdrawn, double* shownRate = nullptr) {
    // The callback runs on the next modal window. The rate is read before the amount is typed, so
    // it is the rate the dialog offered rather than one derived from the amount.
    WhenModal([this, target, withdrawn, shownRate](QWidget* modal) {
      ChooseTarget(modal, target);
      if (shownRate != nullptr) *shownRate = TypedNumberOr(Edit(modal, "EdExRate")->text());
      TypeInto(Edit(modal, "EdFromAmount"), withdrawn);
      Button(modal, "BtOk")->click();
    });
  }

  // Chooses an account in a list of the accounts as the user does.
  void ChooseAccount(QComboBox* box, uint64_t account) {
    ASSERT_NE(box, nullptr);
    // The index comes from the database's own account list, so it matches the box only while the
    // box lists the accounts in that order. activated is emitted by hand because setCurrentIndex
    // does not emit it, while a user's pick does.
    std::vector<dalvo::TAccount> accounts;
    Db().GetAccounts(accounts, false, false, 0, 0, dalvo::ADate::Today());
    for (size_t i = 0; i < accounts.size(); ++i) {
      if (accounts[i].header.id != account) continue;
      box->setCurrentIndex(static_cast<int>(i));
      emit box->activated(static_cast<int>(i));
    }
  }
  void ChooseTarget(QWidget* transfer, uint64_t target) {
    ChooseAccount(FindChild<QComboBox>(transfer, QStringLiteral("CBToAccount")), target);
  }

  // Two rows typed as a person does: Bread for 20, then Milk for 5.
  static void TypeBreadAndMilk(TFormBatchTransactions& editor) {
    // Row 1 gets Bread 20; NewExecute adds and selects row 2, which gets Milk 5, leaving the
    // current row at 2.
    TypeInto(Edit(&editor, "EdTransactionName"), QStringLiteral("Bread"));
    TypeInto(Edit(&editor, "EdValueEdit"), QStringLiteral("20"));
    editor.NewExecute();
    TypeInto(Edit(&editor, "EdTransactionName"), QStringLiteral("Milk"));
    TypeInto(Edit(&editor, "EdValueEdit"), QStringLiteral("5"));
  }

  // Returns -1 when the text does not read as a number, so a failed read shows as a mismatch
  // rather than as 0.
  static double TypedNumberOr(const QString& text) { return TypedNumber(text).value_or(-1); }

  // Turns the current expense row into a transfer from and to the split's
  // account, as two clicks on its kind cell do.
  static void MakeTransfer(TFormBatchTransactions& editor) {
    // The first click turns an expense row into income, as the fixed-cells test shows; the second
    // turns it into a transfer.
    editor.FixedCellClick(1, editor.CurrentRow());
    editor.FixedCellClick(1, editor.CurrentRow());
  }
};

TEST_F(SplitEditor, AReceiptIsSavedReopenedShortenedAndUndoneInOneStep) {
  // Seeds the first tax-history slot; the header menu's first item is expected to read -10% from
  // it.
  GetSettings().WriteInteger(QStringLiteral("Main"), QStringLiteral("TaxHistory_0"), -1000);
  auto editor = NewEditor();
  ASSERT_TRUE(editor->Open(kDay, 0, 0, checking_));
  editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
  ASSERT_EQ(editor->Rows().PartCount(), 1);
  EXPECT_EQ(editor->SplitAccountId(), checking_);
  TypeInto(Edit(editor.get(), "EdName"), QStringLiteral("Receipt"));
  const QStringList amounts{"10", "20", "30", "40", "50"};
  // Row 1 takes 10; each later amount first presses Insert, which adds a row and moves to it, so
  // row i+1 gets amounts[i].
  for (int i = 0; i < amounts.size(); ++i) {
    if (i > 0) QTest::keyClick(editor.get(), Qt::Key_Insert);
    ASSERT_EQ(editor->CurrentRow(), i + 1);
    TypeInto(Edit(editor.get(), "EdValueEdit"), amounts[i]);
  }
  // The transfer row: a new row, two clicks on its kind cell, the dialog.
  editor->NewExecute();
  MakeTransfer(*editor);
  // A transfer of 100 from checking to savings; both accounts share one currency, so 100 is both
  // paid and received.
  WhenTransferOpens(savings_, QStringLiteral("100"));
  Button(editor.get(), "BtTransferButton")->click();
  Settle();
  // 10 % off every row from the header's menu, then none on the transfer.
  editor->HeaderCellClick(editor->Rows().ColumnOf(SplitColumn::kTaxDiscount));
  QMenu* taxMenu = editor->Menu("TaxMenu");
  FindAction(taxMenu, QStringLiteral("TaxMenuItem_0"))->trigger();
  EXPECT_EQ(FindAction(taxMenu, QStringLiteral("TaxMenuItem_0"))->text(), QStringLiteral("-10%"));
  taxMenu->hide();
  TypeInto(Edit(editor.get(), "EdTaxEdit"), QStringLiteral("0"));
  EXPECT_DOUBLE_EQ(editor->Rows().Totals().tax, -15);
  Button(editor.get(), "BtOk")->click();
  ASSERT_EQ(editor->result(), QDialog::Accepted);
  EXPECT_EQ(Session().CanUndo(), dalvo::kUndoAdd);

  const uint64_t splitId = SplitNamed(u"Receipt");
  ASSERT_NE(splitId, 0u);
  std::vector<dalvo::TTransaction> stored = StoredParts(splitId);
  ASSERT_EQ(stored.size(), 6u);
  // Sorted by amount paid, the five expense parts come first and the 100 transfer last, so
  // stored[5] is the transfer.
  std::sort(stored.begin(), stored.end(),
            [](const auto& a, const auto& b) { return Paid(a) < Paid(b); });
  // Each stored amount is the typed amount plus its tax: 10 - 1 = 9, up to 50 - 5 = 45.
  const double expected[] = {9, 18, 27, 36, 45};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(stored[i].amountPaid, expected[i]);  // the discount included
    EXPECT_DOUBLE_EQ(stored[i].taxOrDiscount, -(i + 1));
    EXPECT_EQ(stored[i].amountReceived, 0);
    EXPECT_EQ(stored[i].sourceAccountId, checking_);
    EXPECT_EQ(stored[i].targetAccountId, 0u);
    EXPECT_EQ(stored[i].date, kDay);
  }
  EXPECT_EQ(stored[5].sourceAccountId, checking_);
  EXPECT_EQ(stored[5].targetAccountId, savings_);
  EXPECT_DOUBLE_EQ(stored[5].amountPaid, 100);
  EXPECT_DOUBLE_EQ(stored[5].amountReceived, 100);
  std::vector<uint64_t> oldIds;
  // Ids are read in StoredParts order, the order that the undo check later compares against.
  for (const auto& part : StoredParts(splitId)) oldIds.push_back(part.header.id);

  // Reopened, the rows show their amounts without the discount.
  auto again = NewEditor();
  // Opened by the id of the third stored part and the split id, with no account given.
  ASSERT_TRUE(again->Open(kDay, oldIds[2], splitId, 0));
  Settle();
  ASSERT_EQ(again->Rows().PartCount(), 6);
  EXPECT_EQ(again->CurrentRow(), 3);  // the part it was opened on
  // The first row shows 10 with tax -1: the stored 9 minus the -1 tax.
  EXPECT_DOUBLE_EQ(again->Rows().Parts()[0].amountPaid, 10);
  EXPECT_DOUBLE_EQ(again->Rows().Parts()[0].taxOrDiscount, -1);
  // Four rows: the first two go.
  again->SelectRow(1);
  again->DeleteExecute();
  again->SelectRow(1);
  again->DeleteExecute();
  ASSERT_EQ(again->Rows().PartCount(), 4);
  Button(again.get(), "BtOk")->click();
  ASSERT_EQ(again->result(), QDialog::Accepted);
  EXPECT_EQ(Session().CanUndo(), dalvo::kUndoEdit);
  // The re-save stores the remaining parts: 30, 40 and 50 less their tax give 27, 36 and 45, plus
  // the 100 transfer.
  stored = StoredParts(splitId);
  ASSERT_EQ(stored.size(), 4u);
  std::vector<double> paid;
  for (const auto& part : stored) {
    paid.push_back(part.amountPaid);
    EXPECT_EQ(std::count(oldIds.begin(), oldIds.end(), part.header.id), 0);  // new ids
  }
  std::sort(paid.begin(), paid.end());
  EXPECT_EQ(paid, (std::vector<double>{27, 36, 45, 100}));

  // One undo brings back the six parts with their ids.
  Session().Undo();
  std::vector<uint64_t> restored;
  for (const auto& part : StoredParts(splitId)) restored.push_back(part.header.id);
  EXPECT_EQ(restored, oldIds);
  Session().Undo();
  EXPECT_EQ(SplitNamed(u"Receipt"), 0u);
  EXPECT_TRUE(StoredParts(splitId).empty());
}

TEST_F(SplitEditor, PriceQuantityAndAmountFollowTheTypingAndEscReturnsToTheGrid) {
  auto editor = NewEditor();
  ASSERT_TRUE(editor->Open(kDay, 0, 0, checking_));
  editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
  QLineEdit* amount = Edit(editor.get(), "EdValueEdit");
  QLineEdit* quantity = Edit(editor.get(), "EdQuantityEdit");
  QLineEdit* price = Edit(editor.get(), "EdPriceEdit");
  TypeInto(amount, QStringLiteral("30"));
  TypeInto(quantity, QStringLiteral("3"));
  // An amount of 30 over a quantity of 3 gives a price of 10.
  EXPECT_DOUBLE_EQ(TypedNumberOr(price->text()), 10);
  TypeInto(price, QStringLiteral("12"));
  // A new price keeps the quantity: 12 × 3 = 36.
  EXPECT_DOUBLE_EQ(editor->Rows().Parts()[0].amountPaid, 36);
  EXPECT_DOUBLE_EQ(TypedNumberOr(amount->text()), 36);
  TypeInto(amount, QStringLiteral("24"));
  // A new amount keeps the price: 24 / 12 = 2.
  EXPECT_DOUBLE_EQ(editor->Rows().Parts()[0].quantity, 2);
  EXPECT_EQ(quantity->text(), QStringLiteral("2"));
  // Emptying the quantity empties the price.
  TypeInto(quantity, QString());
  EXPECT_TRUE(price->text().isEmpty());

  amount->setFocus();
  // Esc in a cell editor hands focus back to the grid and leaves the dialog open.
  QTest::keyClick(amount, Qt::Key_Escape);
  Settle();
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), editor->Grid());
}

TEST_F(SplitEditor, ATransferBetweenTwoCurrenciesStoresBothSidesWithTheRate) {
  // Needs a fixture account in another currency; at a rate of 1 the two amounts could not be told
  // apart.
  ASSERT_NE(foreign_, 0u);
  const uint64_t main = Db().GetAccountCurrency(checking_);
  const uint64_t other = Db().GetAccountCurrency(foreign_);
  const double rate = Db().GetExchangeRate(main, other);
  ASSERT_NE(rate, 1.0);
  auto editor = NewEditor();
  ASSERT_TRUE(editor->Open(kDay, 0, 0, checking_));
  TypeInto(Edit(editor.get(), "EdName"), QStringLiteral("Trip money"));
  MakeTransfer(*editor);
  double shownRate = 0;
  WhenTransferOpens(foreign_, QStringLiteral("200"), &shownRate);
  Button(editor.get(), "BtTransferButton")->click();
  Settle();
  // The dialog offers the database's exchange rate between the two currencies.
  EXPECT_NEAR(shownRate, rate, 1e-6);
  const dalvo::TTransaction& row = editor->Rows().Parts()[0];
  EXPECT_EQ(row.sourceAccountId, checking_);
  EXPECT_EQ(row.targetAccountId, foreign_);
  Button(editor.get(), "BtOk")->click();
  ASSERT_EQ(editor->result(), QDialog::Accepted);

  const std::vector<dalvo::TTransaction> stored = StoredParts(SplitNamed(u"Trip money"));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].sourceAccountId, checking_);
  EXPECT_EQ(stored[0].targetAccountId, foreign_);
  EXPECT_DOUBLE_EQ(stored[0].amountPaid, 200);
  // The amount received must be within 0.006 of 200 × rate.
  EXPECT_NEAR(stored[0].amountReceived, 200 * rate, 0.006);
}

TEST_F(SplitEditor, TheTransferDialogKeepsOneCurrencyAtOneAndRecomputesTheOldestValue) {
  TFormTransferInfo transfer(Session(), nullptr);
  // One currency: the amount received is the amount withdrawn.
  ASSERT_TRUE(transfer.Prepare(checking_, savings_, checking_, 50, 0));
  EXPECT_FALSE(Edit(&transfer, "EdExRate")->isVisibleTo(&transfer));
  EXPECT_FALSE(Edit(&transfer, "EdToAmount")->isVisibleTo(&transfer));
  TypeInto(Edit(&transfer, "EdFromAmount"), QStringLiteral("75"));
  uint64_t source = 0, target = 0;
  double out = 0, in = 0;
  transfer.Collect(source, target, out, in);
  EXPECT_EQ(source, checking_);
  EXPECT_EQ(target, savings_);
  EXPECT_EQ(out, 75);
  EXPECT_EQ(in, 75);

  // Two currencies, both amounts given: the rate is their ratio; after the
  // amount received, a new rate recomputes the amount withdrawn.
  TFormTransferInfo second(Session(), nullptr);
  // 100 withdrawn and 250 received give a rate of 2.5. Typing 300 received and then a rate of 3
  // recomputes the amount withdrawn as 300 / 3 = 100.
  ASSERT_TRUE(second.Prepare(checking_, foreign_, checking_, 100, 250));
  EXPECT_DOUBLE_EQ(TypedNumberOr(Edit(&second, "EdExRate")->text()), 2.5);
  TypeInto(Edit(&second, "EdToAmount"), QStringLiteral("300"));
  TypeInto(Edit(&second, "EdExRate"), QStringLiteral("3"));
  second.Collect(source, target, out, in);
  EXPECT_DOUBLE_EQ(in, 300);
  EXPECT_DOUBLE_EQ(out, 100);
}

TEST_F(SplitEditor, ATransferInOneCurrencyShowsOneAmountAndRefusesAnEmptyOne) {
  auto editor = NewEditor();
  ASSERT_TRUE(editor->Open(kDay, 0, 0, checking_));
  MakeTransfer(*editor);
  // An empty amount is named and stored nowhere; Esc leaves the row as it was.
  WhenModal([this](QWidget* modal) {
    // Inside the dialog: the one-currency layout hides the rate and received fields. An empty
    // amount then keeps the dialog open after OK, with one message naming the Amount field.
    ChooseTarget(modal, savings_);
    for (const char* name : {"EdExRate", "LbExRate", "EdToAmount", "LbToAmount"})
      EXPECT_FALSE(FindChild<QWidget>(modal, QString::fromLatin1(name))->isVisible()) << name;
    TypeInto(Edit(modal, "EdFromAmount"), QString());
    Button(modal, "BtOk")->click();
    EXPECT_TRUE(modal->isVisible());
    const auto shown = TMessageBox::TakeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("\"Amount\"")))
        << shown[0].text.toStdString();
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  Button(editor.get(), "BtTransferButton")->click();
  Settle();
  // After Esc the row keeps the split's own account as its target.
  EXPECT_EQ(editor->Rows().Parts()[0].targetAccountId, checking_);

  // The one amount typed is withdrawn and received.
  WhenTransferOpens(savings_, QStringLiteral("75"));
  Button(editor.get(), "BtTransferButton")->click();
  Settle();
  const dalvo::TTransaction& row = editor->Rows().Parts()[0];
  EXPECT_EQ(row.sourceAccountId, checking_);
  EXPECT_EQ(row.targetAccountId, savings_);
  EXPECT_EQ(row.amountPaid, 75);
  EXPECT_EQ(row.amountReceived, 75);
}

TEST_F(SplitEditor, EnterMovesDownAndOkAsksBeforeStoringRowsWithoutAnAmount) {
  // The split count before the editor opens, to show that Return and a refused OK store nothing.
  const size_t splits = SplitCount();
  auto editor = NewEditor();
  ASSERT_TRUE(editor->Open(kDay, 0, 0, checking_));
  editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
  editor->NewExecute();
  // NewExecute adds an empty row 2; going back to row 1 puts Bread there.
  editor->SelectRow(1);
  QLineEdit* name = Edit(editor.get(), "EdTransactionName");
  TypeInto(name, QStringLiteral("Bread"));
  // Return in a cell editor moves down to row 2 instead of accepting the dialog.
  QTest::keyClick(name, Qt::Key_Return);
  Settle();
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(SplitCount(), splits);
  EXPECT_EQ(editor->CurrentRow(), 2);
  EXPECT_EQ(editor->Rows().Parts()[0].description, u"Bread");
  QLineEdit* amount = Edit(editor.get(), "EdValueEdit");
  TypeInto(amount, QStringLiteral("4"));
  QTest::keyClick(amount, Qt::Key_Enter);  // on the last row it stays there
  Settle();
  EXPECT_EQ(editor->CurrentRow(), 2);
  EXPECT_EQ(editor->Rows().Parts()[1].amountPaid, 4);
  // In the grid Enter opens the cell's editor.
  editor->Grid()->setFocus();
  // Return on the grid opens the current cell's editor, which takes focus away from the grid.
  QTest::keyClick(editor->Grid(), Qt::Key_Return);
  Settle();
  EXPECT_TRUE(editor->isVisible());
  EXPECT_NE(QApplication::focusWidget(), editor->Grid());

  // Row 1 holds no amount: OK asks; No keeps the editor open.
  AnswerMessageBoxes({QMessageBox::No});
  // Answering No keeps the editor open with row 1, the row without an amount, made current, and
  // the question names that row.
  Button(editor.get(), "BtOk")->click();
  EXPECT_TRUE(editor->isVisible());
  const auto asked = TMessageBox::TakeShown();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].text.contains(QStringLiteral("1"))) << asked[0].text.toStdString();
  EXPECT_EQ(editor->CurrentRow(), 1);
  EXPECT_EQ(SplitCount(), splits);
  // Answering Yes stores the split with its empty row, one split more than before.
  AnswerMessageBoxes({QMessageBox::Yes});
  Button(editor.get(), "BtOk")->click();
  EXPECT_EQ(editor->result(), QDialog::Accepted);
  EXPECT_EQ(SplitCount(), splits + 1);
}

TEST_F(SplitEditor, ShiftDelInACellDeletesTheRowAndEscOnTheGridKeepsTheTypedRows) {
  const size_t splits = SplitCount();
  auto editor = NewEditor();
  ASSERT_TRUE(editor->Open(kDay, 0, 0, checking_));
  editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
  // Row 1 gets 3; row 2 gets 8 and Milk.
  TypeInto(Edit(editor.get(), "EdValueEdit"), QStringLiteral("3"));
  editor->NewExecute();
  TypeInto(Edit(editor.get(), "EdValueEdit"), QStringLiteral("8"));
  QLineEdit* name = Edit(editor.get(), "EdTransactionName");
  TypeInto(name, QStringLiteral("Milk"));
  // Shift+Del in a cell editor deletes that row, leaving only row 1 with 3.
  QTest::keyClick(name, Qt::Key_Delete, Qt::ShiftModifier);
  Settle();
  ASSERT_EQ(editor->Rows().PartCount(), 1);
  EXPECT_EQ(editor->Rows().Parts()[0].amountPaid, 3);
  editor->NewExecute();
  TypeInto(Edit(editor.get(), "EdTransactionName"), QStringLiteral("Bread"));
  TypeInto(Edit(editor.get(), "EdValueEdit"), QStringLiteral("5"));

  // Esc leaves the cell's editor for the grid; on the grid, again and
  // again, it does nothing: the editor stays open with every typed row.
  editor->SelectRow(2);
  QLineEdit* amount = Edit(editor.get(), "EdValueEdit");
  amount->setFocus();
  QTest::keyClick(amount, Qt::Key_Escape);
  Settle();
  EXPECT_TRUE(editor->isVisible());
  ASSERT_EQ(QApplication::focusWidget(), editor->Grid());
  // Two presses of Esc on the grid neither close nor reject the dialog, so result stays 0.
  for (int i = 0; i < 2; ++i) {
    QTest::keyClick(editor->Grid(), Qt::Key_Escape);
    Settle();
  }
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->result(), 0);
  EXPECT_EQ(QApplication::focusWidget(), editor->Grid());
  ASSERT_EQ(editor->Rows().PartCount(), 2);
  EXPECT_EQ(editor->Rows().Parts()[0].amountPaid, 3);
  EXPECT_EQ(editor->Rows().Parts()[1].description, u"Bread");
  EXPECT_EQ(editor->Rows().Parts()[1].amountPaid, 5);
  EXPECT_EQ(editor->CurrentRow(), 2);
  // The grid's key table still holds there: Insert adds a row.
  QTest::keyClick(editor->Grid(), Qt::Key_Insert);
  Settle();
  EXPECT_EQ(editor->Rows().PartCount(), 3);

  // Cancel closes it and stores nothing.
  Button(editor.get(), "BtCancel")->click();
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(editor->result(), QDialog::Rejected);
  EXPECT_EQ(SplitCount(), splits);
}

TEST_F(SplitEditor, TheWindowsCloseButtonClosesTheEditorWithoutStoring) {
  const size_t splits = SplitCount();
  auto editor = NewEditor();
  ASSERT_TRUE(editor->Open(kDay, 0, 0, checking_));
  TypeInto(Edit(editor.get(), "EdValueEdit"), QStringLiteral("3"));
  // close(), which the title bar's button also triggers, returns true, hides the editor and leaves
  // the result Rejected with no new split stored.
  EXPECT_TRUE(editor->close());
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(editor->result(), QDialog::Rejected);
  EXPECT_EQ(SplitCount(), splits);
}

TEST_F(SplitEditor, SuggestionsFollowADirectoryItemRenamedWhileTheEditorIsOpen) {
  auto category = std::make_unique<dalvo::TCategory>();
  category->parentId = dalvo::TCategory::kRootExpense;
  category->name = u"Zebra treats";
  // An expense category whose name begins with "zeb", added before the editor opens.
  const uint64_t id = Db().AddEntry(std::move(category), dalvo::TDataBase::NewId());
  auto editor = NewEditor();
  ASSERT_TRUE(editor->Open(kDay, 0, 0, checking_));
  QLineEdit* name = Edit(editor.get(), "EdTransactionName");
  QMenu* menu = editor->Menu("QuickExpensesMenu");
  // Collects the suggestion texts and hides the menu, so the next wait for isVisible sees a fresh
  // showing rather than the old one.
  auto offered = [&] {
    QStringList lines;
    for (QAction* action : menu->actions()) lines << action->text();
    menu->hide();
    return lines;
  };
  TypeInto(name, QStringLiteral("zeb"));
  ASSERT_TRUE(editor_test::WaitFor([&] { return menu->isVisible(); }));
  EXPECT_TRUE(offered().contains(QStringLiteral("Zebra treats")));

  {
    // Renamed meanwhile, as the directory picker of a cell's menu may.
    const TSessionChange change(Session(), dalvo::kUndoEdit);
    auto renamed = std::make_unique<dalvo::TCategory>(
        static_cast<const dalvo::TCategory&>(*Db().GetEntry(id, dalvo::TCategory::kTableIndex)));
    renamed->LoadTexts(Db());
    renamed->name = u"Zebu feed";
    ASSERT_TRUE(Db().UpdateEntry(std::move(renamed)));
  }
  // Typing the same prefix again must offer the new name and not the old one.
  TypeInto(name, QStringLiteral("zeb"));
  ASSERT_TRUE(editor_test::WaitFor([&] { return menu->isVisible(); }));
  const QStringList lines = offered();
  EXPECT_TRUE(lines.contains(QStringLiteral("Zebu feed"))) << lines.join(u'|').toStdString();
  EXPECT_FALSE(lines.contains(QStringLiteral("Zebra treats")));
}

TEST_F(SplitEditor, ASplitWithAPartHiddenFromTheUserOpensReadOnly) {
  // Stored by the administrator: two parts, one of them hidden.
  dalvo::TSplit split;
  // Two parts of 20 each from checking, saved through SplitStore by the current user.
  split.accountId = checking_;
  split.description = u"Shared";
  split.parts.resize(2);
  for (auto& part : split.parts) {
    part.sourceAccountId = checking_;
    part.amountPaid = 20;
  }
  ASSERT_TRUE(SplitStore::Save(Session(), split));
  const uint64_t splitId = SplitNamed(u"Shared");
  std::vector<dalvo::TTransaction> parts = StoredParts(splitId);
  ASSERT_EQ(parts.size(), 2u);
  auto hidden = std::make_unique<dalvo::TTransaction>(parts[1]);
  // The second part's access is changed directly in the database inside an undo step that is then
  // discarded, and a second user, B, is added in the same step.
  hidden->SetAccess(false, true, 0);
  Db().NewUndoStep(dalvo::kUndoEdit);
  ASSERT_TRUE(Db().UpdateEntry(std::move(hidden)));
  auto user = std::make_unique<dalvo::TUser>();
  user->name = u"B";
  const uint64_t userId = Db().AddEntry(std::move(user), dalvo::TDataBase::NewId());
  Db().DiscardUndoStep();
  // Logs in as B with an empty password.
  ASSERT_TRUE(Session().Login(userId, QString()));

  const uint32_t undoBefore = Session().CanUndo();
  auto editor = NewEditor();
  ASSERT_TRUE(editor->Open(kDay, 0, splitId, 0));
  // The part B may not see is left out, and the editor is Locked: OK is disabled and the lock
  // label is shown.
  EXPECT_TRUE(editor->Locked());
  EXPECT_EQ(editor->Rows().PartCount(), 1);  // only the visible part
  EXPECT_FALSE(Button(editor.get(), "BtOk")->isEnabled());
  EXPECT_TRUE(FindChild<QWidget>(editor.get(), QStringLiteral("LbLocked"))->isVisible());
  editor->NewExecute();  // more rows do not unlock it
  EXPECT_FALSE(Button(editor.get(), "BtOk")->isEnabled());
  // accept() on a locked editor leaves it open.
  editor->accept();
  EXPECT_TRUE(editor->isVisible());
  // Back as user 0, both parts are still stored, and the undo state is what it was before the
  // editor opened.
  ASSERT_TRUE(Session().Login(0, QString()));
  EXPECT_EQ(StoredParts(splitId).size(), 2u);
  EXPECT_EQ(Session().CanUndo(), undoBefore);
}

TEST_F(SplitEditor, ARowThatDoesNotReadIsMarkedAndOkStoresNothing) {
  const size_t splits = SplitCount();
  auto editor = NewEditor();
  ASSERT_TRUE(editor->Open(kDay, 0, 0, checking_));
  // "1x2" does not read as a number, so index 0 is marked bad while the part keeps 1.
  TypeInto(Edit(editor.get(), "EdValueEdit"), QStringLiteral("1x2"));
  EXPECT_EQ(editor->Rows().FirstBadRow(), 0);
  EXPECT_EQ(editor->Rows().Parts()[0].amountPaid, 1);  // the last text that read
  editor->NewExecute();
  // Leaving row 1 and coming back shows the unread text again, not the stored 1.
  editor->SelectRow(1);  // the marked text comes back with its row
  EXPECT_EQ(Edit(editor.get(), "EdValueEdit")->text(), QStringLiteral("1x2"));
  AnswerMessageBoxes({QMessageBox::Ok});
  // With a bad row, OK shows one message and stores nothing.
  Button(editor.get(), "BtOk")->click();
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(TMessageBox::TakeShown().size(), 1u);
  EXPECT_EQ(SplitCount(), splits);

  // Once row 1 reads as 12 no row is bad; OK then asks only about the empty row 2, and Yes stores
  // the split.
  TypeInto(Edit(editor.get(), "EdValueEdit"), QStringLiteral("12"));
  EXPECT_EQ(editor->Rows().FirstBadRow(), -1);
  AnswerMessageBoxes({QMessageBox::Yes});  // row 2 holds no amount
  Button(editor.get(), "BtOk")->click();
  EXPECT_EQ(editor->result(), QDialog::Accepted);
  EXPECT_EQ(SplitCount(), splits + 1);
}

TEST_F(SplitEditor, ARefusedSaveIsReportedTakenBackAndKeepsTheRows) {
  dalvo::TSplit split;
  split.accountId = checking_;
  split.description = u"Gone";
  split.parts.resize(1);
  split.parts[0].sourceAccountId = checking_;
  split.parts[0].amountPaid = 5;
  ASSERT_TRUE(SplitStore::Save(Session(), split));
  const uint64_t splitId = SplitNamed(u"Gone");
  auto editor = NewEditor();
  ASSERT_TRUE(editor->Open(kDay, 0, splitId, 0));
  editor->NewExecute();
  // Another window deletes the head meanwhile.
  Db().NewUndoStep(dalvo::kUndoDelete);
  // The split's head is deleted outside the editor, in its own undo step, so the editor's save
  // cannot succeed.
  ASSERT_TRUE(Db().DeleteEntry(dalvo::kTableGeneral, splitId, true));
  // The undo state and transaction count after the deletion; the refused save must leave both
  // unchanged.
  const uint32_t undoBefore = Session().CanUndo();
  const size_t transactions = Db().EntryTable(dalvo::kTableTransactions).size();

  AnswerMessageBoxes({QMessageBox::Ok});
  // OK reports the failure in one message and keeps the editor open with its two rows; CanRedo
  // stays none, so no redo is offered afterwards.
  Button(editor.get(), "BtOk")->click();
  EXPECT_EQ(TMessageBox::TakeShown().size(), 1u);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->Rows().PartCount(), 2);
  EXPECT_EQ(Session().CanUndo(), undoBefore);
  EXPECT_EQ(Session().CanRedo(), dalvo::kUndoNone);
  EXPECT_EQ(Db().EntryTable(dalvo::kTableTransactions).size(), transactions);
}

TEST_F(SplitEditor, TheFixedCellsWorkOnTheirOwnRowAndNeverWriteIntoAnother) {
  auto editor = NewEditor();
  ASSERT_TRUE(editor->Open(kDay, 0, 0, checking_));
  TypeBreadAndMilk(*editor);
  ASSERT_EQ(editor->CurrentRow(), 2);

  // The kind cell of row 1 selects row 1 and switches it; row 2 stays.
  editor->FixedCellClick(1, 1);
  EXPECT_EQ(editor->CurrentRow(), 1);
  const auto& parts = editor->Rows().Parts();
  EXPECT_EQ(SplitMath::KindOf(parts[0]), SplitMath::kIncome);
  EXPECT_EQ(parts[0].amountReceived, 20);
  EXPECT_EQ(parts[0].description, u"Bread");
  EXPECT_EQ(SplitMath::KindOf(parts[1]), SplitMath::kExpense);
  EXPECT_EQ(parts[1].description, u"Milk");
  EXPECT_EQ(Edit(editor.get(), "EdTransactionName")->text(), QStringLiteral("Bread"));

  // The marker of another row duplicates it; the marker of the current row
  // deletes it.
  editor->FixedCellClick(0, 2);
  ASSERT_EQ(editor->Rows().PartCount(), 3);
  EXPECT_EQ(editor->CurrentRow(), 3);
  EXPECT_EQ(editor->Rows().Parts()[2].description, u"Milk");
  editor->FixedCellClick(0, 3);
  EXPECT_EQ(editor->Rows().PartCount(), 2);

  // Down and Up from an in-cell editor move the current row.
  editor->SelectRow(1);
  QLineEdit* comment = Edit(editor.get(), "EdTransactionName");
  comment->setFocus();
  // Down moves to row 2 and loads Milk into the same line edit, while row 1 keeps Bread.
  QTest::keyClick(comment, Qt::Key_Down);
  Settle();
  EXPECT_EQ(editor->CurrentRow(), 2);
  EXPECT_EQ(comment->text(), QStringLiteral("Milk"));
  QTest::keyClick(comment, Qt::Key_Down);  // no row below the last
  Settle();
  EXPECT_EQ(editor->CurrentRow(), 2);
  EXPECT_EQ(editor->Rows().Parts()[0].description, u"Bread");

  // Delete of the only rows leaves OK off.
  editor->DeleteExecute();
  editor->SelectRow(1);
  editor->DeleteExecute();
  EXPECT_EQ(editor->Rows().PartCount(), 0);
  EXPECT_FALSE(Button(editor.get(), "BtOk")->isEnabled());
  EXPECT_FALSE(Edit(editor.get(), "EdValueEdit")->isVisible());
}

TEST_F(SplitEditor, ChangingTheAccountMovesTheRowsAndTheHeaderMenusApplyToAll) {
  auto editor = NewEditor();
  ASSERT_TRUE(editor->Open(kDay, 0, 0, checking_));
  editor->NewExecute();
  // Picking savings as the split's account moves every row's source account to it.
  ChooseAccount(FindChild<QComboBox>(editor.get(), QStringLiteral("CBAccount")), savings_);
  EXPECT_EQ(editor->SplitAccountId(), savings_);
  for (const auto& part : editor->Rows().Parts()) EXPECT_EQ(part.sourceAccountId, savings_);

  // Check from the custom field's header sets the flag on every row.
  GetSettings().WriteInteger(SplitColumn::Section(), QStringLiteral("ShowColumns_12"), 1);
  auto wide = NewEditor();
  ASSERT_TRUE(wide->Open(kDay, 0, 0, checking_));
  wide->NewExecute();
  // The header click opens that column's menu in apply-to-all mode, so BtCheck sets customField2
  // to 1 on every row.
  wide->HeaderCellClick(wide->Rows().ColumnOf(SplitColumn::kCustom2));
  EXPECT_TRUE(wide->ApplyToAllRows());
  FindAction(wide->Menu("Custom2Menu"), QStringLiteral("BtCheck"))->trigger();
  wide->Menu("Custom2Menu")->hide();
  for (const auto& part : wide->Rows().Parts()) EXPECT_EQ(part.customField2, 1);
}

// A screen reader that runs while the editor is made, and one that asks
// only once it is made.
class SplitEditorScreenReader : public SplitEditor, public testing::WithParamInterface<bool> {};

TEST_P(SplitEditorScreenReader, ReadsAndSetsThePartsCheckFieldAsItsButtonDoes) {
  // The parameter goes straight to TActiveAccessibility; the rest of the test is the same for both
  // values.
  TActiveAccessibility screenReader(GetParam());
  GetSettings().WriteInteger(SplitColumn::Section(), QStringLiteral("ShowColumns_12"), 1);
  auto editor = NewEditor();
  ASSERT_TRUE(editor->Open(kDay, 0, 0, checking_));
  TypeBreadAndMilk(*editor);
  ASSERT_EQ(editor->CurrentRow(), 2);

  // The accessible table's rows are the parts, counted from 0, followed by the totals line, here
  // row 2.
  auto* grid = FindChild<QTableView>(editor.get(), QStringLiteral("TransactionsGrid"));
  QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
  ASSERT_NE(table, nullptr);
  const int column = editor->Rows().ColumnOf(SplitColumn::kCustom2);
  ASSERT_GE(column, 0);
  auto tick = [&](int part) { return table->cellAt(part, column); };
  ASSERT_NE(tick(0), nullptr);
  EXPECT_TRUE(tick(0)->state().checkable);
  EXPECT_FALSE(tick(0)->state().checked);
  EXPECT_FALSE(table->cellAt(2, column)->state().checkable);  // the totals line

  // The first part, not the current row, is ticked by the screen reader;
  // the current one by its cell's button; each as the other would.
  tick(0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(tick(0)->state().checked);
  // Toggling part 0 through the screen reader leaves the current row at 2.
  EXPECT_EQ(editor->CurrentRow(), 2);
  // BtCustom2Button toggles the current row, part 1; toggling it back and forth through either
  // path keeps the two in step.
  Button(editor.get(), "BtCustom2Button")->click();
  EXPECT_TRUE(tick(1)->state().checked);
  tick(1)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_FALSE(tick(1)->state().checked);
  Button(editor.get(), "BtCustom2Button")->click();
  EXPECT_TRUE(tick(1)->state().checked);

  TypeInto(Edit(editor.get(), "EdName"), QStringLiteral("Groceries"));
  Button(editor.get(), "BtOk")->click();
  ASSERT_EQ(editor->result(), QDialog::Accepted);
  const std::vector<dalvo::TTransaction> stored = StoredParts(SplitNamed(u"Groceries"));
  ASSERT_EQ(stored.size(), 2u);
  // Both ticks, the screen reader's and the button's, reach the stored parts.
  for (const auto& part : stored) EXPECT_EQ(part.customField2, 1) << part.amountPaid;
}

// Runs the suite with false and with true; ScreenReaderCase names the two cases.
INSTANTIATE_TEST_SUITE_P(, SplitEditorScreenReader, testing::Bool(), ScreenReaderCase);

TEST_F(SplitEditor, SearchesStillRunningEndWithTheEditor) {
  auto editor = NewEditor();
  ASSERT_TRUE(editor->Open(kDay, 0, 0, checking_));
  // keyClicks types "Gro" key by key, which starts at least one suggestion search.
  QTest::keyClicks(Edit(editor.get(), "EdTransactionName"), QStringLiteral("Gro"));
  EXPECT_GE(editor->RunningSearches(), 1u);
  // reject() ends the running searches before the window is destroyed.
  editor->reject();
  EXPECT_EQ(editor->RunningSearches(), 0u);
  editor.reset();
  Settle();  // no answer reaches the deleted window
}

TEST_F(SplitEditor, TheInstalledEditorServesTheLists) {
  // Installs the factory that EntryEditors::SplitEditor uses; the modal callback fills in and
  // accepts the dialog that Execute shows.
  InstallSplitEditor();
  WhenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<TFormBatchTransactions*>(modal);
    ASSERT_NE(dialog, nullptr);
    TypeInto(Edit(dialog, "EdName"), QStringLiteral("From the list"));
    TypeInto(Edit(dialog, "EdValueEdit"), QStringLiteral("7"));
    Button(dialog, "BtOk")->click();
  });
  EXPECT_TRUE(EntryEditors::SplitEditor(Session(), nullptr)->Execute(kDay, 0, 0, checking_));
  EXPECT_EQ(StoredParts(SplitNamed(u"From the list")).size(), 1u);
  // Clears the factory again so it does not outlast this test.
  EntryEditors::SetSplitEditorFactory({});
}

TEST_F(SplitEditor, APickedCategoryOfTheOtherKindKeepsTheTypedAmount) {
  dalvo::TCategories incomes;
  Db().GetCategories(dalvo::TCategory::kRootIncome, incomes);
  ASSERT_FALSE(incomes.empty());
  dalvo::TCategories expenses;
  Db().GetCategories(dalvo::TCategory::kRootExpense, expenses);
  ASSERT_FALSE(expenses.empty());
  dalvo::TTransaction part;
  part.sourceAccountId = checking_;
  part.amountPaid = 42;
  // An income category on a part paying 42 moves the amount to received, and paid becomes 0.
  ASSERT_TRUE(SplitMath::ApplyDirectoryItem(Db(), incomes.front().header.id, part, checking_));
  EXPECT_EQ(SplitMath::KindOf(part), SplitMath::kIncome);
  EXPECT_EQ(part.amountReceived, 42);
  EXPECT_EQ(part.amountPaid, 0);
  // An expense category moves the amount back to paid and sets the category.
  ASSERT_TRUE(SplitMath::ApplyDirectoryItem(Db(), expenses.front().header.id, part, checking_));
  EXPECT_EQ(SplitMath::KindOf(part), SplitMath::kExpense);
  EXPECT_EQ(part.amountPaid, 42);
  EXPECT_EQ(part.categoryId, expenses.front().header.id);
  // Id 999 is refused with false.
  EXPECT_FALSE(SplitMath::ApplyDirectoryItem(Db(), 999, part, checking_));
}

TEST_F(SplitEditor, ASplitWhosePartsDisagreeWithItsHeadOpensAsStored) {
  dalvo::TSplit split;
  split.accountId = checking_;
  split.description = u"Odd";
  split.parts.resize(2);
  split.parts[0].sourceAccountId = savings_;  // not the head's account
  split.parts[0].amountPaid = 12;
  // Part 1 has only a target, spare_, and 3 received.
  split.parts[1].targetAccountId = spare_;
  split.parts[1].amountReceived = 3;
  ASSERT_TRUE(SplitStore::Save(Session(), split));
  const uint64_t splitId = SplitNamed(u"Odd");
  // Another copy of the program moved a part to another day.
  std::vector<dalvo::TTransaction> parts = StoredParts(splitId);
  auto moved = std::make_unique<dalvo::TTransaction>(parts[1]);
  // The second part's date is moved 40 days back, straight in the database.
  moved->date = dalvo::ADate(kToday - 40);
  Db().NewUndoStep(dalvo::kUndoEdit);
  ASSERT_TRUE(Db().UpdateEntry(std::move(moved)));
  Db().DiscardUndoStep();

  auto editor = NewEditor();
  ASSERT_TRUE(editor->Open(kDay, 0, splitId, 0));
  // Parts on other accounts or days do not lock the editor; it shows the head's account and each
  // part as it was stored.
  EXPECT_FALSE(editor->Locked());
  EXPECT_EQ(editor->SplitAccountId(), checking_);
  ASSERT_EQ(editor->Rows().PartCount(), 2);
  EXPECT_EQ(editor->Rows().Parts()[0].sourceAccountId, savings_);
  EXPECT_EQ(editor->Rows().Parts()[1].targetAccountId, spare_);
  EXPECT_EQ(editor->Rows().Parts()[1].date, dalvo::ADate(kToday - 40));
  // Totals count only the rows on the split's own account.
  EXPECT_EQ(editor->Rows().Totals().amount, 0);
}

TEST_F(SplitEditor, CancelStoresNothingButKeepsTheLayout) {
  const size_t splits = SplitCount();
  auto editor = NewEditor();
  ASSERT_TRUE(editor->Open(kDay, 0, 0, checking_));
  TypeInto(Edit(editor.get(), "EdValueEdit"), QStringLiteral("9"));
  const int category = editor->Rows().ColumnOf(SplitColumn::kCategory);
  // The category column's width is set to 77 before Cancel.
  editor->Grid()->setColumnWidth(category, 77);
  editor->reject();
  EXPECT_EQ(SplitCount(), splits);
  EXPECT_EQ(Session().CanUndo(), dalvo::kUndoNone);
  // Cancel still saves the layout: the category column's width under ColumnWidth_2, and a positive
  // window width.
  EXPECT_EQ(GetSettings().ReadInteger(SplitColumn::Section(), QStringLiteral("ColumnWidth_2"), 0),
            77);
  EXPECT_GT(GetSettings().ReadInteger(SplitColumn::Section(), QStringLiteral("WindowWidth"), 0), 0);
  // The next editor lays the column out as it was left.
  auto next = NewEditor();
  ASSERT_TRUE(next->Open(kDay, 0, 0, checking_));
  // The next editor reads that width back for the same column.
  EXPECT_EQ(next->Grid()->columnWidth(category), 77);
}

}  // namespace
