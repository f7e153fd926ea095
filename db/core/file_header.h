#pragma once

#include <cstdint>
#include <string_view>

#include "db/core/db_header.h"
#include "db/entries/streams.h"

namespace dalvo {

// The 1024-byte header area at the start of a database file: data offset,
// format version, signature, the TDBHeader block at 32 and the text-slot block
// at 512; the record stream follows from the data offset.
inline constexpr uint32_t kDataOffset = 1024;
inline constexpr uint32_t kFileFormatVersion = 440;
inline constexpr std::string_view kFileSignature = "Dalvo DBE";
inline constexpr uint32_t kDbHeaderOffset = 32;
inline constexpr uint32_t kTextSlotsOffset = 512;
// First version whose record stream is one zlib stream.
inline constexpr uint32_t kFirstCompressedVersion = 430;
// First version whose text-slot block carries the slots' stamps.
inline constexpr uint32_t kFirstStampedSlotsVersion = 440;

// What ReadFileHeader found.
enum TFileHeaderStatus : uint8_t {
  kFileCurrent = 0,         // version 440
  kFileOldBlockFormat = 1,  // 280 to 399: convert first
  kFileNeedsUpgrade = 2,    // 400 to 439
  kFileNewerVersion = 250,  // above 440
  kFileTooOld = 251,        // below 280
  kFileInvalid = 255,       // wrong signature, or a header block cut short
};

// Writes the whole header area (zero areas included) from offset 0 and leaves
// the stream at the data offset.
bool WriteHeaderArea(IOutputStream& out, const TDBHeader& header, const TTextSlots& slots);

// Checks signature and version and reads the header block into header. The
// version read is stored in version in every case. Only on kFileCurrent and
// kFileNeedsUpgrade is header replaced (wholly, never in part) and the stream
// left at the data offset the file names.
TFileHeaderStatus ReadHeaderArea(IInputStream& in, TDBHeader& header, uint32_t& version);

// Reads the text-slot block of a file of the given format version: five ids
// and stamps from version 440, five ids with zero stamps before. False, with
// slots untouched, when the block is cut short.
bool ReadTextSlotBlock(IInputStream& in, uint32_t formatVersion, TTextSlots& slots);

}  // namespace dalvo
