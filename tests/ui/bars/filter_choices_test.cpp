/*
 * Tests TFilterChoices, the filter bar's choices. Each filter has an on flag kept apart from its
 * chosen ids. The Get methods hand the ids out only while the flag is on, and otherwise empty the
 * out-parameter. Toggle and SetOn change the flags, and ClearFlags turns them all off while
 * keeping the ids. Fixed menus store a value and switch their filter on. Category choices are
 * stored separately for each category type.
 */
#include "ui/common/filter_choices.h"

#include <gtest/gtest.h>

namespace {

using F = TFilterChoices;

TEST(FilterChoices, ChoicesSurviveTogglingAndAFilterThatIsOffHandsOutNothing) {
  TFilterChoices bar;
  bar.ChosenIds(F::kCategory) = {11, 12, 13};
  bar.ChosenAccounts() = {7};
  // The out-parameters start holding 99, so the empty results show that a filter that is off
  // clears them.
  dalvo::TFiltersList categories{99};
  std::set<uint64_t> accounts{99};
  bar.GetCategoryFilter(categories);
  bar.GetAccountFilter(accounts);
  EXPECT_TRUE(categories.empty());
  EXPECT_TRUE(accounts.empty());

  // Switching both filters on makes the Get calls hand out the stored ids.
  bar.Toggle(F::kCategory);
  bar.Toggle(F::kAccount);
  bar.GetCategoryFilter(categories);
  bar.GetAccountFilter(accounts);
  EXPECT_EQ(categories, (dalvo::TFiltersList{11, 12, 13}));
  EXPECT_EQ(accounts, std::set<uint64_t>{7});

  // Two toggles leave the category filter on again before ClearFlags turns it off.
  bar.Toggle(F::kCategory);
  bar.Toggle(F::kCategory);
  bar.ClearFlags();  // as a new Init does
  EXPECT_EQ(bar.ChosenIds(F::kCategory), (dalvo::TFiltersList{11, 12, 13}));
  bar.GetCategoryFilter(categories);
  EXPECT_TRUE(categories.empty());

  // A Toggle index past the filters changes nothing, and all flags are still off from ClearFlags.
  bar.Toggle(11);  // no such filter
  for (int f = 0; f < F::kFilterCount; ++f) EXPECT_FALSE(bar.IsOn(f)) << f;
}

TEST(FilterChoices, FixedMenusSwitchTheirFilterOnAndSetTheButtonImage) {
  TFilterChoices bar;
  // Starting values: status 1, priority 2, favourites checked, loan completion not chosen.
  EXPECT_EQ(bar.GetTransactionStatusFilter(), 1);  // "Cleared" at start
  EXPECT_EQ(bar.GetPriorityFilter(), 2);
  EXPECT_TRUE(bar.FavoritesChecked());
  EXPECT_FALSE(bar.LoanCompletedChosen());

  // Choosing a fixed value turns its filter on; the image numbers are compared as they stand.
  bar.ChooseFixed(F::kTransactionStatus, 0);
  EXPECT_TRUE(bar.IsOn(F::kTransactionStatus));
  EXPECT_EQ(bar.GetTransactionStatusFilter(), 0);
  EXPECT_EQ(bar.FixedImage(F::kTransactionStatus), 8);
  bar.ChooseFixed(F::kPriority, 4);
  EXPECT_EQ(bar.FixedImage(F::kPriority), 15);
  bar.ChooseFixed(F::kFavorites, 1);
  EXPECT_EQ(bar.FixedImage(F::kFavorites), 7);
  bar.ChooseFixed(F::kLoanStatus, 1);
  EXPECT_TRUE(bar.LoanCompletedChosen());
  EXPECT_EQ(bar.FixedImage(F::kLoanStatus), 18);

  bar.SetOn(F::kEventStatus, false);
  bar.ChooseFixed(F::kEventStatus, 7);  // no such item: the choice stays, the filter goes on
  EXPECT_EQ(bar.GetEventStatusFilter(), 1);
  EXPECT_TRUE(bar.IsOn(F::kEventStatus));
}

TEST(FilterChoices, CaptionsNameOneEntryAndCountSeveral) {
  TFilterChoices bar;
  // With nothing chosen the caption is the filter's name, with one entry it is that entry's name,
  // and with several it is the name followed by the count.
  EXPECT_EQ(bar.Caption(F::kCategory, "Categories", "Food"), "Categories");
  bar.ChosenIds(F::kCategory) = {1};
  EXPECT_EQ(bar.Caption(F::kCategory, "Categories", "Food"), "Food");
  EXPECT_EQ(bar.Caption(F::kCategory, "Categories", ""), "");  // a deleted entry
  bar.ChosenIds(F::kCategory) = {1, 2, 3};
  EXPECT_EQ(bar.Caption(F::kCategory, "Categories", ""), "Categories (3)");
}

TEST(FilterChoices, EntryChoiceSwitchesOnAndTellsTheHostWhileOn) {
  TFilterChoices bar;
  bar.ChosenAccounts() = {1, 2};
  // ChooseOnly replaces the choice with the single id, and AfterEntryChoice returns true while the
  // filter is on.
  bar.ChooseOnly(F::kAccount, 3);
  EXPECT_TRUE(bar.AfterEntryChoice(F::kAccount));
  EXPECT_EQ(bar.ChosenAccounts(), std::set<uint64_t>{3});

  // A picker that emptied the choice: an active filter stays on (and filters
  // nothing), an inactive one stays off.
  bar.ChosenIds(F::kPayee).clear();
  // An emptied choice on a filter that is off returns false and leaves it off.
  EXPECT_FALSE(bar.AfterEntryChoice(F::kPayee));
  EXPECT_FALSE(bar.IsOn(F::kPayee));
  bar.SetOn(F::kTag, true);
  // The same on a filter that is on returns true and keeps it on.
  EXPECT_TRUE(bar.AfterEntryChoice(F::kTag));
  EXPECT_TRUE(bar.IsOn(F::kTag));
}

TEST(FilterChoices, EachCategoryTypeKeepsItsOwnChoice) {
  TFilterChoices bar;
  bar.ChosenIds(F::kCategory) = {41, 42};
  bar.SetOn(F::kCategory, true);
  // Moving to type 10 stores {41, 42} under the starting type and shows type 10's empty choice.
  bar.SetCategoryType(10);
  EXPECT_TRUE(bar.ChosenIds(F::kCategory).empty());
  EXPECT_TRUE(bar.IsOn(F::kCategory));  // the flag is not touched
  bar.ChosenIds(F::kCategory) = {101};
  // Going back to type 4 returns {41, 42}, so 4 is the starting type, and {101} is kept under type
  // 10.
  bar.SetCategoryType(4);
  EXPECT_EQ(bar.ChosenIds(F::kCategory), (dalvo::TFiltersList{41, 42}));
  // Setting the current type again does not swap the choice.
  bar.SetCategoryType(4);  // the same type keeps the choice
  EXPECT_EQ(bar.ChosenIds(F::kCategory), (dalvo::TFiltersList{41, 42}));
  bar.SetCategoryType(10);
  EXPECT_EQ(bar.ChosenIds(F::kCategory), dalvo::TFiltersList{101});
}

}  // namespace
