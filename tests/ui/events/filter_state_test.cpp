// The tool bars' choices as kept in the settings.
#include <gtest/gtest.h>

#include "services/process_services.h"
#include "ui/events/events_filter_state.h"
#include "ui/events/scheduler_filter_state.h"
#include "ui/support/window_test_support.h"

namespace {

// Every read and write in these tests uses this one section.
const QString kSection = QStringLiteral("Bar");

// The default of -100 lies outside every stored range, so it shows when a key was never written.
int Read(const char* key) {
  return GetSettings().ReadInteger(kSection, QString::fromLatin1(key), -100);
}
void Write(const char* key, int value) {
  GetSettings().WriteInteger(kSection, QString::fromLatin1(key), value);
}

TEST(EventsFilterState, StoredValuesAreLimitedAndWrittenBack) {
  window_test::TWindowTestEnvironment world;
  TEventsFilterState state;
  state.Load(GetSettings(), kSection);
  EXPECT_EQ(state.grouping, TEventsFilterState::kByCategory);
  EXPECT_TRUE(state.showEventsTasks);
  EXPECT_FALSE(state.IsStatusFilterOn());

  // Out-of-range values are clamped on load and written back: ViewMode 9 becomes 4 (kByProject)
  // and EventFilterMode -1 becomes 0. ShowEventsTasks 2 reads as false, and SaveSwitches then
  // stores it as 0.
  Write("ViewMode", 9);
  Write("EventFilterMode", -1);
  Write("ShowEventsTasks", 2);
  state.Load(GetSettings(), kSection);
  EXPECT_EQ(state.grouping, TEventsFilterState::kByProject);
  EXPECT_EQ(Read("ViewMode"), 4);
  EXPECT_EQ(state.status, TEventsFilterState::kStatusNone);
  EXPECT_EQ(Read("EventFilterMode"), 0);
  EXPECT_FALSE(state.showEventsTasks);
  state.SaveSwitches(GetSettings());
  EXPECT_EQ(Read("ShowEventsTasks"), 0);
}

TEST(EventsFilterState, TheFilterPanelTakesOverTheStatus) {
  window_test::TWindowTestEnvironment world;
  TEventsFilterState state;
  state.Load(GetSettings(), kSection);
  // While the filter panel is shown, StoreChoices stores status mode 0 and the status filter
  // counts as off. Hiding the panel stores the chosen status: failed is written as 1 and filters
  // as 0, while completed filters as 2.
  state.ToggleFilterPanel(GetSettings());
  state.status = TEventsFilterState::kStatusFailed;
  state.StoreChoices(GetSettings());
  EXPECT_EQ(Read("EventFilterMode"), 0) << "nothing stored while the panel is shown";
  EXPECT_FALSE(state.IsStatusFilterOn());
  state.ToggleFilterPanel(GetSettings());
  EXPECT_EQ(Read("EventFilterMode"), 1);
  EXPECT_TRUE(state.IsStatusFilterOn());
  EXPECT_EQ(state.GetStatusFilter(), 0);
  state.status = TEventsFilterState::kStatusCompleted;
  EXPECT_EQ(state.GetStatusFilter(), 2);
}

TEST(SchedulerFilterState, StoredValuesAreLimitedAndAnUnknownViewStays) {
  window_test::TWindowTestEnvironment world;
  // ViewMode 2 is no known view. It loads as kNoView but stays stored as 2 until a real view is
  // chosen, which is then written (kEvents as 1). GroupMode 7 clamps to 4 and FilterMode 5 clamps
  // to 2, each written back.
  Write("ViewMode", 2);
  Write("GroupMode", 7);
  Write("FilterMode", 5);
  TSchedulerFilterState state;
  state.Load(GetSettings(), kSection);
  EXPECT_EQ(state.view, TSchedulerFilterState::kNoView);
  EXPECT_FALSE(state.ShowsTransactions());
  EXPECT_FALSE(state.KindItemsEnabled());
  EXPECT_EQ(state.grouping, TSchedulerFilterState::kByProject);
  EXPECT_EQ(Read("GroupMode"), 4);
  EXPECT_EQ(state.filter, TSchedulerFilterState::kStopped);
  EXPECT_EQ(Read("FilterMode"), 2);
  state.StoreChoices(GetSettings());
  EXPECT_EQ(Read("ViewMode"), 2);
  state.view = TSchedulerFilterState::kEvents;
  state.StoreChoices(GetSettings());
  EXPECT_EQ(Read("ViewMode"), 1);
}

TEST(SchedulerFilterState, FilterOnlyWhileThePanelIsHidden) {
  window_test::TWindowTestEnvironment world;
  TSchedulerFilterState state;
  state.Load(GetSettings(), kSection);
  EXPECT_TRUE(state.ShowsTransactions());
  EXPECT_TRUE(state.showIncomeExpense);
  EXPECT_FALSE(state.showTransfers);
  // As with events, the filter mode is stored as 0 while the panel is shown. Hiding the panel
  // turns on the chosen filter and stores kActive as 1.
  state.ToggleFilterPanel(GetSettings());
  state.filter = TSchedulerFilterState::kActive;
  state.StoreChoices(GetSettings());
  EXPECT_FALSE(state.IsFilterOn());
  EXPECT_EQ(Read("FilterMode"), 0);
  state.ToggleFilterPanel(GetSettings());
  EXPECT_TRUE(state.IsFilterOn());
  EXPECT_TRUE(state.IsActiveFilter());
  EXPECT_EQ(Read("FilterMode"), 1);
  state.showLoans = true;
  // SaveSwitches writes each switch as 0 or 1, showIncomeExpense included.
  state.SaveSwitches(GetSettings());
  EXPECT_EQ(Read("ShowLoans"), 1);
  EXPECT_EQ(Read("ShowIncomeExpense"), 1);
}

}  // namespace
