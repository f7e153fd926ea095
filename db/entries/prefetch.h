#pragma once

// Asking the processor to fetch memory that a loop reads a little later.
//
// GCC takes a function that does nothing but prefetch (a small inline
// helper, a lambda) for one without effects, and drops the calls to it: the
// empty statement the address goes through keeps the fetch where it was
// asked for.
#include <cstdint>

namespace dalvo {

inline void Prefetch(const void* address) {
  __builtin_prefetch(address);
  asm volatile("" : : "r"(address));
}

// For memory the loop writes.
inline void PrefetchForWrite(const void* address) {
  __builtin_prefetch(address, 1);
  asm volatile("" : : "r"(address));
}

// Every cache line of an object.
template <class T>
void PrefetchWhole(const T& object) {
  constexpr uintptr_t kLine = 64;
  const auto first = reinterpret_cast<uintptr_t>(&object);
  for (uintptr_t line = first & ~(kLine - 1); line < first + sizeof(T); line += kLine)
    Prefetch(reinterpret_cast<const void*>(line));
}

}  // namespace dalvo
