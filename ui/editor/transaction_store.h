#pragma once

#include <cstdint>

#include "db/entries/scheduled_transaction.h"
#include "db/entries/transaction.h"

class TSession;

// What the transaction editor's OK stores, in one undo step: a new plain or
// scheduled transaction (add), or the replacement of the stored one under
// its id (edit). A plain transaction also becomes the date proposed for the
// next one. The windows hear of the change through the session.
//
// A new entry is always owned by the logged-in user unless the
// administrator chose another owner, and a user who is not the
// administrator cannot hide or protect it for someone else: the store
// applies the same rules as the access bar. The database itself refuses to
// replace a read-only entry of another user, or one that is gone; such a
// refusal comes back as 0 or false, and the caller says so.
class TTransactionStore {
 public:
  explicit TTransactionStore(TSession& session) : session_(session) {}

  // A new entry: scheduled when asked, or when the rule has a kind; the new
  // id, 0 when the database refused it.
  uint64_t Add(const dalvo::TTransaction& t, dalvo::TScheduledTransaction& s, bool scheduled);
  // Replaces the stored transaction (or, when scheduled, the stored
  // scheduled transaction, whose rule comes from s); false when refused.
  bool Replace(const dalvo::TTransaction& t, dalvo::TScheduledTransaction& s, bool scheduled);

 private:
  void SetLastDate(const dalvo::TTransaction& t);

  TSession& session_;
};
