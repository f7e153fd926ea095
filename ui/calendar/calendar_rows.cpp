/*
 * Decides the strike-through, grey colouring, icon and amount colour of transaction and event rows
 * for both screen and paper, along with the colours of the balance, cash-flow and grouped amounts,
 * and how many rows fit in a height.
 */
#include "ui/calendar/calendar_rows.h"

#include <algorithm>

#include "db/entries/event.h"
#include "db/entries/transaction.h"

namespace Calendar {

TRowLook TransactionLook(const dalvo::TTransaction& transaction, dalvo::ADate builtOn,
                         bool onPaper) {
  TRowLook look;
  // A transaction is struck when it is uncleared and dated no later than builtOn; planned copies
  // are also greyed.
  look.struck = transaction.status == dalvo::kStatusUncleared && !(transaction.date > builtOn);
  look.greyed = look.struck || transaction.plannedCopy != 0;
  if (transaction.IsTransfer()) {
    look.icon = kIconTransfer;
  } else if (transaction.sourceAccountId == 0) {
    look.icon = kIconIncome;
  } else {
    look.icon = kIconExpense;
  }
  look.text = look.greyed ? Colors::kGray : Colors::kBlack;
  if (look.greyed) {
    look.amount = Colors::kGray;
  } else if (onPaper) {
    look.amount = Colors::kBlack;
  } else {
    look.amount = GroupedAmountColor(transaction.convertedAmount);
  }
  return look;
}

TRowLook EventLook(const dalvo::TEvent& event) {
  TRowLook look;
  // Any status other than in progress strikes the event.
  look.struck = event.status != dalvo::TEvent::kInProgress;
  look.greyed = look.struck || event.plannedCopy != 0;
  if (event.isTask) {
    switch (event.status) {
      case dalvo::TEvent::kFailed:
        look.icon = kIconTaskFailed;
        break;
      case dalvo::TEvent::kInProgress:
        look.icon = kIconTaskInProgress;
        break;
      case dalvo::TEvent::kCompleted:
        look.icon = kIconTaskCompleted;
        break;
      default:
        look.icon = kNoIcon;
        break;
    }
  } else {
    look.icon = kIconEvent;
  }
  look.text = look.greyed ? Colors::kGray : Colors::kBlack;
  look.amount = look.text;
  return look;
}

QColor GroupedAmountColor(double amount) {
  // Amounts above -0.0001 count as non-negative, so tiny negative residue near zero still shows in
  // the positive colour.
  return amount < -0.0001 ? Colors::kMaroon : Colors::kPositive;
}

QColor BalanceColor(double balance, bool hasTransactions) {
  // Days without transactions show their balance in grey, whatever its sign.
  if (!hasTransactions) return Colors::kGray;
  return balance < 0 ? Colors::kMaroon : Colors::kBlack;
}

QColor CashFlowColor(double cashFlow, bool onPaper) {
  if (cashFlow < 0) return Colors::kMaroon;
  return onPaper ? Colors::kPrintedCashFlowPositive : Colors::kCashFlowPositive;
}

TRowsFit FitRows(int firstTop, int rowHeight, int limit, int itemCount) {
  TRowsFit fit;
  // A non-positive row height or item count returns the default fit; room smaller than one row
  // gives zero rows with more set.
  if (rowHeight <= 0 || itemCount <= 0) return fit;
  const int room = limit - firstTop;
  const int fitting = room >= rowHeight ? room / rowHeight : 0;
  fit.rows = std::min(fitting, itemCount);
  fit.more = fit.rows < itemCount;
  return fit;
}

}  // namespace Calendar
