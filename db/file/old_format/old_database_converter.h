#pragma once

#include <cstdint>
#include <string>

#include "db/entries/streams.h"
#include "db/file/old_format/converted_database.h"
#include "db/file/old_format/old_id_map.h"

namespace dalvo {

// Converts a database file of the old block format (format versions 280 to
// 399) into a database of the current record format, written as a file of
// format version 410. Two passes over the blocks: the first finds the
// built-in currencies, the second converts every text and record block.
//
// The administrator's password, stored shifted in an old text block, is
// decoded and kept only as a hash record in the header block; its text is not
// taken into the converted database.
//
// One object converts one file.
class TOldDataBaseConverter {
 public:
  // Id offsets drawn from the environment's random numbers.
  TOldDataBaseConverter();
  explicit TOldDataBaseConverter(OldIdMap ids);

  // Reads the old file and builds the converted database. False, with the
  // input only read, when it is not a file of the old block format, is too
  // short for its header values, has its first block inside them or beyond
  // its end, has a block cut by its end, or its password cannot be hashed.
  bool Convert(IInputStream& in);

  // The converted database; complete once Convert returned true.
  const TConvertedDataBase& Result() const { return db_; }
  const OldIdMap& Ids() const { return ids_; }
  // Writes the converted file of format version 410 from out's start.
  void Write(IOutputStream& out) const { db_.WriteFile(out); }

 private:
  // The values the old file header keeps at fixed offsets.
  struct TOldFileValues {
    uint32_t firstBlock = 0;
    double periodFirstDay = 0;
    double periodLastDay = 0;
    uint32_t focusedAccount = 0;
    uint32_t defaultCurrency = 0;
    uint32_t passwordText = 0;
    uint32_t slotTexts[4] = {};
  };

  static bool ReadFileValues(IInputStream& in, TOldFileValues& values);
  // First pass: the built-in currencies, into the id map.
  bool FindBuiltInCurrencies(IInputStream& in, uint64_t firstBlock);
  // Second pass: every text and record block, into the database. The text
  // of the block named passwordText (when not 0) goes to password instead.
  bool ConvertBlocks(IInputStream& in, uint64_t firstBlock, uint32_t passwordText,
                     std::u16string& password);
  // The header block and text slots; false when the password cannot be
  // hashed.
  bool SetHeaderValues(const TOldFileValues& values, const std::u16string& storedPassword);

  OldIdMap ids_;
  TConvertedDataBase db_;
};

// Converts the old file read from in and writes the converted file of format
// version 410 to out; false, with nothing written, when it cannot be
// converted.
bool ConvertOldDataBase(IInputStream& in, IOutputStream& out);

}  // namespace dalvo
