// Typed lists of entry copies and the id filter helpers.
#include "db/model/dalvo_db.h"

namespace dalvo {

// Each list getter fills the caller's list with copies of every stored entry of its type through
// CopyEntriesOfType, passes loadTexts through unchanged and returns that call's result.
bool TDalvoDB::GetTransactionList(TTransactions& list, bool loadTexts) {
  return CopyEntriesOfType(list, loadTexts);
}

bool TDalvoDB::GetScheduledTransactionList(TScheduledTransactions& list, bool loadTexts) {
  return CopyEntriesOfType(list, loadTexts);
}

bool TDalvoDB::GetLoanList(TLoans& list, bool loadTexts) {
  return CopyEntriesOfType(list, loadTexts);
}

bool TDalvoDB::GetBudgetList(TBudgets& list, bool loadTexts) {
  return CopyEntriesOfType(list, loadTexts);
}

bool TDalvoDB::GetEventList(TEvents& list, bool loadTexts) {
  return CopyEntriesOfType(list, loadTexts);
}

bool TDalvoDB::GetScheduledEventList(TScheduledEvents& list, bool loadTexts) {
  return CopyEntriesOfType(list, loadTexts);
}

bool TDalvoDB::GetAccountList(TAccountList& list, bool loadTexts) {
  return CopyEntriesOfType(list, loadTexts);
}

bool TDalvoDB::GetCategoryList(TCategories& list, bool loadTexts) {
  return CopyEntriesOfType(list, loadTexts);
}

bool TDalvoDB::GetCurrencyList(TCurrencyList& list, bool loadTexts) {
  return CopyEntriesOfType(list, loadTexts);
}

bool TDalvoDB::GetAccGroupList(TAccGroupList& list, bool loadTexts) {
  return CopyEntriesOfType(list, loadTexts);
}

// True when id equals, or lies below, any of the filter ids according to IsCategoryWithin. An
// empty filter gives false, so a caller that treats an empty list as no filter must test for that
// first.
bool TDalvoDB::IsCategoryInList(const TFiltersList& filter, uint64_t id) const {
  for (uint64_t filterId : filter) {
    if (IsCategoryWithin(filterId, id)) return true;
  }
  return false;
}

// Only the first slot holding oldId changes, checked in the order category, family member, payee,
// project. An entry with oldId in two slots keeps it in the later one. The result tells whether
// any slot changed.
bool TDalvoDB::ReplaceCategoryId(uint64_t oldId, uint64_t newId, TTaggedEntry& entry) {
  for (uint64_t* slot :
       {&entry.categoryId, &entry.familyMemberId, &entry.payeeId, &entry.projectId}) {
    if (*slot == oldId) {
      *slot = newId;
      return true;
    }
  }
  return false;
}

}  // namespace dalvo
