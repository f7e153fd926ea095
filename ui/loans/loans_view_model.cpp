/*
 * Runs the loan query with the filters the page's bars ask for, hands the loans to a
 * LoanRowBuilder that rebuilds the page's tree in place, and answers later questions about a shown
 * loan from the maps that rebuild left behind.
 */
#include "ui/loans/loans_view_model.h"

#include <QLocale>

#include "db/file/database.h"

TLoansViewModel::TLoansViewModel(dalvo::TDataBase& db, const Settings::TFormatSettings& formats,
                                 VTUtils::VTRowTree& tree)
    : db_(db), tree_(tree), builder_(db, formats) {}

void TLoansViewModel::Refresh(const TLoansRequest& request) {
  // Read before the rebuild, so the rows and sums use the default currency as it is now.
  viewCurrency_ = db_.defaultCurrencyId;
  dalvo::TLoans loans;
  dalvo::TLoanQuery query;
  query.result = &loans;
  query.categories = request.categories;
  query.familyMembers = request.familyMembers;
  query.payees = request.payees;
  query.projects = request.projects;
  query.tags = request.tags;
  query.filterProgress = request.statusFilter;
  query.completed = request.completed;
  db_.GetLoans(query);
  // The builder expects the search already in upper case; QLocale applies the current locale's
  // case rules to it.
  builder_.Rebuild(tree_, loans, request.layout, QLocale().toUpper(request.searchText),
                   viewCurrency_);
}

const dalvo::TTransactions* TLoansViewModel::Repayments(uint64_t loanId) const {
  const auto& map = builder_.LoanTransactions();
  const auto found = map.find(loanId);
  return found != map.end() ? &found->second : nullptr;
}

std::optional<RepaymentProposal> TLoansViewModel::ProposalFor(uint64_t loanId,
                                                              dalvo::ADate day) const {
  const auto& remainders = builder_.Remainders();
  const auto remainder = remainders.find(loanId);
  // Only loans kept by the last rebuild have a remainder, so an id filtered out or unknown gets no
  // proposal before the store is even asked.
  if (remainder == remainders.end()) return std::nullopt;
  const auto* loan =
      dynamic_cast<const dalvo::TLoan*>(db_.GetEntry(loanId, dalvo::TLoan::kTableIndex));
  // The dynamic_cast gives null for an entry of another class, and the type code check turns away
  // a loan entry of another type.
  if (!loan || loan->header.typeCode != dalvo::TLoan::kTypeCode) return std::nullopt;
  return RepaymentProposal::For(*loan, remainder->second, day);
}
