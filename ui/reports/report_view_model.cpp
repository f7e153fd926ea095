/*
 * Holds the Reports page's state across rebuilds. Activate resets it; Rebuild folds the drill-down
 * parent, the remembered ticks and the week start into each request and keeps the result; the
 * legend calls change that state and the kept result by row index.
 */
#include "ui/reports/report_view_model.h"

#include <iterator>

#include "db/model/dalvo_db.h"

void TReportViewModel::Activate(int firstDayOfWeek) {
  firstDayOfWeek_ = firstDayOfWeek;
  drillDownParent_ = 0;
  legendStates_.clear();
}

const TReportResult& TReportViewModel::Rebuild(TReportRequest request) {
  // The request's own values for these three fields are overwritten.
  request.drillDownParent = drillDownParent_;
  request.legendStates = legendStates_;
  request.firstDayOfWeek = firstDayOfWeek_;
  result_ = ReportBuilder::Build(db_, request);
  return result_;
}

TTrendData* TReportViewModel::RowAt(int index) {
  if (index < 0 || static_cast<size_t>(index) >= result_.data.Rows.size()) return nullptr;
  // Rows is walked with std::next, so an index costs a walk from the first row.
  return &*std::next(result_.data.Rows.begin(), index);
}

const dalvo::TCategory* TReportViewModel::Item(uint64_t id) const {
  return dynamic_cast<const dalvo::TCategory*>(db_.GetEntry(id, dalvo::kTableGeneral));
}

bool TReportViewModel::DrillDown(int index) {
  const TTrendData* row = RowAt(index);
  // The fixed rows name no entry and never pass.
  if (row == nullptr || Item(row->Id) == nullptr) return false;
  dalvo::TCategories children;
  db_.GetCategories(row->Id, children);
  if (children.empty()) return false;
  drillDownParent_ = row->Id;
  return true;
}

void TReportViewModel::LevelUp() {
  const dalvo::TCategory* current = Item(drillDownParent_);
  // The parent of a top-level item is a root id, which names no entry.
  drillDownParent_ =
      current != nullptr && Item(current->parentId) != nullptr ? current->parentId : 0;
}

bool TReportViewModel::Tick(int index, bool checked) {
  TTrendData* row = RowAt(index);
  if (row == nullptr) return false;
  row->Visible = checked ? 1 : 0;
  legendStates_[row->Id] = checked;
  // The legend entry of the same index follows, when there is one.
  if (static_cast<size_t>(index) < result_.legend.size()) result_.legend[index].checked = checked;
  return true;
}

void TReportViewModel::SetAll(bool shown) {
  if (shown) {
    // The rows' own flags stay as they are until the page rebuilds.
    legendStates_.clear();
    return;
  }
  for (TTrendData& row : result_.data.Rows) {
    row.Visible = 0;
    legendStates_[row.Id] = false;
  }
}
