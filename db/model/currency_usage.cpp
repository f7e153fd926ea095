/*
 * Reports the first reference found that keeps a currency from being deleted. The logged-in user's
 * working default is checked first, then the header's default, then each entry of the general
 * table and then of the transaction table. A helper maps one entry to a kind of use. The search
 * stops at the first entry that gives a kind, so the kind reported depends on the order of the
 * checks, not on how many references there are.
 */
#include "db/model/currency_usage.h"

#include "db/entries/entries.h"

namespace dalvo {

namespace {

// The currency an entry names, by its class; 0 for classes that name none.
// Entries are taken by their type code, so a class is never mistaken for
// another one that shares a base.
TCurrencyUse UseBy(const TBaseEntry& entry, uint64_t currencyId) {
  // The switch on the type code is what makes each static_cast below valid; any other code gives
  // kNone.
  switch (entry.header.typeCode) {
    case kTypeAccount:
      return static_cast<const TAccount&>(entry).currencyId == currencyId ? TCurrencyUse::kAccount
                                                                          : TCurrencyUse::kNone;
    // An account group reports kAccount, the same as an account.
    case kTypeAccGroup:
      return static_cast<const TAccGroup&>(entry).currencyId == currencyId ? TCurrencyUse::kAccount
                                                                           : TCurrencyUse::kNone;
    case kTypeLoan:
      return static_cast<const TLoan&>(entry).currencyId == currencyId ? TCurrencyUse::kLoan
                                                                       : TCurrencyUse::kNone;
    case kTypeBudget:
      return static_cast<const TBudget&>(entry).currencyId == currencyId ? TCurrencyUse::kBudget
                                                                         : TCurrencyUse::kNone;
    case kTypeTransaction:
      return static_cast<const TTransaction&>(entry).currencyId == currencyId
                 ? TCurrencyUse::kTransaction
                 : TCurrencyUse::kNone;
    case kTypeScheduledTransaction:
      return static_cast<const TScheduledTransaction&>(entry).currencyId == currencyId
                 ? TCurrencyUse::kSchedule
                 : TCurrencyUse::kNone;
    // A user entry's stored default gives kUserDefault, the same kind as the header's default.
    case kTypeUser:
      return static_cast<const TUser&>(entry).defaultCurrencyId == currencyId
                 ? TCurrencyUse::kUserDefault
                 : TCurrencyUse::kNone;
    default:
      return TCurrencyUse::kNone;
  }
}

}  // namespace

TCurrencyUse FindCurrencyUse(const TDalvoDB& db, uint64_t currencyId) {
  // Id 0 returns at once, so entries whose currency field is 0 never count as using a currency.
  if (currencyId == 0) return TCurrencyUse::kNone;
  // A currency that is both the working default and the header's default reports kCurrentDefault.
  if (db.defaultCurrencyId == currencyId) return TCurrencyUse::kCurrentDefault;
  if (db.DbHeader().defaultCurrencyId == currencyId) return TCurrencyUse::kUserDefault;
  // The general table is read first, so a currency named by both an account and a transaction
  // reports kAccount.
  for (uint8_t table : {kTableGeneral, kTableTransactions}) {
    for (const auto& [id, entry] : db.EntryTable(table)) {
      const TCurrencyUse use = UseBy(*entry, currencyId);
      if (use != TCurrencyUse::kNone) return use;
    }
  }
  return TCurrencyUse::kNone;
}

}  // namespace dalvo
