#include "ui/common/row_reaper.h"

#include <algorithm>
#include <atomic>

#include "ui/common/row_tree.h"

namespace VTUtils {

namespace {

// Fewer childless rows than this are freed at once: waking the thread
// costs more.
constexpr size_t kRowsFreedAtOnce = 256;
// Batches waiting beyond this are freed at once, so that memory cannot pile
// up while rows are taken out faster than the thread frees them.
constexpr size_t kMostBatchesWaiting = 4;

// Cleared when the reaper is destroyed at exit: rows let go of later (by
// trees destroyed after it) are freed at once.
std::atomic<bool> reaperAlive{false};

}  // namespace

TRowReaper& TRowReaper::Instance() {
  static TRowReaper reaper;
  return reaper;
}

TRowReaper::TRowReaper() { reaperAlive = true; }

TRowReaper::~TRowReaper() {
  reaperAlive = false;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void TRowReaper::Free(std::vector<std::unique_ptr<VTNode>> rows) {
  const bool few =
      rows.size() < kRowsFreedAtOnce &&
      std::none_of(rows.begin(), rows.end(), [](const auto& row) { return row->HasChildren(); });
  if (few || !reaperAlive) {
    VTRowTree::FreeRows(rows);
    return;
  }
  bool queued = false;
  {
    std::lock_guard lock(mutex_);
    if (batches_.size() < kMostBatchesWaiting) {
      batches_.push_back(std::move(rows));
      queued = true;
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
  }
  if (queued) {
    work_.notify_one();
  } else {
    VTRowTree::FreeRows(rows);
  }
}

void TRowReaper::Wait() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return batches_.empty() && !freeing_; });
}

void TRowReaper::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stopping_ || !batches_.empty(); });
    if (batches_.empty()) return;
    std::vector<std::unique_ptr<VTNode>> rows = std::move(batches_.front());
    batches_.pop_front();
    freeing_ = true;
    lock.unlock();
    VTRowTree::FreeRows(rows);
    lock.lock();
    freeing_ = false;
    if (batches_.empty()) done_.notify_all();
  }
}

}  // namespace VTUtils
