#include "ui/loans/form_edit_loan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "db/model/dalvo_db.h"
#include "services/process_services.h"
#include "services/settings_storage.h"
#include "tests/ui/loans/loans_fixture.h"
#include "ui/common/form_calendar.h"
#include "ui/common/message_box.h"

namespace {

using loans_test::kToday;
using loans_test::LoansFixture;
using window_test::FindChild;

class FormEditLoanTest : public LoansFixture {
 protected:
  // Runs the editor on id; step fills the open dialog; ok presses OK, else
  // Cancel. The editor's answer.
  uint64_t Run(uint64_t id, const std::function<void(QWidget*)>& step, bool ok = true) {
    TFormEditLoan editor(data.Session(), nullptr);
    window_test::WhenModal([&](QWidget* dialog) {
      step(dialog);
      const char* button = ok ? "BtOk" : "BtCancel";
      QTest::mouseClick(FindChild<QPushButton>(dialog, button), Qt::LeftButton);
    });
    const uint64_t result = editor.Execute(id);
    stored = editor.Loan();
    return result;
  }

  static void Type(QWidget* dialog, const char* name, const QString& text) {
    auto* edit = FindChild<QLineEdit>(dialog, name);
    // The fields of the folded right-hand panel are written as typing would.
    if (!edit->isVisible()) {
      edit->setText(text);
      return;
    }
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  static QString TextOf(QWidget* dialog, const char* name) {
    return FindChild<QLineEdit>(dialog, name)->text();
  }
  static void Click(QWidget* dialog, const char* name) {
    FindChild<QAbstractButton>(dialog, name)->click();
  }

  size_t TransactionCount() {
    dalvo::TTransactions list;
    db.GetTransactionList(list);
    return list.size();
  }

  dalvo::TLoan stored;
};

// A new loan starts as a loan taken in the default currency, without an
// account, today till the end of the month, "0.00", Once, 12 months, Fixed
// amount ticked; Cancel stores nothing.
TEST_F(FormEditLoanTest, NewLoanDefaults) {
  const uint64_t id = Run(
      0,
      [&](QWidget* dialog) {
        EXPECT_TRUE(FindChild<QToolButton>(dialog, "BtBorrow")->isChecked());
        EXPECT_FALSE(FindChild<QToolButton>(dialog, "BtLend")->isChecked());
        EXPECT_EQ(TextOf(dialog, "EdAmount"), QStringLiteral("0.00"));
        EXPECT_EQ(TextOf(dialog, "EdTotalAmount"), QStringLiteral("0.00"));
        EXPECT_EQ(TextOf(dialog, "EdPercent"), QString());
        EXPECT_EQ(FindChild<QComboBox>(dialog, "CBAccount")->currentIndex(), 0);
        EXPECT_TRUE(FindChild<QComboBox>(dialog, "CBCurrency")->isEnabled());
        EXPECT_EQ(FindChild<QComboBox>(dialog, "CBPercentType")->currentIndex(), 0);
        EXPECT_FALSE(FindChild<QSpinBox>(dialog, "EdPeriod")->isEnabled());
        EXPECT_EQ(FindChild<QSpinBox>(dialog, "EdPeriod")->value(), 12);
        EXPECT_TRUE(FindChild<QCheckBox>(dialog, "CBFixed")->isChecked());
        EXPECT_EQ(FindChild<QDateEdit>(dialog, "EdDate")->date(), ToQDate(dalvo::ADate(kToday)));
        EXPECT_EQ(FindChild<QDateEdit>(dialog, "EdRepaymentDate")->date(), QDate(2026, 12, 31));
      },
      false);
  EXPECT_EQ(id, 0u);
  dalvo::TLoans loans;
  db.GetLoanList(loans);
  EXPECT_TRUE(loans.empty());
  EXPECT_EQ(stored.currencyId, currency);
}

// The total to pay follows the amount, rate, kind, period and scheme.
// Opened the first time with the advanced settings shown, at the default
// font, the labels and the long dates show whole and the side panel gets at
// least the room it asks for; a stored size is used as stored.
TEST_F(FormEditLoanTest, FirstShowingFitsTheFields) {
  GetSettings().WriteInteger(QString::fromLatin1(TFormEditLoan::kSection),
                             QStringLiteral("RightPanelVisible"), 1);
  const auto fits = [](QWidget* dialog) {
    for (const char* name : {"LbRepaymentDate", "EdDate", "EdRepaymentDate", "CBAccount"}) {
      auto* widget = FindChild<QWidget>(dialog, name);
      EXPECT_GE(widget->width(), widget->sizeHint().width()) << name;
    }
    auto* panel = FindChild<QWidget>(dialog, "SettingsPanel");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_GE(panel->width(), panel->sizeHint().width());
  };
  Run(0, fits, false);
  GetSettings().WriteInteger(QString::fromLatin1(TFormEditLoan::kSection), QStringLiteral("Width"),
                             620);
  int width = 0;
  Run(
      0, [&](QWidget* dialog) { width = dialog->width(); }, false);
  EXPECT_EQ(width, 620);
}

TEST_F(FormEditLoanTest, TotalToPayFollowsTheFields) {
  Run(
      0,
      [&](QWidget* dialog) {
        Type(dialog, "EdAmount", QStringLiteral("1200"));
        Type(dialog, "EdPercent", QStringLiteral("12"));
        EXPECT_EQ(TextOf(dialog, "EdTotalAmount"), QStringLiteral("1,344.00"));
        FindChild<QComboBox>(dialog, "CBPercentType")->setCurrentIndex(1);
        EXPECT_TRUE(FindChild<QSpinBox>(dialog, "EdPeriod")->isEnabled());
        EXPECT_EQ(TextOf(dialog, "EdTotalAmount"), QStringLiteral("1,278.00"));
        Click(dialog, "CBFixedPayments");
        EXPECT_EQ(TextOf(dialog, "EdTotalAmount"), QStringLiteral("1,279.42"));
        FindChild<QSpinBox>(dialog, "EdPeriod")->setValue(1);
        EXPECT_EQ(TextOf(dialog, "EdTotalAmount"), QStringLiteral("1,212.00"));
        Type(dialog, "EdPercent", QStringLiteral("0.12"));
        EXPECT_EQ(TextOf(dialog, "EdTotalAmount"), QStringLiteral("1,200.00"));
      },
      false);
}

// Lend 500 from A: one add step holds the loan and its "Loan: <name>"
// transaction paying 500 from A. Editing to Borrow makes the same
// transaction receive 500 into A; the account "none" deletes it; each Undo
// restores what was before.
TEST_F(FormEditLoanTest, OpeningTransactionThroughTheDialog) {
  const uint64_t id = Run(0, [&](QWidget* dialog) {
    Click(dialog, "BtLend");
    Type(dialog, "EdAmount", QStringLiteral("500"));
    auto* accounts = FindChild<QComboBox>(dialog, "CBAccount");
    accounts->setCurrentIndex(accounts->findText(QStringLiteral("A")));
    EXPECT_FALSE(FindChild<QComboBox>(dialog, "CBCurrency")->isEnabled());
    Type(dialog, "EdName", QStringLiteral("Bob"));
  });
  ASSERT_NE(id, 0u);
  EXPECT_EQ(db.CanUndo(), dalvo::kUndoAdd);
  const uint64_t opening = StoredLoan(id)->transactionId;
  const dalvo::TTransaction* t = StoredTransaction(opening);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->loanId, id);
  EXPECT_EQ(t->sourceAccountId, accountA);
  EXPECT_EQ(t->amountPaid, 500.0);
  EXPECT_EQ(db.TextOf(t->descriptionId), u"Loan: Bob");
  EXPECT_EQ(StoredLoan(id)->repaymentAmount, 500.0);

