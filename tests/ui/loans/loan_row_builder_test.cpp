#include "ui/loans/loan_row_builder.h"

#include <gtest/gtest.h>

#include <vector>

#include "db/model/dalvo_db.h"
#include "services/process_services.h"
#include "services/settings_storage.h"
#include "tests/ui/loans/loans_fixture.h"
#include "ui/common/image_list.h"
#include "ui/loans/loan_columns.h"
#include "ui/loans/repayment_proposal.h"

namespace {

using loans_test::kToday;
using loans_test::LoansFixture;
using VTUtils::VTNode;
using VTUtils::VTRow;
namespace Col = LoanColumn;

class LoanRowBuilderTest : public LoansFixture {
 protected:
  LoanRowBuilderTest() : builder(db, Formats()) {
    builder.SetImages(&loanIcons, &directoryIcons);
    std::vector<Settings::TColumn> columns;
    for (uint32_t i = 0; i < static_cast<uint32_t>(Col::kCount); ++i)
      columns.push_back(
          {i, static_cast<int32_t>(i), true, 100, IsLoanColumnRightAligned(i), {}, false});
    tree.SetupHeader(columns, 0);
  }

  static Settings::TFormatSettings Formats() {
    Settings::TFormatSettings formats;
    formats.DecimalSeparator = u'.';
    formats.ThousandSeparator = u',';
    return formats;
  }

  void Rebuild(const QString& search = QString()) {
    dalvo::TLoanQuery query;
    query.result = &loans;
    db.GetLoans(query);
    builder.Rebuild(tree, loans, layout, search, currency);
  }

  // The row of a loan anywhere in the tree.
  const VTRow* LoanRow(uint64_t id, const VTNode* node = nullptr) const {
    if (!node) node = &const_cast<VTUtils::VTRowTree&>(tree).Root();
    for (int i = 0; i < node->ChildCount(); ++i) {
      const VTNode& child = node->Child(i);
      if (child.Row.RowKind == VTUtils::rkEntry && child.Row.Key == id) return &child.Row;
      if (const VTRow* found = LoanRow(id, &child)) return found;
    }
    return nullptr;
  }

  static double Value(const VTRow& row, int32_t tag) { return VTUtils::CellOfTag(row, tag)->Value; }
  static QString Text(const VTRow& row, int32_t tag) { return VTUtils::CellOfTag(row, tag)->Text; }

  // A loan given of 1000 with 300 repaid into A and a credit of 500 with 100
  // paid from A, both with opening transactions; an uncleared repayment of
  // today on the loan given.
  void AddTwoLoans() {
    db.NewUndoStep(dalvo::kUndoAdd);
    dalvo::TLoan given = MakeLoan(QStringLiteral("Given"), false, 1000);
    given.accountId = accountA;
    givenId = AddLoan(given);
    AddLinked(givenId, accountA, false, 1000, kToday - 100);
    AddLinked(givenId, accountA, true, 300, kToday - 10);
    uncleared = AddLinked(givenId, accountA, true, 50, kToday, dalvo::kStatusUncleared);
    dalvo::TLoan taken = MakeLoan(QStringLiteral("Taken"), true, 500);
    taken.accountId = accountA;
    takenId = AddLoan(taken);
    AddLinked(takenId, accountA, true, 500, kToday - 100);
    AddLinked(takenId, accountA, false, 100, kToday - 5);
  }

