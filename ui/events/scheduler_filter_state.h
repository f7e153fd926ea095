#pragma once

// What the Scheduler page's tool bar holds, without its widgets: which
// schedules the page lists (transactions or events), the register's kind
// groups, the Group by choice, the Active/Stopped filter and whether the
// list's filter side bar is shown, kept in the page's settings section.
//
// Keys (integers): "ViewMode" (0 transactions, 1 events; another stored
// value ticks neither view and stays until a view is chosen), "GroupMode"
// (0..4) and "FilterMode" (0 none, 1 active, 2 stopped; only while the
// filter side bar is hidden) when applied; "ShowIncomeExpense",
// "ShowTransfers", "ShowLoans" and "ShowEventsTasks" when the tool bar is
// detached.

#include <QString>

namespace Settings {
class CSettingsStorage;
}

class TSchedulerFilterState {
 public:
  enum View { kTransactions = 0, kEvents = 1, kNoView = -1 };
  enum Grouping { kFlat = 0, kByCategory, kByFamily, kByPayee, kByProject };
  enum Filter { kFilterNone = 0, kActive, kStopped };

  void Load(Settings::CSettingsStorage& storage, const QString& section);
  // The view is applied (page shown, menu choice): the view, when one is
  // ticked, the grouping and (panel hidden) the filter are stored.
  void StoreChoices(Settings::CSettingsStorage& storage) const;
  void SaveSwitches(Settings::CSettingsStorage& storage) const;
  void ToggleFilterPanel(Settings::CSettingsStorage& storage);

  // The page lists scheduled transactions only when that view is ticked.
  bool ShowsTransactions() const { return view == kTransactions; }
  // The register's kind items apply only to the transactions view.
  bool KindItemsEnabled() const { return view == kTransactions; }
  bool IsFilterOn() const { return !filterPanelShown && filter != kFilterNone; }
  bool IsActiveFilter() const { return filter == kActive; }
  bool ByCategories() const { return grouping == kByCategory; }
  bool ByFamilyMembers() const { return grouping == kByFamily; }
  bool ByPayee() const { return grouping == kByPayee; }
  bool ByProjects() const { return grouping == kByProject; }

  QString section;
  int view = kTransactions;
  int grouping = kFlat;
  int filter = kFilterNone;
  bool showIncomeExpense = true;
  bool showTransfers = false;
  bool showLoans = false;
  bool showEventsTasks = true;
  bool filterPanelShown = false;
};
