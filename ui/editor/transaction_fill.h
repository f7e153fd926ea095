#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "db/entries/adate.h"
#include "db/entries/scheduled_transaction.h"
#include "db/entries/transaction.h"
#include "ui/editor/amount_fields.h"

namespace dalvo {
class TDalvoDB;
}

// What the transaction editor's entry points and suggestions put into its
// working transaction, apart from the widgets.
namespace TransactionFill {

// The account id that stands for "the first account of the list": no
// account has it, as ids are large clock-based numbers.
constexpr uint64_t kFirstAccount = 1;

// A new transaction (the editor's add): the account on the withdraw side
// (an expense) or the target side (an income), the first account when 0; a
// positive amount received, a negative one paid; owned by the user, neither
// hidden nor read-only.
void PresetNew(dalvo::TTransaction& t, bool accountIsSource, uint64_t accountId, double amount,
               uint64_t loanId, dalvo::ADate day, uint64_t ownerId, uint8_t status);

// The stored transaction (or scheduled transaction) into the working
// members, texts and tags loaded; false, leaving them as they are, when no
// entry of that class is visible under the id. A scheduled one is copied
// into the transaction too, with its texts' ids, so an edit stores them in
// place.
bool LoadStored(dalvo::TDalvoDB& db, bool scheduled, uint64_t id, dalvo::TTransaction& t,
                dalvo::TScheduledTransaction& s);

// A copy of a stored entry for a new transaction (the register's Copy): no
// split parent and fresh texts, a reconciled status made cleared; a
// schedule's content with its rule when keepRule is set (a copy that stays
// a schedule), else without a schedule kind (a plain transaction unless the
// user picks one). False when the source was not found (the working members
// stay empty).
bool PresetCopy(dalvo::TDalvoDB& db, bool fromSchedule, uint64_t sourceId, dalvo::TTransaction& t,
                dalvo::TScheduledTransaction& s, bool keepRule = false);

// The values of a prefilled transaction built without a source.
struct TValues {
  QString description;
  uint64_t sourceAccountId = 0;
  uint64_t targetAccountId = 0;
  uint64_t categoryId = 0;
  uint64_t familyMemberId = 0;
  uint64_t payeeId = 0;
  double amount = 0;  // above 0 received, below 0 paid
};
void PresetValues(dalvo::TTransaction& t, const TValues& values, uint8_t status);

// The stored transaction, or a scheduled transaction's content, that a
// suggestion or a History menu item stands for; none when it has vanished,
// is hidden from the user or is of another class (then nothing is filled).
std::optional<dalvo::TTransaction> SuggestedEntry(dalvo::TDalvoDB& db, uint64_t id,
                                                  bool allowTransaction, bool allowSchedule);

// Takes a suggestion's texts, classification ids, accounts, amounts,
// quantity, tax and check flag into the working transaction; its header,
// day, status, tags, loan and currency stay.
void FillFrom(dalvo::TTransaction& t, const dalvo::TTransaction& source);

// A directory item chosen from the suggestions, put into the classification
// by the first directory it lies in: an income or expense category also
// switches the kind; a category for both keeps it; a family member, payee
// or project takes its place; a tag is added once. Nothing for an item in
// none of them.
struct TDirectoryEffect {
  bool applied = false;
  std::optional<TransactionKind> kind;  // the kind to switch to
};
TDirectoryEffect ApplyDirectoryItem(const dalvo::TDalvoDB& db, uint64_t itemId,
                                    dalvo::TTransaction& t);

// What OK adds to the frames' values: a transfer drops the loan and its own
// currency; a linked expense or income in the account's currency takes the
// loan's currency (0 when the loan is gone) and its amount in it.
void FinishGathered(const dalvo::TDalvoDB& db, TransactionKind kind, dalvo::TTransaction& t);

}  // namespace TransactionFill
