#pragma once

#include <QString>

#include "services/settings_storage.h"

// What the Today tool bar holds, without its widgets: the view, every day
// or only days with entries, the date order, the grouping and the two status
// filters, kept in the tool bar's settings section, and which of the two
// lists' filter side bars is open.
//
// Keys (integers): "GroupMode" 0..4, "ViewMode" (0 transactions, 1 events,
// other neither), "AllDays", "DateSorting" (1 ascending, 0 descending, other
// neither), "FilterMode" 0..3, "EventFilterMode" 0..3.
struct TTodayFiltersState {
  enum Grouping { kFlat = 0, kByCategory, kByFamily, kByPayee, kByProject };
  enum View { kViewTransactions = 0, kViewEvents = 1, kViewNone = 2 };
  enum Sorting { kDescending = 0, kAscending = 1, kSortingNone = 2 };

  void Load(Settings::CSettingsStorage& storage, const QString& sectionName);
  // At Done: "AllDays" and "DateSorting" (1 only while ascending).
  void SaveSwitches(Settings::CSettingsStorage& storage) const;
  void ApplyViewMode(Settings::CSettingsStorage& storage) const;
  void ApplyGroupMode(Settings::CSettingsStorage& storage) const;
  // Each status filter is written while its own side bar is closed.
  void ApplyFilterModes(Settings::CSettingsStorage& storage) const;

  // The register's side bar (tag 1) or the events list's (tag 0).
  void TogglePanel(int tag);

  bool ShowsTransactions() const { return view == kViewTransactions; }
  bool Ascending() const { return sorting == kAscending; }
  bool IsStatusFilterOn() const { return !transactionPanelOpen && filterMode != 0; }
  int GetStatusFilter() const { return StatusOf(filterMode); }
  bool IsEventStatusFilterOn() const { return !eventPanelOpen && eventFilterMode != 0; }
  int GetEventStatusFilter() const { return StatusOf(eventFilterMode); }
  static int StatusOf(int mode) { return mode == 1 ? 0 : mode == 2 ? 1 : 2; }

  int GroupImage() const;         // 2, 3, 4, 5, 19
  int DateSortImage() const;      // 9 ascending, else 10
  int FiltersImage() const;       // 11 while open or without a status; 13..15
  int EventFiltersImage() const;  // 11 while open or without a status; 16..18

  QString section = QStringLiteral("TodayFiltersFrame");
  int groupMode = kFlat;
  int view = kViewTransactions;
  bool allDays = false;
  int sorting = kAscending;
  int filterMode = 0;
  int eventFilterMode = 0;
  bool transactionPanelOpen = false;
  bool eventPanelOpen = false;
};
