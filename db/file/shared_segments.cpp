/*
 * Matches another copy's deflated body against this database's record segments, then merges only
 * what has to be read. Match walks the body from the zlib header to the end of segment data. Each
 * segment that stands next, in order, becomes a shared part. Any other stretch runs to the first
 * flush point where a later segment stands and becomes a differing part, which is inflated and
 * checked as whole records. The parts are kept only if their combined Adler-32 equals the stored
 * one, and MergeInto then walks them with the same body.
 */
#include "db/file/shared_segments.h"

#include <zlib.h>

#include <cstring>
#include <unordered_map>
#include <utility>

#include "db/core/core_db.h"
#include "db/entries/header.h"
#include "db/file/parallel_inflate.h"
#include "db/file/segment_framing.h"

namespace dalvo {

namespace {

// Whether segment's bytes stand at body[at, end): compared by their first
// bytes, then whole, a stored segment read back (into scratch) from file.
bool StandsAt(const TRecordSegment& segment, const uint8_t* body, uint64_t at, uint64_t end,
              const TSegmentFile& file, std::vector<uint8_t>& scratch) {
  // The length test is a subtraction so that a length past end is refused without overflow, and a
  // zero-length segment never matches, so the walk always moves forward.
  if (segment.length == 0 || segment.length > end - at ||
      SegmentHead(body + at, segment.length) != segment.head) {
    return false;
  }
  const std::vector<uint8_t>* bytes = &segment.deflated;
  // For a stored segment the bytes to compare are read from file into scratch, and a failed read
  // counts as no match.
  if (segment.stored) {
    if (!file.Read(segment, scratch)) return false;
    bytes = &scratch;
  }
  return bytes->size() == segment.length &&
         std::memcmp(body + at, bytes->data(), segment.length) == 0;
}

// Whether records holds whole records one after another, as the loader
// steps from one to the next.
bool WholeRecords(const std::vector<uint8_t>& records) {
  uint64_t at = 0;
  while (at < records.size()) {
    if (records.size() - at < THeader::kSize) return false;
    const THeader header = THeader::Decode(records.data() + at);
    at += THeader::kSize;
    // A deletion record is a header alone, with no record bytes after it.
    if (header.typeCode == kTypeDeletion) continue;
    const uint64_t left = records.size() - at;
    if (header.typeCode == kTypeText && 2ull * header.version > left) return false;
    if (header.recordSize > left) return false;
    at += header.recordSize;
  }
  return true;
}

}  // namespace

bool TSharedSegments::Match(const uint8_t* body, uint64_t size,
                            const std::vector<TRecordSegment>& segments, const TSegmentFile& file,
                            uint64_t limit) {
  parts_.clear();
  const uint64_t end = SegmentDataEnd(body, size);
  if (end == 0) return false;

  std::unordered_multimap<uint64_t, size_t> byHead;
  for (size_t i = 0; i < segments.size(); ++i) byHead.emplace(segments[i].head, i);
  // The segments of this database stand in the body in their order; a part
  // that differs runs to the first flush point where a later one stands.
  std::vector<TPart> parts;
  std::vector<uint8_t> scratch;
  size_t next = 0;
  for (uint64_t at = kZlibHeaderSize; at < end;) {
    if (next < segments.size() && StandsAt(segments[next], body, at, end, file, scratch)) {
      TPart part;
      part.segment = next;
      part.begin = at;
      part.end = at + segments[next].length;
      at = part.end;
      parts.push_back(std::move(part));
      ++next;
      continue;
    }
    uint64_t resume = 0;
    size_t found = segments.size();
    // Tries each later flush point in turn. At the first one where some segment not yet passed
    // stands, the lowest-numbered such segment wins, so segments keep their order and skipped ones
    // are never taken later.
    for (uint64_t point = FlushPointAfter(body, at, end); point != 0 && resume == 0;
         point = FlushPointAfter(body, point, end)) {
      // Reaching the data's end closes the differing part there; found stays at segments.size(),
      // so no segment can match after it.
      if (point == end) {
        resume = end;
        break;
      }
      const auto [first, last] = byHead.equal_range(SegmentHead(body + point, end - point));
      for (auto it = first; it != last; ++it) {
        if (it->second >= next && it->second < found &&
            StandsAt(segments[it->second], body, point, end, file, scratch)) {
          found = it->second;
        }
      }
      if (found != segments.size()) resume = point;
    }
    // No flush point after at begins a later segment and the end was never reached, so the body is
    // not made of segments.
    if (resume == 0) return false;
    TPart part;
    part.begin = at;
    part.end = resume;
    parts.push_back(std::move(part));
    at = resume;
    next = found;
  }

  // What differs is inflated; the whole must be the stream the trailer
  // tells of.
  uLong adler = adler32(0, nullptr, 0);
  uint64_t total = 0;
  for (TPart& part : parts) {
    if (part.segment != TPart::kNoSegment) {
      const TRecordSegment& segment = segments[part.segment];
      // A shared part adds its segment's stored checksum and inflated size without inflating;
      // adler32_combine64 gives the checksum of the concatenated data.
      adler = adler32_combine64(adler, segment.adler, static_cast<z_off64_t>(segment.size));
      total += segment.size;
      if (total > limit) return false;
      continue;
    }
    // A differing part that will not inflate within the room left under limit, or that cuts a
    // record short, fails the whole match.
    if (!InflateSegmentBytes(body + part.begin, part.end - part.begin, limit - total,
                             part.records) ||
        !WholeRecords(part.records)) {
      return false;
    }
    adler = adler32_combine64(
        adler, static_cast<uint32_t>(adler32_z(1, part.records.data(), part.records.size())),
        static_cast<z_off64_t>(part.records.size()));
    total += part.records.size();
  }
  // On this or any earlier failure, parts_ stays as cleared at the start, so MergeInto has nothing
  // to walk.
  if (StoredAdler(body, size) != adler) return false;
  parts_ = std::move(parts);
  return true;
}

bool TSharedSegments::MergeInto(TCoreDB& db, const uint8_t* body) {
  passedOver_ = 0;
  db.NewUndoStep(kUndoImport);
  const std::vector<TRecordSegment>& segments = db.BodySegments().Segments();
  std::vector<uint8_t> shared;
  bool damaged = false;
  for (const TPart& part : parts_) {
    const std::vector<uint8_t>* records = &part.records;
    if (part.segment != TPart::kNoSegment) {
      const TRecordSegment& segment = segments[part.segment];
      // A segment unchanged here holds records the database already has, so loading it again would
      // change nothing.
      if (!segment.changed) {
        ++passedOver_;
        continue;
      }
      // The body holds the segment as it was deflated here.
      if (!InflateSegmentBytes(body + part.begin, part.end - part.begin, segment.size, shared)) {
        // A shared segment that will not inflate ends the merge, reported as records not all read.
        return true;
      }
      records = &shared;
    }
    MemoryInputStream recordStream(*records);
    TLoadReport report;
    db.LoadRecords(recordStream, false, &report);
    damaged = damaged || !report.Complete();
    // As with one whole stream, a load that stopped early ends the merge, while damaged keeps any
    // incomplete load already seen.
    if (report.StoppedEarly()) break;
  }
  return damaged;
}

}  // namespace dalvo
