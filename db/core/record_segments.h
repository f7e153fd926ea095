#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "db/entries/streams.h"

namespace dalvo {

// Where a record stands in the record stream: the five entry tables in
// their order, then the texts, then the deletion records, each by id.
struct TRecordKey {
  uint8_t section = 0;
  uint64_t id = 0;
  auto operator<=>(const TRecordKey&) const = default;
};

// Sections after the five entry tables (0 to 4).
inline constexpr uint8_t kSectionTexts = 5;
inline constexpr uint8_t kSectionDeletions = 6;
// Below every record and above every record.
inline constexpr TRecordKey kFirstRecordKey{0, 0};
inline constexpr TRecordKey kPastLastRecordKey{kSectionDeletions + 1, 0};

// An output stream that is told where each record begins, so that a writer
// can cut the stream between records.
class IRecordSink : public IOutputStream {
 public:
  virtual void BeginRecord(TRecordKey key) = 0;
};

// One piece of the compressed record body: the records whose keys lie from
// first up to the next segment's first key, deflated on their own (no
// reference to another segment's bytes) and ended on a byte boundary
// without a final block, so that segments placed one after another make one
// deflate stream.
//
// The deflated bytes are held here only while no file holds them: once a
// body is in a file (the one just read, or just written), its segments are
// stored, and their bytes are read back from that file, which the file
// layer keeps open, when a write or a merge needs them. length and crc tell
// the bytes read back from the ones written.
struct TRecordSegment {
  TRecordKey first;
  std::vector<uint8_t> deflated;  // when held
  bool stored = false;            // the bytes lie at offset in the body's file
  uint64_t offset = 0;
  uint64_t writtenAt = 0;  // where the last write put them in its stream
  uint32_t length = 0;     // deflated bytes
  uint32_t crc = 0;        // CRC-32 of the deflated bytes
  uint64_t head = 0;       // their first eight bytes, by which they are found
  uint64_t size = 0;       // the records' bytes before deflating
  uint32_t adler = 1;      // Adler-32 of those bytes
  bool changed = false;
};

// The compressed record body of the store as it stands, cut into segments
// that together cover every key, so that a save deflates again only the
// segments whose records changed. Every change to a record marks the
// segment that holds its key; a change that cannot name its records drops
// every segment, and the next save deflates the whole body afresh.
class TRecordSegments {
 public:
  // The records a segment gathers before the next record starts another.
  static constexpr uint32_t kDefaultTargetSize = 256u << 10;

  bool Empty() const { return segments_.empty(); }
  // Marks the segment that holds key as changed; nothing when there are no
  // segments.
  void Mark(TRecordKey key) {
    if (!segments_.empty()) MarkHeld(key);
  }
  // Forgets every segment.
  void Drop() {
    segments_.clear();
    segments_.shrink_to_fit();
  }
  std::vector<TRecordSegment>& Segments() { return segments_; }
  const std::vector<TRecordSegment>& Segments() const { return segments_; }

  uint32_t TargetSize() const { return targetSize_; }
  // At least 1 byte; tests take small sizes to have many segments.
  void SetTargetSize(uint32_t bytes) { targetSize_ = bytes == 0 ? 1 : bytes; }

 private:
  void MarkHeld(TRecordKey key);

  std::vector<TRecordSegment> segments_;
  uint32_t targetSize_ = kDefaultTargetSize;
};

}  // namespace dalvo
