#include "db/file/file_streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <limits>

namespace dalvo {

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

// pread and pwrite take a signed offset.
bool FitsOffset(uint64_t position, uint64_t count) {
  constexpr uint64_t kMaxOffset = static_cast<uint64_t>(std::numeric_limits<off_t>::max());
  return position <= kMaxOffset && count <= kMaxOffset - position;
}

}  // namespace

// --- InputStream ---

InputStream::~InputStream() { Close(); }

bool InputStream::Open(const std::filesystem::path& path) {
  Close();
  // Opened without blocking, so that a named pipe or a device at the path
  // cannot hold the caller (and any lock it holds) until someone writes to
  // it; then only a regular file is kept.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  fd_ = fd;
  size_ = static_cast<uint64_t>(info.st_size);
  position_ = 0;
  failed_ = false;
  return true;
}

void InputStream::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

uint32_t InputStream::Read(void* buffer, uint32_t count) {
  if (count == 0 || fd_ < 0 || !FitsOffset(position_, count)) return 0;
  auto* bytes = static_cast<uint8_t*>(buffer);
  uint32_t done = 0;
  while (done < count) {
    ssize_t got = ::pread(fd_, bytes + done, count - done, static_cast<off_t>(position_ + done));
    if (got < 0 && errno == EINTR) continue;
    // An error, or a file that ended before the size it had when opened
    // (cut while it was read): either way the read failed.
    if (got < 0 || (got == 0 && position_ + done < size_)) failed_ = true;
    if (got <= 0) break;
    done += static_cast<uint32_t>(got);
  }
  position_ += done;
  return done;
}

// --- OutputStream ---

OutputStream::~OutputStream() {
  if (fd_ >= 0) ::close(fd_);
}

bool OutputStream::OpenWith(const std::filesystem::path& path, int flags) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::open(path.c_str(), flags | O_WRONLY | O_CLOEXEC, kOwnerOnly);
  size_ = 0;
  position_ = 0;
  failed_ = false;
  return fd_ >= 0;
}

bool OutputStream::Create(const std::filesystem::path& path) {
  return OpenWith(path, O_CREAT | O_TRUNC);
}

bool OutputStream::CreateExclusive(const std::filesystem::path& path) {
  return OpenWith(path, O_CREAT | O_EXCL | O_NOFOLLOW);
}

uint32_t OutputStream::Write(const void* buffer, uint32_t count) {
  if (count == 0 || fd_ < 0) return 0;
  if (!FitsOffset(position_, count)) {
    failed_ = true;
    return 0;
  }
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  uint32_t done = 0;
  while (done < count) {
    ssize_t put = ::pwrite(fd_, bytes + done, count - done, static_cast<off_t>(position_ + done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      failed_ = true;
      break;
    }
    done += static_cast<uint32_t>(put);
  }
  position_ += done;
  if (position_ > size_) size_ = position_;
  return done;
}

bool OutputStream::Sync() {
  if (fd_ < 0) return false;
  if (::fsync(fd_) != 0) failed_ = true;
  return !failed_;
}

bool OutputStream::Close() {
  if (fd_ < 0) return !failed_;
  if (::close(fd_) != 0) failed_ = true;
  fd_ = -1;
  return !failed_;
}

}  // namespace dalvo
