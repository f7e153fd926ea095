#pragma once

#include <cstddef>

#include "db/entries/memory_pool.h"

namespace VTUtils {

// Where the rows of the lists live: their nodes and cells, in a pool of
// their own. A long list adds thousands of rows at each fill and frees as
// many on the reaper's thread; from the general heap each took the heap's
// lock and, in fresh memory, a page fault, on the thread that adds them.
struct TRowBlocks {
  static void* Allocate(size_t bytes);
  static void Release(void* block, size_t bytes) noexcept;
};

template <class T>
using TRowAllocator = dalvo::TBlockAllocator<T, TRowBlocks>;

}  // namespace VTUtils
