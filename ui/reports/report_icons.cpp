/*
 * Maps each report tool bar menu item to its image. Chart kinds share one image per chart shape: a
 * summary goes with the pie, a bar summary with the bar chart and a trend with the line chart.
 * Groupings take the shared bar icons, and the Filters and Legend buttons get their own images.
 */
#include "ui/reports/report_icons.h"

#include "ui/common/bar_icons.h"
#include "ui/common/toolbar_images.h"

namespace {

using S = TReportFilterState;

// Images are looked up in the tool bar image set by name, with the name read as Latin-1.
QIcon Named(const char* name) { return ToolbarImage(QString::fromLatin1(name)); }

}  // namespace

QIcon ReportItemIcon(S::TItem item) {
  switch (item) {
    case S::kSummary:
    case S::kPie:
      return Named("ChartPie");
    case S::kBarSummary:
    case S::kBar:
      return Named("ChartBar");
    case S::kTrend:
    case S::kLine:
      return Named("ChartLine");
    case S::kArea:
      return Named("ChartArea");
    case S::kIncomeExpense:
      return Named("ChartIncomeExpense");
    case S::kCategories:
      return BarIcon(TBarIcon::Category);
    case S::kFamily:
      return BarIcon(TBarIcon::Family);
    case S::kPayee:
      return BarIcon(TBarIcon::Payee);
    case S::kProjects:
      return BarIcon(TBarIcon::Project);
    case S::kDay:
      return BarIcon(TBarIcon::Day);
    case S::kWeek:
      return BarIcon(TBarIcon::Week);
    case S::kMonth:
      return BarIcon(TBarIcon::Month);
    case S::kQuarter:
      return BarIcon(TBarIcon::Quarter);
    case S::kYear:
      return BarIcon(TBarIcon::Year);
    // Any item without a case here, such as the include switches or the legend and values
    // switches, gets a null icon, so its button shows no picture.
    default:
      return QIcon();
  }
}

QIcon ReportFiltersIcon() { return BarIcon(TBarIcon::Filters); }

QIcon ReportLegendIcon() { return Named("ChartLegend"); }
