#pragma once

#include <array>
#include <cstddef>
#include <list>

namespace dalvo {

// A stable bottom-up merge sort of a list's nodes. Nodes are only relinked:
// no element is copied, moved or destroyed, and references to elements stay
// valid. It asks nothing of `less` beyond answering "goes strictly before":
// a merge takes an element of the later run ahead of one of the earlier run
// only when `less(later, earlier)` holds. So the outcome is defined (and
// equal elements keep their order) even for a comparison that is not a
// strict weak ordering, which std::sort and std::list::sort may not be given.
template <class T, class Less>
void StableListMergeSort(std::list<T>& list, Less less) {
  if (list.size() < 2) return;

  // Merges the later run `source` into the earlier run `target`.
  auto merge = [&less](std::list<T>& target, std::list<T>& source) {
    auto t = target.begin();
    while (!source.empty() && t != target.end()) {
      if (less(source.front(), *t)) {
        target.splice(t, source, source.begin());
      } else {
        ++t;
      }
    }
    target.splice(target.end(), source);
  };

  // runs[i] holds 2^i consecutive input nodes, sorted, or nothing; a lower
  // index holds later nodes.
  std::array<std::list<T>, 64> runs;
  size_t used = 0;
  std::list<T> carry;
  while (!list.empty()) {
    carry.splice(carry.begin(), list, list.begin());
    size_t i = 0;
    for (; i < used && !runs[i].empty(); ++i) {
      merge(runs[i], carry);
      carry.swap(runs[i]);
    }
    carry.swap(runs[i]);
    if (i == used) ++used;
  }
  // From the latest and shortest run up to the earliest and longest.
  for (size_t i = 1; i < used; ++i) merge(runs[i], runs[i - 1]);
  list.splice(list.end(), runs[used - 1]);
}

}  // namespace dalvo
