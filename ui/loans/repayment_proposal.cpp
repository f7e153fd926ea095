/*
 * Builds the "Add repayment" proposal from a loan and its remainder, copying ids and the loan's
 * side and turning a non-finite remainder into 0.
 */
#include "ui/loans/repayment_proposal.h"

#include <cmath>

#include "db/entries/loan.h"

RepaymentProposal RepaymentProposal::For(const dalvo::TLoan& loan, double remainder,
                                         dalvo::ADate proposedDate) {
  RepaymentProposal proposal;
  proposal.loanId = loan.header.id;
  proposal.accountId = loan.accountId;
  proposal.accountIsSource = loan.borrowed != 0;
  proposal.amount = std::isfinite(remainder) ? remainder : 0.0;
  proposal.date = proposedDate;
  return proposal;
}
