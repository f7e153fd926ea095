// The ordered lists of currencies, account groups and directory items.
#include "db/model/category_levels.h"
#include "db/model/dalvo_db.h"
#include "db/model/orders.h"

namespace dalvo {

// Each kept currency is copied out of the stored list with its texts loaded. Disabled ones are
// skipped unless all is set. The result is always sorted, and the function returns true whatever
// it finds.
bool TDalvoDB::GetCurrencies(std::vector<TCurrency>& currencies, bool all) {
  currencies.clear();
  TCurrencyList stored;
  GetCurrencyList(stored);
  for (const TCurrency& currency : stored) {
    if (!all && currency.enabled == 0) continue;
    currencies.emplace_back(currency).LoadTexts(*this);
  }
  // No stored currencies, or none enabled while all is false, still leaves one placeholder row, so
  // callers never get an empty list.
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
  // Groups with equal positions come out in no defined order, because the sort compares position
  // only.
  SortAccGroups(groups);
  return true;
}

bool TDalvoDB::GetCategories(uint64_t parentId, TCategories& categories) {
  // Returns true whatever Under leaves in categories.
  TCategoryLevels(*this).Under(parentId, categories);
  return true;
}

}  // namespace dalvo
