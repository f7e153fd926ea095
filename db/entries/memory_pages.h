#pragma once

#include <cstddef>

namespace dalvo {

// Takes from the system, with several threads at once, the pages of a large
// block of memory that is about to be written whole: in a fresh process the
// system clears each page as it is first written, which one thread would
// otherwise wait for page by page. Pages already there stay as they are; a
// small block, or a system that cannot, is left alone.
void TakePagesAtOnce(void* start, size_t bytes);

}  // namespace dalvo
