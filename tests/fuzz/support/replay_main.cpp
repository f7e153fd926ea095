// Runs a fuzz target once on every file named on the command line and every
// file of the folders named there (their subfolders included), in name
// order, outside libFuzzer. A
// broken property aborts the program; a folder that does not exist counts as
// empty. Fails when no file at all was found, so a lost corpus shows.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    std::error_code error;
    if (std::filesystem::is_regular_file(argv[i], error)) {
      files.push_back(argv[i]);
      continue;
    }
    for (std::filesystem::recursive_directory_iterator it(argv[i], error), end; !error && it != end;
         it.increment(error)) {
      if (it->is_regular_file() && it->path().filename().string().front() != '.') {
        files.push_back(it->path());
      }
    }
  }
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    std::printf("%s\n", file.string().c_str());
    std::fflush(stdout);
    const std::vector<uint8_t> bytes = dalvo::fuzzing::ReadFileBytes(file);
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  }
  std::printf("%zu inputs read\n", files.size());
  return files.empty() ? 1 : 0;
}
