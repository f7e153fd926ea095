#pragma once

#include <QString>
#include <array>

namespace Settings {
class CSettingsStorage;
}

// The choices of the report tool bar's menus: which items are ticked,
// enabled and visible, what each choice means to the report, and the keys
// that keep them in the bar's settings section.
//
// Radio items come in groups (view, kind, grouping, summary chart, trend
// chart, graph by); a click ticks the item and unticks the rest of its group.
// The view, kind, grouping, chart kinds and graph by are written at once
// when they change; the four switches (transfers, loans, chart legend, value
// labels) only by Store.
class TReportFilterState {
 public:
  enum TItem {
    kSummary,  // view
    kTrend,
    kIncome,  // kind
    kExpense,
    kCashFlow,
    kTransfers,  // switches
    kLoans,
    kIncomeExpense,  // grouping
    kCategories,
    kFamily,
    kPayee,
    kProjects,
    kPie,  // summary chart
    kBarSummary,
    kLine,  // trend chart
    kBar,
    kArea,
    kShowLegend,  // switches
    kShowValues,
    kDay,  // graph by
    kWeek,
    kMonth,
    kQuarter,
    kYear,
    kItemCount
  };

  explicit TReportFilterState(Settings::CSettingsStorage& settings);

  // Reads the ten keys of a section, ticks the items and writes the keys
  // back in their normal form.
  void Load(const QString& section);
  // Writes the four switches.
  void Store();
  const QString& Section() const { return section_; }

  // A click on a menu item: a radio item is ticked (and its group's others
  // unticked), a switch flips; then the menus are brought up to date.
  void Click(TItem item);
  // Ticks or unticks an item without the radio rule (the stored state).
  void SetTicked(TItem item, bool ticked) { ticked_[item] = ticked; }

  bool IsTicked(TItem item) const { return ticked_[item]; }
  bool IsEnabled(TItem item) const;
  bool IsVisible(TItem item) const;
  // The Graph by button is usable in the trend view only.
  bool GraphByEnabled() const { return ticked_[kTrend]; }

  // 0 income, 1 expenses, 2 cash flow.
  int GetReportKind() const;
  // 0 income and expenses, 1 categories, 2 family members, 3 payee, 4 projects.
  int GetGrouping() const;
  // 0 pie, 1 bar.
  int GetSummaryChart() const;
  // 0 line, 1 bar, 2 area.
  int GetTrendChart() const;
  // 0 day, 1 week, 2 month, 3 quarter, 4 year.
  int GetGraphBy() const;
  bool IsSummary() const { return ticked_[kSummary]; }

  // The item whose image the Chart, Group by and Graph by buttons show:
  // the item stored last (the chart's stays when none of its group is ticked).
  TItem ChartImage() const { return chartImage_; }
  TItem GroupImage() const { return static_cast<TItem>(kIncomeExpense + GetGrouping()); }
  TItem GraphByImage() const { return static_cast<TItem>(kDay + GetGraphBy()); }

  // Each writes its keys for the ticked items; nothing for a group without
  // a tick.
  void UpdateViewMenu();
  void UpdateChartMenu();
  void UpdateGroupMenu();
  void UpdateGraphByMenu();
  void UpdateAll();

  static bool IsRadio(TItem item);

 private:
  // The first ticked item of [first, first + count) as a number from 0, or
  // -1 when none is ticked.
  int FirstTicked(TItem first, int count) const;
  void TickOne(TItem first, int count, int number);
  void Write(const char* key, int value);

  Settings::CSettingsStorage& settings_;
  QString section_ = QStringLiteral("ReportFilters");
  std::array<bool, kItemCount> ticked_{};
  TItem chartImage_ = kPie;
};
