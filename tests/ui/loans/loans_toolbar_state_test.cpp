#include "ui/loans/loans_toolbar_state.h"

#include <gtest/gtest.h>

#include "services/process_services.h"
#include "services/settings_storage.h"
#include "tests/ui/support/window_test_support.h"

namespace {

const QString kSection = QStringLiteral("LoansView_Options");

int Stored(const QString& key) { return GetSettings().ReadInteger(kSection, key, -100); }

// Fresh settings: grouped by categories, both switches on, no status filter,
// the actions side bar shown and the filter side bar hidden.
TEST(LoansToolbarState, Defaults) {
  window_test::TWindowTestEnvironment world;
  LoansToolbarState state;
  state.Load(GetSettings(), kSection);
  EXPECT_EQ(state.Grouping(), LoansToolbarState::kCategories);
  EXPECT_EQ(state.Status(), LoansToolbarState::kAnyStatus);
  EXPECT_TRUE(state.debtorsAndCreditors);
  EXPECT_TRUE(state.total);
  EXPECT_TRUE(state.actionsShown);
  EXPECT_FALSE(state.FilterPanelShown());
  EXPECT_FALSE(state.IsStatusFilterOn());
  EXPECT_EQ(state.GroupImage(), 3);
  EXPECT_EQ(state.FiltersImage(), 9);
}

// Stored values out of range are limited; "ShowLoansCredits" is on only for
// 1, "ShowTotal" on for anything but 0.
TEST(LoansToolbarState, StoredValues) {
  struct TCase {
    int viewMode, filterMode, showLoansCredits, showTotal;
    LoansToolbarState::TGrouping grouping;
    LoansToolbarState::TStatus status;
    bool debtors, total;
  } cases[] = {
      {9, -1, 2, 2, LoansToolbarState::kProjects, LoansToolbarState::kAnyStatus, false, true},
      {-3, 7, 1, 0, LoansToolbarState::kFlat, LoansToolbarState::kCompleted, true, false},
      {2, 1, 0, 1, LoansToolbarState::kFamily, LoansToolbarState::kInProgress, false, true},
  };
  for (const TCase& c : cases) {
    window_test::TWindowTestEnvironment world;
    Settings::CSettingsStorage& settings = GetSettings();
    settings.WriteInteger(kSection, QStringLiteral("ViewMode"), c.viewMode);
    settings.WriteInteger(kSection, QStringLiteral("FilterMode"), c.filterMode);
    settings.WriteInteger(kSection, QStringLiteral("ShowLoansCredits"), c.showLoansCredits);
    settings.WriteInteger(kSection, QStringLiteral("ShowTotal"), c.showTotal);
    LoansToolbarState state;
    state.Load(settings, kSection);
    EXPECT_EQ(state.Grouping(), c.grouping) << c.viewMode;
    EXPECT_EQ(state.Status(), c.status) << c.filterMode;
    EXPECT_EQ(state.debtorsAndCreditors, c.debtors) << c.showLoansCredits;
    EXPECT_EQ(state.total, c.total) << c.showTotal;
  }
}

// The grouping and the status are stored at once (the status only while the
// filter side bar is hidden); the switches only by SaveSwitches.
TEST(LoansToolbarState, WhatIsStoredWhen) {
  window_test::TWindowTestEnvironment world;
  Settings::CSettingsStorage& settings = GetSettings();
  LoansToolbarState state;
  state.Load(settings, kSection);
  state.SetGrouping(LoansToolbarState::kPayee, settings, kSection);
  EXPECT_EQ(Stored(QStringLiteral("ViewMode")), 3);
  EXPECT_EQ(state.GroupImage(), 5);
  state.SetStatus(LoansToolbarState::kInProgress, settings, kSection);
  EXPECT_EQ(Stored(QStringLiteral("FilterMode")), 1);
  EXPECT_TRUE(state.IsStatusFilterOn());
  EXPECT_FALSE(state.IsCompletedChosen());
  EXPECT_EQ(state.FiltersImage(), 11);

  // With the filter side bar shown the status filter is off, the button
  // shows image 9 and a new status is not stored.
  EXPECT_TRUE(state.ToggleFilterPanel());
  EXPECT_FALSE(state.IsStatusFilterOn());
  EXPECT_EQ(state.FiltersImage(), 9);
  state.SetStatus(LoansToolbarState::kCompleted, settings, kSection);
  EXPECT_EQ(Stored(QStringLiteral("FilterMode")), 1);
  EXPECT_FALSE(state.ToggleFilterPanel());
  EXPECT_TRUE(state.IsStatusFilterOn());
  EXPECT_TRUE(state.IsCompletedChosen());

  state.total = false;
  EXPECT_EQ(Stored(QStringLiteral("ShowTotal")), -100);
  state.SaveSwitches(settings, kSection);
  EXPECT_EQ(Stored(QStringLiteral("ShowTotal")), 0);
  EXPECT_EQ(Stored(QStringLiteral("ShowLoansCredits")), 1);
}

}  // namespace
