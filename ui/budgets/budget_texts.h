#pragma once

// The Budget page's column numbers, captions and interval names.

#include <QString>
#include <cstdint>

namespace BudgetColumn {
enum : int32_t {
  kName = 0,
  kComment = 1,
  kInterval = 2,
  kTarget = 3,
  kActual = 4,
  kRemainder = 5,
  kProgress = 6,
  kCategory = 7,
  kFamilyMember = 8,
  kPayee = 9,
  kProject = 10,
  kTags = 11,
  kAccess = 12,
  kOwner = 13,
};
constexpr int kCount = 14;
}  // namespace BudgetColumn

// The caption of a column; any other number "Column #" and the number.
QString BudgetColumnCaption(int32_t column);
// Target, Actual and Remainder are right-aligned.
bool IsRightAlignedBudgetColumn(int32_t column);
// "Day", "Week" ... "Two weeks (starting even week)"; "<none>" for 0 and
// any other kind.
QString BudgetIntervalName(int32_t interval);
// The text between the period arrows of the tool bar: the period that every
// budget row with figures shows ("December 2026"), or, when they show periods
// of different intervals or there is none, "Current period" followed by the
// step away from it ("Current period -2").
QString BudgetPeriodCaption(const QString& commonPeriod, int32_t offset);
