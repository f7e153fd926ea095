/*
 * Holds the ticks of the report tool bar's menu items in one flag array and ties them to settings
 * keys. Radio groups are described in kGroups by a first item and a size; Load and Click tick one
 * item per group with TickOne, while switches flip on their own. After Load and after any click,
 * UpdateAll writes the ticked choices back. The getters turn the ticks into the numbers of the
 * report's enums and fall back to 0 when a group has no tick.
 */
#include "ui/reports/report_filter_state.h"

#include "services/clamp.h"
#include "services/settings_storage.h"

namespace {

// The radio groups: first item and size.
struct TGroup {
  TReportFilterState::TItem first;
  int count;
};
// The groups rely on the enum order: each spans consecutive items, so grouping runs from
// kIncomeExpense to kProjects (5 items).
constexpr TGroup kViewGroup{TReportFilterState::kSummary, 2};
constexpr TGroup kKindGroup{TReportFilterState::kIncome, 3};
constexpr TGroup kGroupingGroup{TReportFilterState::kIncomeExpense, 5};
constexpr TGroup kSummaryGroup{TReportFilterState::kPie, 2};
constexpr TGroup kTrendGroup{TReportFilterState::kLine, 3};
constexpr TGroup kGraphByGroup{TReportFilterState::kDay, 5};
constexpr TGroup kGroups[] = {kViewGroup,    kKindGroup,  kGroupingGroup,
                              kSummaryGroup, kTrendGroup, kGraphByGroup};

// Items in no group are the switches, which flip on a click.
const TGroup* GroupOf(TReportFilterState::TItem item) {
  for (const TGroup& group : kGroups) {
    if (item >= group.first && item < group.first + group.count) return &group;
  }
  return nullptr;
}

}  // namespace

TReportFilterState::TReportFilterState(Settings::CSettingsStorage& settings)
    : settings_(settings) {}

bool TReportFilterState::IsRadio(TItem item) { return GroupOf(item) != nullptr; }

int TReportFilterState::FirstTicked(TItem first, int count) const {
  for (int i = 0; i < count; ++i) {
    if (ticked_[first + i]) return i;
  }
  return -1;
}

void TReportFilterState::TickOne(TItem first, int count, int number) {
  // A number outside 0..count-1 unticks the whole group.
  for (int i = 0; i < count; ++i) ticked_[first + i] = i == number;
}

void TReportFilterState::Write(const char* key, int value) {
  settings_.WriteInteger(section_, QString::fromLatin1(key), value);
}

void TReportFilterState::Load(const QString& section) {
  section_ = section;
  auto read = [this](const char* key, int defaultValue) {
    return settings_.ReadInteger(section_, QString::fromLatin1(key), defaultValue);
  };
  // The view and the kind tick an item only on an exact match: any other
  // number leaves the group without a tick until the user picks one.
  TickOne(kSummary, 2, read("ReportType", 0));
  TickOne(kIncome, 3, read("GroupExpense", 1));
  ticked_[kTransfers] = read("IncludeTransfers", 1) == 1;
  ticked_[kLoans] = read("IncludeLoans", 1) == 1;
  ticked_[kShowLegend] = read("ShowLegend", 1) == 1;
  ticked_[kShowValues] = read("ShowValues", 0) == 1;
  // Clamping maps a stored number onto an item: a stored 9 for Group ticks Projects (4).
  TickOne(kIncomeExpense, 5, Clamp(read("Group", 1), 0, 4));
  // 2 is let through and ticks neither summary chart: the pie is drawn.
  TickOne(kPie, 2, Clamp(read("ChartSummary", 0), 0, 2));
  TickOne(kLine, 3, Clamp(read("ChartTrend", 0), 0, 2));
  TickOne(kDay, 5, Clamp(read("GraphBy", 0), 0, 4));
  // Writes the keys back, so a clamped value replaces the stored one; a group left without a tick
  // keeps its stored value.
  UpdateAll();
}