  ASSERT_EQ(Run(id, [&](QWidget* dialog) { Click(dialog, "BtBorrow"); }), id);
  t = StoredTransaction(opening);
  EXPECT_EQ(t->targetAccountId, accountA);
  EXPECT_EQ(t->sourceAccountId, 0u);
  EXPECT_EQ(t->amountReceived, 500.0);

  ASSERT_EQ(
      Run(id,
          [&](QWidget* dialog) { FindChild<QComboBox>(dialog, "CBAccount")->setCurrentIndex(0); }),
      id);
  EXPECT_EQ(StoredTransaction(opening), nullptr);
  EXPECT_EQ(StoredLoan(id)->transactionId, 0u);

  db.Undo();
  EXPECT_EQ(StoredLoan(id)->transactionId, opening);
  ASSERT_NE(StoredTransaction(opening), nullptr);
  EXPECT_EQ(StoredTransaction(opening)->targetAccountId, accountA);
  db.Undo();
  EXPECT_EQ(StoredTransaction(opening)->sourceAccountId, accountA);
  db.Undo();
  EXPECT_EQ(StoredLoan(id), nullptr);
  EXPECT_EQ(TransactionCount(), 0u);
}

// Without "Fixed amount" the total is the amount, the rate 0 and the kind
// Once; the stored figures come back into the fields.
TEST_F(FormEditLoanTest, FixedAmountUnticked) {
  const uint64_t id = Run(0, [&](QWidget* dialog) {
    Type(dialog, "EdAmount", QStringLiteral("800"));
    Type(dialog, "EdPercent", QStringLiteral("10"));
    FindChild<QComboBox>(dialog, "CBPercentType")->setCurrentIndex(1);
    Click(dialog, "CBFixed");
    EXPECT_EQ(TextOf(dialog, "EdPercent"), QString());
    EXPECT_FALSE(FindChild<QWidget>(dialog, "EdTotalAmount")->isEnabled());
  });
  ASSERT_NE(id, 0u);
  const dalvo::TLoan* loan = StoredLoan(id);
  EXPECT_EQ(loan->fixedAmount, 0);
  EXPECT_EQ(loan->repaymentAmount, 800.0);
  EXPECT_EQ(loan->interestRate, 0.0);
  EXPECT_EQ(loan->interestOnce, 1);

  // A stored fixed total typed over the computed one comes back as stored.
  dalvo::TLoan typed = MakeLoan(QStringLiteral("Typed"), false, 1000);
  typed.repaymentAmount = 1100;
  typed.interestRate = 7.5;
  db.NewUndoStep(dalvo::kUndoAdd);
  const uint64_t typedId = AddLoan(typed);
  Run(
      typedId,
      [&](QWidget* dialog) {
        EXPECT_EQ(TextOf(dialog, "EdTotalAmount"), QStringLiteral("1,100.00"));
        EXPECT_EQ(TextOf(dialog, "EdPercent"), QStringLiteral("7.5"));
        EXPECT_EQ(TextOf(dialog, "EdName"), QStringLiteral("Typed"));
        EXPECT_TRUE(FindChild<QToolButton>(dialog, "BtLend")->isChecked());
      },
      false);
}

// A loan read-only for the logged-in user: OK stays disabled; when the store
// refuses anyway (the loan was locked while the dialog was open) nothing is
// stored and a message says so.
TEST_F(FormEditLoanTest, RefusedStoreIsReported) {
  const uint64_t user = AddUser(QStringLiteral("B"));
  db.NewUndoStep(dalvo::kUndoAdd);
  const uint64_t id = AddLoan(MakeLoan(QStringLiteral("Locked"), false, 100));
  ASSERT_TRUE(db.Login(user, u""));
  TMessageBox::TakeShown();
  const uint64_t result = Run(id, [&](QWidget* dialog) {
    Type(dialog, "EdAmount", QStringLiteral("300"));
    ASSERT_TRUE(db.Login(0, u""));
    dalvo::TLoan locked = *StoredLoan(id);
    locked.LoadTexts(db);
    locked.SetAccess(1, 0, 0);
    db.UpdateEntry(locked.Clone());
    ASSERT_TRUE(db.Login(user, u""));
  });
  EXPECT_EQ(result, 0u);
  EXPECT_EQ(StoredLoan(id)->amount, 100.0);
  EXPECT_EQ(TMessageBox::TakeShown().size(), 1u);
}

}  // namespace
