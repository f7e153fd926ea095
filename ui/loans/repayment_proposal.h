#pragma once

#include <cstdint>

#include "db/entries/adate.h"

namespace dalvo {
class TLoan;
}

// What "Add repayment" hands the transaction editor for one loan: a plain
// transaction linked to the loan, on the loan's account (paid from it for a
// credit taken, received into it for a loan given), dated on the proposed
// day, for the loan's remainder in the loan's own currency (the currency the
// loan editor gives the loan's account), so a loan in another currency than
// the page's view currency is proposed its true remainder. A credit's
// remainder is negative and becomes the amount paid; a loan given's is
// positive and becomes the amount received; 0 proposes no amount.
struct RepaymentProposal {
  uint64_t loanId = 0;
  uint64_t accountId = 0;
  bool accountIsSource = false;
  double amount = 0.0;
  dalvo::ADate date;

  // remainder: the loan's remainder in its own currency, as the loan query
  // computed it.
  static RepaymentProposal For(const dalvo::TLoan& loan, double remainder,
                               dalvo::ADate proposedDate);
};
