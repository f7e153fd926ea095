#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "db/entries/adate.h"
#include "db/model/entry_lists.h"
#include "services/format_settings.h"
#include "ui/common/row_tree.h"
#include "ui/loans/loan_row_builder.h"
#include "ui/loans/repayment_proposal.h"

namespace dalvo {
class TDataBase;
}

// What the bars of the Loans page ask for at a rebuild.
struct TLoansRequest {
  dalvo::TFiltersList categories;
  dalvo::TFiltersList familyMembers;
  dalvo::TFiltersList payees;
  dalvo::TFiltersList projects;
  dalvo::TFiltersList tags;
  bool statusFilter = false;  // only loans completed, or only loans in progress
  bool completed = false;
  QString searchText;  // as typed; empty for none
  TLoanLayout layout;
};

// The data of the Loans page without widgets: the loan query, the loans
// tree rebuilt in place from it, the transactions and remainder of every
// loan shown, and what "Add repayment" proposes for one of them.
class TLoansViewModel {
 public:
  // tree: the page's tree (the view observes it); it must outlive the model.
  TLoansViewModel(dalvo::TDataBase& db, const Settings::TFormatSettings& formats,
                  VTUtils::VTRowTree& tree);

  VTUtils::VTRowTree& Tree() { return tree_; }
  const VTUtils::VTRowTree& Tree() const { return tree_; }
  LoanRowBuilder& Builder() { return builder_; }
  const LoanRowBuilder& Builder() const { return builder_; }

  // Runs the loan query and rebuilds the tree in the view currency (the
  // logged-in user's default currency, taken anew each time).
  void Refresh(const TLoansRequest& request);
  uint64_t ViewCurrency() const { return viewCurrency_; }

  // The transactions linked to a loan whose row the last rebuild kept, with
  // their running progress and remainder; null for any other id.
  const dalvo::TTransactions* Repayments(uint64_t loanId) const;
  // The repayment proposed for a loan whose row the last rebuild kept and
  // that the user can still see; none otherwise.
  std::optional<RepaymentProposal> ProposalFor(uint64_t loanId, dalvo::ADate day) const;

 private:
  dalvo::TDataBase& db_;
  VTUtils::VTRowTree& tree_;
  LoanRowBuilder builder_;
  uint64_t viewCurrency_ = 0;
};
