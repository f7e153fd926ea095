#pragma once

#include <QString>
#include <cstdint>

// The seventeen columns of the loans tree. A column's number is its tag in
// the header, its key in the settings and the argument of LoanColumnCaption.
namespace LoanColumn {
inline constexpr int32_t kName = 0;
inline constexpr int32_t kComment = 1;
inline constexpr int32_t kRepayment = 2;
inline constexpr int32_t kPaid = 3;
inline constexpr int32_t kRemainder = 4;
inline constexpr int32_t kProgress = 5;
inline constexpr int32_t kDueDate = 6;
inline constexpr int32_t kDate = 7;
inline constexpr int32_t kAmount = 8;
inline constexpr int32_t kInterestRate = 9;
inline constexpr int32_t kCategory = 10;
inline constexpr int32_t kFamilyMember = 11;
inline constexpr int32_t kPayee = 12;
inline constexpr int32_t kProject = 13;
inline constexpr int32_t kTags = 14;
inline constexpr int32_t kAccess = 15;
inline constexpr int32_t kOwner = 16;
inline constexpr int kCount = 17;
}  // namespace LoanColumn

// The caption of a column by its number, in the interface language; any
// other number gives "Column #" and the number.
QString LoanColumnCaption(int32_t column);
// Repayment amount, Paid, Remainder and Amount are right-aligned.
bool IsLoanColumnRightAligned(int32_t column);
