#pragma once

#include <cstdint>
#include <filesystem>

#include "db/entries/streams.h"

namespace dalvo {

// Reads an existing regular file. Read errors never throw: a failed read
// returns what it got before the error and marks the stream as failed; so
// does a read that meets the end of a file cut below the size it had when it
// was opened.
class InputStream : public IInputStream {
 public:
  InputStream() = default;
  ~InputStream() override;
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;

  // False when the path names no regular file or it cannot be opened.
  bool Open(const std::filesystem::path& path);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  uint32_t Read(void* buffer, uint32_t count) override;
  uint64_t GetPosition() const override { return position_; }
  bool SetPosition(uint64_t position) override {
    position_ = position;
    return true;
  }
  // The size when the file was opened.
  uint64_t Size() const override { return size_; }
  bool Eof() const { return AtEnd(); }
  // A read met an error of the file system.
  bool Failed() const override { return failed_; }

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
  uint64_t position_ = 0;
  bool failed_ = false;
};

// Writes a file. Write errors never throw: a failed write returns the count
// it wrote and marks the stream as failed, so a later Sync or Close answers
// false too.
class OutputStream : public IOutputStream {
 public:
  OutputStream() = default;
  ~OutputStream() override;
  OutputStream(const OutputStream&) = delete;
  OutputStream& operator=(const OutputStream&) = delete;

  // Creates the file, or empties an existing one.
  bool Create(const std::filesystem::path& path);
  // Creates a new file readable by the owner only; fails when anything
  // already stands at the path, a symbolic link included.
  bool CreateExclusive(const std::filesystem::path& path);
  // Flushes what was written to the disk.
  bool Sync();
  // Closes the file; false when any write, the flush or the close failed.
  bool Close();
  bool IsOpen() const { return fd_ >= 0; }

  uint32_t Write(const void* buffer, uint32_t count) override;
  uint64_t GetPosition() const override { return position_; }
  bool SetPosition(uint64_t position) override {
    position_ = position;
    return true;
  }
  uint64_t Size() const override { return size_; }
  bool Failed() const { return failed_; }

 private:
  bool OpenWith(const std::filesystem::path& path, int flags);

  int fd_ = -1;
  uint64_t size_ = 0;
  uint64_t position_ = 0;
  bool failed_ = false;
};

}  // namespace dalvo
