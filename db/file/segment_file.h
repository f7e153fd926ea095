#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "db/core/record_segments.h"

namespace dalvo {

// The file whose body holds the stored segments of a database: the file it
// last read or wrote, held open, so that its bytes stay readable when
// another writer replaces it by a rename. Nothing read from it is trusted:
// a segment's bytes are taken only when their length and checksum are the
// ones kept for it.
class TSegmentFile {
 public:
  TSegmentFile() = default;
  ~TSegmentFile();
  TSegmentFile(const TSegmentFile&) = delete;
  TSegmentFile& operator=(const TSegmentFile&) = delete;

  // Holds the file open as fd (which stays the caller's), or the file at
  // path; false, holding nothing, when it cannot.
  bool Hold(int fd);
  bool Hold(const std::filesystem::path& path);
  void Forget();
  bool Held() const { return fd_ >= 0; }

  // The deflated bytes of a stored segment, into bytes; false when they
  // cannot be read or are not the bytes kept for it.
  bool Read(const TRecordSegment& segment, std::vector<uint8_t>& bytes) const;

 private:
  int fd_ = -1;
};

// The segments were written, where the last write put them, into the file
// now held: their bytes are let go and read from there when needed.
void StoreSegmentBytes(TRecordSegments& segments);

}  // namespace dalvo
