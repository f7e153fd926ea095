#pragma once

#include <cstdint>
#include <map>

#include "ui/reports/report_builder.h"

namespace dalvo {
class TDalvoDB;
}

// What the Reports page keeps between its rebuilds, and the logic of its
// legend: the drill-down level, the shown flags the user gave rows (by row
// id), the current report, and what a double click, Level up, a tick, Select
// all and Clear all do to them. The page turns its controls into these calls
// and rebuilds or redraws as they answer.
class TReportViewModel {
 public:
  explicit TReportViewModel(dalvo::TDalvoDB& db) : db_(db) {}

  // A new viewing: the top level, every row shown.
  void Activate(int firstDayOfWeek);

  // Builds the report of the request at the current level, with the
  // remembered ticks and the first day of the week.
  const TReportResult& Rebuild(TReportRequest request);

  // A double click on legend item i: true (rebuild) when the row is a
  // directory item with children, which becomes the level shown.
  bool DrillDown(int index);
  // Up to the parent of the level shown, or to the top level when it has
  // none (or is gone); the page rebuilds in every case.
  void LevelUp();
  // A tick or untick of legend item i: the row's shown flag, remembered by
  // its id; true (redraw) when there is such a row.
  bool Tick(int index, bool checked);
  // Select all (every row shown, nothing remembered) or Clear all (every
  // current row hidden and remembered so); the page rebuilds.
  void SetAll(bool shown);

  uint64_t DrillDownParent() const { return drillDownParent_; }
  const std::map<uint64_t, bool>& LegendStates() const { return legendStates_; }
  int FirstDayOfWeek() const { return firstDayOfWeek_; }
  const TReportResult& Result() const { return result_; }
  const TReportData& Data() const { return result_.data; }
  uint64_t ReportCurrency() const { return result_.currency; }

 private:
  TTrendData* RowAt(int index);
  // The directory item of an id visible to the user, or null.
  const dalvo::TCategory* Item(uint64_t id) const;

  dalvo::TDalvoDB& db_;
  uint64_t drillDownParent_ = 0;
  std::map<uint64_t, bool> legendStates_;
  int firstDayOfWeek_ = 0;
  TReportResult result_;
};
