/*
 * Checks TTransactionsFiltersState against a settings file in a temporary directory. Load reads
 * and limits the stored grouping, status filter and switches, and writes the grouping and filter
 * mode back at once. The switches are written only by SaveSwitches. ToggleFilterPanel decides
 * whether the status filter is stored and applied.
 */
#include "ui/common/transactions_filters_state.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

class TransactionsFiltersState : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  Settings::CSettingsStorage storage{dir.filePath("test.ini")};
  TTransactionsFiltersState bar;

  // Returns -1 for a key that was never written, which tells absent keys apart from stored zeros.
  int Read(const char* key) { return storage.ReadInteger("TransactionsFrame", key, -1); }
};

TEST_F(TransactionsFiltersState, AnEmptySectionGivesTheDefaultsAndWritesTheChoices) {
  bar.Load(storage, "TransactionsFrame");
  EXPECT_EQ(bar.grouping, TTransactionsFiltersState::kByCategory);
  EXPECT_FALSE(bar.IsStatusFilterOn());
  EXPECT_TRUE(bar.showIncomeExpense && bar.showTotal && bar.showFutureTransactions);
  EXPECT_FALSE(bar.showTransfers || bar.showLoans || bar.groupNames);
  EXPECT_EQ(Read("ViewMode"), 1);
  EXPECT_EQ(Read("FilterMode"), 0);
  EXPECT_EQ(Read("ShowTotal"), -1);  // switches are written when detached
  bar.showLoans = true;
  bar.SaveSwitches(storage);
  EXPECT_EQ(Read("ShowLoans"), 1);
  EXPECT_EQ(Read("ShowTotal"), 1);
}

TEST_F(TransactionsFiltersState, StoredValuesAreLimitedAndOnlyOneSwitchesOn) {
  // Out-of-range values: grouping 9 is cut to 5 and written back, filter mode -4 becomes none, and
  // ShowTotal 2 counts as off, since only 1 turns a switch on.
  storage.WriteInteger("TransactionsFrame", "ViewMode", 9);
  storage.WriteInteger("TransactionsFrame", "FilterMode", -4);
  storage.WriteInteger("TransactionsFrame", "ShowTotal", 2);
  bar.Load(storage, "TransactionsFrame");
  EXPECT_EQ(bar.grouping, TTransactionsFiltersState::kBySplit);
  EXPECT_EQ(Read("ViewMode"), 5);
  EXPECT_EQ(bar.statusFilter, TTransactionsFiltersState::kStatusNone);
  EXPECT_FALSE(bar.showTotal);
  EXPECT_EQ(bar.GroupImage(), 6);
}

TEST_F(TransactionsFiltersState, StatusFilterIsWrittenAndAppliedOnlyWhileTheSideBarIsHidden) {
  bar.Load(storage, "TransactionsFrame");
  // While the side panel is shown, the chosen status is kept in memory only: FilterMode stays 0,
  // and the filter is off until the panel is hidden again.
  bar.ToggleFilterPanel(storage);  // shown
  bar.statusFilter = TTransactionsFiltersState::kStatusUncleared;
  bar.StoreChoices(storage);
  EXPECT_EQ(Read("FilterMode"), 0);
  EXPECT_EQ(bar.FilterImage(), 7);
  EXPECT_FALSE(bar.IsStatusFilterOn());
  bar.ToggleFilterPanel(storage);  // hidden again
  EXPECT_EQ(Read("FilterMode"), 1);
  EXPECT_EQ(bar.FilterImage(), 10);
  EXPECT_TRUE(bar.IsStatusFilterOn());
  // The uncleared status maps to 0 and reconciled to 2.
  EXPECT_EQ(bar.GetStatusFilter(), 0);
  bar.statusFilter = TTransactionsFiltersState::kStatusReconciled;
  EXPECT_EQ(bar.GetStatusFilter(), 2);
}

}  // namespace
