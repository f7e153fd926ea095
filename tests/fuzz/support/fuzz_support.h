#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

// Helpers shared by the fuzz targets: a check that aborts, so the fuzzer
// reports a broken property as a crash, and a scratch folder for targets
// whose reader only takes a path.
namespace dalvo::fuzzing {

[[noreturn]] inline void PropertyViolated(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: property violated: %s\n", file, line, condition);
  std::abort();
}

#define FUZZ_CHECK(condition)                                                             \
  do {                                                                                    \
    if (!(condition)) ::dalvo::fuzzing::PropertyViolated(#condition, __FILE__, __LINE__); \
  } while (false)

// A folder of the process's own under the temporary folder ($TMPDIR),
// emptied before every input and removed when the process ends normally.
class ScratchFolder {
 public:
  static ScratchFolder& Get() {
    static ScratchFolder folder;
    return folder;
  }

  // Empties the folder (and makes it again should something have removed it).
  void Clear() {
    std::error_code ignored;
    for (const auto& item : std::filesystem::directory_iterator(path_, ignored)) {
      std::filesystem::remove_all(item.path(), ignored);
    }
    std::filesystem::create_directories(path_, ignored);
  }

  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

 private:
  ScratchFolder() {
    std::error_code ignored;
    path_ = std::filesystem::temp_directory_path(ignored) /
            ("orvella-fuzz-" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::create_directories(path_, ignored);
  }

  std::filesystem::path path_;
};

inline bool WriteFileBytes(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  return static_cast<bool>(out);
}

inline std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace dalvo::fuzzing
