#pragma once

// The group totals of the list trees: after a refresh has found or added its
// rows, one pass from the root gives every row with children the sums of its
// kept children and the cells that show them, and takes the keep mark from
// directory, description and split rows left without kept children (so the
// deletion that follows removes them). Rows without children are the input
// and never change. The root gets no sums.
//
// Values that are not finite (from a damaged database) count as 0, and the
// shares are limited before they become integers.

#include "ui/common/row_tree.h"

namespace VTUtils {

class TAmountFormatter;

// The column tags each pass writes.
namespace RegisterTags {
inline constexpr int32_t kAmount = 3;
inline constexpr int32_t kDebit = 12;
inline constexpr int32_t kCredit = 13;
inline constexpr int32_t kQuantity = 15;
inline constexpr int32_t kTax = 17;
inline constexpr int32_t kNetAmount = 18;
inline constexpr int32_t kShare = 23;
}  // namespace RegisterTags
namespace BudgetTags {
inline constexpr int32_t kTarget = 3;
inline constexpr int32_t kActual = 4;
inline constexpr int32_t kRemainder = 5;
inline constexpr int32_t kProgress = 6;
}  // namespace BudgetTags
namespace LoanTags {
inline constexpr int32_t kRepayment = 2;
inline constexpr int32_t kPaid = 3;
inline constexpr int32_t kRemainder = 4;
inline constexpr int32_t kProgress = 5;
}  // namespace LoanTags
namespace EventTags {
inline constexpr int32_t kStatus = 3;
}  // namespace EventTags

// Register: Amount, Base (the sum of the children's absolute amounts),
// Quantity, Debit, Credit, Tax and NetAmount of the kept children, struck-out
// ones counted as kept but adding nothing; the six amount cells; and each
// child's share of its parent's Base in percent (0 to 100, 0 for a struck-out
// child or a parent whose Base is not above 0) as an integer cell with "%".
// Nothing without a formatter.
void SumTransactionGroups(VTNode& node, const TAmountFormatter* amounts);
// Budget tree: Amount (actual), Base (target) and Rest of the kept children,
// struck-out ones included; Target, Actual, Remainder and the progress
// Amount / Base (0 when Base is 0) with the row's ProgressFlag, which every
// row hands down to its children first. Nothing without a formatter.
void SumBudgetGroups(VTNode& node, const TAmountFormatter* amounts);
// Loans tree: as the budget sums; Repayment amount, Paid, Remainder and the
// progress |Amount / Base| (0 when |Base| is 0), flagged when Amount is
// below 0. Nothing without a formatter.
void SumLoanGroups(VTNode& node, const TAmountFormatter* amounts);
// Events tree: Tasks and DoneTasks of the kept children; rows of group kind
// 0 or 11 are never unmarked and get no progress; a row with tasks gets the
// progress DoneTasks / Tasks in its Status cell, with its ProgressFlag.
void SumEventGroups(VTNode& node);

}  // namespace VTUtils
