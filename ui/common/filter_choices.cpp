/*
 * Keeps the side bar's filter state: an on/off flag per filter in on_, the chosen accounts, one id
 * list per directory filter in ids_ (indexed by filter minus kCategory), and the five fixed-menu
 * choices. Flags and choices change independently, except that ChooseFixed and AfterEntryChoice
 * switch a filter on. The Get getters copy a choice out only while its filter is on. The category
 * list is swapped per category type through idsByType_, so ids_[0] always holds the list for the
 * current type.
 */
#include "ui/common/filter_choices.h"

#include "db/entries/account.h"

TFilterChoices::TFilterChoices() : categoryType_(dalvo::TCategory::kRootIncomeAndExpense) {}

// Numbers out of range read as off instead of indexing past the array.
bool TFilterChoices::IsOn(int filter) const {
  return filter >= 0 && filter < kFilterCount && on_[static_cast<size_t>(filter)];
}

void TFilterChoices::SetOn(int filter, bool on) {
  if (filter >= 0 && filter < kFilterCount) on_[static_cast<size_t>(filter)] = on;
}

// The parameter is unsigned, so a negative int passed in becomes a large value and fails the
// single bound check.
void TFilterChoices::Toggle(uint32_t filter) {
  if (filter < kFilterCount) on_[filter] = !on_[filter];
}

void TFilterChoices::ClearFlags() { on_.fill(false); }

void TFilterChoices::ChooseFixed(int filter, int tag) {
  // count is the number of items in the fixed menu. For example, priority tag 5 fails the check
  // and priority_ keeps its old value.
  auto choose = [tag](int& choice, int count) {
    if (tag >= 0 && tag < count) choice = tag;
  };
  switch (filter) {
    case kFavorites:
      choose(favorites_, 2);
      break;
    case kPriority:
      choose(priority_, 5);
      break;
    case kTransactionStatus:
      choose(transactionStatus_, 3);
      break;
    case kEventStatus:
      choose(eventStatus_, 3);
      break;
    case kLoanStatus:
      choose(loanStatus_, 2);
      break;
    // Filters that are not fixed return before SetOn, so they are never switched on here.
    default:
      return;
  }
  SetOn(filter, true);
}

int TFilterChoices::FixedChoice(int filter) const {
  switch (filter) {
    case kFavorites:
      return favorites_;
    case kPriority:
      return priority_;
    case kTransactionStatus:
      return transactionStatus_;
    case kEventStatus:
      return eventStatus_;
    case kLoanStatus:
      return loanStatus_;
    default:
      return 0;
  }
}

int TFilterChoices::FixedImage(int filter) const {
  switch (filter) {
    case kFavorites:
      return favorites_ == kFavoritesChecked ? 6 : 7;
    case kPriority:
      // Each priority gets its own image; for example, priority 2 gives image 13.
      return 11 + priority_;
    case kTransactionStatus:
      return 8 + transactionStatus_;
    case kEventStatus:
      return 16 + eventStatus_;
    case kLoanStatus:
      return loanStatus_ == kLoanInProgress ? 17 : 18;
    default:
      // Other filters use their own number as the image index.
      return filter;
  }
}

const dalvo::TFiltersList& TFilterChoices::ChosenIds(int filter) const {
  static const dalvo::TFiltersList none;
  // Filters out of range, kAccount included, read one shared empty list.
  if (filter < kCategory || filter > kTag) return none;
  return ids_[static_cast<size_t>(filter - kCategory)];
}

dalvo::TFiltersList& TFilterChoices::ChosenIds(int filter) {
  // Callers pass kCategory to kTag; anything else falls back to the categories.
  if (filter < kCategory || filter > kTag) filter = kCategory;
  return ids_[static_cast<size_t>(filter - kCategory)];
}

size_t TFilterChoices::ChosenCount(int filter) const {
  return filter == kAccount ? accounts_.size() : ChosenIds(filter).size();
}

uint64_t TFilterChoices::SingleChosen(int filter) const {
  if (ChosenCount(filter) != 1) return 0;
  // With exactly one entry, begin() of the set is that entry.
  return filter == kAccount ? *accounts_.begin() : ChosenIds(filter).front();
}

void TFilterChoices::ChooseOnly(int filter, uint64_t id) {
  if (filter == kAccount) {
    accounts_ = {id};
  } else if (filter >= kCategory && filter <= kTag) {
    ChosenIds(filter) = {id};
  }
}

bool TFilterChoices::AfterEntryChoice(int filter) {
  if (ChosenCount(filter) > 0) SetOn(filter, true);
  return IsOn(filter);
}

void TFilterChoices::SetCategoryType(uint64_t type) {
  if (type == categoryType_) return;
  // Stores the current list under the old type, then loads the list kept for the new type; a type
  // not seen before loads an empty list that operator[] creates. For example, switching from 4 to
  // 8 and back to 4 restores the choice made under 4.
  idsByType_[categoryType_] = ids_[0];
  ids_[0] = idsByType_[type];
  categoryType_ = type;
}

void TFilterChoices::GetAccountFilter(std::set<uint64_t>& accounts) const {
  // Passing the member itself would let clear() wipe it before the copy, so that case leaves it
  // untouched.
  if (&accounts == &accounts_) return;
  accounts.clear();
  if (IsOn(kAccount)) accounts = accounts_;
}

void TFilterChoices::GetDirectoryFilter(int filter, dalvo::TFiltersList& ids) const {
  const dalvo::TFiltersList& chosen = ChosenIds(filter);
  if (&ids == &chosen) return;
  ids.clear();
  if (IsOn(filter)) ids = chosen;
}

QString TFilterChoices::Caption(int filter, const QString& baseCaption,
                                const QString& singleName) const {
  const size_t count = ChosenCount(filter);
  if (count == 1) return singleName;
  if (count == 0) return baseCaption;
  // For example, three chosen payees give "Payee (3)".
  return baseCaption + QStringLiteral(" (") + QString::number(count) + u')';
}
