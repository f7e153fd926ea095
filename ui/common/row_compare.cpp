#include "ui/common/row_compare.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

#include "ui/common/row_tree.h"

namespace VTUtils {

namespace {

// Siblings above this count get collation keys made once per sort.
constexpr size_t kSortKeyThreshold = 16;
// Lists with more ordered runs than their size divided by this are sorted
// from scratch rather than by merging their runs.
constexpr size_t kRunsForFullSort = 16;

int Sign(bool less) { return less ? -1 : 1; }

double FiniteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

// Amounts and progress compare alike.
int CellClass(CellType type) {
  switch (type) {
    case ctAmount:
    case ctProgress:
      return 2;
    case ctInteger:
      return 3;
    default:
      return 1;
  }
}

// Rules 1 to 4 of CompareRows. groupLevel: decide by rule 1 whenever a
// group header is among the siblings, not only when one of the two is.
// compareTexts(a, b) compares two non-empty texts of the sort cell.
template <class CompareTexts>
int CompareRowsOn(const VTRow& a, const VTRow& b, int cellIndex, bool ascending, bool daysAscending,
                  bool groupLevel, const CompareTexts& compareTexts) {
  if (&a == &b) return 0;
  const int first = ascending ? -1 : 1;
  const bool aGroup = a.RowKind == rkGroup;
  const bool bGroup = b.RowKind == rkGroup;
  if (groupLevel || aGroup || bGroup) {
    const auto aKind = static_cast<uint32_t>(a.GroupKind);
    const auto bKind = static_cast<uint32_t>(b.GroupKind);
    if (aKind != bKind) return aKind < bKind ? first : -first;
    if (aGroup != bGroup) return aGroup ? first : -first;
    if (aGroup) {
      if (aKind == gkPeriod) {
        if (a.Period == b.Period) return 0;
        return (a.Period < b.Period) == daysAscending ? first : -first;
      }
      if (aKind == gkBudgetInterval) {
        if (a.Key == b.Key) return 0;
        return a.Key < b.Key ? first : -first;
      }
      return 0;
    }
  }
  const bool aEntry = IsEntryRow(a);
  if (aEntry != IsEntryRow(b)) return aEntry ? -first : first;
  if (cellIndex < 0 || static_cast<size_t>(cellIndex) >= a.Cells.size() ||
      static_cast<size_t>(cellIndex) >= b.Cells.size()) {
    return 0;
  }
  const VTColumn& x = a.Cells[static_cast<size_t>(cellIndex)];
  const VTColumn& y = b.Cells[static_cast<size_t>(cellIndex)];
  const int xClass = CellClass(x.Type);
  const int yClass = CellClass(y.Type);
  if (xClass != yClass) return Sign(xClass < yClass);
  if (xClass == 3) {
    if (x.IntValue != y.IntValue) return Sign(x.IntValue < y.IntValue);
    if (a.Key == b.Key) return 0;
    return Sign(a.Key < b.Key);
  }
  if (xClass == 2) {
    const double xValue = FiniteOrZero(x.Value);
    const double yValue = FiniteOrZero(y.Value);
    if (xValue == yValue) return 0;
    return Sign(xValue < yValue);
  }
  if (x.Text.isEmpty() != y.Text.isEmpty()) return Sign(x.Text.isEmpty());
  if (!x.Text.isEmpty()) {
    const int result = compareTexts(a, b);
    return result == 0 ? 0 : Sign(result < 0);
  }
  if (x.Icons.size() != y.Icons.size()) return Sign(x.Icons.size() < y.Icons.size());
  const auto differ = std::mismatch(x.Icons.begin(), x.Icons.end(), y.Icons.begin());
  if (differ.first == x.Icons.end()) return 0;
  return Sign(*differ.first < *differ.second);
}

const QCollator& DefaultCollator() {
  static const QCollator collator{QLocale()};
  return collator;
}

}  // namespace

int CompareRows(const VTRow* row1, const VTRow* row2, int cellIndex, bool ascending,
                bool daysAscending, const QCollator* collator) {
  if (!row1 || !row2) return 0;
  const QCollator& collation = collator ? *collator : DefaultCollator();
  const auto index = static_cast<size_t>(cellIndex);
  return CompareRowsOn(*row1, *row2, cellIndex, ascending, daysAscending, false,
                       [&](const VTRow& a, const VTRow& b) {
                         return collation.compare(a.Cells[index].Text, b.Cells[index].Text);
                       });
}

bool SortSiblings(std::vector<VTNode*>& siblings, int cellIndex, bool ascending,
                  bool daysAscending) {
  if (siblings.size() < 2) return false;
  const bool groupLevel = std::any_of(siblings.begin(), siblings.end(), [](const VTNode* node) {
    return node->Row.RowKind == rkGroup;
  });
  const auto index = static_cast<size_t>(cellIndex);
  auto textOf = [&](const VTNode* node) -> const QString* {
    if (cellIndex < 0 || index >= node->Row.Cells.size()) return nullptr;
    const VTColumn& cell = node->Row.Cells[index];
    return CellClass(cell.Type) == 1 && !cell.Text.isEmpty() ? &cell.Text : nullptr;
  };

  // Long lists compare the collation keys of their texts, made once.
  QCollator collator{QLocale()};
  struct TItem {
    VTNode* node;
    int keyIndex;
  };
  std::vector<std::optional<QCollatorSortKey>> keys;
  std::vector<TItem> items;
  items.reserve(siblings.size());
  const bool useKeys = siblings.size() > kSortKeyThreshold;
  for (VTNode* node : siblings) {
    int keyIndex = -1;
    if (useKeys) {
      if (const QString* text = textOf(node)) {
        keyIndex = static_cast<int>(keys.size());
        keys.emplace_back(collator.sortKey(*text));
      }
    }
    items.push_back({node, keyIndex});
  }
  auto less = [&](const TItem& x, const TItem& y) {
    const int result = CompareRowsOn(x.node->Row, y.node->Row, cellIndex, ascending, daysAscending,
                                     groupLevel, [&](const VTRow&, const VTRow&) {
                                       if (x.keyIndex >= 0 && y.keyIndex >= 0) {
                                         return (*keys[static_cast<size_t>(x.keyIndex)])
                                             .compare(*keys[static_cast<size_t>(y.keyIndex)]);
                                       }
                                       return collator.compare(*textOf(x.node), *textOf(y.node));
                                     });
    if (result != 0) return ascending ? result < 0 : result > 0;
    // Ties: entries and the like by their day (the occurrences of one
    // schedule share a name) in the list's order of days, then by key;
    // group headers keep their order.
    if (x.node->Row.RowKind == rkGroup || y.node->Row.RowKind == rkGroup) return false;
    if (x.node->Row.Period != y.node->Row.Period)
      return (x.node->Row.Period < y.node->Row.Period) == daysAscending;
    if (x.node->Row.Key == y.node->Row.Key) return false;
    return ascending ? x.node->Row.Key < y.node->Row.Key : x.node->Row.Key > y.node->Row.Key;
  };
  // A refresh finds its rows mostly in order (the sorted rows of the last
  // refresh, then the ones added): the ordered runs are merged, so such a
  // list sorts in about one pass. Lists in no order take the usual sort.
  std::vector<size_t> runs{0};
  for (size_t i = 1; i < items.size(); ++i) {
    if (less(items[i], items[i - 1])) runs.push_back(i);
  }
  if (runs.size() == 1) return false;
  if (runs.size() > items.size() / kRunsForFullSort) {
    std::stable_sort(items.begin(), items.end(), less);
  } else {
    runs.push_back(items.size());
    while (runs.size() > 2) {
      std::vector<size_t> merged;
      size_t k = 0;
      for (; k + 2 < runs.size(); k += 2) {
        std::inplace_merge(items.begin() + long(runs[k]), items.begin() + long(runs[k + 1]),
                           items.begin() + long(runs[k + 2]), less);
        merged.push_back(runs[k]);
      }
      if (k + 1 < runs.size()) merged.push_back(runs[k]);
      merged.push_back(items.size());
      runs.swap(merged);
    }
  }
  for (size_t i = 0; i < items.size(); ++i) siblings[i] = items[i].node;
  return true;
}

bool RowContainsText(const VTRow& row, const QString& upperText) {
  if (upperText.isEmpty()) return false;
  const QLocale locale;
  for (const VTColumn& cell : row.Cells) {
    if (cell.Visible && locale.toUpper(cell.Text).contains(upperText)) return true;
  }
  return false;
}

bool TypedTextMatches(const QString& rowText, const QString& typed) {
  if (rowText.isEmpty() || typed.isEmpty()) return false;
  const qsizetype n = std::min(rowText.size(), typed.size());
  return QStringView(rowText).left(n).compare(QStringView(typed).left(n), Qt::CaseInsensitive) == 0;
}

QString TypedSearchText(const VTNode& node) {
  return node.Row.Cells.empty() ? QString() : node.Row.Cells.front().Text;
}

namespace {

// The row after node in tree order over every row; null after the last.
VTNode* NextInTree(const VTNode* node) {
  if (node->HasChildren()) return &node->Child(0);
  while (node && !node->IsRoot()) {
    VTNode* parent = node->Parent();
    if (node->Index() + 1 < parent->ChildCount()) return &parent->Child(node->Index() + 1);
    node = parent;
  }
  return nullptr;
}

}  // namespace

VTNode* FindTypedRow(VTNode& root, VTNode* from, bool includeFrom, const QString& typed,
                     const std::function<QString(const VTNode&)>& textOf) {
  if (typed.isEmpty() || !root.HasChildren()) return nullptr;
  VTNode* first = &root.Child(0);
  if (from && from->IsRoot()) from = nullptr;
  VTNode* start = from ? from : first;
  const bool skipStart = from && !includeFrom;
  auto matches = [&](const VTNode& node) { return TypedTextMatches(textOf(node), typed); };
  // Every row once, wrapping at the end; a skipped start row comes last.
  VTNode* node = start;
  do {
    if (!(skipStart && node == start) && matches(*node)) return node;
    node = NextInTree(node);
    if (!node) node = first;
  } while (node != start);
  return skipStart && matches(*start) ? start : nullptr;
}

}  // namespace VTUtils
