#include "ui/common/bulk_edit.h"

#include "db/entries/budget.h"
#include "db/entries/loan.h"

namespace BulkEditRules {

bool MaySetAccessSwitches(uint64_t currentUserId, uint64_t ownerId) {
  return currentUserId == 0 || currentUserId == ownerId;
}

bool MaySetOwner(uint64_t currentUserId) { return currentUserId == 0; }

}  // namespace BulkEditRules

// The two pages' entry classes, compiled once here.
template class BulkEdit<dalvo::TBudget>;
template class BulkEdit<dalvo::TLoan>;
