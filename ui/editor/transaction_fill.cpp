/*
 * Fills the editor's working transaction, and for schedules its scheduled transaction, from each
 * entry point: a new entry, a stored one, a copy, prefilled values, a suggestion or directory
 * item, and the last touches before storing. Stored entries are read through Visible, and each
 * transaction or schedule copied from the database has its texts loaded before use.
 */
#include "ui/editor/transaction_fill.h"

#include "db/entries/account.h"
#include "db/entries/loan.h"
#include "db/model/dalvo_db.h"

namespace TransactionFill {

namespace {

// Looks the id up in T's table and returns it only when the stored type code is T's and the
// dynamic_cast to T succeeds; either mismatch gives null.
template <class T>
const T* Visible(const dalvo::TDalvoDB& db, uint64_t id) {
  const dalvo::TBaseEntry* entry = db.GetEntry(id, T::kTableIndex);
  if (entry == nullptr || entry->header.typeCode != T::kTypeCode) return nullptr;
  return dynamic_cast<const T*>(entry);
}

}  // namespace

void PresetNew(dalvo::TTransaction& t, bool accountIsSource, uint64_t accountId, double amount,
               uint64_t loanId, dalvo::ADate day, uint64_t ownerId, uint8_t status) {
  t.loanId = loanId;
  t.SetAccess(0, 0, ownerId);
  const uint64_t account = accountId != 0 ? accountId : kFirstAccount;
  if (accountIsSource)
    t.sourceAccountId = account;
  else
    t.targetAccountId = account;
  t.date = day;
  // The sign chooses the side: 25 sets amountReceived to 25, -25 sets amountPaid to 25, and 0
  // leaves both as they were.
  if (amount > 0) t.amountReceived = amount;
  if (amount < 0) t.amountPaid = -amount;
  t.status = status;
}

bool LoadStored(dalvo::TDalvoDB& db, bool scheduled, uint64_t id, dalvo::TTransaction& t,
                dalvo::TScheduledTransaction& s) {
  // A schedule is read into s and its content copied into t; a plain transaction goes straight
  // into t and leaves s untouched.
  if (scheduled) {
    const auto* stored = Visible<dalvo::TScheduledTransaction>(db, id);
    if (stored != nullptr) {
      s = *stored;
      s.LoadTexts(db);
    }
    // The content with the ids of its texts, so that the edit stores them
    // in place; the schedule's access settings come along.
    t.CopyContentFrom(s);
    t.SetAccess(s.header.readOnly, s.header.hidden, s.header.ownerId);
    return stored != nullptr;
  }
  const auto* stored = Visible<dalvo::TTransaction>(db, id);
  if (stored == nullptr) return false;
  t = *stored;
  t.LoadTexts(db);
  return true;
}

bool PresetCopy(dalvo::TDalvoDB& db, bool fromSchedule, uint64_t sourceId, dalvo::TTransaction& t,
                dalvo::TScheduledTransaction& s, bool keepRule) {
  bool found = false;
  if (fromSchedule) {
    if (const auto* stored = Visible<dalvo::TScheduledTransaction>(db, sourceId)) {
      s = *stored;
      s.LoadTexts(db);
      found = true;
    }
    t.CopyContentFrom(s);
    t.scheduleId = 0;
    // With the kind reset, TTransactionStore::Add stores a plain transaction unless the caller
    // asks for a schedule or a kind is set again.
    if (!keepRule) s.rule.kind = dalvo::TScheduleRule::kNone;
  } else if (const auto* stored = Visible<dalvo::TTransaction>(db, sourceId)) {
    t = *stored;
    t.LoadTexts(db);
    found = true;
  }
  // Applied to every copy, found or not: no split parent, its text ids dropped so storing writes
  // new texts, and a reconciled status lowered to cleared.
  t.parentId = 0;
  t.ForgetTextIds();
  if (t.status == dalvo::kStatusReconciled) t.status = dalvo::kStatusCleared;
  return found;
}

void PresetValues(dalvo::TTransaction& t, const TValues& values, uint8_t status) {
  t.sourceAccountId = values.sourceAccountId;
  t.targetAccountId = values.targetAccountId;
  t.categoryId = values.categoryId;
  t.familyMemberId = values.familyMemberId;
  t.payeeId = values.payeeId;
  t.description = values.description.toStdU16String();
  if (values.amount > 0) t.amountReceived = values.amount;
  if (values.amount < 0) t.amountPaid = -values.amount;
  t.status = status;
}

// A transaction wins when both classes are allowed; a schedule yields only its content, so the
// caller always gets a plain transaction.
std::optional<dalvo::TTransaction> SuggestedEntry(dalvo::TDalvoDB& db, uint64_t id,
                                                  bool allowTransaction, bool allowSchedule) {
  if (allowTransaction) {
    if (const auto* stored = Visible<dalvo::TTransaction>(db, id)) {
      dalvo::TTransaction copy = *stored;
      copy.LoadTexts(db);
      return copy;
    }
  }
  if (allowSchedule) {
    if (const auto* stored = Visible<dalvo::TScheduledTransaction>(db, id)) {
      dalvo::TScheduledTransaction schedule = *stored;
      schedule.LoadTexts(db);
      dalvo::TTransaction copy;
      copy.CopyContentFrom(schedule);  // the rule stays behind
      return copy;
    }
  }
  return std::nullopt;
}

void FillFrom(dalvo::TTransaction& t, const dalvo::TTransaction& source) {
  t.description = source.description;
  t.comment = source.comment;
  t.customField1 = source.customField1;
  t.customField3 = source.customField3;
  t.attachedFiles = source.attachedFiles;
  t.categoryId = source.categoryId;
  t.familyMemberId = source.familyMemberId;
  t.payeeId = source.payeeId;
  t.projectId = source.projectId;
  t.sourceAccountId = source.sourceAccountId;
  t.targetAccountId = source.targetAccountId;
  t.amountPaid = source.amountPaid;
  t.amountReceived = source.amountReceived;
  t.quantity = source.quantity;
  t.taxOrDiscount = source.taxOrDiscount;
  t.customField2 = source.customField2;
}

TDirectoryEffect ApplyDirectoryItem(const dalvo::TDalvoDB& db, uint64_t itemId,
                                    dalvo::TTransaction& t) {
  using C = dalvo::TCategory;
  TDirectoryEffect effect;
  if (itemId == 0) return effect;
  const uint64_t roots[] = {C::kRootIncome,        C::kRootExpense, C::kRootIncomeAndExpense,
                            C::kRootFamilyMembers, C::kRootPayees,  C::kRootProjects,
                            C::kRootTags};
  // The roots are tried in this order and the first that contains the item decides; a root itself
  // is skipped, so choosing one changes nothing. Example: an item under the expense root sets
  // categoryId and asks for the expense kind; one under the tag root reaches the default branch
  // and is added with AddTag.
  for (uint64_t root : roots) {
    if (itemId == root || !db.IsCategoryWithin(root, itemId)) continue;
    effect.applied = true;
    switch (root) {
      case C::kRootIncome:
        t.categoryId = itemId;
        effect.kind = kKindIncome;
        break;
      case C::kRootExpense:
        t.categoryId = itemId;
        effect.kind = kKindExpense;
        break;
      case C::kRootIncomeAndExpense:
        t.categoryId = itemId;
        break;
      case C::kRootFamilyMembers:
        t.familyMemberId = itemId;
        break;
      case C::kRootPayees:
        t.payeeId = itemId;
        break;
      case C::kRootProjects:
        t.projectId = itemId;
        break;
      default:
        t.AddTag(itemId);
        break;
    }
    return effect;
  }
  return effect;
}

void FinishGathered(const dalvo::TDalvoDB& db, TransactionKind kind, dalvo::TTransaction& t) {
  t.parentId = 0;
  if (kind == kKindTransfer) {
    t.currencyId = 0;
    t.currencyAmount = 0;
    t.loanId = 0;
    return;
  }
  // Skipped when no loan is linked or a currency is already set. Example: loan linked, currencyId
  // 0, a source account and amountPaid 40 give the loan's currency and currencyAmount 40; with no
  // source account amountReceived is taken.
  if (t.loanId == 0 || t.currencyId != 0) return;
  const auto* loan = Visible<dalvo::TLoan>(db, t.loanId);
  t.currencyId = loan != nullptr ? loan->currencyId : 0;
  t.currencyAmount = t.sourceAccountId != 0 ? t.amountPaid : t.amountReceived;
}

}  // namespace TransactionFill
