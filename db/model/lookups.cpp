// Small lookups by id and the database-wide text slots.
#include "db/core/id_generator.h"
#include "db/model/dalvo_db.h"

namespace dalvo {

namespace {

// Gives null for a null entry or an entry of another type code; dynamic_cast then checks the class
// itself.
template <class T>
const T* AsEntryOf(const TBaseEntry* entry) {
  return entry && entry->header.typeCode == T::kTypeCode ? dynamic_cast<const T*>(entry) : nullptr;
}

}  // namespace

// Gives 0 when the id is not an account. The two icon getters below likewise give 0 for an id of
// the wrong type.
uint64_t TDalvoDB::GetAccountCurrency(uint64_t accountId) const {
  const TAccount* account = AsEntryOf<TAccount>(GetEntry(accountId, kTableGeneral));
  return account ? account->currencyId : 0;
}

uint32_t TDalvoDB::GetAccountIcon(uint64_t accountId) const {
  const TAccount* account = AsEntryOf<TAccount>(GetEntry(accountId, kTableGeneral));
  return account ? account->iconIndex : 0;
}

uint32_t TDalvoDB::GetCategoryIcon(uint64_t categoryId) const {
  const TCategory* category = AsEntryOf<TCategory>(GetEntry(categoryId, kTableGeneral));
  return category ? category->iconIndex : 0;
}

// The set is cleared first. With all set it takes every account, otherwise only the visible ones.
void TDalvoDB::GetAccountIds(std::set<uint64_t>& ids, bool all) {
  ids.clear();
  TAccountList accounts;
  GetAccountList(accounts);
  for (const TAccount& account : accounts) {
    if (all || account.visible != 0) ids.insert(account.header.id);
  }
}

// Walks parents upward from categoryId and is true on reaching ancestorId, including when the two
// ids are equal. It is false at a non-category id, such as a top category's parent, or after
// kMaxParentSteps steps, which stops a parent loop.
bool TDalvoDB::IsCategoryWithin(uint64_t ancestorId, uint64_t categoryId) const {
  for (int steps = 0; categoryId != ancestorId;) {
    const TCategory* category = AsEntryOf<TCategory>(GetEntry(categoryId, kTableGeneral));
    if (!category) return false;
    categoryId = category->parentId;
    if (++steps > kMaxParentSteps) return false;
  }
  return true;
}

// Gives the last category met before reaching stopId or a non-category id. For chain 5→3→1, stopId
// 1 gives 3, and a missing stopId gives the top category 1. A categoryId equal to stopId gives 0,
// as does a walk longer than kMaxParentSteps.
uint64_t TDalvoDB::GetCategoryBranch(uint64_t categoryId, uint64_t stopId) const {
  uint64_t last = 0;
  for (int steps = 0;;) {
    const TCategory* category = AsEntryOf<TCategory>(GetEntry(categoryId, kTableGeneral));
    if (!category || categoryId == stopId) return last;
    last = categoryId;
    categoryId = category->parentId;
    if (++steps > kMaxParentSteps) return 0;
  }
}

void TDalvoDB::LoadListTexts(TTransactions& list) {
  for (TTransaction& transaction : list) {
    // Planned copies keep their texts as they are.
    if (transaction.plannedCopy == 0) transaction.LoadTexts(*this);
  }
}

std::u16string TDalvoDB::TextOf(uint64_t textId) const {
  std::u16string text;
  GetText(textId, text);
  return text;
}

std::u16string TDalvoDB::GetCustomFieldName(size_t slot) const {
  // A slot out of range gives an empty text.
  return slot < textSlots.size() ? TextOf(textSlots[slot].textId) : std::u16string();
}

void TDalvoDB::SetCustomFieldName(size_t slot, const std::u16string& text) {
  // An out-of-range slot is ignored. Otherwise the slot keeps whatever text id StoreText returns
  // for its current id, and its stamp is raised against the current time.
  if (slot >= textSlots.size()) return;
  TTextSlot& textSlot = textSlots[slot];
  NewUndoStep(kUndoEdit);
  textSlot.textId = StoreText(textSlot.textId, text);
  textSlot.stamp = RaisedStamp(textSlot.stamp, TimeStamp());
  DiscardUndoStep();
}

}  // namespace dalvo
