// Reading the pieces of old block-format files: the block chain, the text
// blocks and the id rules of a conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/entries/environment.h"
#include "db/file/old_format/old_format.h"
#include "tests/db/file/old_format/old_file_writer.h"

namespace dalvo {
namespace {

using testing::old_file::BlockOptions;
using testing::old_file::Currency;
using testing::old_file::OldFileWriter;

// What Walk records of each block the chain yields: its start offset, type code, data size and
// whether it is free or empty.
struct WalkedBlock {
  uint64_t start;
  uint8_t type;
  uint32_t dataSize;
  bool isVoid;
};

// Walks the chain from offset 1024, where the writer puts the first block, and reports through
// damaged whether the walk stopped on a block that leaves the file.
std::vector<WalkedBlock> Walk(const std::vector<uint8_t>& file, bool& damaged) {
  MemoryInputStream in(file);
  TOldBlockChain chain(in, 1024);
  std::vector<WalkedBlock> blocks;
  TOldBlock block;
  // Next returns false both at a clean end and on damage; only Damaged tells the two apart.
  while (chain.Next(block)) {
    blocks.push_back({block.start, block.typeCode, block.dataSize, block.IsVoid()});
  }
  damaged = chain.Damaged();
  return blocks;
}

TEST(OldBlockChain, SizeFieldZeroTakesTheSizeClassOfTextTypesOnly) {
  std::vector<uint8_t> file = OldFileWriter()
                                  .Block(3, 10, std::vector<uint8_t>(256, 'a'), {.sizeField = 0})
                                  .Block(9, 11, {}, {.sizeField = 0})
                                  .Block(7, 12, std::vector<uint8_t>(65536), {.sizeField = 0})
                                  .Block(110, 13, {}, {.sizeField = 0})
                                  .Block(115, 14, std::vector<uint8_t>(5), {.state = 1})
                                  .Block(0, 15, std::vector<uint8_t>(3))
                                  .Bytes();
  // damaged starts true so the check shows that Walk cleared it.
  bool damaged = true;
  std::vector<WalkedBlock> blocks = Walk(file, damaged);
  EXPECT_FALSE(damaged);
  ASSERT_EQ(blocks.size(), 6u);
  // Class 3 holds 256 bytes: the next block starts 268 bytes later.
  EXPECT_EQ(blocks[0].dataSize, 256u);
  EXPECT_EQ(blocks[1].start, 1024u + 268);
  EXPECT_EQ(blocks[1].dataSize, 0u);  // type 9 is no size class
  // The type 9 block has no data, so it takes only its 12-byte header.
  EXPECT_EQ(blocks[2].start, blocks[1].start + 12);
  // Type 7 with size field 0 takes its size class of 65536 bytes.
  EXPECT_EQ(blocks[2].dataSize, 65536u);
  // Type 110 is not a text type, so size field 0 means no data.
  EXPECT_EQ(blocks[3].dataSize, 0u);
  // Free and empty blocks are walked over, whatever their type.
  EXPECT_FALSE(blocks[3].isVoid);
  // State 1 or type 0 makes a block void; the type 110 block with no data is not void.
  EXPECT_TRUE(blocks[4].isVoid);
  EXPECT_TRUE(blocks[5].isVoid);
  // The last block's 12-byte header and 3 data bytes end exactly at the end of the file.
  EXPECT_EQ(blocks[5].start + 12 + 3, file.size());
}

TEST(OldBlockChain, EndsAsDamagedWhereABlockLeavesTheFile) {
  const std::vector<uint8_t> good = OldFileWriter().Block(1, 10, std::vector<uint8_t>(16)).Bytes();
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    size_t blocksBefore;
  } cases[] = {
      {"header cut by the end", OldFileWriter().Raw({0, 1, 0, 0, 7}).Bytes(), 0},
      {"size past the end",
       OldFileWriter()
           .Block(1, 10, std::vector<uint8_t>(16))
           .Block(8, 11, {1, 2}, {.sizeField = 3})
           .Bytes(),
       1},
      {"size class past the end",
       OldFileWriter().Block(4, 10, std::vector<uint8_t>(1023), {.sizeField = 0}).Bytes(), 0},
      // 0xFFFFFFF4 + 12 wraps a 32-bit position back onto the block itself.
      {"size looping back", OldFileWriter().Block(1, 10, {}, {.sizeField = 0xFFFFFFF4u}).Bytes(),
       0},
  };
  // blocksBefore counts the blocks yielded before the damaged one; the damaged block itself is
  // never yielded.
  for (const Case& c : cases) {
    bool damaged = false;
    EXPECT_EQ(Walk(c.file, damaged).size(), c.blocksBefore) << c.what;
    EXPECT_TRUE(damaged) << c.what;
  }
  // A file of one well-formed block is the control: one block and no damage.
  bool damaged = true;
  EXPECT_EQ(Walk(good, damaged).size(), 1u);
  EXPECT_FALSE(damaged);
}

TEST(OldBlockChain, FirstBlockAtTheEndHasNoBlocksAndBeyondIsDamage) {
  std::vector<uint8_t> file = OldFileWriter().Bytes();  // 1024 bytes, no blocks
  MemoryInputStream in(file);
  TOldBlock block;
  // A first block offset equal to the file size gives a chain with no blocks and no damage.
  TOldBlockChain atEnd(in, file.size());
  EXPECT_FALSE(atEnd.Next(block));
  EXPECT_FALSE(atEnd.Damaged());
  // One byte past the end is damage.
  TOldBlockChain beyond(in, file.size() + 1);
  EXPECT_FALSE(beyond.Next(block));
  EXPECT_TRUE(beyond.Damaged());
}

TEST(OldBlockChain, RecordsShorterThanTheirTypeReadOnToTheEndOfTheFile) {
  std::vector<uint8_t> file = OldFileWriter()
                                  .Block(110, 10, {1, 2, 3, 4})
                                  .Block(1, 11, std::vector<uint8_t>(16, 0xEE))
                                  .Block(110, 12, {5, 6})
                                  .Bytes();
  MemoryInputStream in(file);
  TOldBlockChain chain(in, 1024);
  TOldBlock block;
  ASSERT_TRUE(chain.Next(block));
  // The block's 4 bytes, the next block's header, then its data.
  RecordImage record = chain.ReadRecord(block, 20);
  // Little-endian: the bytes 1, 2, 3, 4 read as 0x04030201.
  EXPECT_EQ(record.U32(0), 0x04030201u);
  EXPECT_EQ(record.U8(4), 0);  // state
  EXPECT_EQ(record.U8(5), 1);  // type
  // Record offsets 4 to 19 cover the next block: state byte, type byte, two more bytes, the 32-bit
  // old id, the 32-bit size and then data. This matches the 12-byte header seen above.
  EXPECT_EQ(record.U32(8), 11u);
  EXPECT_EQ(record.U32(12), 16u);
  EXPECT_EQ(record.U32(16), 0xEEEEEEEEu);
  // The walk goes on with the next block all the same.
  ASSERT_TRUE(chain.Next(block));
  EXPECT_EQ(block.oldId, 11u);
  ASSERT_TRUE(chain.Next(block));
  // The last block has 2 bytes and nothing follows it, so the other 18 bytes of the 20-byte record
  // read as zero.
  record = chain.ReadRecord(block, 20);
  EXPECT_EQ(record.U16(0), 0x0605u);
  for (size_t i = 2; i < 20; ++i) EXPECT_EQ(record.U8(i), 0) << "beyond the file at " << i;
  // Reading a record past the end of the file does not mark the chain as damaged.
  EXPECT_FALSE(chain.Next(block));
  EXPECT_FALSE(chain.Damaged());
}

TEST(OldTextBlocks, ReadUpToTheirEndOrFirstZero) {
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    bool wide;
    std::u16string text;
  } cases[] = {
      {"8-bit, full block: the last byte is never text", std::vector<uint8_t>(16, 'x'), false,
       std::u16string(15, u'x')},
      {"8-bit, zero ends it", {'a', 'b', 0, 'c', 'd'}, false, u"ab"},
      {"8-bit, one byte only", {'a'}, false, u""},
      {"8-bit, no data", {}, false, u""},
      {"UTF-16, full block", std::vector<uint8_t>(16, 0x41), true, std::u16string(8, u'\x4141')},
      {"UTF-16, zero unit ends it", {'h', 0, 'i', 0, 0, 0, 'x', 0}, true, u"hi"},
      {"UTF-16, odd last byte ignored", {'h', 0, 'i', 0, 'x'}, true, u"hi"},
      {"UTF-16, high bytes kept", {0x1A, 0x04, 0xAC, 0x20}, true, u"\u041A\u20AC"},
  };
  // Narrow texts depend on the environment's code page, so the environment is fixed here.
  FixedEnvironment env;
  ScopedEnvironment scope(env);
  for (const Case& c : cases) {
    // Narrow blocks stop at the first zero and never use their last byte. Wide blocks read
    // little-endian 16-bit units up to a zero unit or the last whole unit, so a full 16-byte block
    // gives all 8 units.
    EXPECT_EQ(c.wide ? ReadWideTextBlock(c.data) : ReadNarrowTextBlock(c.data), c.text) << c.what;
  }
}

