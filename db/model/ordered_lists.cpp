// The ordered lists of currencies, account groups and directory items.
#include "db/model/dalvo_db.h"
#include "db/model/orders.h"

namespace dalvo {

namespace {

// Whether an item under `itemParent` belongs to the list asked for under
// `asked`: the income and expense roots share the items of the root for both.
bool IsWantedParent(uint64_t asked, uint64_t itemParent) {
  switch (asked) {
    case TCategory::kRootIncomeAndExpense:
      return itemParent == TCategory::kRootIncome || itemParent == TCategory::kRootExpense ||
             itemParent == TCategory::kRootIncomeAndExpense;
    case TCategory::kRootIncome:
    case TCategory::kRootExpense:
      return itemParent == asked || itemParent == TCategory::kRootIncomeAndExpense;
    default:
      return itemParent == asked;
  }
}

}  // namespace

bool TDalvoDB::GetCurrencies(std::vector<TCurrency>& currencies, bool all) {
  currencies.clear();
  TCurrencyList stored;
  GetCurrencyList(stored);
  for (const TCurrency& currency : stored) {
    if (!all && currency.enabled == 0) continue;
    currencies.emplace_back(currency).LoadTexts(*this);
  }
  if (currencies.empty()) {
    TCurrency& placeholder = currencies.emplace_back();
    placeholder.name = u"<none>";
  }
  SortCurrencies(currencies);
  return true;
}

bool TDalvoDB::GetAccountGroups(std::vector<TAccGroup>& groups) {
  TAccGroupList stored;
  GetAccGroupList(stored);
  groups.clear();
  for (const TAccGroup& group : stored) groups.emplace_back(group).LoadTexts(*this);
  SortAccGroups(groups);
  return true;
}

bool TDalvoDB::GetCategories(uint64_t parentId, TCategories& categories) {
  GetCategoryList(categories);
  categories.remove_if(
      [parentId](const TCategory& item) { return !IsWantedParent(parentId, item.parentId); });
  for (TCategory& item : categories) item.LoadTexts(*this);
  SortCategories(categories);
  return true;
}

}  // namespace dalvo
