/*
 * Maps loan column numbers to captions in the interface language and to a right-alignment flag.
 * The loans page calls both through its ColumnCaption and IsRightAlignedColumn overrides.
 */
#include "ui/loans/loan_columns.h"

#include "services/process_services.h"

QString LoanColumnCaption(int32_t column) {
  // Each case passes a text id and an English fallback to GetLocalizedText.
  switch (column) {
    case LoanColumn::kName:
      return GetLocalizedText(401, QStringLiteral("Name"));
    case LoanColumn::kComment:
      return GetLocalizedText(405, QStringLiteral("Comment"));
    case LoanColumn::kRepayment:
      return GetLocalizedText(33014, QStringLiteral("Repayment amount"));
    case LoanColumn::kPaid:
      return GetLocalizedText(418, QStringLiteral("Paid"));
    case LoanColumn::kRemainder:
      return GetLocalizedText(2056, QStringLiteral("Remainder"));
    case LoanColumn::kProgress:
      return GetLocalizedText(420, QStringLiteral("Progress"));
    case LoanColumn::kDueDate:
      return GetLocalizedText(417, QStringLiteral("Due date"));
    case LoanColumn::kDate:
      return GetLocalizedText(400, QStringLiteral("Date"));
    case LoanColumn::kAmount:
      return GetLocalizedText(403, QStringLiteral("Amount"));
    case LoanColumn::kInterestRate:
      return GetLocalizedText(33008, QStringLiteral("Interest rate"));
    case LoanColumn::kCategory:
      return GetLocalizedText(406, QStringLiteral("Category"));
    case LoanColumn::kFamilyMember:
      return GetLocalizedText(407, QStringLiteral("Family member"));
    case LoanColumn::kPayee:
      return GetLocalizedText(33107, QStringLiteral("Payee"));
    case LoanColumn::kProject:
      return GetLocalizedText(427, QStringLiteral("Project"));
    case LoanColumn::kTags:
      return GetLocalizedText(408, QStringLiteral("Tags"));
    case LoanColumn::kAccess:
      return GetLocalizedText(25, QStringLiteral("Access rights"));
    case LoanColumn::kOwner:
      return GetLocalizedText(33, QStringLiteral("Owner"));
    default:
      // An unknown number such as 20 gives "Column #20" and is not translated.
      return QStringLiteral("Column #") + QString::number(column);
  }
}

bool IsLoanColumnRightAligned(int32_t column) {
  // Only the four money columns are right-aligned. Progress, Interest rate and the two date
  // columns keep the default alignment, even though they hold numbers.
  return column == LoanColumn::kRepayment || column == LoanColumn::kPaid ||
         column == LoanColumn::kRemainder || column == LoanColumn::kAmount;
}