TEST(OldTextBlocks, EightBitTextsFollowTheLegacyCodePage) {
  const std::vector<uint8_t> data = {0x80, 0xC0, 0xE9, 0x81, 'A', 0};
  struct Case {
    int environmentCodePage;
    std::u16string text;
  } cases[] = {
      // Windows-1252: euro sign, A grave, e acute; 0x81 is undefined and
      // keeps its value, as Windows converts it.
      {1252, u"\u20AC\u00C0\u00E9\u0081A"},
      // Windows-1251: Cyrillic.
      {1251, u"\u0402\u0410\u0439\u0403A"},
      // Any other code page reads as Windows-1252.
      {437, u"\u20AC\u00C0\u00E9\u0081A"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh environment, so each code page is in force only inside its own scope.
    FixedEnvironment env;
    env.codePage = c.environmentCodePage;
    ScopedEnvironment scope(env);
    EXPECT_EQ(ReadNarrowTextBlock(data), c.text) << c.environmentCodePage;
  }
}

TEST(OldIdRules, EntryAndTextIdsFollowTheOffsets) {
  // Entry offset 1000777 and text offset 3000555.
  OldIdMap ids(1000777, 3000555);
  struct Case {
    uint64_t oldId, entryId, textId;
  } cases[] = {
      {0, 0, 0},
      {1, 2, 3000556},  // the old roots 1 to 3 become 2 to 4
      {3, 4, 3000558},
      {4, 4, 3000559},
      {99, 99, 3000654},
      {100, 1000877, 3000655},
      {0xFFFFFFFF, 0xFFFFFFFFull + 1000777, 0xFFFFFFFFull + 3000555},
  };
  for (const Case& c : cases) {
    // Old ids 1 to 3 become 2 to 4, other ids below 100 keep their value, and 100 and up get the
    // entry offset: 100 + 1000777 = 1000877. 0 stays 0.
    EXPECT_EQ(ids.MapOldId(c.oldId, false), c.entryId) << c.oldId;
    // An empty currency map changes nothing.
    EXPECT_EQ(ids.MapOldId(c.oldId, true), c.entryId) << c.oldId;
    // Any nonzero old id gets the text offset: 1 becomes 3000556. The results are 64-bit, so the
    // largest 32-bit id does not wrap.
    EXPECT_EQ(ids.ShiftOldId(c.oldId), c.textId) << c.oldId;
  }
}

TEST(OldIdRules, RandomOffsetsStayInTheirRanges) {
  FixedEnvironment env;
  ScopedEnvironment scope(env);
  // Fifty draws check that each offset stays between its base and its base plus 32767.
  for (int i = 0; i < 50; ++i) {
    OldIdMap ids = OldIdMap::WithRandomOffsets();
    EXPECT_GE(ids.EntryIdOffset(), 1000000u);
    EXPECT_LE(ids.EntryIdOffset(), 1032767u);
    EXPECT_GE(ids.TextIdOffset(), 3000000u);
    EXPECT_LE(ids.TextIdOffset(), 3032767u);
  }
}

RecordImage CurrencyRecord(const std::string& code, uint8_t builtIn) {
  Currency currency;
  currency.code = code;
  currency.builtIn = builtIn;
  // The writer's currency bytes are copied into a record image, so the map reads the same layout
  // as a file block.
  std::vector<uint8_t> bytes = currency.Bytes();
  RecordImage image(bytes.size());
  std::copy(bytes.begin(), bytes.end(), image.data());
  return image;
}

TEST(OldIdRules, BuiltInCurrenciesMapToTheirStandardRow) {
  struct Case {
    std::string code;
    uint8_t builtIn;
    uint64_t mapped;  // 0: not in the map
  } cases[] = {
      {"USD", 1, 100000}, {"EUR", 7, 100001}, {"ZAR", 1, 100064}, {"EUR", 0, 0},  // not built in
      {"TMT", 1, 0},  // an additional currency only
      {"eur", 1, 0},  // letter case counts
      {"EU", 1, 0},   // the zero third byte is part of the code
  };
  for (const Case& c : cases) {
    // A fresh map per case, so only that case's currency can be in it.
    OldIdMap ids(1000000, 3000000);
    // Any nonzero built-in flag counts: EUR with 7 maps like a flag of 1.
    ids.AddBuiltInCurrency(500, CurrencyRecord(c.code, c.builtIn));
    // A currency not in the map falls back to the computed id 500 + 1000000.
    const uint64_t expected = c.mapped != 0 ? c.mapped : 1000500;
    EXPECT_EQ(ids.MapOldId(500, true), expected) << c.code;
    // MapOldId with false never uses the currency map.
    EXPECT_EQ(ids.MapOldId(500, false), 1000500u) << c.code;
    EXPECT_EQ(ids.Currencies().size(), c.mapped != 0 ? 1u : 0u) << c.code;
  }
}

TEST(OldIdRules, ALaterCurrencyOfTheSameOldIdWins) {
  OldIdMap ids(1000000, 3000000);
  ids.AddBuiltInCurrency(500, CurrencyRecord("USD", 1));
  ids.AddBuiltInCurrency(500, CurrencyRecord("GBP", 1));
  ids.AddBuiltInCurrency(501, CurrencyRecord("EUR", 1));
  // The second record under old id 500 replaced USD, so 500 maps to GBP's standard id 100002.
  EXPECT_EQ(ids.MapOldId(500, true), 100002u);
  // OldIdMapLowerBound returns the first mapped old id not below its argument; 501 is the last
  // one, so 502 gives end().
  auto found = ids.OldIdMapLowerBound(500);
  ASSERT_NE(found, ids.Currencies().end());
  EXPECT_EQ(found->first, 500u);
  EXPECT_EQ(ids.OldIdMapLowerBound(502), ids.Currencies().end());
}

TEST(OldIdRules, CurrencyCodeBytesAreSignExtended) {
  RecordImage record = CurrencyRecord("", 1);
  // Offsets 17 to 19 hold the three code bytes.
  record.PutU8(17, 'R');
  record.PutU8(18, 0xE9);
  record.PutU8(19, 0);
  // Each byte is taken as signed, so 0xE9 becomes 0xFFE9, and the zero byte stays as a third unit.
  EXPECT_EQ(OldCurrencyCode(record), std::u16string(u"R\uFFE9\0", 3));
}

}  // namespace
}  // namespace dalvo
