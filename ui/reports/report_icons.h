#pragma once

#include <QIcon>

#include "ui/reports/report_filter_state.h"

// The report tool bar's images (toolbar_images.h): one per menu item, shown by the
// drop-down buttons for the ticked item, and the Filters and Legend buttons'.
QIcon ReportItemIcon(TReportFilterState::TItem item);
QIcon ReportFiltersIcon();
QIcon ReportLegendIcon();
