/*
 * Holds the calendar tool bar's choices and moves them between the fields and a settings section.
 * Load reads every key with a default and brings out-of-range values back into their sets. Writing
 * is split in two: SaveSwitches stores the strips and the cell height at Done, while
 * ApplyViewMode, ApplyGroupMode and ApplyFilterModes store the rest after each choice. The image
 * methods turn the fields into tool bar image indexes.
 */
#include "ui/calendar/calendar_filters_state.h"

#include "services/clamp.h"

void TCalendarFiltersState::Load(Settings::CSettingsStorage& storage, const QString& sectionName) {
  section = sectionName;
  // A missing key gives 0 (flat). Out-of-range values are limited to 0..4.
  groupMode = Clamp(storage.ReadInteger(section, QStringLiteral("GroupMode"), 0), 0, 4);
  const int viewMode = storage.ReadInteger(section, QStringLiteral("ViewMode"), 1);
  // The default is 1 (events). Any stored value other than 0 or 1, for example 5, becomes
  // kViewNone.
  view = viewMode == 0 ? kViewTransactions : viewMode == 1 ? kViewEvents : kViewNone;
  // ShowCashFlow is on only for a stored 1 (a stored 2 reads as off), while ShowBalance below is
  // on for any nonzero value.
  showCashFlow = storage.ReadInteger(section, QStringLiteral("ShowCashFlow"), 1) == 1;
  showBalance = storage.ReadInteger(section, QStringLiteral("ShowBalance"), 1) != 0;
  // A stored 250 becomes 80.
  cellHeight = ValidCellHeight(storage.ReadInteger(section, QStringLiteral("CellHeight"), 80));
  filterMode = Clamp(storage.ReadInteger(section, QStringLiteral("FilterMode"), 0), 0, 3);
  eventFilterMode = Clamp(storage.ReadInteger(section, QStringLiteral("EventFilterMode"), 0), 0, 3);
}

int TCalendarFiltersState::ValidCellHeight(int height) {
  return height == 200 || height == 300 || height == 500 ? height : 80;
}

void TCalendarFiltersState::SaveSwitches(Settings::CSettingsStorage& storage) const {
  storage.WriteInteger(section, QStringLiteral("ShowCashFlow"), showCashFlow ? 1 : 0);
  storage.WriteInteger(section, QStringLiteral("ShowBalance"), showBalance ? 1 : 0);
  storage.WriteInteger(section, QStringLiteral("CellHeight"), GetCellHeight());
}

void TCalendarFiltersState::ApplyViewMode(Settings::CSettingsStorage& storage) const {
  if (view == kViewNone) return;
  storage.WriteInteger(section, QStringLiteral("ViewMode"), view);
}

void TCalendarFiltersState::ApplyGroupMode(Settings::CSettingsStorage& storage) const {
  storage.WriteInteger(section, QStringLiteral("GroupMode"), groupMode);
}

void TCalendarFiltersState::ApplyFilterModes(Settings::CSettingsStorage& storage) const {
  // While the side bar is open the status filters are not saved, so the values stored before it
  // opened remain.
  if (filterPanelOpen) return;
  storage.WriteInteger(section, QStringLiteral("FilterMode"), filterMode);
  storage.WriteInteger(section, QStringLiteral("EventFilterMode"), eventFilterMode);
}

int TCalendarFiltersState::GroupImage() const {
  static const int kImages[] = {2, 3, 4, 5, 8};
  // The index is limited again because groupMode can also be set from the menus, not only by Load.
  return kImages[Clamp(groupMode, 0, 4)];
}

int TCalendarFiltersState::FiltersImage() const {
  // For example, filterMode 3 with the panel closed gives 12 (reconciled), and an open panel
  // always gives 9.
  return filterPanelOpen || filterMode == 0 ? 9 : 9 + filterMode;
}

int TCalendarFiltersState::EventFiltersImage() const {
  return filterPanelOpen || eventFilterMode == 0 ? 9 : 12 + eventFilterMode;
}
