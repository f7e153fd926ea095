#include "db/core/record_segments.h"

#include <algorithm>

namespace dalvo {

void TRecordSegments::MarkHeld(TRecordKey key) {
  // The last segment that starts at or below key holds it; the first one
  // starts below every key.
  auto after = std::upper_bound(
      segments_.begin(), segments_.end(), key,
      [](const TRecordKey& k, const TRecordSegment& segment) { return k < segment.first; });
  if (after == segments_.begin()) {
    segments_.front().changed = true;
    return;
  }
  std::prev(after)->changed = true;
}

}  // namespace dalvo
