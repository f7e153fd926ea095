#pragma once

#include "db/model/dalvo_db.h"

namespace dalvo {

// What entering occurrences needs to know of each kind of schedule: the
// schedule and entry classes, the entry's day, which accounts an occurrence
// keeps, and whether a stored entry holds the same occurrence.

struct TTransactionOccurrences {
  using Schedule = TScheduledTransaction;
  using Entry = TTransaction;
  using List = TTransactions;

  static void GetSchedules(TDalvoDB& db, TScheduledTransactions& schedules) {
    db.GetScheduledTransactionList(schedules);
  }
  static void SetDay(Entry& entry, ADate day) { entry.date = day; }
  // Sets account ids that name no stored entry to 0; false when the entry is
  // left without any account.
  static bool KeepExistingAccounts(const TCoreDB& db, Entry& entry);
  // Whether a stored entry carries the occurrence's accounts, amounts and
  // description.
  static bool SameContent(const TDalvoDB& db, const Entry& stored, const Entry& occurrence);
};

struct TEventOccurrences {
  using Schedule = TScheduledEvent;
  using Entry = TEvent;
  using List = TEvents;

  static void GetSchedules(TDalvoDB& db, TScheduledEvents& schedules) {
    db.GetScheduledEventList(schedules);
  }
  static void SetDay(Entry& entry, ADate day) { entry.day = day; }
  // Events name no accounts: every occurrence is entered.
  static bool KeepExistingAccounts(const TCoreDB&, Entry&) { return true; }
  // Whether a stored event carries the occurrence's description, category
  // and task flag.
  static bool SameContent(const TDalvoDB& db, const Entry& stored, const Entry& occurrence);
};

}  // namespace dalvo
