#pragma once

#include <cstddef>
#include <functional>

namespace dalvo {

// Calls work(0) to work(count - 1) at once, work(0) on the calling thread and
// each other on a thread of its own (on the calling thread, after work(0),
// where no thread can be started), and returns once all have returned. The
// first exception one of them threw is thrown again then.
void RunInThreads(size_t count, const std::function<void(size_t)>& work);

// RunInThreads on threads kept for the purpose (one fewer than the cores)
// rather than started for the call: starting and joining a thread costs
// more than many short runs take (the steps of a sort, the rows of a
// window). The calling thread and the kept threads take the indexes one by
// one, so one index's work may run after another's on the same thread and
// must never wait on it. A call made while the kept threads are busy (from
// within a run, or from another thread) starts threads as RunInThreads
// does.
void RunInKeptThreads(size_t count, const std::function<void(size_t)>& work);

// The threads worth sharing count items out among, each thread taking no
// fewer than leastEach: at least one, at most most and the cores.
size_t ThreadsWorth(size_t count, size_t leastEach, size_t most);

}  // namespace dalvo