  VTUtils::TImageList loanIcons{QSize(16, 16)};
  VTUtils::TImageList directoryIcons{QSize(16, 16)};
  LoanRowBuilder builder;
  VTUtils::VTRowTree tree;
  dalvo::TLoans loans;
  TLoanLayout layout;
  uint64_t givenId = 0, takenId = 0, uncleared = 0;
};

// The figures of a loan given and a credit taken, the group rows and the
// Total row; an uncleared repayment is listed but not counted.
TEST_F(LoanRowBuilderTest, FiguresGroupsAndTotal) {
  AddTwoLoans();
  Rebuild();
  const VTRow* given = LoanRow(givenId);
  const VTRow* taken = LoanRow(takenId);
  ASSERT_TRUE(given && taken);
  EXPECT_DOUBLE_EQ(Value(*given, Col::kRepayment), 1000);
  EXPECT_DOUBLE_EQ(Value(*given, Col::kPaid), 300);
  EXPECT_DOUBLE_EQ(Value(*given, Col::kRemainder), 700);
  EXPECT_DOUBLE_EQ(Value(*given, Col::kProgress), 0.3);
  EXPECT_DOUBLE_EQ(Value(*taken, Col::kRepayment), -500);
  EXPECT_DOUBLE_EQ(Value(*taken, Col::kPaid), -100);
  EXPECT_DOUBLE_EQ(Value(*taken, Col::kRemainder), -400);
  EXPECT_DOUBLE_EQ(Value(*taken, Col::kProgress), 0.2);
  EXPECT_TRUE(VTUtils::CellOfTag(*taken, Col::kProgress)->Flag);
  EXPECT_EQ(Text(*given, Col::kName), QStringLiteral("Given"));

  // Debtors, Credits taken, Total, whatever the sort.
  const VTNode& root = tree.Root();
  ASSERT_EQ(root.ChildCount(), 3);
  EXPECT_EQ(&root.Child(0), builder.Debtors());
  EXPECT_EQ(&root.Child(1), builder.Credits());
  EXPECT_EQ(&root.Child(2), builder.Total());
  EXPECT_EQ(given->Node->Parent(), builder.Debtors());
  EXPECT_EQ(taken->Node->Parent(), builder.Credits());
  const VTRow& total = builder.Total()->Row;
  EXPECT_DOUBLE_EQ(Value(total, Col::kRepayment), 500);
  EXPECT_DOUBLE_EQ(Value(total, Col::kPaid), 200);
  EXPECT_DOUBLE_EQ(Value(total, Col::kRemainder), 300);
  EXPECT_TRUE(Text(total, Col::kRemainder).contains(QStringLiteral("300.00")));
  EXPECT_EQ(Text(total, Col::kName), QStringLiteral("Total"));

  // The repayments of the loan given: opening, 300, and the uncleared 50.
  const dalvo::TTransactions& list = builder.LoanTransactions().at(givenId);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list.back().header.id, uncleared);
  EXPECT_DOUBLE_EQ(list.back().progressShare, 0.3);
  EXPECT_DOUBLE_EQ(builder.Remainders().at(givenId), 700);
  EXPECT_DOUBLE_EQ(builder.Remainders().at(takenId), -400);
}

// Without the debtors and creditors groups every loan sits under the root
// with its icon; the Total row still sums them. Without the total switch
// there is no Total row. Emptied groups keep no old sums.
TEST_F(LoanRowBuilderTest, LayoutSwitches) {
  AddTwoLoans();
  layout.debtorsAndCreditors = false;
  Rebuild();
  const VTRow* given = LoanRow(givenId);
  const VTRow* taken = LoanRow(takenId);
  ASSERT_TRUE(given && taken);
  EXPECT_TRUE(given->Node->Parent()->IsRoot());
  EXPECT_EQ(VTUtils::CellOfTag(*given, Col::kName)->Icons, std::vector<uint32_t>{LoanIcon::kGiven});
  EXPECT_EQ(VTUtils::CellOfTag(*taken, Col::kName)->Icons, std::vector<uint32_t>{LoanIcon::kTaken});
  EXPECT_EQ(builder.Debtors(), nullptr);
  EXPECT_DOUBLE_EQ(Value(builder.Total()->Row, Col::kRemainder), 300);

  layout.debtorsAndCreditors = true;
  layout.total = false;
  Rebuild(QStringLiteral("TAKEN"));
  EXPECT_EQ(builder.Total(), nullptr);
  EXPECT_EQ(tree.Root().ChildCount(), 2);
  EXPECT_EQ(LoanRow(givenId), nullptr);
  EXPECT_EQ(builder.Debtors()->ChildCount(), 0);
  EXPECT_DOUBLE_EQ(builder.Debtors()->Row.Rest, 0);
  EXPECT_EQ(builder.LoanTransactions().count(givenId), 0u);
}

