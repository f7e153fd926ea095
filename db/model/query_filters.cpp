/*
 * Implements the helpers that queries build once per run. TAccountSelection looks up each selected
 * account's conversion factor in its constructor, and every later call only reads that map.
 * TClassificationFilter matches ids against the query's lists through IsCategoryInList.
 * PlannedListDay asks GetOccurrences for a schedule's next day within a fixed horizon and then
 * applies the activity switch.
 */
#include "db/model/query_filters.h"

#include "db/model/dalvo_db.h"

namespace dalvo {

TAccountSelection::TAccountSelection(const TDalvoDB& db, const std::set<uint64_t>& accountIds,
                                     uint64_t currency)
    : db_(db), currency_(currency) {
  for (uint64_t id : accountIds) {
    // Id 0 is never stored, so a transaction side whose account is 0 never counts as selected.
    if (id != 0) factors_.emplace(id, db.GetExchangeRate(db.GetAccountCurrency(id), currency));
  }
}

double TAccountSelection::ConvertedAmount(const TTransaction& t) const {
  double amount = 0.0;
  if (auto it = factors_.find(t.sourceAccountId); it != factors_.end()) {
    // Example: with the source selected at factor 0.5 and 200 paid, the amount is -100. If the
    // target is also selected at 0.5 and receives 200, it adds +100, and the net is 0.
    amount -= t.amountPaid * it->second;
  }
  if (auto it = factors_.find(t.targetAccountId); it != factors_.end()) {
    amount += t.amountReceived * it->second;
  }
  return amount;
}

void TAccountSelection::FactorsBySlot(const std::vector<uint64_t>& slotIds,
                                      std::vector<double>& factors,
                                      std::vector<uint64_t>& masks) const {
  // Slots whose account is not selected keep factor 0 and mask 0; slots that are selected get
  // their factor and a mask of all ones.
  factors.assign(slotIds.size(), 0.0);
  masks.assign(slotIds.size(), 0);
  for (size_t slot = 0; slot < slotIds.size(); ++slot) {
    if (auto it = factors_.find(slotIds[slot]); it != factors_.end()) {
      factors[slot] = it->second;
      masks[slot] = ~uint64_t{0};
    }
  }
}

double TAccountSelection::InitialBalance() const {
  double balance = 0.0;
  for (const auto& [id, factor] : factors_) {
    const TBaseEntry* entry = db_.GetEntry(id, kTableGeneral);
    // Ids that GetEntry does not return, or that name something other than an account, add
    // nothing. The rate is looked up again from the account's own currency.
    if (!entry || entry->header.typeCode != kTypeAccount) continue;
    if (const auto* account = dynamic_cast<const TAccount*>(entry)) {
      balance += account->initialBalance * db_.GetExchangeRate(account->currencyId, currency_);
    }
  }
  return balance;
}

bool TClassificationFilter::Passes(const TFiltersList& filter, uint64_t id) const {
  // An empty filter passes any id, 0 included.
  return filter.empty() || db_.IsCategoryInList(filter, id);
}

bool TClassificationFilter::PassesIds(const TTaggedEntry& entry) const {
  return Passes(categories_, entry.categoryId) && Passes(familyMembers_, entry.familyMemberId) &&
         Passes(payees_, entry.payeeId) && Passes(projects_, entry.projectId);
}

bool TClassificationFilter::PassesTags(const TTaggedEntry& entry) const {
  if (tags_.empty()) return true;
  for (uint64_t tagId : entry.tagIds) {
    // The first matching tag decides. An entry with no tags fails whenever tags_ is non-empty.
    if (db_.IsCategoryInList(tags_, tagId)) return true;
  }
  return false;
}

std::optional<ADate> PlannedListDay(TDalvoDB& db, TScheduleRule& rule, ADate today,
                                    bool filterActivity, bool active) {
  // A schedule counts as active while it has an occurrence this many days
  // ahead at most.
  constexpr int32_t kActiveHorizonDays = 10000;
  TDays unusedDue;
  TDays unusedUpcoming;
  // The limit is today plus 10000 days. The two day lists are filled but never read.
  const ADate next = db.GetOccurrences(rule, ADate(today.DayNumber() + kActiveHorizonDays),
                                       unusedDue, unusedUpcoming, true);
  // Day 0 means no occurrence in the horizon. With active set, such a schedule is dropped. With
  // active clear, any schedule that has an occurrence is dropped.
  if (filterActivity && active == (next.DayNumber() == 0)) return std::nullopt;
  return next;
}

}  // namespace dalvo
