/*
 * Turns a record's type code into a fresh entry object of the matching class, and into the number
 * of the table that class is filed in. Both switches cover the same sixteen codes, so a code one
 * accepts the other accepts too. The codes of records that are not entries, such as kTypeDeletion
 * and kTypeText, fall to the defaults.
 */
#include "db/entries/entry_factory.h"

#include "db/entries/account.h"
#include "db/entries/budget.h"
#include "db/entries/currency.h"
#include "db/entries/event.h"
#include "db/entries/link_entries.h"
#include "db/entries/loan.h"
#include "db/entries/scheduled_transaction.h"
#include "db/entries/split.h"
#include "db/entries/transaction.h"
#include "db/entries/user.h"

namespace dalvo {

TEntryPtr CreateEntryOfType(uint32_t typeCode) {
  switch (typeCode) {
    case kTypeCurrency:
      return std::make_unique<TCurrency>();
    case kTypeAccount:
      return std::make_unique<TAccount>();
    case kTypeAccGroup:
      return std::make_unique<TAccGroup>();
    case kTypeCategory:
      return std::make_unique<TCategory>();
    case kTypeExRate:
      return std::make_unique<TExRate>();
    case kTypeBudget:
      return std::make_unique<TBudget>();
    case kTypeBudgetFilter:
      return std::make_unique<TBudgetFilter>();
    case kTypeLoan:
      return std::make_unique<TLoan>();
    case kTypeEvent:
      return std::make_unique<TEvent>();
    case kTypeTag:
      return std::make_unique<TTag>();
    case kTypeUser:
      return std::make_unique<TUser>();
    case kTypeSortOrder:
      return std::make_unique<TSortOrder>();
    case kTypeTransaction:
      return std::make_unique<TTransaction>();
    case kTypeScheduledTransaction:
      return std::make_unique<TScheduledTransaction>();
    case kTypeSplit:
      return std::make_unique<TSplit>();
    case kTypeScheduledEvent:
      return std::make_unique<TScheduledEvent>();
    default:
      // Callers must check for null: deletion and text records, and any unknown code, give no
      // entry.
      return nullptr;
  }
}

// Returns int rather than TableIndex so that -1 can mark an unknown code.
int TableIndexOfType(uint32_t typeCode) {
  switch (typeCode) {
    case kTypeTransaction:
      return kTableTransactions;
    case kTypeEvent:
      return kTableEvents;
    case kTypeBudgetFilter:
    case kTypeTag:
    case kTypeSortOrder:
      return kTableLinks;
    case kTypeExRate:
      return kTableExRates;
    case kTypeCurrency:
    case kTypeAccount:
    case kTypeAccGroup:
    case kTypeCategory:
    case kTypeBudget:
    case kTypeLoan:
    case kTypeUser:
    case kTypeScheduledTransaction:
    case kTypeSplit:
    // TScheduledEvent goes to the general table even though it derives from TEvent, whose entries
    // go to the events table. This matches the kTableIndex each of the two classes declares.
    case kTypeScheduledEvent:
      return kTableGeneral;
    default:
      return -1;
  }
}

}  // namespace dalvo
