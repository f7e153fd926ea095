/*
 * Returns the localized caption of each page number; any other number gives an empty string.
 */
#include "app/page_titles.h"

#include "services/process_services.h"
#include "ui/common/page_frame.h"

QString PageCaption(int page) {
  // Cases are matched by Pages constant, so the captions do not depend on the order of the
  // constants.
  switch (page) {
    case Pages::kToday:
      return GetLocalizedText(1101, QStringLiteral("Overview"));
    case Pages::kTransactions:
      return GetLocalizedText(1011, QStringLiteral("Transactions"));
    case Pages::kCalendar:
      return GetLocalizedText(1093, QStringLiteral("Calendar"));
    case Pages::kBudget:
      return GetLocalizedText(1115, QStringLiteral("Budget"));
    case Pages::kLoans:
      return GetLocalizedText(1102, QStringLiteral("Loans"));
    case Pages::kReports:
      return GetLocalizedText(1092, QStringLiteral("Reports"));
    case Pages::kScheduler:
      return GetLocalizedText(1060, QStringLiteral("Scheduler"));
    case Pages::kEvents:
      return GetLocalizedText(58, QStringLiteral("Events"));
    default:
      return QString();
  }
}
