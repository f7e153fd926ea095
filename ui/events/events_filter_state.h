#pragma once

// What the events tool bar holds, without its widgets: the Group by choice,
// the "Events and tasks" switch, the status filter and whether the list's
// filter side bar is shown, kept in the host's settings section.
//
// Keys (integers): "ViewMode" (Group by 0..4) is written at Load and on
// every menu choice; "EventFilterMode" (0 none, 1 failed, 2 in progress,
// 3 completed) likewise, but only while the filter side bar is hidden;
// "ShowEventsTasks" when the tool bar is detached.

#include <QString>

namespace Settings {
class CSettingsStorage;
}

class TEventsFilterState {
 public:
  // The Group by choice ("ViewMode").
  enum Grouping { kFlat = 0, kByCategory, kByFamily, kByPayee, kByProject };
  // The status choice ("EventFilterMode").
  enum StatusFilter { kStatusNone = 0, kStatusFailed, kStatusInProgress, kStatusCompleted };

  // Reads the section (values limited to their ranges; the switch is on only
  // for 1) and writes the grouping and the status back.
  void Load(Settings::CSettingsStorage& storage, const QString& section);
  // A menu choice was made: the grouping and (panel hidden) the status.
  void StoreChoices(Settings::CSettingsStorage& storage) const;
  void SaveSwitches(Settings::CSettingsStorage& storage) const;
  // Shows or hides the filter side bar and stores the choices again.
  void ToggleFilterPanel(Settings::CSettingsStorage& storage);

  // The status filter applies only while the filter side bar is hidden.
  bool IsStatusFilterOn() const { return !filterPanelShown && status != kStatusNone; }
  // 0 failed, 1 in progress, otherwise 2 completed.
  int GetStatusFilter() const;
  bool ByCategories() const { return grouping == kByCategory; }
  bool ByFamilyMembers() const { return grouping == kByFamily; }
  bool ByPayee() const { return grouping == kByPayee; }
  bool ByProjects() const { return grouping == kByProject; }

  QString section;
  int grouping = kByCategory;
  int status = kStatusNone;
  bool showEventsTasks = true;
  bool filterPanelShown = false;
};
