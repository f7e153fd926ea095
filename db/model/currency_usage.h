#pragma once

#include <cstdint>

#include "db/model/dalvo_db.h"

namespace dalvo {

// What keeps a currency from being deleted: the first kind of reference
// found to it.
enum class TCurrencyUse : uint8_t {
  kNone = 0,
  kAccount,         // an account or an account group is kept in it
  kLoan,            // a loan is kept in it
  kBudget,          // a budget is counted in it
  kTransaction,     // a transaction or split part was entered in it
  kSchedule,        // a scheduled transaction is entered in it
  kUserDefault,     // a user's stored default currency (the administrator's too)
  kCurrentDefault,  // the logged-in user's default currency
};

// Whether any entry names the currency, whoever owns it and whether or not it
// is hidden from the logged-in user: a currency that is still named somewhere
// must not go, even when the user deleting it cannot see what names it.
// Reads every table once; changes nothing. Currency id 0 names no currency.
TCurrencyUse FindCurrencyUse(const TDalvoDB& db, uint64_t currencyId);

inline bool IsCurrencyInUse(const TDalvoDB& db, uint64_t currencyId) {
  return FindCurrencyUse(db, currencyId) != TCurrencyUse::kNone;
}

}  // namespace dalvo
