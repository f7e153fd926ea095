#pragma once

#include <QString>

#include "services/settings_storage.h"

// What the transactions tool bar holds, without its widgets: what the
// register shows, how it groups its rows, the status filter and whether the
// filter side bar is shown, kept in the host's settings section.
//
// Keys (integers): "ViewMode" (grouping 0..5) and "FilterMode" (status filter
// 0..3) are written at once on every change, "FilterMode" only while the
// filter side bar is hidden; the six switches "ShowIncomeExpense",
// "ShowTransfers", "ShowLoans", "ShowTotal", "ShowFutureTransactions" and
// "GroupNames" when the tool bar is detached.
class TTransactionsFiltersState {
 public:
  // Grouping of the register's rows (the "ViewMode" values).
  enum Grouping { kFlat = 0, kByCategory, kByFamily, kByPayee, kByProject, kBySplit };
  // Status filter (the "FilterMode" values).
  enum StatusFilter { kStatusNone = 0, kStatusUncleared, kStatusCleared, kStatusReconciled };

  // Reads the section's values (limited to their ranges; a switch is on only
  // for the value 1), then writes the grouping and the status filter back.
  void Load(Settings::CSettingsStorage& storage, const QString& section);
  // Writes the six switches.
  void SaveSwitches(Settings::CSettingsStorage& storage) const;

  // A menu choice was made: the grouping and the status filter are stored.
  void StoreChoices(Settings::CSettingsStorage& storage) const;
  // Shows or hides the filter side bar; the status filter is stored again
  // (nothing is written while the side bar is shown).
  void ToggleFilterPanel(Settings::CSettingsStorage& storage);

  // The status filter applies only while the filter side bar is hidden.
  bool IsStatusFilterOn() const { return !filterPanelShown && statusFilter != kStatusNone; }
  // 0 uncleared, 1 cleared, otherwise 2 reconciled.
  int GetStatusFilter() const;

  // Image roles of the two buttons.
  int GroupImage() const;   // 2, 3, 4, 5, 9, 6 by grouping
  int FilterImage() const;  // 7 while the side bar is shown or no status; else 10, 11, 12

  QString section;
  int grouping = kByCategory;
  int statusFilter = kStatusNone;
  bool showIncomeExpense = true;
  bool showTransfers = false;
  bool showLoans = false;
  bool showTotal = true;
  bool showFutureTransactions = true;
  bool groupNames = false;
  bool filterPanelShown = false;
};
