/*
 * Guards database saves in two ways. A flock on a lock file beside the resolved path keeps saves
 * to one process at a time. The new content goes to a temporary sibling that is synced, closed and
 * renamed over the target, so the target is replaced whole or not at all. TAtomicFileWriter needs
 * Begin before writing to Stream and Commit last; a failed Commit or the destructor removes an
 * uncommitted temporary.
 */
#include "db/file/safe_file_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <array>
#include <chrono>
#include <thread>
#include <utility>

namespace dalvo {

namespace {

constexpr int kLockPollMilliseconds = 5;

// Makes a finished rename durable.
void SyncFolder(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  // Failure to open the folder is ignored, since the rename has already happened.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::filesystem::path SiblingPath(const std::filesystem::path& path, const char* suffix) {
  std::filesystem::path sibling = path;
  sibling += suffix;
  return sibling;
}

std::filesystem::path ResolvedTarget(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
  // On any error the given path is used as it stands.
  return error ? path : target;
}

// --- TFileLock ---

TFileLock::~TFileLock() { Release(); }

bool TFileLock::Acquire(const std::filesystem::path& databasePath) {
  Release();
  std::filesystem::path lockPath = SiblingPath(ResolvedTarget(databasePath), ".lock");
  // O_NOFOLLOW refuses a symbolic link planted at the lock path.
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return false;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMilliseconds);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return true;
    }
    // Contention or an interrupted call retries every 5 ms until 60 seconds pass; any other error,
    // or the deadline, closes the descriptor and fails.
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() > deadline) {
      ::close(fd);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kLockPollMilliseconds));
  }
}

void TFileLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

// --- TAtomicFileWriter ---

TAtomicFileWriter::TAtomicFileWriter(std::filesystem::path target, TLink link)
    : target_(link == TLink::kFollow ? ResolvedTarget(target) : std::move(target)),
      temporary_(SiblingPath(target_, ".tmp")) {}

TAtomicFileWriter::~TAtomicFileWriter() {
  if (created_ && !committed_) RemoveTemporary();
}

bool TAtomicFileWriter::Begin() {
  // A leftover of a writer that died: files and links only, never a folder.
  struct stat info {};
  // lstat does not follow links, so a link at the temporary path is removed itself, not its
  // target.
  if (::lstat(temporary_.c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))) {
    ::unlink(temporary_.c_str());
  }
  created_ = stream_.CreateExclusive(temporary_);
  return created_;
}

bool TAtomicFileWriter::Commit() {
  if (!created_ || committed_) return false;
  bool written = !stream_.Failed() && stream_.Sync() && stream_.Close();
  if (!written || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    RemoveTemporary();
    // Clearing created_ keeps the destructor from removing the temporary again.
    created_ = false;
    return false;
  }
  committed_ = true;
  SyncFolder(target_);
  return true;
}

void TAtomicFileWriter::RemoveTemporary() {
  stream_.Close();
  ::unlink(temporary_.c_str());
}

// --- Copies ---

bool CopyToFileAtomically(InputStream& source, const std::filesystem::path& target) {
  TAtomicFileWriter writer(target, TAtomicFileWriter::TLink::kReplace);
  if (!writer.Begin()) return false;
  std::array<uint8_t, 1 << 16> chunk{};
  for (;;) {
    uint32_t got = source.Read(chunk.data(), static_cast<uint32_t>(chunk.size()));
    if (got == 0) break;
    // An early return leaves the writer uncommitted, so its destructor deletes the partial file.
    if (writer.Stream().Write(chunk.data(), got) != got) return false;
  }
  // Read returns 0 both at the end and on failure; Failed tells them apart.
  if (source.Failed()) return false;
  return writer.Commit();
}

}  // namespace dalvo
