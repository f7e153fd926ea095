#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "db/core/core_db.h"
#include "db/core/db_header.h"
#include "db/entries/entry_factory.h"
#include "db/entries/streams.h"

namespace dalvo {

// The database an old block-format file converts into, filled entry by entry
// under the ids the conversion computes and written as a file of format
// version 410. Entries and texts are filed as read, with change stamp 0 and
// no undo step, as a load of a file would file them.
class TConvertedDataBase : public TCoreDB {
 public:
  // The format version of converted files: before the compressed body and
  // before the text slots carried stamps.
  static constexpr uint32_t kFormatVersion = 410;

  TEntryPtr CreateEntry(uint32_t typeCode) override { return CreateEntryOfType(typeCode); }
  // No tree order is kept: the outputs stay as they are.
  void GetSortOrder(uint64_t, int32_t&, uint8_t&) const override {}

  // Files an entry under its header id with stamp 0. An entry whose id is 0
  // or already held by its table is dropped (the first one stays): false.
  bool PutEntry(TEntryPtr entry);
  // Files a text under id with stamp 0, an empty one too (written as a text
  // record of no characters); id 0 or an id already filed gives false and
  // files nothing.
  bool PutText(uint64_t id, std::u16string text);

  void SetHeaderBlock(const TDBHeader& header) { dbHeader = header; }
  // Text ids of the five text slots (stamps do not exist in version 410).
  void SetSlotTextId(int slot, uint64_t textId);

  // The whole file: the header area of version 410 (header block at 32, the
  // five slot text ids at 512, zeros elsewhere up to 1024), then the plain
  // record stream.
  void WriteFile(IOutputStream& out) const;

 private:
  // The ids of empty texts, which the pool of a database never holds.
  std::set<uint64_t> emptyTexts_;
};

}  // namespace dalvo
