#pragma once

#include <cstddef>
#include <functional>

namespace dalvo {

// Calls work(0) to work(count - 1) at once, work(0) on the calling thread and
// each other on a thread of its own (on the calling thread, after work(0),
// where no thread can be started), and returns once all have returned. The
// first exception one of them threw is thrown again then.
void RunInThreads(size_t count, const std::function<void(size_t)>& work);

}  // namespace dalvo
