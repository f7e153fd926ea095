#include "db/file/shared_segments.h"

#include <zlib.h>

#include <cstring>
#include <unordered_map>
#include <utility>

#include "db/entries/header.h"
#include "db/file/parallel_inflate.h"
#include "db/file/segment_framing.h"

namespace dalvo {

namespace {

// A segment is found again where a part that differs ends by the first
// bytes of its deflate data.
constexpr size_t kStartBytes = 8;

uint64_t StartOf(const uint8_t* bytes) {
  uint64_t start = 0;
  std::memcpy(&start, bytes, kStartBytes);
  return start;
}

// Whether segment's bytes stand at body[at, end).
bool StandsAt(const TRecordSegment& segment, const uint8_t* body, uint64_t at, uint64_t end) {
  const std::vector<uint8_t>& bytes = segment.deflated;
  return !segment.stored && !bytes.empty() && bytes.size() <= end - at &&
         std::memcmp(body + at, bytes.data(), bytes.size()) == 0;
}

// Whether records holds whole records one after another, as the loader
// steps from one to the next.
bool WholeRecords(const std::vector<uint8_t>& records) {
  uint64_t at = 0;
  while (at < records.size()) {
    if (records.size() - at < THeader::kSize) return false;
    const THeader header = THeader::Decode(records.data() + at);
    at += THeader::kSize;
    if (header.typeCode == kTypeDeletion) continue;
    const uint64_t left = records.size() - at;
    if (header.typeCode == kTypeText && 2ull * header.version > left) return false;
    if (header.recordSize > left) return false;
    at += header.recordSize;
  }
  return true;
}

// A stretch of the body: one of this database's segments, or a part that
// differs from them.
struct TStretch {
  uint64_t begin = 0;
  uint64_t end = 0;
  const TRecordSegment* shared = nullptr;
};

}  // namespace

bool TSharedSegments::Match(const uint8_t* body, uint64_t size,
                            const std::vector<TRecordSegment>& segments, uint64_t limit) {
  parts_.clear();
  const uint64_t end = SegmentDataEnd(body, size);
  if (end == 0) return false;

  std::unordered_multimap<uint64_t, size_t> byStart;
  for (size_t i = 0; i < segments.size(); ++i) {
    if (!segments[i].stored && segments[i].deflated.size() >= kStartBytes) {
      byStart.emplace(StartOf(segments[i].deflated.data()), i);
    }
  }
  // The segments of this database stand in the body in their order; a part
  // that differs runs to the first flush point where a later one stands.
  std::vector<TStretch> stretches;
  size_t next = 0;
  for (uint64_t at = kZlibHeaderSize; at < end;) {
    if (next < segments.size() && StandsAt(segments[next], body, at, end)) {
      const uint64_t length = segments[next].deflated.size();
      stretches.push_back({at, at + length, &segments[next]});
      at += length;
      ++next;
      continue;
    }
    uint64_t resume = 0;
    size_t found = segments.size();
    for (uint64_t point = FlushPointAfter(body, at, end); point != 0 && resume == 0;
         point = FlushPointAfter(body, point, end)) {
      if (point == end) {
        resume = end;
        break;
      }
      if (end - point < kStartBytes) continue;
      const auto [first, last] = byStart.equal_range(StartOf(body + point));
      for (auto it = first; it != last; ++it) {
        if (it->second >= next && it->second < found &&
            StandsAt(segments[it->second], body, point, end)) {
          found = it->second;
        }
      }
      if (found != segments.size()) resume = point;
    }
    if (resume == 0) return false;
    stretches.push_back({at, resume, nullptr});
    at = resume;
    next = found;
  }

  std::vector<TBodyPart> parts;
  uLong adler = adler32(0, nullptr, 0);
  uint64_t total = 0;
  for (const TStretch& stretch : stretches) {
    TBodyPart part;
    if (stretch.shared) {
      adler = adler32_combine64(adler, stretch.shared->adler,
                                static_cast<z_off64_t>(stretch.shared->size));
      total += stretch.shared->size;
      if (total > limit) return false;
      part.segment = static_cast<size_t>(stretch.shared - segments.data());
      parts.push_back(std::move(part));
      continue;
    }
    if (!InflateSegmentBytes(body + stretch.begin, stretch.end - stretch.begin, limit - total,
                             part.records) ||
        !WholeRecords(part.records)) {
      return false;
    }
    adler = adler32_combine64(
        adler, static_cast<uint32_t>(adler32_z(1, part.records.data(), part.records.size())),
        static_cast<z_off64_t>(part.records.size()));
    total += part.records.size();
    parts.push_back(std::move(part));
  }
  if (StoredAdler(body, size) != adler) return false;
  parts_ = std::move(parts);
  return true;
}

}  // namespace dalvo
