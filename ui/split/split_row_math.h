#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <vector>

#include "db/entries/transaction.h"

namespace dalvo {
class TDalvoDB;
}

// The arithmetic of split rows, apart from any widget. A split row is one
// part of the split (a TTransaction). While the split editor runs, a row's
// amount excludes its tax or discount; the stored part includes it.
namespace SplitMath {

// A row's kind follows from its accounts: no target account is an expense,
// a target without a source an income, both a transfer.
enum TRowKind : uint8_t { kExpense = 0, kIncome = 1, kTransfer = 2 };
TRowKind KindOf(const dalvo::TTransaction& part);

// The row's amount: the amount in when it has no source account, else the
// amount out.
double RowAmount(const dalvo::TTransaction& part);
void SetRowAmount(dalvo::TTransaction& part, double amount);

// Whether a tax or discount counts: more than 0.0001 away from 0.
bool HasTax(double tax);
// Takes the tax out of the amount (loading a stored part) or puts it back
// (storing): the amount in carries it when the target account is set,
// otherwise the amount out.
void TakeOutTax(dalvo::TTransaction& part);
void PutBackTax(dalvo::TTransaction& part);

// The totals line: the taxes summed; the amounts in of the parts whose
// target is the split's account less the amounts out of those whose source
// is (a part with the split's account on both sides counts both ways).
struct TTotals {
  double amount = 0;
  double tax = 0;
};
TTotals Totals(const std::vector<dalvo::TTransaction>& parts, uint64_t splitAccountId);

// The indexes of the parts that hold no amount, out or in.
std::vector<int> RowsWithoutAmount(const std::vector<dalvo::TTransaction>& parts);

// The value limited to the range between two bounds given in either order.
double ClampDouble(double value, double bound1, double bound2);

// Sets every part's tax or discount to a share (limited to -1..1) of its
// basis: the amount in when the target account is set, else the amount out.
void ApplyTaxRate(std::vector<dalvo::TTransaction>& parts, double fraction);

// Moves every part from the old split account to the new one: a transfer
// into the old account is received by the new one; any other part with a
// source account pays from the new one; a part without one (an income)
// goes into the new one.
void ChangeSplitAccount(std::vector<dalvo::TTransaction>& parts, uint64_t oldAccountId,
                        uint64_t newAccountId);

// The kind cell's switch: an expense becomes an income into the split's
// account, an income a transfer from and to the split's account, a transfer
// an expense from it; the amount goes along.
void SwitchKind(dalvo::TTransaction& part, uint64_t splitAccountId);

// The part the New command appends: an expense from the split's account in
// an empty split, else a part with the last part's accounts.
dalvo::TTransaction NewRow(const std::vector<dalvo::TTransaction>& parts, uint64_t splitAccountId);

// A stored transaction made into a row (a template, a suggestion): no
// parent, loan, foreign currency or attached files, texts to be stored
// anew, each account that is set replaced by the split's account, the tax
// taken out of the amount.
void PrepareTemplateRow(dalvo::TTransaction& part, uint64_t splitAccountId);

// A directory item picked from the suggestions, put into the row by the
// first root it lies under: an income or expense category also makes the
// row an income or an expense, and the amount moves to the side that now
// counts; a category for both kinds, a family member, payee or project
// takes its place; a tag is added once. False when the item lies under
// none of them.
bool ApplyDirectoryItem(const dalvo::TDalvoDB& db, uint64_t itemId, dalvo::TTransaction& part,
                        uint64_t splitAccountId);

// Three values that follow from one another (price, quantity and amount of
// a row; amount withdrawn, rate and amount received of a transfer): the
// order of their codes, least recently edited first. An edit moves its code
// to the back; the code then at the front is the value to recompute.
class TEditOrder {
 public:
  explicit TEditOrder(std::array<int, 3> start) : start_(start) { Reset(); }
  void Reset() { order_.assign(start_.begin(), start_.end()); }
  // The code to recompute after an edit of code.
  int Edited(int code);
  int Front() const { return order_.front(); }
  const std::list<int>& Order() const { return order_; }

 private:
  std::array<int, 3> start_;
  std::list<int> order_;
};

// Price, quantity and amount of a row.
enum TPriceValue { kPrice = 0, kQuantity = 1, kAmount = 2 };
// The order a row's editing starts from: price, amount, quantity.
constexpr std::array<int, 3> kPriceOrderStart{kPrice, kAmount, kQuantity};

struct TPriceValues {
  double price = 0;
  double quantity = 1;
  double amount = 0;
  bool priceEmpty = false;  // the price has no value (quantity 0 or below)
};
// Recomputes the value at the front of the order after an edit of code;
// the code recomputed.
int Recalculate(TEditOrder& order, int code, TPriceValues& values);
// The price a row shows: amount / quantity, none without a positive quantity.
bool PriceOf(const dalvo::TTransaction& part, double& price);

// Amount withdrawn, rate and amount received of a transfer.
enum TTransferValue { kWithdrawn = 0, kRate = 1, kReceived = 2 };
// A new transfer dialog recomputes the amount received first.
constexpr std::array<int, 3> kTransferOrderStart{kReceived, kWithdrawn, kRate};

struct TTransferValues {
  double withdrawn = 0;
  double rate = 1;
  double received = 0;
};
int Recalculate(TEditOrder& order, int code, TTransferValues& values);

}  // namespace SplitMath
