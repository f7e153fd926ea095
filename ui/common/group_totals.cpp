/*
 * Sums a tree of register rows bottom-up: each pass recurses into a node's children first, then
 * adds the kept children's values into the node's own row and writes its cells. The root has no
 * row of its own and only passes the walk on. Directory, description and split rows left with no
 * kept children are dropped. Transactions sum amounts and write child shares, budgets and loans
 * share one summing pass with different cell writers, and events total their tasks into a progress
 * cell. Without a formatter, the transaction, budget and loan passes do nothing.
 */
#include "ui/common/group_totals.h"

#include <cmath>

#include "db/entries/prefetch.h"
#include "ui/common/amount_formatter.h"

namespace VTUtils {

namespace {

// Infinite and NaN values count as 0, so one bad amount cannot turn a whole total into NaN.
double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

// Directory, description and split rows without kept children go.
bool DropsWhenEmpty(const VTRow& row) {
  return row.RowKind == rkDirectory || row.RowKind == rkDescription || row.RowKind == rkSplit;
}

// A child's share of its parent in whole percent, limited to 0..100 before
// it becomes an integer, so a huge ratio never wraps.
int32_t SharePercent(double childBase, double parentBase) {
  // Example: a child base of 25 under 200 gives 12.5 + 0.5 = 13, rounding to the nearest percent;
  // a NaN or non-positive result gives 0.
  const double share = childBase / parentBase * 100.0 + 0.5;
  if (std::isnan(share) || share <= 0) return 0;
  if (share >= 100.0) return 100;
  return static_cast<int32_t>(share);
}

void SetAmount(VTRow& row, int32_t tag, double value, const QString& text) {
  SetAmountCell(row, tag, value);
  SetTextCell(row, tag, text);
}

void SumTransactions(VTNode& node, const TAmountFormatter& amounts) {
  if (!node.HasChildren()) return;
  const bool hasRow = !node.IsRoot();
  VTRow& row = node.Row;
  if (hasRow) {
    // The sums are reset before adding, so running the pass again over the same tree does not
    // double them.
    row.Amount = row.Base = row.Quantity = row.Debit = row.Credit = row.Tax = row.NetAmount = 0;
    row.KeptChildren = 0;
  }
  const int count = node.ChildCount();
  // Whether a child shows its share of this row: most lists show none, and
  // a long list's second walk would read every row again to find out.
  bool shares = false;
  for (int i = 0; i < count; ++i) {
    // A long list's rows lie all over the heap: the sums, marks, cell map
    // and children of the rows ahead are fetched while this one is read.
    VTNode& child = node.Child(i);
    if (i + 8 < count) {
      const VTRow& ahead = node.Child(i + 8).Row;
      dalvo::Prefetch(&ahead.Keep);
      dalvo::Prefetch(&ahead.Amount);
      dalvo::Prefetch(&ahead.NetAmount);
      dalvo::Prefetch(&ahead.TagMap);
      child.FetchSibling(i + 8);
    }
    shares = shares || HasCell(child.Row, RegisterTags::kShare);
    SumTransactions(child, amounts);
    // The root only recurses; children that are not kept neither count nor add.
    if (!hasRow || !child.Row.Keep) continue;
    ++row.KeptChildren;
    // Struck-out children count as kept, which keeps their parent, but add nothing to its sums.
    if (child.Row.StruckOut) continue;
    const VTRow& c = child.Row;
    row.Amount += Finite(c.Amount);
    // Base sums absolute amounts, so shares stay within 0..100: children of +30 and -10 give a
    // base of 40 and shares of 75% and 25%.
    row.Base += std::fabs(Finite(c.Amount));
    row.Quantity += Finite(c.Quantity);
    row.Debit += Finite(c.Debit);
    row.Credit += Finite(c.Credit);
    row.Tax += Finite(c.Tax);
    row.NetAmount += Finite(c.NetAmount);
  }
  if (!hasRow) return;
  if (row.KeptChildren == 0 && DropsWhenEmpty(row)) {
    row.Keep = false;
    return;
  }
  SetAmount(row, RegisterTags::kAmount, row.Amount, amounts.Format(row.Amount, false));
  SetAmount(row, RegisterTags::kQuantity, row.Quantity, amounts.FormatQuantity(row.Quantity));
  // Debit and credit cells stay blank when their sum is 0.
  SetAmount(row, RegisterTags::kDebit, row.Debit,
            row.Debit != 0 ? amounts.Format(row.Debit, true) : QString());
  SetAmount(row, RegisterTags::kCredit, row.Credit,
            row.Credit != 0 ? amounts.Format(row.Credit, true) : QString());
  SetAmount(row, RegisterTags::kTax, row.Tax, amounts.Format(row.Tax, false));
  SetAmount(row, RegisterTags::kNetAmount, row.NetAmount, amounts.Format(row.NetAmount, false));
  if (!shares) return;
  for (int i = 0; i < node.ChildCount(); ++i) {
    VTRow& child = node.Child(i).Row;
    if (!HasCell(child, RegisterTags::kShare)) continue;
    // A zero base or a struck-out child gets 0%, so SharePercent never divides by zero here.
    const int32_t share =
        row.Base > 0 && !child.StruckOut ? SharePercent(Finite(child.Base), row.Base) : 0;
    SetIntCell(child, RegisterTags::kShare, share);
    SetTextCell(child, RegisterTags::kShare, QString::number(share) + u'%');
  }
}

// The budget and loans passes share their sums.
template <class WriteCells>
void SumTargets(VTNode& node, const WriteCells& writeCells) {
  if (!node.HasChildren()) return;
  const bool hasRow = !node.IsRoot();
  VTRow& row = node.Row;
  if (hasRow) {
    row.Amount = row.Base = row.Rest = 0;
    row.KeptChildren = 0;
  }
  for (int i = 0; i < node.ChildCount(); ++i) {
    VTNode& child = node.Child(i);
    // The group's progress flag is handed down before recursing, so the whole subtree draws its
    // progress with the same flag.
    if (hasRow) child.Row.ProgressFlag = row.ProgressFlag;
    SumTargets(child, writeCells);
    if (!hasRow || !child.Row.Keep) continue;
    ++row.KeptChildren;
    // Unlike the transaction pass, Base adds the children's signed values.
    row.Amount += Finite(child.Row.Amount);
    row.Base += Finite(child.Row.Base);
    row.Rest += Finite(child.Row.Rest);
  }
  if (!hasRow) return;
  if (row.KeptChildren == 0 && DropsWhenEmpty(row)) {
    row.Keep = false;
    return;
  }
  writeCells(row);
}

void SumEvents(VTNode& node) {
  if (!node.HasChildren()) return;
  const bool hasRow = !node.IsRoot();
  VTRow& row = node.Row;
  if (hasRow) {
    row.Tasks = row.DoneTasks = 0;
    row.KeptChildren = 0;
  }
  for (int i = 0; i < node.ChildCount(); ++i) {
    VTNode& child = node.Child(i);
    if (hasRow) child.Row.ProgressFlag = row.ProgressFlag;
    SumEvents(child);
    if (!hasRow || !child.Row.Keep) continue;
    ++row.KeptChildren;
    row.Tasks += child.Row.Tasks;
    row.DoneTasks += child.Row.DoneTasks;
  }
  // Income-and-expenses and period groups keep their rows even when empty and get no progress
  // cell.
  if (!hasRow || row.GroupKind == gkIncomeAndExpenses || row.GroupKind == gkPeriod) return;
  if (row.KeptChildren == 0 && DropsWhenEmpty(row)) {
    row.Keep = false;
    return;
  }
  // Progress is the share of done tasks, e.g. 3 of 4 gives 0.75; rows without tasks get no
  // progress cell.
  if (row.Tasks > 0) {
    SetProgressCell(row, EventTags::kStatus, double(row.DoneTasks) / double(row.Tasks),
                    row.ProgressFlag);
  }
}

}  // namespace

void SumTransactionGroups(VTNode& node, const TAmountFormatter* amounts) {
  if (amounts) SumTransactions(node, *amounts);
}

void SumBudgetGroups(VTNode& node, const TAmountFormatter* amounts) {
  if (!amounts) return;
  SumTargets(node, [&](VTRow& row) {
    SetAmount(row, BudgetTags::kTarget, row.Base, amounts->Format(row.Base, true));
    SetAmount(row, BudgetTags::kActual, row.Amount, amounts->Format(row.Amount, true));
    SetAmount(row, BudgetTags::kRemainder, row.Rest, amounts->Format(row.Rest, true));
    // A zero target gives progress 0 instead of dividing by zero.
    const double progress = row.Base == 0 ? 0.0 : row.Amount / row.Base;
    SetProgressCell(row, BudgetTags::kProgress, progress, row.ProgressFlag);
  });
}

void SumLoanGroups(VTNode& node, const TAmountFormatter* amounts) {
  if (!amounts) return;
  SumTargets(node, [&](VTRow& row) {
    SetAmount(row, LoanTags::kRepayment, row.Base, amounts->FormatSigned(row.Base));
    SetAmount(row, LoanTags::kPaid, row.Amount, amounts->FormatSigned(row.Amount));
    SetAmount(row, LoanTags::kRemainder, row.Rest, amounts->FormatSigned(row.Rest));
    // Loan progress is the size of paid over repayment whatever the signs, e.g. -250 of -1000
    // gives 0.25; the flag marks a negative paid sum.
    const double progress = std::fabs(row.Base) > 0 ? std::fabs(row.Amount / row.Base) : 0.0;
    SetProgressCell(row, LoanTags::kProgress, progress, row.Amount < 0);
  });
}

void SumEventGroups(VTNode& node) { SumEvents(node); }

}  // namespace VTUtils
