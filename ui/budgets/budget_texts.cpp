/*
 * Maps column numbers and interval kinds to localized captions, each with an English fallback.
 * Also builds the tool bar's period caption from the rows' common period and the period offset.
 */
#include "ui/budgets/budget_texts.h"

#include "services/process_services.h"

QString BudgetColumnCaption(int32_t column) {
  switch (column) {
    case BudgetColumn::kName:
      return GetLocalizedText(401, QStringLiteral("Name"));
    case BudgetColumn::kComment:
      return GetLocalizedText(405, QStringLiteral("Comment"));
    case BudgetColumn::kInterval:
      return GetLocalizedText(26001, QStringLiteral("Interval"));
    case BudgetColumn::kTarget:
      return GetLocalizedText(26509, QStringLiteral("Target"));
    case BudgetColumn::kActual:
      return GetLocalizedText(26510, QStringLiteral("Actual"));
    case BudgetColumn::kRemainder:
      return GetLocalizedText(2056, QStringLiteral("Remainder"));
    case BudgetColumn::kProgress:
      return GetLocalizedText(420, QStringLiteral("Progress"));
    case BudgetColumn::kCategory:
      return GetLocalizedText(406, QStringLiteral("Category"));
    case BudgetColumn::kFamilyMember:
      return GetLocalizedText(407, QStringLiteral("Family member"));
    case BudgetColumn::kPayee:
      return GetLocalizedText(33107, QStringLiteral("Payee"));
    case BudgetColumn::kProject:
      return GetLocalizedText(427, QStringLiteral("Project"));
    case BudgetColumn::kTags:
      return GetLocalizedText(408, QStringLiteral("Tags"));
    case BudgetColumn::kAccess:
      return GetLocalizedText(25, QStringLiteral("Access rights"));
    case BudgetColumn::kOwner:
      return GetLocalizedText(33, QStringLiteral("Owner"));
    default:
      // Unknown numbers get a plain caption: column 20 gives "Column #20".
      return QStringLiteral("Column #") + QString::number(column);
  }
}

// Only the three amount columns are right-aligned.
bool IsRightAlignedBudgetColumn(int32_t column) {
  return column == BudgetColumn::kTarget || column == BudgetColumn::kActual ||
         column == BudgetColumn::kRemainder;
}

QString BudgetIntervalName(int32_t interval) {
  // Interval kinds run from 1 to 7; 0 and any other value fall to the default.
  switch (interval) {
    case 1:
      return GetLocalizedText(21012, QStringLiteral("Day"));
    case 2:
      return GetLocalizedText(21011, QStringLiteral("Week"));
    case 3:
      return GetLocalizedText(21013, QStringLiteral("Month"));
    case 4:
      return GetLocalizedText(21014, QStringLiteral("Quarter"));
    case 5:
      return GetLocalizedText(21015, QStringLiteral("Year"));
    case 6:
      return GetLocalizedText(26008, QStringLiteral("Two weeks (starting odd week)"));
    case 7:
      return GetLocalizedText(26009, QStringLiteral("Two weeks (starting even week)"));
    default:
      return GetLocalizedText(2030, QStringLiteral("<none>"));
  }
}

// A non-empty common period wins. Otherwise the offset is appended with its sign: 0 gives the bare
// text, 3 gives "Current period +3", and -2 gives "Current period -2", with the minus coming from
// QString::number.
QString BudgetPeriodCaption(const QString& commonPeriod, int32_t offset) {
  if (!commonPeriod.isEmpty()) return commonPeriod;
  const QString current = GetLocalizedText(64000, QStringLiteral("Current period"));
  if (offset == 0) return current;
  return current + u' ' + (offset > 0 ? QStringLiteral("+") : QString()) + QString::number(offset);
}
