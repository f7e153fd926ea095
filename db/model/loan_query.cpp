// The loan query: loans with what is to be repaid, what was paid, and their
// payments.
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "db/model/dalvo_db.h"
#include "db/model/query_filters.h"

namespace dalvo {

namespace {

// A remainder closer to 0 than this counts as repaid.
constexpr double kRepaidMargin = 0.00001;

// Walks one loan's transactions (by day, then id), setting each payment's
// progress and the loan's repayment amount, paid amount and remainder.
class TLoanCalculator {
 public:
  TLoanCalculator(TLoan& loan, ADate today) : loan_(loan), today_(today) {
    const bool openedByItsAccount = loan.fixedAmount == 0 && loan.accountId != 0;
    // Without a fixed amount the money that opened the loan makes the
    // repayment amount up.
    loan.amountToRepay = openedByItsAccount ? 0.0 : Signed(loan.repaymentAmount);
    loan.amountPaid = 0.0;
    loan.repayments.clear();
    runningToRepay_ = loan.amountToRepay;
  }

  void Take(const TTransaction& t) {
    if (t.IsTransfer()) return;
    if (t.plannedCopy != 0 && t.date > loan_.repaymentDate) return;
    const double a = t.currencyAmount;
    auto payment = std::make_shared<TTransaction>(t);
    payment->convertedAmount = t.sourceAccountId == 0 ? a : -a;
    if (IsCounted(t, today_)) Count(t, a);
    payment->progressShare = runningToRepay_ != 0.0 ? runningPaid_ / runningToRepay_ : 0.0;
    payment->progressDifference = runningToRepay_ - runningPaid_;
    loan_.repayments.push_back(std::move(payment));
  }

  void Finish() {
    double remainder = loan_.amountToRepay - loan_.amountPaid;
    if (Borrowed() ? remainder > -kRepaidMargin : remainder < kRepaidMargin) remainder = 0.0;
    loan_.remainder = remainder;
  }

 private:
  bool Borrowed() const { return loan_.borrowed != 0; }
  // A borrowed loan's amounts are negative, a lent loan's positive.
  double Signed(double amount) const { return Borrowed() ? -amount : amount; }

  void Count(const TTransaction& t, double a) {
    const bool toDate = t.date <= today_;
    // Money back into an account of a lent loan, or out of an account of a
    // borrowed one, repays; money the other way adds to what is owed.
    const bool repays = Borrowed() ? t.sourceAccountId != 0 : t.targetAccountId != 0;
    if (repays) {
      runningPaid_ += Signed(a);
      if (toDate) loan_.amountPaid += Signed(a);
    } else if (loan_.fixedAmount == 0) {
      runningToRepay_ += Signed(a);
      if (toDate) loan_.amountToRepay += Signed(a);
    }
  }

  TLoan& loan_;
  ADate today_;
  double runningToRepay_ = 0.0;
  double runningPaid_ = 0.0;
};

}  // namespace

bool TDalvoDB::GetLoans(TLoanQuery query) {
  if (!query.result) return true;
  const ADate today = ADate::Today();
  TLoans& result = *query.result;
  GetLoanList(result);
  const TClassificationFilter ids = TClassificationFilter::Of(*this, query);

  ADate latestRepayment;
  for (auto it = result.begin(); it != result.end();) {
    TLoan& loan = *it;
    bool keep = (query.loanId == 0 || query.loanId == loan.header.id) && ids.PassesIds(loan);
    if (keep) {
      loan.LoadTexts(*this);
      keep = ids.PassesTags(loan);
    }
    if (!keep) {
      it = result.erase(it);
      continue;
    }
    latestRepayment = std::max(latestRepayment, loan.repaymentDate);
    ++it;
  }
  if (result.empty()) return true;

  // One transaction query, over the widest range any loan needs, serves all.
  TTransactions transactions;
  TTransactionQuery payments;
  payments.result = &transactions;
  payments.currency = defaultCurrencyId;
  GetAccountIds(payments.accounts, true);
  payments.firstDay = ADate();
  payments.lastDay = std::max(latestRepayment, today);
  payments.loansOnly = true;
  GetTransactions(payments);
  std::map<uint64_t, std::vector<const TTransaction*>> byLoan;
  for (const TTransaction& t : transactions) {
    if (t.loanId != 0) byLoan[t.loanId].push_back(&t);
  }

  for (auto it = result.begin(); it != result.end();) {
    TLoan& loan = *it;
    TLoanCalculator calculator(loan, today);
    if (auto found = byLoan.find(loan.header.id); found != byLoan.end()) {
      for (const TTransaction* t : found->second) calculator.Take(*t);
    }
    calculator.Finish();
    const bool filtered = query.filterProgress && loan.header.id != query.loanId;
    const bool repaid = loan.remainder == 0.0;
    if (filtered && repaid != query.completed) {
      it = result.erase(it);
    } else {
      ++it;
    }
  }
  return true;
}

}  // namespace dalvo
