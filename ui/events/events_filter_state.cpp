/*
 * Holds the tool bar's choices and keeps them as integers under the section's keys. Load clamps
 * what it reads and writes it back at once, so a stored 9 for "ViewMode" becomes 4.
 */
#include "ui/events/events_filter_state.h"

#include <algorithm>

#include "services/settings_storage.h"

namespace {
const QString kViewMode = QStringLiteral("ViewMode");
const QString kShowEventsTasks = QStringLiteral("ShowEventsTasks");
const QString kEventFilterMode = QStringLiteral("EventFilterMode");
}  // namespace

void TEventsFilterState::Load(Settings::CSettingsStorage& storage, const QString& sectionName) {
  section = sectionName;
  filterPanelShown = false;
  grouping = std::clamp(storage.ReadInteger(section, kViewMode, kByCategory), 0, 4);
  showEventsTasks = storage.ReadInteger(section, kShowEventsTasks, 1) == 1;
  status = std::clamp(storage.ReadInteger(section, kEventFilterMode, kStatusNone), 0, 3);
  StoreChoices(storage);
}

void TEventsFilterState::StoreChoices(Settings::CSettingsStorage& storage) const {
  storage.WriteInteger(section, kViewMode, grouping);
  // While the side bar is shown the status is not written, so the stored status stays the one from
  // before the panel opened.
  if (!filterPanelShown) storage.WriteInteger(section, kEventFilterMode, status);
}

void TEventsFilterState::SaveSwitches(Settings::CSettingsStorage& storage) const {
  storage.WriteInteger(section, kShowEventsTasks, showEventsTasks ? 1 : 0);
}

void TEventsFilterState::ToggleFilterPanel(Settings::CSettingsStorage& storage) {
  filterPanelShown = !filterPanelShown;
  StoreChoices(storage);
}

int TEventsFilterState::GetStatusFilter() const {
  // kStatusNone and kStatusCompleted both give 2.
  if (status == kStatusFailed) return 0;
  if (status == kStatusInProgress) return 1;
  return 2;
}
