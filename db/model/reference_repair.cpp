// Deleting accounts and directory items while repairing what names them.
#include <memory>
#include <type_traits>

#include "db/model/dalvo_db.h"

namespace dalvo {

namespace {

// Every id above this names an entry; those up to it are directory roots.
constexpr uint64_t kHighestRootId = 100;

// Replaces every classification id equal to oldId. Only damaged data names an
// item in more than one of the four slots, but then none is left dangling.
bool ReplaceEveryCategoryId(uint64_t oldId, uint64_t newId, TTaggedEntry& entry) {
  bool replaced = false;
  for (int slot = 0; slot < 4 && TDalvoDB::ReplaceCategoryId(oldId, newId, entry); ++slot) {
    replaced = true;
  }
  return replaced;
}

}  // namespace

bool TDalvoDB::DeleteGeneralEntry(uint64_t id) { return DeleteEntry(kTableGeneral, id, true); }

bool TDalvoDB::DeleteAccount(uint64_t accountId) {
  const TBaseEntry* account = GetEntry(accountId, kTableGeneral);
  if (!account || account->header.typeCode != kTypeAccount || IsReadOnlyForCurrentUser(*account)) {
    return false;
  }

  TTransactions transactions;
  GetTransactionList(transactions);
  for (TTransaction& t : transactions) {
    const bool fromIt = t.sourceAccountId == accountId;
    const bool intoIt = t.targetAccountId == accountId;
    if (!fromIt && !intoIt) continue;
    if (fromIt) t.sourceAccountId = 0;
    if (intoIt) t.targetAccountId = 0;
    if (t.sourceAccountId != 0 || t.targetAccountId != 0) {
      t.LoadTexts(*this);
      UpdateEntry(std::make_unique<TTransaction>(t));
    } else {
      DeleteEntry(kTableTransactions, t.header.id, true);
    }
  }
  return DeleteGeneralEntry(accountId);
}

bool TDalvoDB::DeleteCategory(uint64_t categoryId) {
  const TBaseEntry* found = GetEntry(categoryId, kTableGeneral);
  const TCategory* item = found && found->header.typeCode == kTypeCategory
                              ? dynamic_cast<const TCategory*>(found)
                              : nullptr;
  if (!item || IsReadOnlyForCurrentUser(*item)) return false;
  const uint64_t parentId = item->parentId;

  // The children move up one level, taking their own branches with them.
  TCategories items;
  GetCategoryList(items);
  for (TCategory& child : items) {
    if (child.parentId != categoryId || child.header.id == categoryId) continue;
    child.parentId = parentId;
    child.LoadTexts(*this);
    UpdateEntry(std::make_unique<TCategory>(child));
  }

  // References move to the parent item; a root id names no entry, so at the
  // top they become 0. A damaged item that is its own parent counts as top.
  const uint64_t replacement = parentId > kHighestRootId && parentId != categoryId ? parentId : 0;
  auto repair = [&](auto& copies) {
    for (auto& copy : copies) {
      if (!ReplaceEveryCategoryId(categoryId, replacement, copy)) continue;
      LoadCopyTexts(copy);
      UpdateEntry(std::make_unique<std::remove_reference_t<decltype(copy)>>(copy));
    }
  };
  TTransactions transactions;
  GetTransactionList(transactions);
  repair(transactions);
  TScheduledTransactions schedules;
  GetScheduledTransactionList(schedules);
  repair(schedules);
  TLoans loans;
  GetLoanList(loans);
  repair(loans);
  TBudgets budgets;
  GetBudgetList(budgets);
  repair(budgets);
  TEvents events;
  GetEventList(events);
  repair(events);
  TScheduledEvents scheduledEvents;
  GetScheduledEventList(scheduledEvents);
  repair(scheduledEvents);

  return DeleteGeneralEntry(categoryId);
}

}  // namespace dalvo
