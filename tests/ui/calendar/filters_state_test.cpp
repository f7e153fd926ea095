// The two tool bars' settings, read and written without widgets.
#include <gtest/gtest.h>

#include "services/process_services.h"
#include "ui/calendar/calendar_filters_state.h"
#include "ui/calendar/today_filters_state.h"
#include "ui/support/window_test_support.h"

namespace {

// The section the Calendar page's tool bar uses, so the state reads the same keys the page does.
const QString kSection = QStringLiteral("CalendarView_Filters");

// With no stored keys: the events view, flat, both switches on, an 80-pixel cell height, and no
// status filters.
TEST(CalendarFiltersState, EmptySettingsGiveTheDefaults) {
  window_test::TWindowTestEnvironment world;
  TCalendarFiltersState state;
  state.Load(GetSettings(), kSection);
  EXPECT_EQ(state.view, TCalendarFiltersState::kViewEvents);
  EXPECT_EQ(state.groupMode, TCalendarFiltersState::kFlat);
  EXPECT_TRUE(state.showCashFlow);
  EXPECT_TRUE(state.showBalance);
  EXPECT_EQ(state.GetCellHeight(), 80);
  EXPECT_FALSE(state.IsStatusFilterOn());
  EXPECT_FALSE(state.IsEventStatusFilterOn());
}

// Each out-of-range key is replaced as the expectations below record: GroupMode 7 becomes
// kByProject, FilterMode -1 becomes 0, EventFilterMode 9 becomes 3, ViewMode 2 becomes kViewNone,
// and CellHeight 250 becomes 80. A stored 2 reads as on for ShowBalance but off for ShowCashFlow.
TEST(CalendarFiltersState, StoredValuesOutOfRange) {
  window_test::TWindowTestEnvironment world;
  Settings::CSettingsStorage& settings = GetSettings();
  settings.WriteInteger(kSection, QStringLiteral("GroupMode"), 7);
  settings.WriteInteger(kSection, QStringLiteral("FilterMode"), -1);
  settings.WriteInteger(kSection, QStringLiteral("EventFilterMode"), 9);
  settings.WriteInteger(kSection, QStringLiteral("ViewMode"), 2);
  settings.WriteInteger(kSection, QStringLiteral("CellHeight"), 250);
  settings.WriteInteger(kSection, QStringLiteral("ShowBalance"), 2);
  settings.WriteInteger(kSection, QStringLiteral("ShowCashFlow"), 2);
  TCalendarFiltersState state;
  state.Load(settings, kSection);
  EXPECT_EQ(state.groupMode, TCalendarFiltersState::kByProject);
  EXPECT_EQ(state.GroupImage(), 8);
  EXPECT_EQ(state.filterMode, 0);
  EXPECT_EQ(state.eventFilterMode, 3);
  EXPECT_EQ(state.GetEventStatusFilter(), 2);
  EXPECT_EQ(state.EventFiltersImage(), 15);
  EXPECT_EQ(state.view, TCalendarFiltersState::kViewNone);
  EXPECT_EQ(state.GetCellHeight(), 80);
  EXPECT_TRUE(state.showBalance);
  EXPECT_FALSE(state.showCashFlow);

  // Neither view writes no view; the cell height is stored as 80.
  state.ApplyViewMode(settings);
  // With kViewNone, ApplyViewMode leaves the stored ViewMode as it was.
  EXPECT_EQ(settings.ReadInteger(kSection, QStringLiteral("ViewMode"), -5), 2);
  state.SaveSwitches(settings);
  EXPECT_EQ(settings.ReadInteger(kSection, QStringLiteral("CellHeight"), 0), 80);
  EXPECT_EQ(settings.ReadInteger(kSection, QStringLiteral("ShowCashFlow"), -5), 0);
}

// While the side bar is open, filter mode 2 is kept but not applied or stored. Closing the bar
// applies it as status filter 1 and stores 2.
TEST(CalendarFiltersState, AnOpenSideBarSuspendsAndKeepsTheStatusFilter) {
  window_test::TWindowTestEnvironment world;
  Settings::CSettingsStorage& settings = GetSettings();
  TCalendarFiltersState state;
  state.Load(settings, kSection);
  state.filterPanelOpen = true;
  state.filterMode = 2;
  state.ApplyFilterModes(settings);
  EXPECT_FALSE(state.IsStatusFilterOn());
  EXPECT_EQ(state.FiltersImage(), 9);
  EXPECT_EQ(settings.ReadInteger(kSection, QStringLiteral("FilterMode"), -5), -5);

  state.filterPanelOpen = false;
  state.ApplyFilterModes(settings);
  EXPECT_TRUE(state.IsStatusFilterOn());
  EXPECT_EQ(state.GetStatusFilter(), 1);
  EXPECT_EQ(state.FiltersImage(), 11);
  EXPECT_EQ(settings.ReadInteger(kSection, QStringLiteral("FilterMode"), -5), 2);
}

// Today's defaults, then damaged values: DateSorting 5 becomes kSortingNone, which is not
// ascending, and ViewMode 3 shows no transactions. Saving writes sorting 0.
TEST(TodayFiltersState, DefaultsAndDamagedValues) {
  window_test::TWindowTestEnvironment world;
  Settings::CSettingsStorage& settings = GetSettings();
  const QString section = QStringLiteral("TodayView_Filters");
  TTodayFiltersState state;
  state.Load(settings, section);
  EXPECT_TRUE(state.ShowsTransactions());
  EXPECT_EQ(state.groupMode, TTodayFiltersState::kFlat);
  EXPECT_FALSE(state.allDays);
  EXPECT_TRUE(state.Ascending());
  EXPECT_FALSE(state.IsStatusFilterOn());

  settings.WriteInteger(section, QStringLiteral("DateSorting"), 5);
  settings.WriteInteger(section, QStringLiteral("ViewMode"), 3);
  state.Load(settings, section);
  EXPECT_EQ(state.sorting, TTodayFiltersState::kSortingNone);
  EXPECT_FALSE(state.Ascending());
  EXPECT_EQ(state.DateSortImage(), 10);
  EXPECT_FALSE(state.ShowsTransactions());
  state.SaveSwitches(settings);
  EXPECT_EQ(settings.ReadInteger(section, QStringLiteral("DateSorting"), -5), 0);
}

// No settings are read here. TogglePanel(1) suspends the transaction status filter while the event
// filter stays on; toggling 0 and then 1 reverses which of the two is on.
TEST(TodayFiltersState, EachListKeepsItsOwnSideBar) {
  TTodayFiltersState state;
  state.filterMode = 1;
  state.eventFilterMode = 3;
  state.TogglePanel(1);
  EXPECT_FALSE(state.IsStatusFilterOn());
  EXPECT_TRUE(state.IsEventStatusFilterOn());
  EXPECT_EQ(state.FiltersImage(), 11);
  EXPECT_EQ(state.EventFiltersImage(), 18);
  state.TogglePanel(0);
  state.TogglePanel(1);
  EXPECT_TRUE(state.IsStatusFilterOn());
  EXPECT_EQ(state.GetStatusFilter(), 0);
  EXPECT_FALSE(state.IsEventStatusFilterOn());
}

}  // namespace
