#pragma once

#include <QString>

#include "services/settings_storage.h"

// What the calendar tool bar holds, without its widgets: the view, the two
// strips, the cell height, the grouping of the per-day sums and the two
// status filters, kept in the tool bar's settings section.
//
// Keys (integers): "GroupMode" 0..4, "ViewMode" (0 transactions, 1 events,
// any other value neither), "ShowCashFlow", "ShowBalance", "CellHeight" (80,
// 200, 300, 500), "FilterMode" 0..3, "EventFilterMode" 0..3.
struct TCalendarFiltersState {
  enum Grouping { kFlat = 0, kByCategory, kByFamily, kByPayee, kByProject };
  enum View { kViewTransactions = 0, kViewEvents = 1, kViewNone = 2 };

  // Reads the section: out-of-range groupings and filters are limited, a
  // cell height other than 200, 300 or 500 is 80, an unknown view is none.
  void Load(Settings::CSettingsStorage& storage, const QString& sectionName);
  // At Done: the two strips and the cell height.
  void SaveSwitches(Settings::CSettingsStorage& storage) const;
  // The view, the grouping and (while the side bar is closed) the two
  // status filters are written at once after every choice and at Activate.
  void ApplyViewMode(Settings::CSettingsStorage& storage) const;
  void ApplyGroupMode(Settings::CSettingsStorage& storage) const;
  void ApplyFilterModes(Settings::CSettingsStorage& storage) const;

  bool IsStatusFilterOn() const { return !filterPanelOpen && filterMode != 0; }
  // 0 uncleared, 1 cleared, otherwise 2 reconciled.
  int GetStatusFilter() const { return StatusOf(filterMode); }
  bool IsEventStatusFilterOn() const { return !filterPanelOpen && eventFilterMode != 0; }
  // 0 failed, 1 in progress, otherwise 2 completed.
  int GetEventStatusFilter() const { return StatusOf(eventFilterMode); }
  int GetCellHeight() const { return cellHeight; }
  static int StatusOf(int mode) { return mode == 1 ? 0 : mode == 2 ? 1 : 2; }
  static int ValidCellHeight(int height);

  // Image indexes of the tool bar's buttons.
  int GroupImage() const;
  int FiltersImage() const;       // 9 while open or without a status; 10..12
  int EventFiltersImage() const;  // 9 while open or without a status; 13..15

  QString section = QStringLiteral("CalendarFilterFrame");
  int groupMode = kFlat;
  int view = kViewEvents;
  bool showCashFlow = true;
  bool showBalance = true;
  int cellHeight = 80;
  int filterMode = 0;
  int eventFilterMode = 0;
  bool filterPanelOpen = false;
};
