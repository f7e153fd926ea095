// The account list with balances and group marks.
#include <algorithm>

#include "db/model/account_sums.h"
#include "db/model/dalvo_db.h"
#include "db/model/orders.h"
#include "db/model/query_filters.h"

namespace dalvo {

namespace {

// The account's group as the current user sees it; null when there is none.
const TAccGroup* VisibleGroupOf(const TCoreDB& db, const TAccount& account) {
  const TBaseEntry* entry = db.GetEntry(account.groupId, kTableGeneral);
  if (!entry || entry->header.typeCode != kTypeAccGroup) return nullptr;
  return dynamic_cast<const TAccGroup*>(entry);
}

}  // namespace

const TAccountSums& TDalvoDB::AccountSums(ADate today, ADate limitDay) {
  auto key = [&] {
    return TStoredAccountSums::TKey{ChangeCount(), CurrentUserId(), today.DayNumber(),
                                    limitDay.DayNumber()};
  };
  if (accountSums_.sums && accountSums_.key == key()) return *accountSums_.sums;
  accountSums_.sums.reset();
  TTransactions planned;
  EnterDueTransactions(limitDay, planned);
  TAccountSums& sums = accountSums_.sums.emplace(today, limitDay);
  sums.BookAll(TransactionSummary(), *this);
  for (const TTransaction& p : planned) sums.Book(p);
  // Taken after entering: what was entered now is in the sums.
  accountSums_.key = key();
  return sums;
}

bool TDalvoDB::GetAccounts(std::vector<TAccount>& accounts, bool showHidden, bool withBalances,
                           uint64_t keptAccountId1, uint64_t keptAccountId2, ADate limitDay) {
  accounts.clear();
  TAccountList stored;
  GetAccountList(stored);
  for (const TAccount& account : stored) {
    const uint64_t id = account.header.id;
    const bool kept = id == keptAccountId1 || id == keptAccountId2;
    if (showHidden || account.visible != 0 || kept) accounts.emplace_back(account).LoadTexts(*this);
  }
  // The copies come in ascending id, so equal positions stay in id order.
  std::stable_sort(accounts.begin(), accounts.end(), AccountOrder{});
  const ADate today = ADate::Today();

  if (withBalances) {
    const TAccountSums& sums = AccountSums(today, limitDay);
    for (TAccount& account : accounts) sums.ApplyTo(account);
  }

  // A run of accounts of one group starts where the group differs from that
  // of the nearest earlier account that has a group.
  uint64_t lastGroupId = 0;
  bool anyGroupYet = false;
  for (TAccount& account : accounts) {
    account.hasGroup = 0;
    const TAccGroup* group = VisibleGroupOf(*this, account);
    if (!group) continue;
    account.hasGroup = 1;
    account.groupIcon = group->iconIndex;
    account.firstOfGroup = !anyGroupYet || group->header.id != lastGroupId ? 1 : 0;
    lastGroupId = group->header.id;
    anyGroupYet = true;
  }
  return true;
}

}  // namespace dalvo
