#include "ui/common/row_compare.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "db/entries/parallel_runs.h"
#include "db/entries/prefetch.h"
#include "ui/common/row_tree.h"

namespace VTUtils {

namespace {

// Siblings above this count rank their texts once per sort.
constexpr size_t kSortKeyThreshold = 16;
// Lists with more ordered runs than their size divided by this are sorted
// from scratch rather than by merging their runs.
constexpr size_t kRunsForFullSort = 16;
// Reading the rows of a sort waits on memory (they lie all over the heap):
// lists with this many rows between them are read and sorted in threads,
// each thread taking no fewer rows than this.
constexpr size_t kLeastRowsPerThread = 4096;
// Short lists are shared out whole, and need no merge of their parts: a
// thread is worth fewer rows between them.
constexpr size_t kLeastSharedRowsPerThread = 1024;
constexpr size_t kMostThreads = 8;

// The threads worth sorting this many rows in.
size_t ThreadsFor(size_t rows) {
  return dalvo::ThreadsWorth(rows, kLeastRowsPerThread, kMostThreads);
}

// How many of the first `taken` values of the merge of the sorted ranges a
// and b (no two values tie) come from a: the merge is then cut there into
// parts merged apart.
template <class T, class Less>
size_t TakenFromFirst(const T* a, size_t aCount, const T* b, size_t bCount, size_t taken,
                      const Less& less) {
  size_t low = taken > bCount ? taken - bCount : 0;
  size_t high = std::min(taken, aCount);
  // The fewest values of a such that the last value taken of b comes
  // before the next one of a.
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (less(b[taken - middle - 1], a[middle])) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

// Sorts values (no two tie) in threads: each sorts a part, then the parts
// are merged in pairs, round by round, each merge cut into as many parts
// as there are threads for it. spare: memory to merge into.
template <class T, class Less>
void SortInThreads(std::vector<T>& values, std::vector<T>& spare, size_t threads,
                   const Less& less) {
  const size_t count = values.size();
  std::vector<size_t> bounds(threads + 1);
  for (size_t k = 0; k <= threads; ++k) bounds[k] = count * k / threads;
  dalvo::RunInKeptThreads(threads, [&](size_t k) {
    std::sort(values.begin() + static_cast<long>(bounds[k]),
              values.begin() + static_cast<long>(bounds[k + 1]), less);
  });
  spare.resize(count);
  T* from = values.data();
  T* to = spare.data();
  for (size_t width = 1; width < threads; width *= 2) {
    const size_t pairs = (threads + 2 * width - 1) / (2 * width);
    const size_t parts = std::max<size_t>(threads / pairs, 1);
    dalvo::RunInKeptThreads(pairs * parts, [&](size_t task) {
      const size_t m = task / parts;
      const size_t part = task % parts;
      const size_t a = bounds[std::min(2 * width * m, threads)];
      const size_t b = bounds[std::min(2 * width * m + width, threads)];
      const size_t c = bounds[std::min(2 * width * m + 2 * width, threads)];
      const size_t first = (c - a) * part / parts;
      const size_t last = (c - a) * (part + 1) / parts;
      const size_t firstA = TakenFromFirst(from + a, b - a, from + b, c - b, first, less);
      const size_t lastA = TakenFromFirst(from + a, b - a, from + b, c - b, last, less);
      std::merge(from + a + firstA, from + a + lastA, from + b + (first - firstA),
                 from + b + (last - lastA), to + a + first, less);
    });
    std::swap(from, to);
  }
  if (from != values.data()) values.swap(spare);
}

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

// What the sort reads of a row for a sort by one cell, taken once: a list
// of many siblings is then sorted without reaching into each row again.
struct TSortView {
  const VTRow* row = nullptr;
  uint64_t key = 0;
  uint32_t rowKind = rkGroup;
  uint32_t groupKind = 0;  // compared unsigned
  int32_t period = 0;
  bool hasCell = false;  // the cell index is within the row's cells
  int cellClass = 1;
  int32_t intValue = 0;
  double value = 0;
  const QString* text = nullptr;  // a text cell's text, when not empty
  // The first four code units of the text, the first in the highest bits:
  // texts that differ in them compare as these numbers do.
  uint64_t prefix = 0;
  // The next four code units, alike: many texts share their first word.
  uint64_t prefix2 = 0;
  int rank = -1;  // the text's place among the siblings' texts, when ranked
  // The text's place in a copy of the siblings' texts side by side (the
  // rows' own lie all over the heap), when copied.
  uint32_t textStart = 0;
  uint32_t textLength = 0;
  const TIconList* icons = nullptr;
};

TSortView SortViewOf(const VTRow& row, int cellIndex) {
  TSortView view;
  view.row = &row;
  view.key = row.Key;
  view.rowKind = row.RowKind;
  view.groupKind = static_cast<uint32_t>(row.GroupKind);
  view.period = row.Period;
  view.hasCell = cellIndex >= 0 && static_cast<size_t>(cellIndex) < row.Cells.size();
  if (!view.hasCell) return view;
  const VTColumn& cell = row.Cells[static_cast<size_t>(cellIndex)];
  view.cellClass = CellClass(cell.Type);
  view.intValue = cell.IntValue;
  view.value = FiniteOrZero(cell.Value);
  view.icons = &cell.Icons;
  if (view.cellClass == 1 && !cell.Text.isEmpty()) {
    view.text = &cell.Text;
    for (qsizetype i = 0; i < 8; ++i) {
      const uint64_t unit = i < cell.Text.size() ? cell.Text[i].unicode() : 0;
      (i < 4 ? view.prefix : view.prefix2) |= unit << (48 - 16 * (i % 4));
    }
  }
  return view;
}

// Rules 1 to 4 of CompareRows. groupLevel: decide by rule 1 whenever a
// group header is among the siblings, not only when one of the two is.
// compareTexts(a, b) compares the two non-empty texts of the sort cell.
template <class CompareTexts>
int CompareViews(const TSortView& a, const TSortView& b, bool ascending, bool daysAscending,
                 bool groupLevel, const CompareTexts& compareTexts) {
  if (a.row == b.row) return 0;
  const int first = ascending ? -1 : 1;
  const bool aGroup = a.rowKind == rkGroup;
  const bool bGroup = b.rowKind == rkGroup;
  if (groupLevel || aGroup || bGroup) {
    if (a.groupKind != b.groupKind) return a.groupKind < b.groupKind ? first : -first;
    if (aGroup != bGroup) return aGroup ? first : -first;
    if (aGroup) {
      if (a.groupKind == gkPeriod) {
        if (a.period == b.period) return 0;
        return (a.period < b.period) == daysAscending ? first : -first;
      }
      if (a.groupKind == gkBudgetInterval) {
        if (a.key == b.key) return 0;
        return a.key < b.key ? first : -first;
      }
      return 0;
    }
  }
  const bool aEntry = IsEntryRowKind(a.rowKind);
  if (aEntry != IsEntryRowKind(b.rowKind)) return aEntry ? -first : first;
  if (!a.hasCell || !b.hasCell) return 0;
  if (a.cellClass != b.cellClass) return Sign(a.cellClass < b.cellClass);
  if (a.cellClass == 3) {
    if (a.intValue != b.intValue) return Sign(a.intValue < b.intValue);
    if (a.key == b.key) return 0;
    return Sign(a.key < b.key);
  }
  if (a.cellClass == 2) {
    if (a.value == b.value) return 0;
    return Sign(a.value < b.value);
  }
  if ((a.text == nullptr) != (b.text == nullptr)) return Sign(a.text == nullptr);
  if (a.text != nullptr) {
    const int result = compareTexts(a, b);
    return result == 0 ? 0 : Sign(result < 0);
  }
  const TIconList& x = *a.icons;
  const TIconList& y = *b.icons;
  if (x.size() != y.size()) return Sign(x.size() < y.size());
  const auto differ = std::mismatch(x.begin(), x.end(), y.begin());
  if (differ.first == x.end()) return 0;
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
  return CompareViews(
      SortViewOf(*row1, cellIndex), SortViewOf(*row2, cellIndex), ascending, daysAscending, false,
      [&](const TSortView& a, const TSortView& b) { return collation.compare(*a.text, *b.text); });
}

namespace {

struct TSortItem {
  VTNode* node = nullptr;
  TSortView view;
};

// What SortByNumbers sorts a row by, in the order the fields are compared;
// all but the kind in the sort's direction or, for the day, in the days'
// direction.
struct TNumbers {
  uint32_t entry = 0;  // directory rows come first in both directions
  uint32_t index = 0;
  uint64_t value = 0;   // the value; for a text cell, whether it has a text
  uint64_t value2 = 0;  // a text's rank, or its first four code units
  uint64_t value3 = 0;  // its next four code units
  // A text compared further when the units above tie (TSortView).
  uint32_t textStart = 0;
  uint32_t textLength = 0;
  uint64_t day = 0;
  uint64_t key = 0;
};

// The memory of one list's sort.
struct TListScratch {
  std::vector<TSortItem> items;
  std::u16string texts;
  std::vector<TNumbers> numbers;
  std::vector<TNumbers> merged;  // SortInThreads' spare
};

}  // namespace

// Kept between sorts: a long list sorts again without taking fresh memory
// (the first touch of fresh pages costs more than the sort). One list's
// memory per thread.
struct TSortScratch {
  std::array<TListScratch, kMostThreads> lists;
};

std::shared_ptr<TSortScratch> MakeSortScratch() { return std::make_shared<TSortScratch>(); }

namespace {

// Gives each non-empty text its place among the distinct texts of the
// items (TSortView::rank) by their collation keys; texts the collation holds
// equal share a place. Many rows share a text, so each distinct text is
// ranked once.
void RankTexts(std::vector<TSortItem>& items, const QCollator& collator) {
  std::unordered_map<QString, int> distinct;
  std::vector<const QString*> texts;
  for (TSortItem& item : items) {
    if (item.view.text == nullptr) continue;
    const auto [found, added] =
        distinct.try_emplace(*item.view.text, static_cast<int>(texts.size()));
    if (added) texts.push_back(item.view.text);
    item.view.rank = found->second;
  }
  std::vector<QCollatorSortKey> keys;
  keys.reserve(texts.size());
  for (const QString* text : texts) keys.push_back(collator.sortKey(*text));
  std::vector<int> order(texts.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    const int result = keys[size_t(a)].compare(keys[size_t(b)]);
    return result != 0 ? result < 0 : a < b;
  });
  std::vector<int> rankOf(texts.size());
  for (size_t k = 1; k < order.size(); ++k) {
    const bool equal = keys[size_t(order[k])].compare(keys[size_t(order[k - 1])]) == 0;
    rankOf[size_t(order[k])] = rankOf[size_t(order[k - 1])] + (equal ? 0 : 1);
  }
  for (TSortItem& item : items) {
    if (item.view.rank >= 0) item.view.rank = rankOf[size_t(item.view.rank)];
  }
}

// The order of two texts by their code units, as std::u16string_view's
// compare gives it, four units at a time: sorted texts that tie in their
// first units are many, and the standard compare takes them one by one.
int CompareUnits(const char16_t* a, size_t aLength, const char16_t* b, size_t bLength) {
  const size_t length = std::min(aLength, bLength);
  size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 4 <= length; i += 4) {
      uint64_t x;
      uint64_t y;
      std::memcpy(&x, a + i, sizeof x);
      std::memcpy(&y, b + i, sizeof y);
      if (x != y) {
        // The lowest differing bits lie in the first differing unit.
        i += static_cast<size_t>(std::countr_zero(x ^ y)) / 16;
        return a[i] < b[i] ? -1 : 1;
      }
    }
  }
  for (; i < length; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return aLength == bLength ? 0 : (aLength < bLength ? -1 : 1);
}

// Where a number goes in an ascending order of unsigned numbers.
uint64_t OrderOf(int64_t value) { return static_cast<uint64_t>(value) ^ (uint64_t(1) << 63); }
uint64_t OrderOf(double value) {
  if (value == 0) value = 0;  // -0 and 0 tie
  const auto bits = std::bit_cast<uint64_t>(value);
  return (bits >> 63) != 0 ? ~bits : bits | (uint64_t(1) << 63);
}

// The order of siblings without group headers whose sort cells are all of
// one class (texts ranked, or in the C locale's order of code units), with
// at most one empty text or empty texts with the same icons: for them the
// rules of CompareRows and the ties (day, then key) come down to a few
// numbers per row, and texts whose first eight code units tie. Keys are
// unique among siblings, so no two rows tie. Whether the order changed
// (the siblings then in the new order); nothing for other siblings.
std::optional<bool> SortByNumbers(TListScratch& scratch, std::vector<VTNode*>& siblings,
                                  bool ascending, bool daysAscending, bool plainOrder,
                                  size_t threads) {
  const std::vector<TSortItem>& items = scratch.items;
  const std::u16string& texts = scratch.texts;
  const int cellClass = items.front().view.cellClass;
  const TSortView* emptyText = nullptr;
  for (const TSortItem& item : items) {
    const TSortView& view = item.view;
    if (view.rowKind == rkGroup || !view.hasCell || view.cellClass != cellClass)
      return std::nullopt;
    if (view.cellClass != 1) continue;
    if (view.text != nullptr) {
      if (!plainOrder && view.rank < 0) return std::nullopt;
    } else if (emptyText == nullptr) {
      emptyText = &view;
    } else if (!std::equal(view.icons->begin(), view.icons->end(), emptyText->icons->begin(),
                           emptyText->icons->end())) {
      return std::nullopt;
    }
  }
  const uint64_t flip = ascending ? 0 : ~uint64_t(0);
  std::vector<TNumbers>& numbers = scratch.numbers;
  numbers.clear();
  numbers.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const TSortView& view = items[i].view;
    TNumbers n;
    n.entry = IsEntryRowKind(view.rowKind) ? 1 : 0;
    n.index = static_cast<uint32_t>(i);
    n.key = view.key ^ flip;
    if (view.cellClass == 3) {
      // Equal integers go by key before the day.
      n.value = OrderOf(int64_t(view.intValue)) ^ flip;
    } else {
      if (view.cellClass == 2) {
        n.value = OrderOf(view.value);
      } else if (view.text != nullptr) {
        // An empty text comes first.
        n.value = 1;
        if (plainOrder) {
          n.value2 = view.prefix;
          n.value3 = view.prefix2;
          n.textStart = view.textStart;
          n.textLength = view.textLength;
        } else {
          n.value2 = uint64_t(view.rank);
        }
      }
      n.value ^= flip;
      n.value2 ^= flip;
      n.value3 ^= flip;
      n.day = OrderOf(int64_t(view.period)) ^ (daysAscending ? 0 : ~uint64_t(0));
    }
    numbers.push_back(n);
  }
  const auto less = [ascending, &texts](const TNumbers& a, const TNumbers& b) {
    if (a.entry != b.entry) return a.entry < b.entry;
    if (a.value != b.value) return a.value < b.value;
    if (a.value2 != b.value2) return a.value2 < b.value2;
    if (a.value3 != b.value3) return a.value3 < b.value3;
    if (a.textLength != 0 && b.textLength != 0) {
      // The C locale's order: by code units.
      const int result = CompareUnits(texts.data() + a.textStart, a.textLength,
                                      texts.data() + b.textStart, b.textLength);
      if (result != 0) return ascending ? result < 0 : result > 0;
    }
    if (a.day != b.day) return a.day < b.day;
    return a.key < b.key;
  };
  if (std::is_sorted(numbers.begin(), numbers.end(), less)) return false;
  if (threads > 1) {
    SortInThreads(numbers, scratch.merged, threads, less);
  } else {
    std::sort(numbers.begin(), numbers.end(), less);
  }
  for (size_t i = 0; i < numbers.size(); ++i) siblings[i] = items[numbers[i].index].node;
  return true;
}

// Reads the rows from first to last into their items for a sort by the
// cell at cellIndex; in the C locale's order the texts are compared as they
// are, so they are copied side by side into texts (the items' textStart
// counts from its start).
void ReadItems(const std::vector<VTNode*>& siblings, size_t first, size_t last, int cellIndex,
               bool plainOrder, std::vector<TSortItem>& items, std::u16string& texts) {
  texts.clear();
  // The rows lie all over the heap: each row's cell and text are fetched
  // ahead while the rows before it are read.
  const auto sortCell = [cellIndex](const VTNode* node) -> const VTColumn* {
    const VTCells& cells = node->Row.Cells;
    return cellIndex >= 0 && size_t(cellIndex) < cells.size() ? &cells[size_t(cellIndex)] : nullptr;
  };
  for (size_t i = first; i < last; ++i) {
    if (i + 8 < last) dalvo::Prefetch(&siblings[i + 8]->Row.Cells);
    if (i + 4 < last) {
      if (const VTColumn* cell = sortCell(siblings[i + 4])) dalvo::Prefetch(cell);
    }
    if (i + 2 < last) {
      if (const VTColumn* cell = sortCell(siblings[i + 2])) dalvo::Prefetch(cell->Text.constData());
    }
    VTNode* node = siblings[i];
    items[i] = {node, SortViewOf(node->Row, cellIndex)};
    TSortView& view = items[i].view;
    if (!plainOrder || view.text == nullptr) continue;
    view.textStart = static_cast<uint32_t>(texts.size());
    view.textLength = static_cast<uint32_t>(view.text->size());
    texts.append(reinterpret_cast<const char16_t*>(view.text->constData()), view.textLength);
  }
}

// The sort of one list, read and sorted in threads when more than one:
// lists[0] is the list's memory, and the texts of lists[k] hold what thread k
// copies while the rows are read.
bool SortList(std::vector<VTNode*>& siblings, int cellIndex, bool ascending, bool daysAscending,
              TListScratch* lists, size_t threads) {
  if (siblings.size() < 2) return false;
  QCollator collator{QLocale()};
  const bool plainOrder = collator.locale().language() == QLocale::C;
  const size_t count = siblings.size();
  std::vector<TSortItem>& items = lists[0].items;
  items.resize(count);
  std::u16string& texts = lists[0].texts;
  if (threads <= 1) {
    ReadItems(siblings, 0, count, cellIndex, plainOrder, items, texts);
  } else {
    const auto bound = [&](size_t k) { return count * k / threads; };
    dalvo::RunInKeptThreads(threads, [&](size_t k) {
      ReadItems(siblings, bound(k), bound(k + 1), cellIndex, plainOrder, items, lists[k].texts);
    });
    // The texts of the threads' parts side by side, in the parts' order.
    for (size_t k = 1; k < threads; ++k) {
      const auto offset = static_cast<uint32_t>(texts.size());
      for (size_t i = bound(k); i < bound(k + 1); ++i) {
        if (items[i].view.text != nullptr) items[i].view.textStart += offset;
      }
      texts += lists[k].texts;
    }
  }
  const bool groupLevel = std::any_of(items.begin(), items.end(), [](const TSortItem& item) {
    return item.view.rowKind == rkGroup;
  });
  // Long lists rank their distinct texts once by their collation keys (many
  // rows share a text), and then compare the ranks. The C locale's collation
  // compares the code units, which the prefixes (the first eight) mostly
  // decide.
  if (!plainOrder && siblings.size() > kSortKeyThreshold) RankTexts(items, collator);
  if (!groupLevel) {
    if (const std::optional<bool> changed =
            SortByNumbers(lists[0], siblings, ascending, daysAscending, plainOrder, threads)) {
      return *changed;
    }
  }
  const auto compareTexts = [&](const TSortView& a, const TSortView& b) {
    if (a.rank >= 0 && b.rank >= 0) return a.rank == b.rank ? 0 : (a.rank < b.rank ? -1 : 1);
    if (plainOrder && a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
    if (plainOrder && a.prefix2 != b.prefix2) return a.prefix2 < b.prefix2 ? -1 : 1;
    return collator.compare(*a.text, *b.text);
  };
  auto less = [&](const TSortItem& x, const TSortItem& y) {
    const int result =
        CompareViews(x.view, y.view, ascending, daysAscending, groupLevel, compareTexts);
    if (result != 0) return ascending ? result < 0 : result > 0;
    // Ties: entries and the like by their day (the occurrences of one
    // schedule share a name) in the list's order of days, then by key;
    // group headers keep their order.
    if (x.view.rowKind == rkGroup || y.view.rowKind == rkGroup) return false;
    if (x.view.period != y.view.period) return (x.view.period < y.view.period) == daysAscending;
    if (x.view.key == y.view.key) return false;
    return ascending ? x.view.key < y.view.key : x.view.key > y.view.key;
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

}  // namespace

std::vector<uint8_t> SortSiblingLists(std::vector<std::vector<VTNode*>>& lists, int cellIndex,
                                      bool ascending, bool daysAscending, TSortScratch* scratch) {
  std::unique_ptr<TSortScratch> own;
  if (scratch == nullptr) scratch = (own = std::make_unique<TSortScratch>()).get();
  std::vector<uint8_t> changed(lists.size(), 0);
  // A list long enough to share is sorted in threads of its own; the
  // shorter ones are shared out whole among threads.
  std::vector<size_t> shorter;
  size_t shorterRows = 0;
  for (size_t i = 0; i < lists.size(); ++i) {
    const size_t threads = ThreadsFor(lists[i].size());
    if (threads > 1) {
      changed[i] =
          SortList(lists[i], cellIndex, ascending, daysAscending, scratch->lists.data(), threads);
    } else {
      shorter.push_back(i);
      shorterRows += lists[i].size();
    }
  }
  std::atomic<size_t> next{0};
  const size_t sharing = dalvo::ThreadsWorth(shorterRows, kLeastSharedRowsPerThread, kMostThreads);
  dalvo::RunInKeptThreads(std::min(sharing, shorter.size()), [&](size_t k) {
    for (size_t j = next++; j < shorter.size(); j = next++) {
      const size_t i = shorter[j];
      changed[i] = SortList(lists[i], cellIndex, ascending, daysAscending, &scratch->lists[k], 1);
    }
  });
  return changed;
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
