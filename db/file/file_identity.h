#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>

#include "db/core/file_header.h"

namespace dalvo {

// What tells whether a database file is still the one this program last read
// or wrote: the file object itself, its size, its modification and change
// times, and its header area. The file is held open while its identity is
// kept, so no other file can come to carry its device and inode number; a
// file replaced by a rename or changed in place no longer matches.
class TFileIdentity {
 public:
  TFileIdentity() = default;
  ~TFileIdentity();
  TFileIdentity(const TFileIdentity&) = delete;
  TFileIdentity& operator=(const TFileIdentity&) = delete;

  // Takes the identity of the regular file open as fd (which stays the
  // caller's), or of the file at path. False, with nothing kept, when it
  // cannot be had.
  bool Capture(int fd);
  bool Capture(const std::filesystem::path& path);
  // Whether the file at path is the captured file, unchanged; false when
  // nothing is kept or anything could not be checked.
  bool Matches(const std::filesystem::path& path) const;
  void Forget();
  bool Known() const { return held_ >= 0; }

 private:
  struct TState {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    uint32_t headerSize = 0;
    std::array<uint8_t, kDataOffset> header{};
  };
  // The state of the regular file open as fd; false when it cannot be read.
  static bool StateOf(int fd, TState& state);

  int held_ = -1;
  TState state_;
};

}  // namespace dalvo
