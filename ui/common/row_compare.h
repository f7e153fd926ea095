#pragma once

// The order of sibling rows, and the two searches over rows.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ui/common/vt_row.h"

class QCollator;

namespace VTUtils {

class VTNode;

// The order of two rows for a sort by the cell at cellIndex. Negative when
// row1 comes first, positive when row2 does, 0 when they tie (a row ties with
// itself). The tree reverses the result for a descending sort, so rules that
// must hold in both directions return "first" (-1 ascending, +1 descending):
//
// 1. A group header against any row: by GroupKind, compared unsigned; so
//    the fixed groups keep their order (income, expenses, transfers, loans,
//    the total) in both directions. Of one kind, a group header comes before
//    the other rows; two period groups (11) go by Period, from the earliest
//    day when daysAscending is set, else from the latest; two budget
//    intervals (12) by Key; other groups of one kind tie.
// 2. A directory row comes before an entry-like row.
// 3. A cell index beyond either row's cells: a tie.
// 4. By the cells, ascending: integers by IntValue, equal values by Key;
//    amounts and progress by Value (a value that is not finite counts as 0,
//    as it is drawn); texts by the locale's case-sensitive collation, an
//    empty text first, two empty texts by their icon lists (the first
//    differing index, else the shorter list first). Cells of different
//    kinds go text, then amount and progress, then integer.
//
// collator: the locale's collation to use; null for the default locale's.
int CompareRows(const VTRow* row1, const VTRow* row2, int cellIndex, bool ascending,
                bool daysAscending, const QCollator* collator = nullptr);

// The memory of a sort, kept for the next one (a long list then sorts
// again without taking fresh memory).
struct TSortScratch;
std::shared_ptr<TSortScratch> MakeSortScratch();

// Sorts each list of siblings (stably) for a sort by the cell at
// cellIndex. Rule 1 of CompareRows decides first between any two siblings
// of a level that holds a group header, so the order is a strict weak
// ordering on every level; rows that tie otherwise go by their day (Period:
// the register's and the events list's entries carry it), in the days'
// direction, then by Key (in the sort's direction); group headers that tie
// keep their order. Nonzero at each list whose order changed. Lists that
// hold many rows between them are sorted in threads, a long one in threads
// of its own. scratch: the memory to sort in; null for memory of its own.
std::vector<uint8_t> SortSiblingLists(std::vector<std::vector<VTNode*>>& lists, int cellIndex,
                                      bool ascending, bool daysAscending,
                                      TSortScratch* scratch = nullptr);

// Whether the text of a visible cell contains the search text, which is in
// upper case already; each cell text is upper-cased by the locale's rules.
// An empty search text is found nowhere.
bool RowContainsText(const VTRow& row, const QString& upperText);

// Typing to find a row: whether the typed text finds a row by its text (the
// first cell's). Compared case-insensitively over the shorter of the two
// lengths, so a typed text that runs on beyond the row's text still finds
// it. An empty text on either side finds nothing: a row without text would
// otherwise take every keystroke.
bool TypedTextMatches(const QString& rowText, const QString& typed);
// The text a row is found by when typed: its first cell's (the first
// column's); empty for a row without cells.
QString TypedSearchText(const VTNode& node);
// The next row, in tree order over every row (also below collapsed rows),
// whose text (textOf) the typed text finds: starting after from (at from
// when includeFrom; at the first row when from is null), wrapping around
// once. Null when nothing matches.
VTNode* FindTypedRow(VTNode& root, VTNode* from, bool includeFrom, const QString& typed,
                     const std::function<QString(const VTNode&)>& textOf = TypedSearchText);

}  // namespace VTUtils
