#pragma once

// What the lists' actions side bars share: the values every kind of entry
// takes from the bar, and the classification changes (category, family
// member, payee, project, tags) that events and transactions apply alike.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class TActionsState;

namespace dalvo {
class TTaggedEntry;
}

// The values of the actions bar that every list's entries take.
struct TListActionValues {
  uint64_t categoryId = 0;
  uint64_t familyMemberId = 0;
  uint64_t payeeId = 0;
  uint64_t projectId = 0;
  std::vector<uint64_t> tagIds;
  QString renameText;
  bool readOnly = false;
  bool hidden = false;
  uint64_t ownerId = 0;
};

// The shared values as the bar holds them.
TListActionValues ListActionValuesOf(const TActionsState& state);

// Writes a classification code (TActionsState::kCategory, kFamily, kPayee,
// kProject, kTags) into an entry: true when a field changed. An empty tag list
// removes every tag; otherwise the tags are added after the entry's own.
// Other codes: nothing (the caller handles them).
std::optional<bool> ApplyClassificationAction(int code, const TListActionValues& values,
                                              dalvo::TTaggedEntry& entry);
