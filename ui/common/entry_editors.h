#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "db/entries/adate.h"

class QWidget;
class TSession;

// How lists and pages reach the transaction editor and the split editor,
// which live in areas of their own. The editors' area installs factories at
// start (the main window does it once); a test installs fakes. Every call runs
// its dialog modally with the given owner and returns what it stored.
//
// Until an editor is installed, the calls store nothing and return 0 / false.

// The transaction editor (a plain or a scheduled transaction).
class ITransactionEditor {
 public:
  virtual ~ITransactionEditor() = default;

  // A new transaction, or a new scheduled one when scheduled is set. The
  // account goes on the withdraw side when accountIsSource is set, else on
  // the target side; a positive amount becomes the amount received, a
  // negative one the amount paid (as its absolute value), 0 none; linkId
  // ties the transaction to a loan (0 none). The new entry's id, 0 when
  // cancelled.
  virtual uint64_t ExecuteAdd(bool scheduled, bool accountIsSource, double amount, uint64_t linkId,
                              dalvo::ADate date, uint64_t accountId) = 0;
  // The stored transaction (or scheduled transaction) with that id, changed
  // in an undo step of kind edit. The id, 0 when cancelled or nothing was
  // stored.
  virtual uint64_t ExecuteEdit(bool scheduled, uint64_t id) = 0;

  // A new transaction prefilled from the given values, or, with a source id,
  // from a copy of the stored transaction (fromSchedule: the stored scheduled
  // transaction) with that id. Ids 0 mean none. Scheduled stores the new
  // entry as a scheduled transaction (the Scheduler page adds schedules);
  // otherwise a copy of a schedule is a plain transaction unless the user
  // picks a schedule kind in the editor.
  struct TPrefill {
    QString description;
    double amount = 0;
    uint64_t payeeId = 0;
    uint64_t familyMemberId = 0;
    uint64_t categoryId = 0;
    uint64_t targetAccountId = 0;
    uint64_t sourceAccountId = 0;
    dalvo::ADate date;
    uint64_t sourceId = 0;
    bool fromSchedule = false;  // sourceId names a scheduled transaction
    uint64_t linkId = 0;
  };
  virtual uint64_t ExecuteAddPrefilled(bool scheduled, const TPrefill& prefill) = 0;
};

// The split transaction editor.
class ISplitEditor {
 public:
  virtual ~ISplitEditor() = default;
  // A new split when splitId is 0, else the stored split with its parts
  // (partId names the part the user chose). True when the split was saved.
  virtual bool Execute(dalvo::ADate date, uint64_t partId, uint64_t splitId,
                       uint64_t defaultAccountId) = 0;
};

namespace EntryEditors {

using TTransactionEditorFactory =
    std::function<std::unique_ptr<ITransactionEditor>(TSession& session, QWidget* owner)>;
using TSplitEditorFactory =
    std::function<std::unique_ptr<ISplitEditor>(TSession& session, QWidget* owner)>;

// Installs the factories; an empty function removes one.
void SetTransactionEditorFactory(TTransactionEditorFactory factory);
void SetSplitEditorFactory(TSplitEditorFactory factory);

// An editor for one call, owned by the caller: the installed one, or one
// that stores nothing while none is installed.
std::unique_ptr<ITransactionEditor> TransactionEditor(TSession& session, QWidget* owner);
std::unique_ptr<ISplitEditor> SplitEditor(TSession& session, QWidget* owner);

}  // namespace EntryEditors
