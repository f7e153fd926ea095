/*
 * Reads the tool bar's view mode and the show-all switch from the given settings section.
 */
#include "ui/budgets/budget_toolbar_state.h"

#include "services/clamp.h"
#include "services/process_services.h"
#include "services/settings_storage.h"

void BudgetToolbarState::Read(const QString& section) {
  const Settings::CSettingsStorage& settings = GetSettings();
  viewMode = Clamp(settings.ReadInteger(section, QStringLiteral("ViewMode"), kBudgets), kBudgets,
                   kSavings);
  // Any stored value other than exactly 1, such as 2, leaves showAll off.
  showAll = settings.ReadInteger(section, QStringLiteral("ShowAllBudgets"), 0) == 1;
}