// Grouped by category: a loan with a category sits under its row, one
// without directly under its group row; a category whose loans the search
// removed goes with them.
TEST_F(LoanRowBuilderTest, CategoryRowsAndSearch) {
  db.NewUndoStep(dalvo::kUndoAdd);
  auto category = std::make_unique<dalvo::TCategory>();
  category->parentId = 8;
  category->name = u"Family";
  const uint64_t family = db.AddEntry(std::move(category), dalvo::TDataBase::NewId());
  dalvo::TLoan withCategory = MakeLoan(QStringLiteral("Sister"), false, 100);
  withCategory.categoryId = family;
  const uint64_t sister = AddLoan(withCategory);
  const uint64_t friendLoan = AddLoan(MakeLoan(QStringLiteral("Friend"), false, 50));
  Rebuild();
  ASSERT_TRUE(LoanRow(sister) && LoanRow(friendLoan));
  const VTNode* categoryRow = LoanRow(sister)->Node->Parent();
  EXPECT_EQ(categoryRow->Row.RowKind, VTUtils::rkDirectory);
  EXPECT_EQ(categoryRow->Parent(), builder.Debtors());
  EXPECT_EQ(LoanRow(friendLoan)->Node->Parent(), builder.Debtors());
  EXPECT_EQ(Text(*LoanRow(sister), Col::kCategory), QStringLiteral("Family"));
  EXPECT_DOUBLE_EQ(Value(categoryRow->Row, Col::kRepayment), 100);

  Rebuild(QStringLiteral("FRIEND"));
  EXPECT_EQ(LoanRow(sister), nullptr);
  EXPECT_EQ(builder.Debtors()->ChildCount(), 1);
  EXPECT_DOUBLE_EQ(Value(builder.Total()->Row, Col::kRepayment), 50);
}

TEST_F(LoanRowBuilderTest, InterestRateText) {
  TLoanTexts texts = TLoanTexts::Localized();
  Settings::TFormatSettings formats = Formats();
  EXPECT_EQ(LoanRowBuilder::InterestRateText(0, true, 12, texts, formats), QString());
  EXPECT_EQ(LoanRowBuilder::InterestRateText(-1, true, 12, texts, formats), QString());
  EXPECT_EQ(LoanRowBuilder::InterestRateText(7.5, true, 12, texts, formats),
            QStringLiteral("7.5% Once"));
  EXPECT_EQ(LoanRowBuilder::InterestRateText(7.5, false, 24, texts, formats),
            QStringLiteral("7.5% Annual, 24 Months"));
  formats.DecimalSeparator = u',';
  formats.ThousandSeparator = u' ';
  EXPECT_EQ(LoanRowBuilder::InterestRateText(7.5, false, 12, texts, formats),
            QStringLiteral("7,5% Annual, 12 Months"));
}

// Hidden and read-only show icons 2 then 3; an owner without a user entry
// is the administrator.
TEST_F(LoanRowBuilderTest, AccessAndOwnerCells) {
  db.NewUndoStep(dalvo::kUndoAdd);
  dalvo::TLoan loan = MakeLoan(QStringLiteral("Locked"), true, 10);
  loan.SetAccess(1, 1, 0);
  const uint64_t id = AddLoan(loan);
  Rebuild();
  ASSERT_NE(LoanRow(id), nullptr);
  EXPECT_EQ(VTUtils::CellOfTag(*LoanRow(id), Col::kAccess)->Icons,
            (std::vector<uint32_t>{LoanIcon::kHidden, LoanIcon::kReadOnly}));
  EXPECT_EQ(Text(*LoanRow(id), Col::kOwner), QStringLiteral("Administrator"));
}

// Add repayment proposes the remainder in the loan's currency on the
// loan's account: paid from it for a credit, received into it otherwise.
TEST_F(LoanRowBuilderTest, RepaymentProposal) {
  AddTwoLoans();
  Rebuild();
  const dalvo::ADate day(kToday);
  for (const dalvo::TLoan& loan : loans) {
    const RepaymentProposal p =
        RepaymentProposal::For(loan, builder.Remainders().at(loan.header.id), day);
    EXPECT_EQ(p.loanId, loan.header.id);
    EXPECT_EQ(p.accountId, accountA);
    EXPECT_EQ(p.accountIsSource, loan.borrowed != 0);
    EXPECT_DOUBLE_EQ(p.amount, loan.borrowed ? -400 : 700);
    EXPECT_EQ(p.date, day);
  }
}

}  // namespace
