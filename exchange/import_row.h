#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "db/entries/transaction.h"

namespace ExportUtils {

// A directory name of an imported row that the database does not hold yet:
// the root or item it goes under and the levels of its path. It is created
// only when the user confirms the import.
struct PendingName {
  uint64_t parentId = 0;
  QStringList levels;
  // The last level: what the row shows.
  QString Name() const { return levels.isEmpty() ? QString() : levels.back(); }
  bool operator==(const PendingName&) const = default;
};

// One transaction about to be imported, as the preview shows it.
struct ImportRow {
  // The transaction as it will be stored. Its import flag is the mark: only
  // marked rows are added. Rows of one split transaction of a QIF file carry
  // their group number in the parent id, which the split's id replaces when
  // the split is stored.
  dalvo::TTransaction transaction;
  // Directory names that are still to be made; the matching id of the
  // transaction stays 0 until then.
  std::optional<PendingName> category;
  std::optional<PendingName> familyMember;
  std::optional<PendingName> payee;
  std::optional<PendingName> project;
  std::vector<PendingName> tags;
  int line = 0;  // the file line the row was read from
  // Why the row cannot be imported as it stands (its record's problem, one
  // reason a line); empty for a sound row. Such a row starts unmarked.
  QString problem;

  bool Marked() const { return transaction.importFlag != 0; }
  bool Sound() const { return problem.isEmpty(); }
  bool HasNewNames() const { return category || familyMember || payee || project || !tags.empty(); }
};

}  // namespace ExportUtils
