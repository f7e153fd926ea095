/*
 * Reads and writes the Scheduler tool bar's choices in one settings section. Load fills the fields
 * from storage and brings them into range; StoreChoices writes the view, grouping and filter;
 * SaveSwitches writes the four kind switches; ToggleFilterPanel flips the side-bar flag and stores
 * the choices again. Load must run first, since it sets the section every later write uses.
 */
#include "ui/events/scheduler_filter_state.h"

#include <algorithm>

#include "services/settings_storage.h"

namespace {
const QString kViewMode = QStringLiteral("ViewMode");
const QString kGroupMode = QStringLiteral("GroupMode");
const QString kFilterMode = QStringLiteral("FilterMode");
const QString kShowIncomeExpense = QStringLiteral("ShowIncomeExpense");
const QString kShowTransfers = QStringLiteral("ShowTransfers");
const QString kShowLoans = QStringLiteral("ShowLoans");
const QString kShowEventsTasks = QStringLiteral("ShowEventsTasks");
}  // namespace

void TSchedulerFilterState::Load(Settings::CSettingsStorage& storage, const QString& sectionName) {
  section = sectionName;
  filterPanelShown = false;
  // A stored value other than 0 or 1 gives kNoView (for example 5), so neither view is ticked and
  // StoreChoices leaves that key as it was stored.
  const int storedView = storage.ReadInteger(section, kViewMode, kTransactions);
  view = storedView == kTransactions || storedView == kEvents ? storedView : kNoView;
  // Out-of-range values are clamped: a stored GroupMode of 7 becomes 4 (kByProject) and -2 becomes
  // 0, and the clamped value is written back below.
  grouping = std::clamp(storage.ReadInteger(section, kGroupMode, kFlat), 0, 4);
  // Only exactly 1 turns a switch on; a stored 2 reads as off.
  showIncomeExpense = storage.ReadInteger(section, kShowIncomeExpense, 1) == 1;
  showTransfers = storage.ReadInteger(section, kShowTransfers, 0) == 1;
  showLoans = storage.ReadInteger(section, kShowLoans, 0) == 1;
  showEventsTasks = storage.ReadInteger(section, kShowEventsTasks, 1) == 1;
  filter = std::clamp(storage.ReadInteger(section, kFilterMode, kFilterNone), 0, 2);
  storage.WriteInteger(section, kGroupMode, grouping);
  if (!filterPanelShown) storage.WriteInteger(section, kFilterMode, filter);
}

void TSchedulerFilterState::StoreChoices(Settings::CSettingsStorage& storage) const {
  if (view != kNoView) storage.WriteInteger(section, kViewMode, view);
  storage.WriteInteger(section, kGroupMode, grouping);
  if (!filterPanelShown) storage.WriteInteger(section, kFilterMode, filter);
}

void TSchedulerFilterState::SaveSwitches(Settings::CSettingsStorage& storage) const {
  storage.WriteInteger(section, kShowIncomeExpense, showIncomeExpense ? 1 : 0);
  storage.WriteInteger(section, kShowTransfers, showTransfers ? 1 : 0);
  storage.WriteInteger(section, kShowLoans, showLoans ? 1 : 0);
  storage.WriteInteger(section, kShowEventsTasks, showEventsTasks ? 1 : 0);
}

void TSchedulerFilterState::ToggleFilterPanel(Settings::CSettingsStorage& storage) {
  filterPanelShown = !filterPanelShown;
  StoreChoices(storage);
}
