#pragma once

#include <QColor>

#include "db/entries/adate.h"

namespace dalvo {
class TEvent;
class TTransaction;
}  // namespace dalvo

// How the calendar draws and prints the rows of a day: which icon, struck
// through or not, grey or coloured, and how many rows fit above the strips.
namespace Calendar {

// The eleven pictures of the transaction icons, by index.
enum TIcon : int {
  kIconExpense = 0,
  kIconIncome = 1,
  kIconTransfer = 2,
  kIconMore = 3,
  kIconLess = 4,
  kIconHasTransactions = 5,
  kIconHasTasks = 6,
  kIconEvent = 7,
  kIconTaskFailed = 8,
  kIconTaskInProgress = 9,
  kIconTaskCompleted = 10,
  kIconCount = 11,
  kNoIcon = -1,
};

namespace Colors {
inline const QColor kWeekend(249, 212, 212);
inline const QColor kBandLine(216, 216, 216);
inline const QColor kHeaderBottom(240, 240, 240);
inline const QColor kRowLine(224, 224, 224);
inline const QColor kGroupedEvenTop(220, 235, 252);  // second, fourth, ... row
inline const QColor kGroupedEvenBottom(193, 219, 252);
inline const QColor kGroupedOddTop(235, 244, 254);  // first, third, ... row
inline const QColor kGroupedOddBottom(207, 228, 254);
inline const QColor kGroupedLine(125, 162, 206);
inline const QColor kPositive(0, 51, 0);
inline const QColor kCashFlowPositive(0, 68, 0);
inline const QColor kPrintedCashFlowPositive(0, 102, 0);
inline const QColor kGray(128, 128, 128);
inline const QColor kMaroon(128, 0, 0);
inline const QColor kBlack(0, 0, 0);
}  // namespace Colors

struct TRowLook {
  int icon = kNoIcon;
  bool struck = false;
  bool greyed = false;
  QColor text;    // description or name
  QColor amount;  // the amount of a transaction row
};

// A transaction row. Struck through when uncleared and dated no later than
// the day the cells were built; grey when struck or a planned copy. On paper
// the amount is black (grey when greyed) whatever its sign.
TRowLook TransactionLook(const dalvo::TTransaction& transaction, dalvo::ADate builtOn,
                         bool onPaper = false);
// An event or task row: struck through unless in progress.
TRowLook EventLook(const dalvo::TEvent& event);
// The value of a grouped row: maroon below -0.0001, else dark green.
QColor GroupedAmountColor(double amount);
// The balance strip: grey on a day without transactions, maroon below 0.
QColor BalanceColor(double balance, bool hasTransactions);
QColor CashFlowColor(double cashFlow, bool onPaper);

// The rows a list area holds: rows of rowHeight from firstTop while a row
// ends no lower than limit (a row that ends exactly at the limit fits); the
// more-rows mark when items are left over.
struct TRowsFit {
  int rows = 0;
  bool more = false;
};
TRowsFit FitRows(int firstTop, int rowHeight, int limit, int itemCount);

}  // namespace Calendar
