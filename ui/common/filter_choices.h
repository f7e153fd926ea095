#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <set>

#include "db/model/entry_lists.h"

// What the filter side bar holds, without its widgets: for each of its
// eleven filters an on/off flag and a choice, which live independently (the
// choice survives switching off and on, and a filter that is off hands out
// nothing). The bar never filters data itself: its host reads the getters.
class TFilterChoices {
 public:
  // The filters, numbered as the bar's buttons are tagged.
  enum FilterKind : int {
    kAccount = 0,
    kCategory = 1,
    kFamily = 2,
    kPayee = 3,
    kProject = 4,
    kTag = 5,
    kFavorites = 6,
    kPriority = 7,
    kTransactionStatus = 8,
    kEventStatus = 9,
    kLoanStatus = 10,
  };
  static constexpr int kFilterCount = 11;
  // The filters whose choice is a set of entries (account, directories).
  static constexpr int kChoiceFilterCount = 6;

  // Choices of the fixed menus and what they mean.
  enum Favorites { kFavoritesChecked = 0, kFavoritesUnchecked = 1 };
  enum LoanStatus { kLoanInProgress = 0, kLoanCompleted = 1 };

  // Category type at start: transaction categories.
  TFilterChoices();

  bool IsOn(int filter) const;
  void SetOn(int filter, bool on);
  // Flips a filter; a number of 11 or more flips nothing.
  void Toggle(uint32_t filter);
  void ClearFlags();

  // The fixed menus: each choice switches its filter on. The tag is the menu
  // item's value (favourites 0 checked, 1 unchecked; priority 0 very low to 4
  // very high; transaction status 0 uncleared, 1 cleared, 2 reconciled; event
  // status 0 failed, 1 in progress, 2 completed; loan status 0 in progress, 1
  // completed). A tag outside the menu keeps the old choice, and still
  // switches the filter on.
  void ChooseFixed(int filter, int tag);
  // The checked item of a fixed menu.
  int FixedChoice(int filter) const;
  // Image index of a fixed menu's button for its choice (the bar's image
  // roles: favourites 6/7, priority 11-15, transaction status 8-10, event
  // status 16-18, loan status 17/18).
  int FixedImage(int filter) const;

  // --- Entry choices (account and directory filters) ---

  const std::set<uint64_t>& ChosenAccounts() const { return accounts_; }
  std::set<uint64_t>& ChosenAccounts() { return accounts_; }
  // The chosen entries of a directory filter (kCategory to kTag).
  const dalvo::TFiltersList& ChosenIds(int filter) const;
  dalvo::TFiltersList& ChosenIds(int filter);
  // How many entries a filter (kAccount to kTag) has chosen.
  size_t ChosenCount(int filter) const;
  // The one chosen entry of a filter that has exactly one.
  uint64_t SingleChosen(int filter) const;
  // A menu item naming an existing entry: that entry becomes the only choice.
  void ChooseOnly(int filter, uint64_t id);
  // After a menu choice or a picker: a filter with a choice is switched on.
  // Returns whether the host is to hear of it (the filter is on, also when
  // the choice is now empty).
  bool AfterEntryChoice(int filter);

  // The directory type the Category button offers (4 transaction categories,
  // 8 loan, 9 budget, 10 event categories). Switching to another type keeps
  // the current choice for the old type and takes up the one kept for the new
  // type; the category filter's flag is not touched.
  uint64_t CategoryType() const { return categoryType_; }
  void SetCategoryType(uint64_t type);

  // --- What the host reads (a filter that is off hands out nothing) ---

  void GetAccountFilter(std::set<uint64_t>& accounts) const;
  void GetCategoryFilter(dalvo::TFiltersList& ids) const { GetDirectoryFilter(kCategory, ids); }
  void GetFamilyFilter(dalvo::TFiltersList& ids) const { GetDirectoryFilter(kFamily, ids); }
  void GetPayeeFilter(dalvo::TFiltersList& ids) const { GetDirectoryFilter(kPayee, ids); }
  void GetProjectFilter(dalvo::TFiltersList& ids) const { GetDirectoryFilter(kProject, ids); }
  void GetTagFilter(dalvo::TFiltersList& ids) const { GetDirectoryFilter(kTag, ids); }
  int GetTransactionStatusFilter() const { return FixedChoice(kTransactionStatus); }
  int GetEventStatusFilter() const { return FixedChoice(kEventStatus); }
  int GetPriorityFilter() const { return FixedChoice(kPriority); }
  // Favourites: marked entries while "Checked" is chosen.
  bool FavoritesChecked() const { return favorites_ == kFavoritesChecked; }
  bool LoanCompletedChosen() const { return loanStatus_ == kLoanCompleted; }

  // The caption of an entry filter's button: the entry's name with one
  // choice, the base caption with none, "base (n)" with n of two or more.
  QString Caption(int filter, const QString& baseCaption, const QString& singleName) const;

 private:
  void GetDirectoryFilter(int filter, dalvo::TFiltersList& ids) const;

  std::array<bool, kFilterCount> on_{};
  std::set<uint64_t> accounts_;
  std::array<dalvo::TFiltersList, kChoiceFilterCount - 1> ids_;
  std::map<uint64_t, dalvo::TFiltersList> idsByType_;
  uint64_t categoryType_;
  int favorites_ = kFavoritesChecked;
  int priority_ = 2;
  int transactionStatus_ = 1;
  int eventStatus_ = 1;
  int loanStatus_ = kLoanInProgress;
};
