#include "ui/common/row_blocks.h"

namespace VTUtils {

namespace {

// Never destroyed: rows may still be freed while statics are torn down.
dalvo::TBlockPool& Pool() {
  static auto* pool = new dalvo::TBlockPool;
  return *pool;
}

}  // namespace

void* TRowBlocks::Allocate(size_t bytes) { return Pool().Allocate(bytes); }

void TRowBlocks::Release(void* block, size_t bytes) noexcept { Pool().Release(block, bytes); }

}  // namespace VTUtils
