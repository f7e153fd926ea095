#pragma once

#include <cstdint>
#include <filesystem>

#include "db/file/file_status.h"

namespace dalvo {

// Converts the database file of the old block format at path into a file of
// format version 410 in its place. The converted file is written to
// "<path>.tmp" (created exclusively, owner-only, flushed) and renamed over
// the original only when everything succeeded; on any failure the original
// stays byte for byte as it was and no temporary file is left.
//
// Holds the database's TFileLock while it reads, writes and renames, unless
// the caller already holds it (lockHeld): a caller holding the lock must say
// so, or the call waits for the lock the caller has.
//
// Returns kStatusOk when the file was converted, kStatusUpdateFailed when it
// was not: a file that is not of the old block format, a damaged one, one
// that cannot be read, or a temporary file that cannot be written or renamed.
TFileStatus ConvertOldDataBase(const std::filesystem::path& path, bool lockHeld = false);

}  // namespace dalvo
