#pragma once

#include <optional>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "db/core/core_db.h"
#include "db/entries/entries.h"
#include "db/model/entry_lists.h"

namespace dalvo {

class TDalvoDB;

// Calls visit(entry) for every stored entry of class T that the current user
// sees, ascending id, without copying it.
template <class T, class Visit>
void ForEachVisible(const TCoreDB& db, Visit visit) {
  for (const auto& [id, entry] : db.EntryTable(T::kTableIndex)) {
    if (entry->header.typeCode != T::kTypeCode || db.IsHiddenFromCurrentUser(*entry)) continue;
    if (const T* typed = dynamic_cast<const T*>(entry.get())) visit(*typed);
  }
}

// Whether a transaction moves a balance: it is cleared or reconciled, or it
// lies after today (planned occurrences always do).
inline bool IsCounted(const TTransaction& t, ADate today) {
  return t.status != kStatusUncleared || t.date > today;
}

// A query's selected accounts with the factor that converts each one's
// amounts into the query's currency, looked up once per query.
class TAccountSelection {
 public:
  TAccountSelection(const TDalvoDB& db, const std::set<uint64_t>& accountIds, uint64_t currency);

  bool Contains(uint64_t accountId) const { return factors_.count(accountId) != 0; }
  // Whether either side of the transaction is a selected account.
  bool Touches(const TTransaction& t) const {
    return Contains(t.sourceAccountId) || Contains(t.targetAccountId);
  }
  // What the transaction brings into the selected accounts minus what it
  // takes out of them, in the query's currency.
  double ConvertedAmount(const TTransaction& t) const;
  // The factors by account slot of a summary: 0 for a slot not selected,
  // with a mask of all ones for each slot that is (see TSummaryWalk).
  void FactorsBySlot(const std::vector<uint64_t>& slotIds, std::vector<double>& factors,
                     std::vector<uint64_t>& masks) const;
  // The selected accounts' initial balances in the query's currency, added
  // in ascending id; accounts the current user cannot see add nothing.
  double InitialBalance() const;

 private:
  const TDalvoDB& db_;
  uint64_t currency_;
  std::map<uint64_t, double> factors_;  // selected account id to its factor
};

// A query's four classification filters and its tag filter. An empty list
// lets everything pass; otherwise an id passes when it is an id of the list
// or lies below one of them.
class TClassificationFilter {
 public:
  TClassificationFilter(const TDalvoDB& db, const TFiltersList& categories,
                        const TFiltersList& familyMembers, const TFiltersList& payees,
                        const TFiltersList& projects, const TFiltersList& tags)
      : db_(db),
        categories_(categories),
        familyMembers_(familyMembers),
        payees_(payees),
        projects_(projects),
        tags_(tags) {}

  // The filters of a query record (which must outlive the filter).
  template <class Query>
  static TClassificationFilter Of(const TDalvoDB& db, const Query& query) {
    return {db, query.categories, query.familyMembers, query.payees, query.projects, query.tags};
  }

  // Category, family member, payee and project, in this order.
  bool PassesIds(const TTaggedEntry& entry) const;
  bool FiltersTags() const { return !tags_.empty(); }
  // One of the entry's tags passes; an entry without tags does not.
  bool PassesTags(const TTaggedEntry& entry) const;

 private:
  bool Passes(const TFiltersList& filter, uint64_t id) const;

  const TDalvoDB& db_;
  const TFiltersList& categories_;
  const TFiltersList& familyMembers_;
  const TFiltersList& payees_;
  const TFiltersList& projects_;
  const TFiltersList& tags_;
};

// The next occurrence of a schedule for the scheduler page's lists (day 0
// when none comes within the active horizon), or nothing when the query's
// activity switch leaves the schedule out.
std::optional<ADate> PlannedListDay(TDalvoDB& db, TScheduleRule& rule, ADate today,
                                    bool filterActivity, bool active);

}  // namespace dalvo
