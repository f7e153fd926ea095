#pragma once

#include <cstdint>
#include <initializer_list>

#include "db/entries/entry_store.h"
#include "db/entries/header.h"
#include "db/entries/memory_pool.h"
#include "db/entries/record_image.h"
#include "db/entries/streams.h"

namespace dalvo {

// Base of every stored entry: the header plus the operations through which the
// store saves, loads, files and destroys entries without knowing their class.
class TBaseEntry {
 public:
  TBaseEntry(uint32_t typeCode, uint32_t version, uint32_t recordSize) {
    header.typeCode = typeCode;
    header.version = version;
    header.recordSize = recordSize;
  }
  virtual ~TBaseEntry() = default;

  // Entries come from the small-block pool: a database holds millions.
  static void* operator new(size_t bytes) { return TSmallBlockPool::Allocate(bytes); }
  static void operator delete(void* block, size_t bytes) noexcept {
    TSmallBlockPool::Release(block, bytes);
  }

  // Writes the 40 header bytes in one write; returns the stream's count.
  uint32_t WriteHeader(IOutputStream& out) const;
  // Moves the in-memory texts (and tags, filters) into the database.
  virtual void StoreTexts(IEntryStore& db) = 0;
  // Releases the texts and link entries from the database (entry deletion).
  virtual void ReleaseTexts(IEntryStore& db) = 0;
  // Empties the in-memory texts and lists; the ids in the record stay.
  virtual void ClearTexts() = 0;
  // Writes the fixed record; returns the count of the last block written.
  virtual uint32_t WriteRecord(IOutputStream& out) const = 0;
  // Reads the fixed record stored in the given format version; false when
  // the version is not read or the stream ran short.
  virtual bool ReadRecord(IInputStream& in, uint32_t storedVersion) = 0;
  // Id of the entry a link entry belongs to; 0 for every other class.
  virtual uint64_t GetLinkId() const { return 0; }
  virtual uint8_t GetTableIndex() const = 0;
  // Fills the in-memory texts (and tags, filters, tree order) from the database.
  virtual void LoadTexts(IEntryStore& db) = 0;

  // A copy of the entry of the same class, header and in-memory values included.
  virtual TEntryPtr Clone() const = 0;

  void SetAccess(uint8_t readOnlyFlag, uint8_t hiddenFlag, uint64_t ownerUserId) {
    header.readOnly = readOnlyFlag;
    header.hidden = hiddenFlag;
    header.ownerId = ownerUserId;
  }
  void AdvanceStamp(uint32_t count) { header.stamp += count; }

  THeader header;

 protected:
  TBaseEntry(const TBaseEntry&) = default;
  TBaseEntry& operator=(const TBaseEntry&) = default;

  // Reads exactly image.size() bytes into image; false on a short read.
  static bool ReadPart(IInputStream& in, RecordImage& image);
  // Writes the image in one write; returns the stream's count.
  static uint32_t WritePart(IOutputStream& out, const RecordImage& image);
  // Reads the parts in order, each only when the one before was read in full.
  static bool ReadParts(IInputStream& in, std::initializer_list<RecordImage*> parts);
};

}  // namespace dalvo
