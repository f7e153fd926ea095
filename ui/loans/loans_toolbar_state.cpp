/*
 * Holds the Loans tool bar's grouping, status filter and view switches. Load reads all four keys
 * of one settings section, SetGrouping and SetStatus write their key as the choice changes, and
 * SaveSwitches writes the two switches. The images of the grouping and filters buttons are derived
 * from this state.
 */
#include "ui/loans/loans_toolbar_state.h"

#include "services/clamp.h"
#include "services/settings_storage.h"

namespace {

const QString kViewMode = QStringLiteral("ViewMode");
const QString kFilterMode = QStringLiteral("FilterMode");
const QString kShowLoansCredits = QStringLiteral("ShowLoansCredits");
const QString kShowTotal = QStringLiteral("ShowTotal");

}  // namespace

void LoansToolbarState::Load(const Settings::CSettingsStorage& settings, const QString& section) {
  // Stored values are clamped before the cast, so the cast yields a listed enumerator and
  // GroupImage can index its table; a stored 7 becomes 4, projects.
  grouping_ = static_cast<TGrouping>(Clamp(settings.ReadInteger(section, kViewMode, 1), 0, 4));
  status_ = static_cast<TStatus>(Clamp(settings.ReadInteger(section, kFilterMode, 0), 0, 2));
  // ShowLoansCredits is on only when it is exactly 1, while ShowTotal is on for any nonzero value;
  // a stored 2 turns the first switch off and the second on.
  debtorsAndCreditors = settings.ReadInteger(section, kShowLoansCredits, 1) == 1;
  total = settings.ReadInteger(section, kShowTotal, 1) != 0;
}

void LoansToolbarState::SaveSwitches(Settings::CSettingsStorage& settings,
                                     const QString& section) const {
  settings.WriteInteger(section, kShowLoansCredits, debtorsAndCreditors ? 1 : 0);
  settings.WriteInteger(section, kShowTotal, total ? 1 : 0);
}

void LoansToolbarState::SetGrouping(TGrouping grouping, Settings::CSettingsStorage& settings,
                                    const QString& section) {
  grouping_ = grouping;
  settings.WriteInteger(section, kViewMode, grouping_);
}

void LoansToolbarState::SetStatus(TStatus status, Settings::CSettingsStorage& settings,
                                  const QString& section) {
  status_ = status;
  if (!filterPanel_) settings.WriteInteger(section, kFilterMode, status_);
}

bool LoansToolbarState::ToggleFilterPanel() {
  filterPanel_ = !filterPanel_;
  return filterPanel_;
}

int LoansToolbarState::GroupImage() const {
  // Indexed by grouping_ in enum order, kFlat through kProjects; Load keeps a stored value inside
  // these five.
  static constexpr int kImages[] = {2, 3, 4, 5, 8};
  return kImages[grouping_];
}

int LoansToolbarState::FiltersImage() const {
  // With the filter side bar open the status filter is not in force (IsStatusFilterOn is false),
  // so the plain filters image shows whatever status is chosen.
  if (filterPanel_) return kFiltersImage;
  switch (status_) {
    case kInProgress:
      return kInProgressImage;
    case kCompleted:
      return kCompletedImage;
    default:
      return kFiltersImage;
  }
}
