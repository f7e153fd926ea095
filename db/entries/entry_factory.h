#pragma once

#include <cstdint>

#include "db/entries/base_entry.h"

namespace dalvo {

// A new, empty entry of the class of a type code; null for any other code.
TEntryPtr CreateEntryOfType(uint32_t typeCode);

// The table an entry class is filed in, or -1 for an unknown type code.
int TableIndexOfType(uint32_t typeCode);

}  // namespace dalvo
