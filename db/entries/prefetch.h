#pragma once

// Asking the processor to fetch memory that a loop reads a little later.
//
// GCC takes a function that does nothing but prefetch (a small inline
// helper, a lambda) for one without effects, and drops the calls to it: the
// empty statement the address goes through keeps the fetch where it was
// asked for.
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

}  // namespace dalvo
