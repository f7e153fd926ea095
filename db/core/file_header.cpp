/*
 * Reads and writes the 1024-byte header area at the start of a database file. WriteHeaderArea
 * builds the whole area in a zeroed array: data offset, format version, signature, the header
 * block at 32 and the slots at 512. It then writes the area from position 0. ReadHeaderArea first
 * reads only 18 lead bytes to classify the file, and reads the header block only for versions 400
 * to 440. ReadTextSlotBlock is a separate call that picks the slot layout by version. The TCoreDB
 * methods at the end forward to these.
 */
#include "db/core/file_header.h"

#include <array>

#include "db/core/core_db.h"
#include "db/entries/record_image.h"

namespace dalvo {

namespace {

constexpr uint32_t kNewestReadVersion = kFileFormatVersion;
constexpr uint32_t kOldestUpgradableVersion = 400;
constexpr uint32_t kOldestConvertibleVersion = 280;
constexpr uint32_t kSignatureAt = 8;
// The signature field is read as 10 bytes; only the first 9 are compared.
constexpr uint32_t kSignatureFieldSize = 10;

// Counts at most 9 bytes, stopping at a zero. A field ending early fails the comparison, and the
// tenth byte is ignored.
bool SignatureMatches(const uint8_t* field) {
  size_t length = 0;
  while (length < kFileSignature.size() && field[length] != 0) ++length;
  std::string_view text(reinterpret_cast<const char*>(field), length);
  return text == kFileSignature;
}

}  // namespace

bool WriteHeaderArea(IOutputStream& out, const TDBHeader& header, const TTextSlots& slots) {
  // Zero-initialised, so every gap in the area is written as 0.
  std::array<uint8_t, kDataOffset> area{};
  EncodeU32(area.data(), kDataOffset);
  EncodeU32(area.data() + 4, kFileFormatVersion);
  for (size_t i = 0; i < kFileSignature.size(); ++i) {
    area[kSignatureAt + i] = static_cast<uint8_t>(kFileSignature[i]);
  }
  header.Encode(area.data() + kDbHeaderOffset);
  EncodeTextSlots(slots, area.data() + kTextSlotsOffset);
  out.SetPosition(0);
  out.Write(area.data(), kDataOffset);
  // The result is that of moving to the data offset.
  return out.SetPosition(kDataOffset);
}

TFileHeaderStatus ReadHeaderArea(IInputStream& in, TDBHeader& header, uint32_t& version) {
  std::array<uint8_t, kSignatureAt + kSignatureFieldSize> lead{};
  in.SetPosition(0);
  uint32_t got = in.Read(lead.data(), static_cast<uint32_t>(lead.size()));
  // Decoded before any check, so version is set even on kFileInvalid. The zeroed array makes bytes
  // missing from a short read 0.
  uint32_t dataOffset = DecodeU32(lead.data());
  version = DecodeU32(lead.data() + 4);
  // At least 17 bytes are needed: 8 of lead fields and 9 of signature.
  if (got < kSignatureAt + kFileSignature.size() || !SignatureMatches(lead.data() + kSignatureAt)) {
    return kFileInvalid;
  }
  // Checks run from newest down. 350, for example, passes the first two checks and yields
  // kFileOldBlockFormat.
  if (version > kNewestReadVersion) return kFileNewerVersion;
  if (version < kOldestConvertibleVersion) return kFileTooOld;
  if (version < kOldestUpgradableVersion) return kFileOldBlockFormat;

  std::array<uint8_t, TDBHeader::kSize> block{};
  in.SetPosition(kDbHeaderOffset);
  // The block is decoded into header only after a full read, so header is never partly replaced.
  if (in.Read(block.data(), TDBHeader::kSize) != TDBHeader::kSize) return kFileInvalid;
  header = TDBHeader::Decode(block.data());
  // The stream moves to the offset the file names, not to kDataOffset.
  in.SetPosition(dataOffset);
  return version == kFileFormatVersion ? kFileCurrent : kFileNeedsUpgrade;
}

bool ReadTextSlotBlock(IInputStream& in, uint32_t formatVersion, TTextSlots& slots) {
  std::array<uint8_t, kTextSlotBlockSize> block{};
  in.SetPosition(kTextSlotsOffset);
  // From version 440 the block is 80 bytes of ids and stamps. Older files hold 40 bytes of ids,
  // whose stamps become 0. slots is assigned only after a full read.
  if (formatVersion >= kFirstStampedSlotsVersion) {
    if (in.Read(block.data(), kTextSlotBlockSize) != kTextSlotBlockSize) return false;
    slots = DecodeTextSlots(block.data());
    return true;
  }
  constexpr uint32_t kIdBlockSize = 8 * kTextSlotCount;
  if (in.Read(block.data(), kIdBlockSize) != kIdBlockSize) return false;
  for (int i = 0; i < kTextSlotCount; ++i) slots[i] = TTextSlot{DecodeU64(block.data() + 8 * i), 0};
  return true;
}

bool TCoreDB::WriteFileHeader(IOutputStream& out) const {
  return WriteHeaderArea(out, dbHeader, textSlots);
}

TFileHeaderStatus TCoreDB::ReadFileHeader(IInputStream& in, TDBHeader& header, uint32_t& version) {
  return ReadHeaderArea(in, header, version);
}

}  // namespace dalvo
