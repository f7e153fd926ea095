#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace VTUtils {

class VTNode;

// Frees rows taken out of a tree on a thread of its own. A long list's rows
// lie all over the heap, and freeing a year of them on the main thread took
// a fifth of the time of filling the list again; nothing else refers to a
// row once its tree has let it go, and what a row owns (texts, cells, icon
// lists) may be freed on any thread.
class TRowReaper {
 public:
  static TRowReaper& Instance();

  TRowReaper(const TRowReaper&) = delete;
  TRowReaper& operator=(const TRowReaper&) = delete;
  ~TRowReaper();

  // Frees the rows with their subtrees: a few childless rows at once, more
  // on the reaper's thread, or at once when it lags far behind.
  void Free(std::vector<std::unique_ptr<VTNode>> rows);
  // Returns when every row handed over before has been freed.
  void Wait();

 private:
  TRowReaper();
  void Run();

  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_;
  std::deque<std::vector<std::unique_ptr<VTNode>>> batches_;
  bool freeing_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace VTUtils
