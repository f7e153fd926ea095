/*
 * Capture duplicates a descriptor of the file and records its device, inode, size, both times and
 * up to kDataOffset leading bytes; the duplicate stays open until Forget or destruction. Matches
 * opens the path afresh and compares every recorded field and the header bytes with the kept ones.
 * Save uses Matches to skip the merge, calls Forget before replacing the file and Capture
 * afterwards.
 */
#include "db/file/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace dalvo {

namespace {

// Opens the file at path for reading without blocking on a pipe or device;
// -1 when it cannot be opened.
int OpenForIdentity(const std::filesystem::path& path) {
  // O_NONBLOCK stops the open from waiting on a named pipe; StateOf then refuses anything that is
  // not a regular file.
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

TFileIdentity::~TFileIdentity() { Forget(); }

bool TFileIdentity::StateOf(int fd, TState& state) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  state.device = info.st_dev;
  state.inode = info.st_ino;
  state.size = info.st_size;
  state.modified = info.st_mtim;
  state.changed = info.st_ctim;
  // At most kDataOffset bytes are read: a 10-byte file gives a headerSize of 10.
  const auto want = static_cast<size_t>(std::min<off_t>(info.st_size, kDataOffset));
  size_t done = 0;
  while (done < want) {
    const ssize_t got =
        ::pread(fd, state.header.data() + done, want - done, static_cast<off_t>(done));
    // An interrupted read is retried; reaching the end before want bytes, as with a file that
    // shrank, fails.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  state.headerSize = static_cast<uint32_t>(want);
  return true;
}

bool TFileIdentity::Capture(int fd) {
  // Forgetting first means a failed capture leaves nothing kept.
  Forget();
  if (fd < 0) return false;
  // The duplicate is this object's own descriptor, so the caller may close fd.
  const int held = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (held < 0) return false;
  if (!StateOf(held, state_)) {
    ::close(held);
    return false;
  }
  held_ = held;
  return true;
}

bool TFileIdentity::Capture(const std::filesystem::path& path) {
  const int fd = OpenForIdentity(path);
  const bool captured = Capture(fd);
  if (fd >= 0) ::close(fd);
  return captured;
}

bool TFileIdentity::Matches(const std::filesystem::path& path) const {
  if (held_ < 0) return false;
  const int fd = OpenForIdentity(path);
  if (fd < 0) return false;
  TState now;
  const bool read = StateOf(fd, now);
  ::close(fd);
  // The header is compared over now.headerSize, which the check just before makes equal to the
  // kept size.
  return read && now.device == state_.device && now.inode == state_.inode &&
         now.size == state_.size && SameTime(now.modified, state_.modified) &&
         SameTime(now.changed, state_.changed) && now.headerSize == state_.headerSize &&
         std::memcmp(now.header.data(), state_.header.data(), now.headerSize) == 0;
}

void TFileIdentity::Forget() {
  if (held_ >= 0) ::close(held_);
  held_ = -1;
  state_ = TState{};
}

}  // namespace dalvo
