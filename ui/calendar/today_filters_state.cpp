/*
 * Reads and writes the Today tool bar's choices in one settings section and derives its icon
 * numbers from them. Load replaces every stored choice, clamping or mapping values it does not
 * know. The write methods each cover only some keys, so a key changes in storage only when its own
 * writer runs.
 */
#include "ui/calendar/today_filters_state.h"

#include "services/clamp.h"

void TTodayFiltersState::Load(Settings::CSettingsStorage& storage, const QString& sectionName) {
  section = sectionName;
  // An out-of-range stored value is pulled into range, for example 7 becomes 4 (by project) and -1
  // becomes 0.
  groupMode = Clamp(storage.ReadInteger(section, QStringLiteral("GroupMode"), 0), 0, 4);
  const int viewMode = storage.ReadInteger(section, QStringLiteral("ViewMode"), 0);
  // A stored 5 loads as kViewNone, which ApplyViewMode never writes, so the 5 stays in storage.
  view = viewMode == 0 ? kViewTransactions : viewMode == 1 ? kViewEvents : kViewNone;
  allDays = storage.ReadInteger(section, QStringLiteral("AllDays"), 0) == 1;
  // The default of 1 makes a first run ascending.
  const int dateSorting = storage.ReadInteger(section, QStringLiteral("DateSorting"), 1);
  sorting = dateSorting == 1 ? kAscending : dateSorting == 0 ? kDescending : kSortingNone;
  filterMode = Clamp(storage.ReadInteger(section, QStringLiteral("FilterMode"), 0), 0, 3);
  eventFilterMode = Clamp(storage.ReadInteger(section, QStringLiteral("EventFilterMode"), 0), 0, 3);
}

void TTodayFiltersState::SaveSwitches(Settings::CSettingsStorage& storage) const {
  storage.WriteInteger(section, QStringLiteral("AllDays"), allDays ? 1 : 0);
  // Descending and kSortingNone are both written as 0, so a state with no sorting loads next time
  // as descending.
  storage.WriteInteger(section, QStringLiteral("DateSorting"), Ascending() ? 1 : 0);
}

void TTodayFiltersState::ApplyViewMode(Settings::CSettingsStorage& storage) const {
  if (view == kViewNone) return;
  storage.WriteInteger(section, QStringLiteral("ViewMode"), view);
}

void TTodayFiltersState::ApplyGroupMode(Settings::CSettingsStorage& storage) const {
  storage.WriteInteger(section, QStringLiteral("GroupMode"), groupMode);
}

void TTodayFiltersState::ApplyFilterModes(Settings::CSettingsStorage& storage) const {
  if (!transactionPanelOpen)
    storage.WriteInteger(section, QStringLiteral("FilterMode"), filterMode);
  if (!eventPanelOpen)
    storage.WriteInteger(section, QStringLiteral("EventFilterMode"), eventFilterMode);
}

void TTodayFiltersState::TogglePanel(int tag) {
  if (tag == 0) {
    eventPanelOpen = !eventPanelOpen;
  } else {
    transactionPanelOpen = !transactionPanelOpen;
  }
}

int TTodayFiltersState::GroupImage() const {
  static const int kImages[] = {2, 3, 4, 5, 19};
  // Clamped again because groupMode may be set directly after Load.
  return kImages[Clamp(groupMode, 0, 4)];
}

int TTodayFiltersState::DateSortImage() const { return Ascending() ? 9 : 10; }

int TTodayFiltersState::FiltersImage() const {
  // For example filter mode 3 with the side bar closed gives 15; with it open, 11.
  return transactionPanelOpen || filterMode == 0 ? 11 : 12 + filterMode;
}

int TTodayFiltersState::EventFiltersImage() const {
  // Event modes 1 to 3 map to images 16 to 18.
  return eventPanelOpen || eventFilterMode == 0 ? 11 : 15 + eventFilterMode;
}
