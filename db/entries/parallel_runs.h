#pragma once

#include <cstddef>
#include <functional>

namespace dalvo {

// Calls work(0) to work(count - 1) at once and returns once all have
// returned: the calling thread and threads kept for the purpose (one fewer
// than the cores) take the indexes one by one, so one index's work may run
// after another's on the same thread and must never wait on it. A call made
// while the kept threads are busy (from within a run, or from another
// thread) starts a thread for each index but 0 (running on the calling
// thread those it cannot start). The first exception one of them threw is
// thrown again then.
void RunInThreads(size_t count, const std::function<void(size_t)>& work);

}  // namespace dalvo
