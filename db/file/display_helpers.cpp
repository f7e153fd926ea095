// Display texts of amounts, accounts and directory items.
#include <set>

#include "db/core/id_generator.h"
#include "db/entries/environment.h"
#include "db/file/amount_text.h"
#include "db/file/database.h"

namespace dalvo {

// Raising the stamp makes TakeNewerHeaderValues keep this day over that of any copy carrying an
// older stamp.
void TDataBase::SetFirstDayOfWeek(uint8_t day) {
  dbHeader.firstDayOfWeek = day;
  dbHeader.stamp = RaisedStamp(dbHeader.stamp, TimeStamp());
}

std::u16string TDataBase::FormatAmount(double amount, uint64_t currencyId, bool withSymbol) const {
  // An id that names no currency leaves this default currency, so its default decimal places and
  // symbol are used.
  TCurrency currency;
  if (const auto* stored = dynamic_cast<const TCurrency*>(GetEntry(currencyId, kTableGeneral))) {
    currency = *stored;
    // Only the copy gets its symbol text filled in; the stored entry is left unchanged.
    currency.symbol = TextOf(currency.symbolTextId);
  }
  std::u16string number = FormatNumberText(amount, currency.decimalPlaces, Env().DecimalSeparator(),
                                           Env().ThousandSeparator());
  if (!withSymbol) return number;
  // symbolAfterAmount puts the symbol after the number; otherwise it goes before.
  return currency.symbolAfterAmount ? number + currency.symbol : currency.symbol + number;
}

std::u16string TDataBase::FormatAccountAmount(double amount, uint64_t accountId,
                                              bool withSymbol) const {
  return FormatAmount(amount, GetAccountCurrency(accountId), withSymbol);
}

std::u16string TDataBase::GetAccountName(uint64_t accountId) const {
  const auto* account = dynamic_cast<const TAccount*>(GetEntry(accountId, kTableGeneral));
  // Returns an empty text when the id is unknown or names an entry that is not an account.
  return account ? TextOf(account->nameTextId) : std::u16string();
}

std::u16string TDataBase::GetCategoryName(uint64_t categoryId) const {
  const auto* category = dynamic_cast<const TCategory*>(GetEntry(categoryId, kTableGeneral));
  return category ? TextOf(category->nameTextId) : std::u16string();
}

std::u16string TDataBase::GetCategoryPath(uint64_t categoryId,
                                          const std::u16string& separator) const {
  std::u16string path;
  uint64_t id = categoryId;
  // A cycle of parent ids in a damaged file ends the walk at the first item
  // met again.
  std::set<uint64_t> visited;
  // The walk climbs from the item towards the root, putting each parent's name in front: Food
  // under Household gives "Household", the separator, then "Food". kMaxParentSteps also bounds the
  // walk.
  for (int step = 0; id != 0 && step < kMaxParentSteps; ++step) {
    const auto* category = dynamic_cast<const TCategory*>(GetEntry(id, kTableGeneral));
    // A missing parent or an entry that is not a category ends the walk, and the path built so far
    // is returned.
    if (!category || !visited.insert(id).second) break;
    std::u16string name = TextOf(category->nameTextId);
    path = path.empty() ? name : name + separator + path;
    id = category->parentId;
  }
  return path;
}

}  // namespace dalvo
