/*
 * Checks GetLoans, which fills a TLoanQuery's result list with each loan and its repayment
 * transactions. Each loan also gets the amount to repay, the amount paid by today and the
 * remainder. The fixture adds loans of 1000 on one account. PaymentsOf gathers, for each
 * repayment, its signed converted amount, the share of the amount to repay reached so far, and
 * what is left after it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/db/model/query_fixture.h"

namespace dalvo {
namespace {

using testing::IdsOf;
using testing::Tx;

class LoanQueryTest : public testing::QueryTest {
 protected:
  LoanQueryTest() { account = build.Account(u"Account", eur); }

  // A loan of 1000 with an account, not fixed, repaid within 60 days.
  uint64_t AddLoan(bool borrowed, const std::function<void(TLoan&)>& change = {}) {
    auto loan = std::make_unique<TLoan>();
    loan->name = u"Loan";
    loan->borrowed = borrowed ? 1 : 0;
    loan->accountId = account;
    loan->fixedAmount = 0;
    loan->repaymentAmount = 1000;
    loan->repaymentDate = ADate(kToday + 60);
    if (change) change(*loan);
    return build.Add(std::move(loan));
  }

  TLoans Run(const std::function<void(TLoanQuery&)>& set = {}) {
    TLoans result;
    TLoanQuery query;
    query.result = &result;
    if (set) set(query);
    EXPECT_TRUE(db.GetLoans(query));
    return result;
  }

  struct Payments {
    std::vector<double> converted, share, remainder;
  };
  static Payments PaymentsOf(const TLoan& loan) {
    Payments p;
    for (const auto& t : loan.repayments) {
      p.converted.push_back(t->convertedAmount);
      p.share.push_back(t->progressShare);
      p.remainder.push_back(t->progressDifference);
    }
    return p;
  }

  uint64_t account = 0;
};

TEST_F(LoanQueryTest, ALentLoanIsMadeUpByItsOpeningAndRepaidByIncomes) {
  const uint64_t loan = AddLoan(false);
  Add(Tx().From(account, 1000).On(kToday - 30).Loan(loan, 1000));
  Add(Tx().To(account, 300).On(kToday - 20).Loan(loan, 300));
  Add(Tx().To(account, 300).On(kToday - 10).Loan(loan, 300).Description(u"Second"));

  const TLoans loans = Run();
  ASSERT_EQ(IdsOf(loans), std::vector<uint64_t>{loan});
  const TLoan& l = loans.front();
  EXPECT_EQ(l.name, u"Loan");
  EXPECT_EQ(l.amountToRepay, 1000);
  EXPECT_EQ(l.amountPaid, 600);
  EXPECT_EQ(l.remainder, 400);
  const Payments p = PaymentsOf(l);
  EXPECT_EQ(p.converted, (std::vector<double>{-1000, 300, 300}));
  // The opening leaves the account, so it counts as -1000 and sets the amount to repay. Each 300
  // back raises the share by 300 / 1000 = 0.3 and lowers the remainder to 700, then 400.
  EXPECT_EQ(p.share, (std::vector<double>{0.0, 0.3, 0.6}));
  EXPECT_EQ(p.remainder, (std::vector<double>{1000, 700, 400}));
  EXPECT_EQ(l.repayments.back()->description, u"Second");  // texts loaded
}

TEST_F(LoanQueryTest, ABorrowedLoanCountsNegative) {
  const uint64_t loan = AddLoan(true);
  Add(Tx().To(account, 1000).On(kToday - 30).Loan(loan, 1000));
  Add(Tx().From(account, 300).On(kToday - 20).Loan(loan, 300));
  Add(Tx().From(account, 300).On(kToday - 10).Loan(loan, 300));
  const TLoan l = Run().front();
  // Borrowing flips the sign of every amount, while the shares stay positive.
  EXPECT_EQ(l.amountToRepay, -1000);
  EXPECT_EQ(l.amountPaid, -600);
  EXPECT_EQ(l.remainder, -400);
  const Payments p = PaymentsOf(l);
  EXPECT_EQ(p.converted, (std::vector<double>{1000, -300, -300}));
  EXPECT_EQ(p.share, (std::vector<double>{0.0, 0.3, 0.6}));
}

TEST_F(LoanQueryTest, AFixedAmountIgnoresTheOpeningAndLaterPaymentsMoveOnlyTheProgress) {
  const uint64_t loan = AddLoan(false, [](TLoan& l) {
    l.fixedAmount = 1;
    l.repaymentAmount = 1100;
  });
  Add(Tx().From(account, 1000).On(kToday - 30).Loan(loan, 1000));
  Add(Tx().To(account, 100).On(kToday - 5).Loan(loan, 100).Status(kStatusUncleared));
  Add(Tx().To(account, 550).On(kToday + 5).Loan(loan, 550));  // after today
  Add(Tx().From(account, 1).To(account, 1).Loan(loan, 1));    // a transfer: ignored
  AddSchedule(EveryDays(kToday + 50, 5), Tx().To(account, 11).Loan(loan, 11));  // +50, +55, +60

  const TLoan l = Run().front();
  EXPECT_EQ(l.amountToRepay, 1100);
  EXPECT_EQ(l.amountPaid, 0);  // the uncleared one does not count, the later ones not yet
  EXPECT_EQ(l.remainder, 1100);
  const Payments p = PaymentsOf(l);
  EXPECT_EQ(p.converted, (std::vector<double>{-1000, 100, 550, 11, 11, 11}));
  // With a fixed amount, 1100 is owed whatever the opening was. The uncleared 100 does not move
  // the share, 550 makes 550 / 1100 = 0.5, and each planned 11 adds 0.01. The transfer is not
  // listed at all.
  EXPECT_EQ(p.share, (std::vector<double>{0.0, 0.0, 0.5, 0.51, 0.52, 0.53}));
}

TEST_F(LoanQueryTest, PlannedPaymentsAfterTheRepaymentDateAreLeftOut) {
  const uint64_t loan = AddLoan(false, [&](TLoan& l) { l.repaymentDate = ADate(kToday + 3); });
  AddSchedule(EveryDays(kToday + 2, 2), Tx().To(account, 1).Loan(loan, 1));  // +2, +4 ...
  const uint64_t stored = Add(Tx().To(account, 1).On(kToday).Loan(loan, 1));
  const TLoan l = Run().front();
  // The planned copies on day +2 and +4 fall either side of the repayment day +3, so only +2 joins
  // the stored payment, which sorts first.
  ASSERT_EQ(l.repayments.size(), 2u);
  EXPECT_EQ(l.repayments.front()->header.id, stored);
  EXPECT_EQ(l.repayments.back()->date, ADate(kToday + 2));
}

TEST_F(LoanQueryTest, ProgressFilterKeepsTheNamedLoanWhateverItsState) {
  const uint64_t repaid = AddLoan(false);
  Add(Tx().From(account, 1000).On(kToday - 30).Loan(repaid, 1000));
  Add(Tx().To(account, 1000.000001).On(kToday - 3).Loan(repaid, 1000.000001));  // overpaid
  const uint64_t open = AddLoan(false);
  Add(Tx().From(account, 500).On(kToday - 30).Loan(open, 500));
  const uint64_t unused = AddLoan(true, [](TLoan& l) { l.fixedAmount = 1; });

  // The loan overpaid by 0.000001 reports its remainder as exactly 0, not as a small negative.
  EXPECT_EQ(Run().front().remainder, 0.0);
  auto progress = [](bool completed, uint64_t loanId) {
    return [=](TLoanQuery& q) {
      q.filterProgress = true;
      q.completed = completed;
      q.loanId = loanId;
    };
  };
  // With completed false, the filter keeps loans still open, including the unused one; with
  // completed true, it keeps only the repaid one. Naming a loan id keeps that loan whatever
  // completed asks.
  EXPECT_EQ(IdsOf(Run(progress(false, 0))), (std::vector<uint64_t>{open, unused}));
  EXPECT_EQ(IdsOf(Run(progress(true, 0))), std::vector<uint64_t>{repaid});
  EXPECT_EQ(IdsOf(Run(progress(false, repaid))), std::vector<uint64_t>{repaid});
  // An id naming no loan gives an empty list, and GetLoans still reports success.
  const TLoans none = Run([](TLoanQuery& q) { q.loanId = 1; });
  EXPECT_TRUE(none.empty());

  const TLoan fresh = Run([&](TLoanQuery& q) { q.loanId = unused; }).front();
  // A borrowed fixed loan with no transactions owes its whole repayment amount, counted negative.
  EXPECT_EQ(fresh.remainder, -1000);
  EXPECT_TRUE(fresh.repayments.empty());
}

}  // namespace
}  // namespace dalvo
