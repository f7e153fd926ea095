// Measures the Loans page's rebuild on a database made in memory:
//   loans_benchmark
// 1 000 loans (given and taken, under 20 categories) with 50 000 linked
// transactions: the loan query alone (the floor), the first rebuild of the
// tree, and a rebuild in place over the rows of the last one.
#include <QApplication>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bench_figures.h"
#include "db/file/file.h"
#include "services/process_services.h"
#include "services/settings_storage.h"
#include "ui/common/list_header.h"
#include "ui/common/row_tree.h"
#include "ui/loans/loan_columns.h"
#include "ui/loans/loans_view_model.h"

using namespace dalvo;
using namespace dalvo::bench;

namespace {

// With these counts each loan gets 50 transactions (50 000 / 1 000), and each category holds 50
// loans.
constexpr int kLoans = 1000;
constexpr int kTransactions = 50000;
constexpr int kCategories = 20;

void Fill(TDataBase& db) {
  db.NewUndoStep(kUndoAdd);
  auto account = std::make_unique<TAccount>();
  account->name = u"Current";
  account->visible = 1;
  const uint64_t accountId = db.AddEntry(std::move(account), TCoreDB::NewId());
  std::vector<uint64_t> categories;
  for (int i = 0; i < kCategories; ++i) {
    auto category = std::make_unique<TCategory>();
    category->parentId = 8;
    // Names the categories "Loans A" through "Loans T" for i from 0 to 19.
    category->name = u"Loans " + std::u16string(1, char16_t(u'A' + i));
    categories.push_back(db.AddEntry(std::move(category), TCoreDB::NewId()));
  }
  const ADate today = ADate::Today();
  std::vector<uint64_t> loans;
  for (int i = 0; i < kLoans; ++i) {
    TLoan loan;
    // Names repeat every 26 loans: loan 27 gets 27 % 26 = 1, so "Loan b".
    loan.name = u"Loan " + std::u16string(1, char16_t(u'a' + i % 26));
    // Every third loan (i = 0, 3, 6, …) is taken, which makes 334 of the 1 000.
    loan.borrowed = i % 3 == 0 ? 1 : 0;
    loan.amount = loan.repaymentAmount = 1000.0 + i;
    loan.accountId = accountId;
    loan.categoryId = categories[static_cast<size_t>(i % kCategories)];
    // Each loan spans 400 days back to 400 days ahead, so every transaction date falls inside it.
    loan.date = ADate(today.DayNumber() - 400);
    loan.repaymentDate = ADate(today.DayNumber() + 400);
    loans.push_back(db.AddEntry(loan.Clone(), TCoreDB::NewId()));
  }
  for (int i = 0; i < kTransactions; ++i) {
    // Transaction i goes to loan i % 1000, so loan 7 gets transactions 7, 1007, 2007 and so on.
    const size_t loan = static_cast<size_t>(i % kLoans);
    TTransaction t;
    // Direction alternates in blocks of 1 000. Transaction 1007 has 1007 / 1000 = 1, an odd block,
    // so it is paid out. Each loan gets 25 transactions in and 25 out.
    const bool in = (i / kLoans) % 2 == 0;
    t.targetAccountId = in ? accountId : 0;
    t.sourceAccountId = in ? 0 : accountId;
    t.amountReceived = in ? 10.0 : 0.0;
    t.amountPaid = in ? 0.0 : 10.0;
    t.currencyAmount = 10.0;
    t.loanId = loans[loan];
    // i % 365 runs from 0 to 364, so the dates cycle from 365 days ago to yesterday.
    t.date = ADate(today.DayNumber() - 365 + i % 365);
    db.AddTransactionCopy(t);
  }
  db.DiscardUndoStep();
}

}  // namespace

int main(int argc, char** argv) {
  // Uses the offscreen platform unless another one is set, so the program runs without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  InitSettings(QString());
  FixedEnvironment env;
  ScopedEnvironment scoped(env);

  auto db = std::make_unique<TDataBase>();
  Fill(*db);

  VTUtils::VTRowTree tree;
  std::vector<Settings::TColumn> columns;
  GetSettings().ReadColumns(QStringLiteral("LoansBenchmark"), columns, LoanColumn::kCount);
  tree.SetupHeader(columns, 0);
  TLoansViewModel model(*db, GetSettings().FormatSettings, tree);
  TLoansRequest request;
  const int runs = 3;

  std::vector<TFigure> figures;
  // The query alone, with no tree work, is the floor the rebuilds are printed against.
  const double queryMs = BestMilliseconds(runs, [&] {
    TLoans loans;
    TLoanQuery query;
    query.result = &loans;
    db->GetLoans(query);
  });
  const double firstMs = BestMilliseconds(runs, [&] {
    // Clearing before each run makes every run a first rebuild; without it only the first run
    // would start from an empty tree.
    tree.Clear();
    model.Refresh(request);
  });
  // No clearing here, so each refresh rebuilds over the rows the previous one left.
  const double againMs = BestMilliseconds(runs, [&] { model.Refresh(request); });
  std::printf("%d loans, %d linked transactions, %zu rows\n", kLoans, kTransactions,
              tree.RowCount());
  figures.push_back({"loan query", queryMs, "ms", 0, 0});
  // Both rebuilds are printed against the query time with 3.0 as their ratio limit; the query
  // itself has neither.
  figures.push_back({"loans tree, first rebuild", firstMs, "ms", queryMs, 3.0});
  figures.push_back({"loans tree, rebuild in place", againMs, "ms", queryMs, 3.0});
  return BenchExitStatus(PrintFigures(figures));
}
