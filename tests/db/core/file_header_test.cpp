/*
 * Checks the 1024-byte header area that WriteFileHeader emits and ReadFileHeader parses. The area
 * begins with the data offset and the format version, then a nine-byte signature, then the
 * TDBHeader fields at fixed offsets, and from byte 512 a block of text slots that
 * ReadTextSlotBlock reads. HeaderArea writes a header through a TestCoreDB into memory, and
 * AreaOfVersion patches the version word of that output, so every reading test starts from one
 * known image. The reading tests cover the status for each version band, the signature rule, short
 * input, where the stream is left, and clamping of the stored password length.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/record_bytes.h"
#include "tests/db/core/test_core_db.h"

namespace dalvo {
namespace {

using testing::ByteImage;
using testing::TestClock;
using testing::TestCoreDB;

// Each field has a value with distinct bytes, so a field written at the wrong offset, width or
// byte order shows in the byte comparison.
TDBHeader SampleHeader() {
  TDBHeader h;
  h.databaseId = 0x1122334455667788ull;
  h.stamp = 0x0102030405060708ull;
  h.creationMark = 10000;
  h.firstDayOfWeek = 6;
  h.defaultCurrencyId = 0xA1A2A3A4A5A6A7A8ull;
  h.accountsPanelItemId = 0xB1B2B3B4B5B6B7B8ull;
  // A negative day checks that the period bounds are written as signed 32-bit values.
  h.periodFirstDay = ADate(-3);
  h.periodLastDay = ADate(19999);
  h.passwordLength = 3;
  h.password[0] = u'p';
  h.password[1] = 0xD83D;  // a lone high surrogate is kept as it is
  h.password[2] = u'w';
  // Unit 59 lies beyond passwordLength, so the whole 60-unit field must be written and read, not
  // only the used part.
  h.password[59] = 0xFFFF;
  h.passwordStamp = 0xC1C2C3C4C5C6C7C8ull;
  return h;
}

std::vector<uint8_t> HeaderArea(const TDBHeader& header, const TTextSlots& slots) {
  TestCoreDB db;
  db.dbHeader = header;
  db.textSlots = slots;
  MemoryOutputStream out;
  out.SetPosition(77);  // written from the start whatever the position
  EXPECT_TRUE(db.WriteFileHeader(out));
  // Writing ends at byte 1024, the offset the area itself records.
  EXPECT_EQ(out.GetPosition(), 1024u);
  return out.Bytes();
}

TEST(FileHeaderTest, HeaderAreaIsLaidOutByteForByte) {
  TestClock clock;
  TTextSlots slots;
  for (int i = 0; i < kTextSlotCount; ++i) slots[i] = TTextSlot{100u + i, 200u + i};
  const std::vector<uint8_t> bytes = HeaderArea(SampleHeader(), slots);

  ByteImage expected(1024);
  // Data offset 1024 and version 440, the version the reader reports as current.
  expected.U32(0, 1024).U32(4, 440);
  // The signature's nine characters start at byte 8, with no terminating zero.
  for (size_t i = 0; i < 9; ++i) expected.U8(8 + i, static_cast<uint8_t>("Dalvo DBE"[i]));
  expected.U64(32, 0x1122334455667788ull)
      .U64(40, 0x0102030405060708ull)
      .U32(48, 10000)
      .U8(52, 6)
      .U64(56, 0xA1A2A3A4A5A6A7A8ull)
      .U64(64, 0xB1B2B3B4B5B6B7B8ull)
      .I32(72, -3)
      .I32(76, 19999)
      .U8(80, 3)
      .U16(82, u'p')
      .U16(84, 0xD83D)
      .U16(86, u'w')
      .U16(82 + 2 * 59, 0xFFFF)
      .U64(204, 0xC1C2C3C4C5C6C7C8ull);
  // Each slot takes 16 bytes from byte 512: its id, then its second value.
  for (int i = 0; i < kTextSlotCount; ++i)
    expected.U64(512 + 16 * i, 100u + i).U64(520 + 16 * i, 200u + i);
  EXPECT_EQ(bytes, expected.Bytes());
}

TEST(FileHeaderTest, WrittenHeaderReadsBackWithTheStreamAtTheRecords) {
  TestClock clock;
  TTextSlots slots;
  slots[4] = TTextSlot{9, 10};
  std::vector<uint8_t> bytes = HeaderArea(SampleHeader(), slots);
  MemoryInputStream in(bytes);
  TDBHeader read;
  uint32_t version = 0;
  EXPECT_EQ(TCoreDB::ReadFileHeader(in, read, version), kFileCurrent);
  EXPECT_EQ(version, 440u);
  EXPECT_EQ(read, SampleHeader());
  // The reader leaves the stream at the data offset, which is where ReadTextSlotBlock is called
  // next.
  EXPECT_EQ(in.GetPosition(), 1024u);
  // Only passwordLength units (3) are taken, so the lone surrogate is kept and the 0xFFFF at unit
  // 59 is left out.
  EXPECT_EQ(read.PasswordText(), std::u16string(u"p\xD83Dw", 3));

  TTextSlots readSlots;
  ASSERT_TRUE(ReadTextSlotBlock(in, version, readSlots));
  EXPECT_EQ(readSlots, slots);
}

// A header area with the given version (and a sample header block).
std::vector<uint8_t> AreaOfVersion(uint32_t version) {
  std::vector<uint8_t> bytes = HeaderArea(SampleHeader(), TTextSlots{});
  EncodeU32(bytes.data() + 4, version);
  return bytes;
}

TEST(FileHeaderTest, EveryVersionBandHasItsStatus) {
  TestClock clock;
  struct Case {
    uint32_t version;
    uint8_t status;
  };
  const Case cases[] = {
      {0x80000440u, kFileNewerVersion},
      {441, kFileNewerVersion},
      {440, kFileCurrent},
      {439, kFileNeedsUpgrade},
      {430, kFileNeedsUpgrade},
      {400, kFileNeedsUpgrade},
      {399, kFileOldBlockFormat},
      {280, kFileOldBlockFormat},
      {279, kFileTooOld},
      {0, kFileTooOld},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = AreaOfVersion(c.version);
    MemoryInputStream in(bytes);
    TDBHeader read;
    read.databaseId = 1;
    uint32_t version = 0;
    EXPECT_EQ(TCoreDB::ReadFileHeader(in, read, version), c.status) << c.version;
    EXPECT_EQ(version, c.version);
    // Only the current and needs-upgrade statuses read the header block; for the others the
    // destination keeps the databaseId of 1 set above.
    const bool readsBlock = c.status == kFileCurrent || c.status == kFileNeedsUpgrade;
    EXPECT_EQ(read.databaseId, readsBlock ? SampleHeader().databaseId : 1u) << c.version;
  }
}

TEST(FileHeaderTest, SignatureIsComparedUpToItsFirstZeroByteAndOnlyNineBytes) {
  TestClock clock;
  struct Case {
    const char* name;
    size_t offset;
    uint8_t byte;
    uint8_t status;
  };
  // Bytes 8 to 16 hold the signature, so offset 17 is past it and offset 16 is its last character.
  const Case cases[] = {
      {"byte 17 set", 17, 'X', kFileCurrent},  // the tenth byte is never looked at
      {"cut by a zero", 16, 0, kFileInvalid},  // "Dalvo DB"
      {"another letter", 8, 'd', kFileInvalid},
      {"zero first", 8, 0, kFileInvalid},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = AreaOfVersion(440);
    bytes[c.offset] = c.byte;
    MemoryInputStream in(bytes);
    TDBHeader read;
    uint32_t version = 0;
    EXPECT_EQ(TCoreDB::ReadFileHeader(in, read, version), c.status) << c.name;
    // The version word is returned even when the signature is refused.
    EXPECT_EQ(version, 440u) << c.name;  // stored whatever the signature
  }
}

TEST(FileHeaderTest, ShortFilesAndCutHeaderBlocksAreInvalidAndLeaveTheDestinationAlone) {
  TestClock clock;
  const std::vector<uint8_t> full = AreaOfVersion(440);
  TDBHeader previous;
  previous.databaseId = 99;
  previous.passwordLength = 5;
  // Every length here is below 212, which the last read shows is enough for the whole header
  // block.
  for (size_t length : {size_t{0}, size_t{7}, size_t{16}, size_t{17}, size_t{100}, size_t{211}}) {
    MemoryInputStream in(full.data(), length);
    TDBHeader read = previous;
    uint32_t version = 0;
    EXPECT_EQ(TCoreDB::ReadFileHeader(in, read, version), kFileInvalid) << length;
    EXPECT_EQ(read, previous) << length;
  }
  // A block read whole replaces every field, none kept from before.
  MemoryInputStream in(full.data(), 212);
  // Starts from a different passwordLength, so a full read must overwrite it with 3 from the
  // sample.
  TDBHeader read = previous;
  uint32_t version = 0;
  EXPECT_EQ(TCoreDB::ReadFileHeader(in, read, version), kFileCurrent);
  EXPECT_EQ(read, SampleHeader());
}

TEST(FileHeaderTest, TheStreamIsLeftAtTheDataOffsetTheFileNames) {
  TestClock clock;
  for (uint32_t version : {400u, 440u}) {
    std::vector<uint8_t> bytes = AreaOfVersion(version);
    // An offset beyond the 1024-byte area, for both an upgrade version and the current one.
    EncodeU32(bytes.data(), 2000);
    MemoryInputStream in(bytes);
    TDBHeader read;
    uint32_t v = 0;
    TCoreDB::ReadFileHeader(in, read, v);
    EXPECT_EQ(in.GetPosition(), 2000u);
  }
}

TEST(FileHeaderTest, OlderTextSlotBlocksHoldOnlyIdsAndCutBlocksAreRefused) {
  std::vector<uint8_t> bytes(1024, 0);
  // Ten 64-bit ids packed 8 bytes apart from byte 512, the id-only layout.
  for (int i = 0; i < 10; ++i) EncodeU64(bytes.data() + 512 + 8 * i, 50u + i);
  MemoryInputStream in(bytes);
  TTextSlots slots;
  ASSERT_TRUE(ReadTextSlotBlock(in, 439, slots));
  for (int i = 0; i < kTextSlotCount; ++i) EXPECT_EQ(slots[i], (TTextSlot{50u + i, 0}));
  // Each read starts at byte 512 whatever the stream's position, and the paired layout reads the
  // same bytes as id-and-value pairs, so slot 1, 16 bytes in, is 52 and 53.
  ASSERT_TRUE(ReadTextSlotBlock(in, 440, slots));
  EXPECT_EQ(slots[1], (TTextSlot{52, 53}));

  MemoryInputStream cut(bytes.data(), 512 + 79);
  TTextSlots untouched;
  untouched[0].textId = 1;
  EXPECT_FALSE(ReadTextSlotBlock(cut, 440, untouched));
  EXPECT_EQ(untouched[0].textId, 1u);
  // The 79 bytes past 512 are too few for the paired layout but enough for the id-only one.
  EXPECT_TRUE(ReadTextSlotBlock(cut, 430, untouched));
}

TEST(FileHeaderTest, AStoredPasswordLengthAboveTheFieldIsHeldAtItsCapacity) {
  TestClock clock;
  std::vector<uint8_t> bytes = AreaOfVersion(440);
  // Byte 80 is the stored password length, here set above the 60-unit field.
  bytes[80] = 200;
  MemoryInputStream in(bytes);
  TDBHeader read;
  uint32_t version = 0;
  ASSERT_EQ(TCoreDB::ReadFileHeader(in, read, version), kFileCurrent);
  EXPECT_EQ(read.passwordLength, 60);
  EXPECT_EQ(read.PasswordText().size(), 60u);
}

}  // namespace
}  // namespace dalvo
