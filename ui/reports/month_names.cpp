/*
 * Builds the twelve month names in the interface language, each looked up by its text id with the
 * English name as the fallback.
 */
#include "ui/reports/month_names.h"

#include "services/process_services.h"

QStringList LocalizedMonthNames() {
  // Index 0 is January, matching the zero-based month that ReportBuilder::PeriodLabel looks up in
  // this list.
  return {GetLocalizedText(100, QStringLiteral("January")),
          GetLocalizedText(101, QStringLiteral("February")),
          GetLocalizedText(102, QStringLiteral("March")),
          GetLocalizedText(103, QStringLiteral("April")),
          GetLocalizedText(104, QStringLiteral("May")),
          GetLocalizedText(105, QStringLiteral("June")),
          GetLocalizedText(106, QStringLiteral("July")),
          GetLocalizedText(107, QStringLiteral("August")),
          GetLocalizedText(108, QStringLiteral("September")),
          GetLocalizedText(109, QStringLiteral("October")),
          GetLocalizedText(110, QStringLiteral("November")),
          GetLocalizedText(111, QStringLiteral("December"))};
}
