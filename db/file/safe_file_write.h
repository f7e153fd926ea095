#pragma once

#include <filesystem>
#include <functional>

#include "db/file/file_streams.h"

namespace dalvo {

// "<path><suffix>": the names of the files kept beside a database.
std::filesystem::path SiblingPath(const std::filesystem::path& path, const char* suffix);

// The file a path stands for: the final target of a symbolic link, so that
// replacing it keeps the link; the path itself otherwise.
std::filesystem::path ResolvedTarget(const std::filesystem::path& path);

// An exclusive advisory lock (flock) on "<database>.lock" beside a database
// file, so two running copies never interleave a read, merge, write and
// replace of the same file. Held from Acquire until destruction.
class TFileLock {
 public:
  // How long Acquire waits for another process to let go.
  static constexpr int kWaitMilliseconds = 60000;

  TFileLock() = default;
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

  // False when the lock file cannot be opened or the lock not had in time.
  bool Acquire(const std::filesystem::path& databasePath);
  void Release();

 private:
  int fd_ = -1;
};

// Replaces a file whole or not at all: the new content goes to "<target>.tmp"
// (created exclusively, never through a symbolic link, readable by the owner
// only), is flushed to disk and then renamed over the target. Until Commit
// succeeds the target is untouched; a writer destroyed uncommitted removes
// its temporary file. The caller holds the target's TFileLock, so a
// temporary file found at the start can only be left over from a crash.
class TAtomicFileWriter {
 public:
  // What a symbolic link at the target stands for.
  enum class TLink {
    kFollow,   // the database path: the file it points to is replaced, the link kept
    kReplace,  // a copy beside the database: the link itself is replaced
  };

  explicit TAtomicFileWriter(std::filesystem::path target, TLink link = TLink::kFollow);
  ~TAtomicFileWriter();
  TAtomicFileWriter(const TAtomicFileWriter&) = delete;
  TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

  // Creates the temporary file; false when it cannot be created.
  bool Begin();
  OutputStream& Stream() { return stream_; }
  // Flushes, closes and renames over the target, then flushes the folder.
  // False, with the target untouched and the temporary file removed, when
  // any write, the flush or the rename failed.
  bool Commit();
  const std::filesystem::path& TemporaryPath() const { return temporary_; }

 private:
  void RemoveTemporary();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  OutputStream stream_;
  bool created_ = false;
  bool committed_ = false;
};

// Copies the rest of source (from its position) to target, a copy beside a
// database, through a TAtomicFileWriter: made afresh, and a symbolic link
// planted at target is replaced, never written through. False when anything
// failed, with target untouched.
bool CopyToFileAtomically(InputStream& source, const std::filesystem::path& target);

}  // namespace dalvo
