/*
 * Turns the editor's result into database calls inside a session change of the matching undo kind;
 * a plain transaction also becomes the last entry date in the settings.
 */
#include "ui/editor/transaction_store.h"

#include <memory>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"

void TTransactionStore::SetLastDate(const dalvo::TTransaction& t) {
  GetSettings().LastEntryDate = t.date.ToDateTime();
}

uint64_t TTransactionStore::Add(const dalvo::TTransaction& t, dalvo::TScheduledTransaction& s,
                                bool scheduled) {
  dalvo::TDataBase& db = session_.Database();
  const uint64_t user = db.CurrentUserId();
  dalvo::TTransaction entry = t;
  // Only the administrator gives a new entry to someone else.
  if (user != 0) entry.SetAccess(entry.header.readOnly, entry.header.hidden, user);
  // The change object lives to the end of the function, so the add falls into one undo step.
  const TSessionChange change(session_, dalvo::kUndoAdd);
  // A rule with a kind makes a schedule even when none was asked for; s takes the entry's content
  // before it is stored.
  if (scheduled || s.rule.kind != dalvo::TScheduleRule::kNone) {
    s.Assign(entry);
    return db.AddScheduledTransactionCopy(s);
  }
  SetLastDate(entry);
  return db.AddTransactionCopy(entry);
}

bool TTransactionStore::Replace(const dalvo::TTransaction& t, dalvo::TScheduledTransaction& s,
                                bool scheduled) {
  dalvo::TDataBase& db = session_.Database();
  const TSessionChange change(session_, dalvo::kUndoEdit);
  if (scheduled) {
    s.Assign(t);
    return db.UpdateEntry(std::make_unique<dalvo::TScheduledTransaction>(s));
  }
  SetLastDate(t);
  auto copy = std::make_unique<dalvo::TTransaction>(t);
  return db.UpdateEntry(std::move(copy));
}
