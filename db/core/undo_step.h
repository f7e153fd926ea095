#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/core/text_pool.h"
#include "db/entries/entry_store.h"

namespace dalvo {

// Kinds of undo step; the Edit menu captions Undo and Redo by them.
enum TUndoKind : uint32_t {
  kUndoNone = 0,  // a step nobody opened; offers nothing to undo
  kUndoImport = 1,
  kUndoAdd = 2,
  kUndoEdit = 3,
  kUndoDelete = 4,
  kUndoReconciliation = 5,
};

// One undo step: what it must put back and what it must take away. Records
// are appended in the order the changes were made and never merged.
struct TUndoHistoryItem {
  // A text as it stood before the step changed or removed it.
  struct TUndoString {
    uint64_t id = 0;
    uint64_t stamp = 0;
    TPooledString text;
    bool operator==(const TUndoString&) const = default;
  };
  // An entry the step added: its table and id.
  struct TAddedEntry {
    uint8_t tableIndex = 0;
    uint64_t id = 0;
    bool operator==(const TAddedEntry&) const = default;
  };

  uint32_t kind = kUndoNone;
  // Set when the step holds what a merge took from another copy of the
  // database. Taking such a step back cannot delete the other copy's
  // entries: it removes them without deletion records and keeps the stamps
  // of what it puts back. Every other step (an import of a statement file
  // among them) is this copy's own change, undone with deletion records and
  // fresh stamps like an add or an edit.
  bool fromOtherCopy = false;
  // Entry objects as they stood before the step replaced or removed them; the
  // step owns them until they go back into a table.
  std::vector<TEntryPtr> savedEntries;
  std::vector<TUndoString> savedTexts;
  std::vector<TAddedEntry> addedEntries;
  std::vector<uint64_t> createdTexts;

  // The kind and the flag do not count.
  bool IsEmpty() const {
    return savedEntries.empty() && savedTexts.empty() && addedEntries.empty() &&
           createdTexts.empty();
  }
};

}  // namespace dalvo
