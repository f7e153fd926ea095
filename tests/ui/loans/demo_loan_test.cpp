// The Loans page on the demo database: its car loan and the repayments the
// file links to it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "services/process_services.h"
#include "services/settings_storage.h"
#include "tests/ui/support/window_test_support.h"
#include "ui/common/amount_formatter.h"
#include "ui/common/row_tree_view.h"
#include "ui/loans/frame_loans_view.h"
#include "ui/loans/loan_columns.h"
#include "ui/register/transactions_frame.h"

namespace {

namespace Col = LoanColumn;
using VTUtils::VTNode;

const VTNode* FindLoan(const VTNode& node, const QString& name) {
  for (int i = 0; i < node.ChildCount(); ++i) {
    const VTNode& child = node.Child(i);
    if (child.Row.RowKind == VTUtils::rkEntry && child.Row.Cells.front().Text == name)
      return &child;
    if (const VTNode* found = FindLoan(child, name)) return found;
  }
  return nullptr;
}

// "Car loan": 12 000 borrowed, 48 payments of 282 to pay back, ten of them
// paid. The page counts the ten repayments the file links to the loan and
// lists them, with the opening transaction, under the loan.
TEST(DemoLoan, CountsAndListsItsRepayments) {
  window_test::TWindowTestEnvironment world;
  window_test::TTestDatabase data = window_test::TTestDatabase::Demo(world);
  TFrameLoansView page(data.Session());
  page.resize(1200, 700);
  page.Init();
  page.show();
  page.Activate();
  QApplication::processEvents();

  const VTNode* loan = FindLoan(page.Tree().Root(), QStringLiteral("Car loan"));
  ASSERT_NE(loan, nullptr);
  const auto value = [&](int32_t tag) { return VTUtils::CellOfTag(loan->Row, tag)->Value; };
  const auto text = [&](int32_t tag) { return VTUtils::CellOfTag(loan->Row, tag)->Text; };
  EXPECT_DOUBLE_EQ(value(Col::kRepayment), -282 * 48);
  EXPECT_DOUBLE_EQ(value(Col::kPaid), -2820);
  EXPECT_DOUBLE_EQ(value(Col::kRemainder), -282 * 38);
  EXPECT_NEAR(value(Col::kProgress), 10.0 / 48, 1e-9);
  // The currency's form, as the other lists show it: the minus sign first.
  EXPECT_EQ(text(Col::kRepayment), QStringLiteral("-$13,536.00"));
  EXPECT_EQ(text(Col::kPaid), QStringLiteral("-$2,820.00"));
  EXPECT_EQ(text(Col::kRemainder), QStringLiteral("-$10,716.00"));
  const VTNode* group = loan->Parent();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(VTUtils::CellOfTag(group->Row, Col::kPaid)->Text, QStringLiteral("-$2,820.00"));

  page.View()->SetFocusedNode(loan);
  QApplication::processEvents();
  const dalvo::TTransactions* listed = page.Model().Repayments(loan->Row.Key);
  ASSERT_NE(listed, nullptr);
  ASSERT_EQ(listed->size(), 11u);
  EXPECT_DOUBLE_EQ(listed->front().convertedAmount, 12000);
  EXPECT_NEAR(listed->back().progressShare, 10.0 / 48, 1e-9);
  EXPECT_EQ(page.Repayments()->List().Tree().Root().ChildCount(), 11);
}

// The Interest rate column, shown through "Customize columns" while the page
// is open, reads the car loan's terms: 6 % a year over 48 months.
TEST(DemoLoan, InterestRateColumnShowsTheTerms) {
  window_test::TWindowTestEnvironment world;
  window_test::TTestDatabase data = window_test::TTestDatabase::Demo(world);
  TFrameLoansView page(data.Session());
  page.resize(1200, 700);
  page.Init();
  page.show();
  page.Activate();
  QApplication::processEvents();

  QAction* customize = nullptr;
  for (QAction* action : page.findChildren<QAction*>())
    if (action->text() == QStringLiteral("Customize columns")) customize = action;
  ASSERT_NE(customize, nullptr);
  window_test::WhenModal([](QWidget* dialog) {
    auto* list = window_test::FindChild<QListWidget>(dialog, "ColumnsList");
    const QList<QListWidgetItem*> found =
        list->findItems(QStringLiteral("Interest rate"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    found.front()->setCheckState(Qt::Checked);
    QTest::mouseClick(window_test::FindChild<QPushButton>(dialog, "BtOk"), Qt::LeftButton);
  });
  customize->trigger();
  QApplication::processEvents();
  QApplication::processEvents();

  const VTNode* loan = FindLoan(page.Tree().Root(), QStringLiteral("Car loan"));
  ASSERT_NE(loan, nullptr);
  const VTUtils::VTColumn* rate = VTUtils::CellOfTag(loan->Row, Col::kInterestRate);
  ASSERT_NE(rate, nullptr);
  EXPECT_EQ(rate->Text, QStringLiteral("6% Annual, 48 Months"));
  const int column = page.Tree().Header().IndexOfTag(Col::kInterestRate);
  ASSERT_GE(column, 0);
  const QModelIndex index = page.View()->IndexOf(loan);
  EXPECT_EQ(index.sibling(index.row(), column).data().toString(),
            QStringLiteral("6% Annual, 48 Months"));
}

}  // namespace
