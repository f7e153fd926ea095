#include "db/file/old_format/convert_old_database.h"

#include <algorithm>
#include <new>
#include <vector>

#include "db/file/file_streams.h"
#include "db/file/old_format/old_database_converter.h"
#include "db/file/safe_file_write.h"

namespace dalvo {

namespace {

// Memory takes the whole converted file first: nothing reaches the disk
// unless the old file was read to its end without an error.
bool ConvertInMemory(const std::filesystem::path& path, MemoryOutputStream& converted) {
  InputStream in;
  if (!in.Open(path)) return false;
  TOldDataBaseConverter converter;
  if (!converter.Convert(in) || in.Failed()) return false;
  converter.Write(converted);
  return true;
}

bool ReplaceWith(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  TAtomicFileWriter writer(path);
  if (!writer.Begin()) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const size_t chunk = std::min<size_t>(bytes.size() - done, size_t{1} << 20);
    const auto count = static_cast<uint32_t>(chunk);
    if (writer.Stream().Write(bytes.data() + done, count) != count) return false;
    done += chunk;
  }
  return writer.Commit();
}

}  // namespace

TFileStatus ConvertOldDataBase(const std::filesystem::path& path, bool lockHeld) {
  TFileLock lock;
  if (!lockHeld && !lock.Acquire(path)) return kStatusUpdateFailed;
  try {
    MemoryOutputStream converted;
    if (!ConvertInMemory(path, converted)) return kStatusUpdateFailed;
    return ReplaceWith(path, converted.Bytes()) ? kStatusOk : kStatusUpdateFailed;
  } catch (const std::bad_alloc&) {
    // A file too large for the memory left stays as it was.
    return kStatusUpdateFailed;
  }
}

}  // namespace dalvo
