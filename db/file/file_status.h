#pragma once

#include <cstdint>

#include "db/core/file_header.h"

namespace dalvo {

// Status codes of the file operations (open, save, close, new, synchronise,
// convert). The numbers are those the windows show messages for.
enum TFileStatus : uint8_t {
  kStatusOk = 0,
  kStatusOldBlockFormat = 1,  // the file must be converted before it can be merged
  kStatusUpgraded = 2,        // opened after an upgrade of an older file
  kStatusOtherDatabase = 3,   // another database id: no merge
  kStatusWrongPassword = 4,
  kStatusNewerVersion = 250,
  kStatusTooOld = 251,
  kStatusBackupFailed = 252,
  kStatusUpdateFailed = 253,
  kStatusCannotOpen = 254,  // missing, unreadable, or a file that cannot be written
  kStatusInvalidFile = 255,
};

static_assert(static_cast<uint8_t>(kFileCurrent) == kStatusOk);
static_assert(static_cast<uint8_t>(kFileOldBlockFormat) == kStatusOldBlockFormat);
static_assert(static_cast<uint8_t>(kFileNeedsUpgrade) == kStatusUpgraded);
static_assert(static_cast<uint8_t>(kFileNewerVersion) == kStatusNewerVersion);
static_assert(static_cast<uint8_t>(kFileTooOld) == kStatusTooOld);
static_assert(static_cast<uint8_t>(kFileInvalid) == kStatusInvalidFile);

// A file operation passes what the header reader found on under its number.
constexpr TFileStatus FileStatusOf(TFileHeaderStatus status) {
  return static_cast<TFileStatus>(status);
}

}  // namespace dalvo
