/*
 * Decides, for transaction and event occurrences, what survives entry and when an occurrence
 * matches an entry already stored. Transactions drop account ids that no longer exist. Both kinds
 * compare stored text by its id against the occurrence's own description string.
 */
#include "db/scheduler/occurrence_kinds.h"

namespace dalvo {

bool TTransactionOccurrences::KeepExistingAccounts(const TCoreDB& db, Entry& entry) {
  // Each id is checked on its own, so one missing account does not clear the other.
  if (!db.EntryExists(entry.sourceAccountId, kTableGeneral)) entry.sourceAccountId = 0;
  if (!db.EntryExists(entry.targetAccountId, kTableGeneral)) entry.targetAccountId = 0;
  return entry.sourceAccountId != 0 || entry.targetAccountId != 0;
}

bool TTransactionOccurrences::SameContent(const TDalvoDB& db, const Entry& stored,
                                          const Entry& occurrence) {
  // The day is not compared; only the fields listed here decide sameness.
  return stored.sourceAccountId == occurrence.sourceAccountId &&
         stored.targetAccountId == occurrence.targetAccountId &&
         stored.amountPaid == occurrence.amountPaid &&
         stored.amountReceived == occurrence.amountReceived &&
         db.TextOf(stored.descriptionId) == occurrence.description;
}

bool TEventOccurrences::SameContent(const TDalvoDB& db, const Entry& stored,
                                    const Entry& occurrence) {
  return stored.categoryId == occurrence.categoryId && stored.isTask == occurrence.isTask &&
         db.TextOf(stored.descriptionId) == occurrence.description;
}

}  // namespace dalvo
