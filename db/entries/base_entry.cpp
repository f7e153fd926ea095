/*
 * Provides the shared stream helpers of stored entries. The header is encoded into a fixed buffer
 * and written in one call. Record parts are read or written whole, and a read fails unless every
 * byte arrived.
 */
#include "db/entries/base_entry.h"

namespace dalvo {

uint32_t TBaseEntry::WriteHeader(IOutputStream& out) const {
  uint8_t bytes[THeader::kSize];
  header.Encode(bytes);
  return out.Write(bytes, THeader::kSize);
}

bool TBaseEntry::ReadPart(IInputStream& in, RecordImage& image) {
  uint32_t size = static_cast<uint32_t>(image.size());
  return in.Read(image.data(), size) == size;
}

uint32_t TBaseEntry::WritePart(IOutputStream& out, const RecordImage& image) {
  return out.Write(image.data(), static_cast<uint32_t>(image.size()));
}

bool TBaseEntry::ReadParts(IInputStream& in, std::initializer_list<RecordImage*> parts) {
  for (RecordImage* part : parts) {
    if (!ReadPart(in, *part)) return false;
  }
  return true;
}

}  // namespace dalvo
