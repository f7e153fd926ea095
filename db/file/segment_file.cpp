/*
 * Keeps a read-only descriptor on the database file so stored segments can be fetched later by
 * offset. Each Hold first drops what was held. Read fetches exactly a segment's length with pread
 * and accepts the bytes only when their checksum matches.
 */
#include "db/file/segment_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "db/file/compressed_body.h"

namespace dalvo {

TSegmentFile::~TSegmentFile() { Forget(); }

bool TSegmentFile::Hold(int fd) {
  Forget();
  if (fd < 0) return false;
  // The duplicate is this object's own descriptor, closed on exec; the caller still closes fd.
  fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  return fd_ >= 0;
}

bool TSegmentFile::Hold(const std::filesystem::path& path) {
  Forget();
  // Without blocking on a pipe or a device put at the path.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void TSegmentFile::Forget() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool TSegmentFile::Read(const TRecordSegment& segment, std::vector<uint8_t>& bytes) const {
  if (fd_ < 0 || !segment.stored) return false;
  try {
    bytes.resize(segment.length);
  } catch (const std::bad_alloc&) {
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::pread(fd_, bytes.data() + done, bytes.size() - done,
                                static_cast<off_t>(segment.offset + done));
    if (got < 0 && errno == EINTR) continue;
    // A read that stops early (0 at end of file) or fails rejects the segment.
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return DeflatedChecksum(bytes.data(), bytes.size()) == segment.crc;
}

void StoreSegmentBytes(TRecordSegments& segments) {
  for (TRecordSegment& segment : segments.Segments()) {
    segment.stored = true;
    segment.offset = segment.writtenAt;
    // Assigning an empty vector releases the memory, which clear would keep.
    segment.deflated = std::vector<uint8_t>();
  }
}

}  // namespace dalvo
