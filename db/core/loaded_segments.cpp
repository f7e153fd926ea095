#include "db/core/loaded_segments.h"

#include <algorithm>
#include <utility>

namespace dalvo {

namespace {

// Segments far smaller than the store makes them cost more to keep than
// they save: a body cut finer than this, on average, is deflated afresh.
constexpr uint64_t kFinestAverageShare = 16;
constexpr size_t kFewSegments = 16;

}  // namespace

TLoadedSegments::TLoadedSegments(std::vector<TRecordSegment> segments, uint32_t targetSize)
    : segments_(std::move(segments)), targetSize_(std::max<uint32_t>(targetSize, 1)) {
  starts_.reserve(segments_.size() + 1);
  uint64_t at = 0;
  for (const TRecordSegment& segment : segments_) {
    starts_.push_back(at);
    at += segment.size;
  }
  starts_.push_back(at);
  const uint64_t finest = std::max<uint64_t>(targetSize_ / kFinestAverageShare, 1);
  if (segments_.size() > at / finest + kFewSegments) valid_ = false;
  if (!segments_.empty()) segments_.front().first = kFirstRecordKey;
}

void TLoadedSegments::Record(uint64_t position, TRecordKey key, bool rewrites) {
  if (!valid_ || segments_.empty()) return;
  // The store writes every key once, in ascending order.
  if (any_ && !(last_ < key)) {
    valid_ = false;
    return;
  }
  any_ = true;
  last_ = key;
  // A record starts each segment after the first, exactly at its start.
  while (current_ + 1 < segments_.size() && starts_[current_ + 1] <= position) {
    if (starts_[current_ + 1] < position) {
      valid_ = false;
      return;
    }
    ++current_;
    segments_[current_].first = key;
  }
  TRecordSegment& segment = segments_[current_];
  // The writer starts a new segment at the first record that begins once
  // the target size is reached: a record further in was cut by another
  // measure.
  if (!rewrites || position - starts_[current_] >= targetSize_) segment.changed = true;
}

bool TLoadedSegments::Finish(uint64_t position, bool readToEnd) {
  return valid_ && readToEnd && position == starts_.back() &&
         (segments_.empty() || current_ + 1 == segments_.size());
}

}  // namespace dalvo
