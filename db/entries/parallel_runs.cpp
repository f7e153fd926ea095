#include "db/entries/parallel_runs.h"

#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace dalvo {

void RunInThreads(size_t count, const std::function<void(size_t)>& work) {
  std::vector<std::exception_ptr> failures(count);
  auto run = [&work, &failures](size_t index) {
    try {
      work(index);
    } catch (...) {
      failures[index] = std::current_exception();
    }
  };
  std::vector<std::thread> workers;
  std::vector<size_t> here;
  if (count > 0) here.push_back(0);
  for (size_t index = 1; index < count; ++index) {
    try {
      workers.emplace_back(run, index);
    } catch (const std::system_error&) {
      here.push_back(index);
    }
  }
  for (size_t index : here) run(index);
  for (std::thread& worker : workers) worker.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace dalvo
