/*
 * Keeps the transactions tool bar's choices and moves them to and from one settings section. Load
 * remembers the section and must run first, since every later write goes to it. The grouping and
 * status filter are written on each change, the status filter only while the side bar is hidden,
 * and the six switches only through SaveSwitches. The getters turn the state into the values and
 * image roles the tool bar shows.
 */
#include "ui/common/transactions_filters_state.h"

#include "services/clamp.h"

namespace {

const QString kViewMode = QStringLiteral("ViewMode");
const QString kFilterMode = QStringLiteral("FilterMode");

// One table of keys, members and defaults drives both Load and SaveSwitches, so a switch added
// here is read and written alike.
struct SwitchKey {
  const char* key;
  bool TTransactionsFiltersState::*field;
  int defaultValue;
};

const SwitchKey kSwitches[] = {
    {"ShowIncomeExpense", &TTransactionsFiltersState::showIncomeExpense, 1},
    {"ShowTransfers", &TTransactionsFiltersState::showTransfers, 0},
    {"ShowLoans", &TTransactionsFiltersState::showLoans, 0},
    {"ShowTotal", &TTransactionsFiltersState::showTotal, 1},
    {"ShowFutureTransactions", &TTransactionsFiltersState::showFutureTransactions, 1},
    {"GroupNames", &TTransactionsFiltersState::groupNames, 0},
};

}  // namespace

void TTransactionsFiltersState::Load(Settings::CSettingsStorage& storage,
                                     const QString& sectionName) {
  section = sectionName;
  // The side bar always starts hidden, so StoreChoices below writes the status filter too.
  filterPanelShown = false;
  // Values out of range are pulled in: a stored 9 becomes kBySplit (5), a stored -1 becomes kFlat.
  grouping = Clamp(storage.ReadInteger(section, kViewMode, kByCategory), kFlat, kBySplit);
  statusFilter =
      Clamp(storage.ReadInteger(section, kFilterMode, kStatusNone), kStatusNone, kStatusReconciled);
  for (const SwitchKey& s : kSwitches) {
    // Only 1 turns a switch on; a stored 2 reads as off.
    this->*s.field = storage.ReadInteger(section, QString::fromLatin1(s.key), s.defaultValue) == 1;
  }
  StoreChoices(storage);
}

void TTransactionsFiltersState::SaveSwitches(Settings::CSettingsStorage& storage) const {
  for (const SwitchKey& s : kSwitches) {
    storage.WriteInteger(section, QString::fromLatin1(s.key), this->*s.field ? 1 : 0);
  }
}

void TTransactionsFiltersState::StoreChoices(Settings::CSettingsStorage& storage) const {
  storage.WriteInteger(section, kViewMode, grouping);
  if (!filterPanelShown) storage.WriteInteger(section, kFilterMode, statusFilter);
}

void TTransactionsFiltersState::ToggleFilterPanel(Settings::CSettingsStorage& storage) {
  filterPanelShown = !filterPanelShown;
  if (!filterPanelShown) storage.WriteInteger(section, kFilterMode, statusFilter);
}

int TTransactionsFiltersState::GetStatusFilter() const {
  // kStatusNone and kStatusReconciled both give 2.
  if (statusFilter == kStatusUncleared) return 0;
  if (statusFilter == kStatusCleared) return 1;
  return 2;
}

int TTransactionsFiltersState::GroupImage() const {
  static const int kImages[] = {2, 3, 4, 5, 9, 6};
  // Indexed by grouping, e.g. kByProject (4) gives 9; a value outside 0..5 gives 3.
  return grouping >= kFlat && grouping <= kBySplit ? kImages[grouping] : 3;
}

int TTransactionsFiltersState::FilterImage() const {
  if (filterPanelShown || statusFilter == kStatusNone) return 7;
  // E.g. kStatusCleared (2) gives 11.
  return 9 + statusFilter;
}
