/*
 * Tests the currency and exchange-rate entries: what a new entry holds, the exact 32-byte record
 * each one writes, reading that record back, and refusing other versions and short records. The
 * paired helpers FilledCurrency and FilledCurrencyBytes give one entry and the bytes it must
 * produce, and several tests check against them. Texts go through a FakeEntryStore: StoreTexts
 * sets the id fields in the record, LoadTexts fills the strings from those ids, and ReleaseTexts
 * removes the texts from the store.
 */
#include "db/entries/currency.h"

#include <gtest/gtest.h>

#include <array>

#include "support/fake_entry_store.h"
#include "support/record_bytes.h"
#include "support/record_read_checks.h"

namespace dalvo {
namespace {

using testing::ByteImage;
using testing::FakeEntryStore;
using testing::ReadRecordFrom;
using testing::RecordBytes;
using testing::RefusesEveryShortRecord;
using testing::RefusesVersion;

// Sets every stored field to its own value, so a field written at the wrong offset shows up in the
// byte comparison.
TCurrency FilledCurrency() {
  TCurrency c;
  c.symbolTextId = 0x1112131415161718ull;
  c.nameTextId = 0x2122232425262728ull;
  c.reservedValue = 0xA1B2C3D4u;
  c.symbolAfterAmount = 1;
  c.decimalPlaces = 3;
  c.enabled = 0;
  c.codeLocked = 1;
  c.updateRate = 0;
  c.SetCode(u"CHF");
  c.name = u"Swiss franc";  // texts never reach the record
  c.symbol = u"Fr.";
  return c;
}

// The image FilledCurrency must write: symbol text id at 0, name text id at 8, reserved value at
// 16, five one-byte fields at 20 to 24, the three code bytes at 25 to 27, and bytes 28 to 31 left
// as zero pads.
std::vector<uint8_t> FilledCurrencyBytes() {
  return ByteImage(32)
      .U64(0, 0x1112131415161718ull)
      .U64(8, 0x2122232425262728ull)
      .U32(16, 0xA1B2C3D4u)
      .U8(20, 1)
      .U8(21, 3)
      .U8(22, 0)
      .U8(23, 1)
      .U8(24, 0)
      .U8(25, 'C')
      .U8(26, 'H')
      .U8(27, 'F')
      .Bytes();
}

TEST(CurrencyTest, NewCurrencyDefaults) {
  TCurrency c;
  // Type code 100, version 0 and record size 32, the same values the entry factory table lists for
  // this class.
  EXPECT_EQ(c.header, (THeader{0, 0, 0, 100, 0, 32, 0, 0}));
  EXPECT_EQ(c.GetTableIndex(), kTableGeneral);
  EXPECT_EQ(c.GetLinkId(), 0u);
  EXPECT_EQ(c.GetCode(), u"");
  EXPECT_TRUE(c.name.empty());
  EXPECT_TRUE(c.symbol.empty());
  // Symbol before the number, 2 decimals, enabled, in the rate download.
  EXPECT_EQ(RecordBytes(c), ByteImage(32).U8(21, 2).U8(22, 1).U8(24, 1).Bytes());
}

TEST(CurrencyTest, RecordLayoutAndReadBack) {
  TCurrency c = FilledCurrency();
  MemoryOutputStream out;
  // WriteRecord returns the number of bytes written, which here is the whole record.
  EXPECT_EQ(c.WriteRecord(out), 32u);
  EXPECT_EQ(out.Bytes(), FilledCurrencyBytes());

  TCurrency read;
  // The last argument is the version of the stored record; version 0 is read, while version 1 is
  // refused further down.
  ASSERT_TRUE(ReadRecordFrom(read, FilledCurrencyBytes(), 0));
  EXPECT_EQ(read.symbolTextId, c.symbolTextId);
  EXPECT_EQ(read.nameTextId, c.nameTextId);
  EXPECT_EQ(read.reservedValue, c.reservedValue);
  EXPECT_EQ(read.symbolAfterAmount, 1);
  EXPECT_EQ(read.decimalPlaces, 3);
  EXPECT_EQ(read.enabled, 0);
  EXPECT_EQ(read.codeLocked, 1);
  EXPECT_EQ(read.updateRate, 0);
  EXPECT_EQ(read.GetCode(), u"CHF");
  EXPECT_TRUE(read.name.empty()) << "reading a record loads no texts";
}

TEST(CurrencyTest, PadBytesAreIgnoredWhenReadAndWrittenAsZero) {
  auto dirty = FilledCurrencyBytes();
  // Only the four trailing pad bytes are dirtied; the read must ignore them and the write must put
  // out zeros, so the result equals the clean image.
  for (size_t i = 28; i < 32; ++i) dirty[i] = 0xEE;
  TCurrency c;
  ASSERT_TRUE(ReadRecordFrom(c, dirty, 0));
  EXPECT_EQ(RecordBytes(c), FilledCurrencyBytes());
}

TEST(CurrencyTest, RefusesOtherVersionsAndShortRecords) {
  TCurrency c;
  EXPECT_TRUE(RefusesVersion(c, FilledCurrencyBytes(), 1));
  EXPECT_TRUE(RefusesEveryShortRecord(c, FilledCurrencyBytes(), 0));
  // The refusal helpers read into c many times; matching a new TCurrency shows that no failed read
  // left partial values in it.
  EXPECT_EQ(RecordBytes(c), RecordBytes(TCurrency())) << "failed reads left values behind";
}

TEST(CurrencyTest, SetCodeKeepsThreeLowBytesAndGetCodeStopsAtZero) {
  struct Case {
    std::u16string set;
    std::array<uint8_t, 3> bytes;
    std::u16string get;
  };
  const Case cases[] = {
      {u"EURO", {'E', 'U', 'R'}, u"EUR"},
      {u"", {0, 0, 0}, u""},
      {u"US", {'U', 'S', 0}, u"US"},
      {u"\u00A3\u00FFx", {0xA3, 0xFF, 'x'}, u"\u00A3\u00FFx"},  // above 127 stays
      {u"\u0141AB", {0x41, 'A', 'B'}, u"AAB"},                  // only the low 8 bits
  };
  for (const Case& c : cases) {
    TCurrency currency;
    // Starting from nonzero bytes shows that SetCode also clears the positions its input does not
    // reach.
    currency.code = {9, 9, 9};
    currency.SetCode(c.set);
    EXPECT_EQ(currency.code, c.bytes);
    EXPECT_EQ(currency.GetCode(), c.get);
  }

  TCurrency gap;
  // GetCode stops at the first zero byte, so the 'D' after the gap is never returned.
  gap.code = {'U', 0, 'D'};
  EXPECT_EQ(gap.GetCode(), u"U");
}

TEST(CurrencyTest, TextsStoreLoadAndRelease) {
  FakeEntryStore db;
  TCurrency c;
  c.name = u"Euro";
  c.symbol = u"\u20AC";
  // StoreTexts asks the store for an id for each text and writes the ids into the record fields.
  c.StoreTexts(db);
  // The name is stored first.
  EXPECT_EQ(db.texts.at(c.nameTextId), u"Euro");
  EXPECT_EQ(db.texts.at(c.symbolTextId), u"\u20AC");
  EXPECT_LT(c.nameTextId, c.symbolTextId);
  // After storing, the two id fields are the only bytes that differ from a new currency's record.
  EXPECT_EQ(RecordBytes(c), ByteImage(32)
                                .U64(0, c.symbolTextId)
                                .U64(8, c.nameTextId)
                                .U8(21, 2)
                                .U8(22, 1)
                                .U8(24, 1)
                                .Bytes());

  // ClearTexts empties only the strings; the ids stay in the record, and that is what lets the
  // clone load the texts again.
  c.ClearTexts();
  EXPECT_TRUE(c.name.empty() && c.symbol.empty());
  TEntryPtr copy = c.Clone();
  copy->LoadTexts(db);
  EXPECT_EQ(static_cast<TCurrency&>(*copy).name, u"Euro");
  EXPECT_EQ(static_cast<TCurrency&>(*copy).symbol, u"\u20AC");

  const uint64_t nameId = c.nameTextId;
  // Removes both texts from the store and clears the strings, but the id fields keep their values.
  copy->ReleaseTexts(db);
  EXPECT_TRUE(db.texts.empty());
  EXPECT_EQ(db.releasedTexts, 2);
  EXPECT_TRUE(static_cast<TCurrency&>(*copy).name.empty());
  EXPECT_EQ(static_cast<TCurrency&>(*copy).nameTextId, nameId) << "ids in the record stay";
}

TEST(ExRateTest, NewRateDefaultsAndClassFacts) {
  TExRate r;
  EXPECT_EQ(r.header, (THeader{0, 0, 0, 104, 0, 32, 0, 0}));
  EXPECT_EQ(r.GetTableIndex(), kTableExRates);
  EXPECT_EQ(r.GetLinkId(), 0u);
  EXPECT_EQ(r.rate, 1.0);
  EXPECT_EQ(r.day, ADate(0));
  // The rate of 1.0 at offset 16 is the only nonzero byte in a new rate's record.
  EXPECT_EQ(RecordBytes(r), ByteImage(32).F64(16, 1.0).Bytes());
}

TEST(ExRateTest, RecordLayoutReadBackAndRefusals) {
  TExRate r;
  r.firstCurrencyId = 0x0102030405060708ull;
  r.secondCurrencyId = 42;
  r.rate = 0.000123456789;
  r.day = ADate(-5);  // before 1970
  const auto expected =
      ByteImage(32).U64(0, 0x0102030405060708ull).U64(8, 42).F64(16, 0.000123456789).I32(24, -5);
  EXPECT_EQ(RecordBytes(r), expected.Bytes());

  auto dirty = expected.Bytes();
  for (size_t i = 28; i < 32; ++i) dirty[i] = 0x5A;
  TExRate read;
  ASSERT_TRUE(ReadRecordFrom(read, dirty, 0));
  EXPECT_EQ(read.firstCurrencyId, r.firstCurrencyId);
  EXPECT_EQ(read.secondCurrencyId, 42u);
  EXPECT_EQ(read.rate, 0.000123456789);
  EXPECT_EQ(read.day, ADate(-5));
  EXPECT_EQ(RecordBytes(read), expected.Bytes());

  TExRate other;
  EXPECT_TRUE(RefusesVersion(other, expected.Bytes(), 1));
  EXPECT_TRUE(RefusesEveryShortRecord(other, expected.Bytes(), 0));
}

}  // namespace
}  // namespace dalvo