void TReportFilterState::Store() {
  Write("IncludeTransfers", ticked_[kTransfers] ? 1 : 0);
  Write("IncludeLoans", ticked_[kLoans] ? 1 : 0);
  Write("ShowLegend", ticked_[kShowLegend] ? 1 : 0);
  Write("ShowValues", ticked_[kShowValues] ? 1 : 0);
}

void TReportFilterState::Click(TItem item) {
  // Out-of-range and disabled items are ignored, so the cash-flow lock in IsEnabled also holds for
  // clicks.
  if (item < 0 || item >= kItemCount || !IsEnabled(item)) return;
  if (const TGroup* group = GroupOf(item))
    TickOne(group->first, group->count, item - group->first);
  else
    ticked_[item] = !ticked_[item];
  UpdateAll();
}

bool TReportFilterState::IsEnabled(TItem item) const {
  switch (item) {
    case kSummary:
    case kTrend:
      // Cash flow is a trend-only kind: the view stays Trend until Income
      // or Expenses is chosen again.
      return !ticked_[kCashFlow];
    case kCashFlow:
      return ticked_[kTrend];
    default:
      return true;
  }
}

bool TReportFilterState::IsVisible(TItem item) const {
  switch (item) {
    case kPie:
    case kBarSummary:
      return ticked_[kSummary];
    case kLine:
    case kBar:
    case kArea:
      return ticked_[kTrend];
    default:
      return true;
  }
}

// Expenses is checked before cash flow; Income or no tick at all gives 0.
int TReportFilterState::GetReportKind() const {
  if (ticked_[kExpense]) return 1;
  if (ticked_[kCashFlow]) return 2;
  return 0;
}

int TReportFilterState::GetGrouping() const {
  const int n = FirstTicked(kIncomeExpense, 5);
  return n < 0 ? 0 : n;
}

int TReportFilterState::GetSummaryChart() const {
  // The pie wins whenever it is ticked; with neither ticked the pie (0) is reported.
  return ticked_[kBarSummary] && !ticked_[kPie] ? 1 : 0;
}

int TReportFilterState::GetTrendChart() const {
  const int n = FirstTicked(kLine, 3);
  return n < 0 ? 0 : n;
}

int TReportFilterState::GetGraphBy() const {
  const int n = FirstTicked(kDay, 5);
  return n < 0 ? 0 : n;
}

void TReportFilterState::UpdateViewMenu() {
  if (ticked_[kSummary])
    Write("ReportType", 0);
  else if (ticked_[kTrend])
    Write("ReportType", 1);
  const int kind = FirstTicked(kIncome, 3);
  if (kind >= 0) Write("GroupExpense", kind);
}

void TReportFilterState::UpdateChartMenu() {
  // The chart key and image follow the view: the summary group in the summary view, otherwise
  // (trend or no view tick) the trend group.
  if (ticked_[kSummary]) {
    const int chart = FirstTicked(kPie, 2);
    // With no tick in the group nothing is written, and chartImage_ keeps its last value.
    if (chart < 0) return;
    Write("ChartSummary", chart);
    chartImage_ = static_cast<TItem>(kPie + chart);
  } else {
    const int chart = FirstTicked(kLine, 3);
    if (chart < 0) return;
    Write("ChartTrend", chart);
    chartImage_ = static_cast<TItem>(kLine + chart);
  }
}

void TReportFilterState::UpdateGroupMenu() {
  const int grouping = FirstTicked(kIncomeExpense, 5);
  if (grouping >= 0) Write("Group", grouping);
}

void TReportFilterState::UpdateGraphByMenu() {
  const int graphBy = FirstTicked(kDay, 5);
  if (graphBy >= 0) Write("GraphBy", graphBy);
}

void TReportFilterState::UpdateAll() {
  UpdateViewMenu();
  UpdateChartMenu();
  UpdateGroupMenu();
  UpdateGraphByMenu();
}
