/*
 * Tests writing the store as a record stream and loading such streams back. It covers the round
 * trip, the order of records, the fixed layout of text and deletion records, how unknown or odd
 * records are skipped, duplicates in an initial load, and how damaged or cut streams stop the
 * load. HeadersOf walks a stream on its own, without the loader, so the tests can find record
 * boundaries and offsets. Populate fills one store with every kind of record for the round-trip
 * test. The load report's counters and stop fields are checked against these boundaries.
 */
#include <gtest/gtest.h>

#include "support/record_bytes.h"
#include "tests/db/core/test_core_db.h"

namespace dalvo {
namespace {

using testing::ByteImage;
using testing::EventNote;
using testing::GeneralNote;
using testing::PutHeader;
using testing::PutText;
using testing::RateNote;
using testing::TestClock;
using testing::TestCoreDB;
using testing::TransactionNote;
using TStop = TLoadReport::TStop;

// The headers of a record stream, in order, with their offsets.
std::vector<std::pair<uint64_t, THeader>> HeadersOf(const std::vector<uint8_t>& bytes) {
  std::vector<std::pair<uint64_t, THeader>> headers;
  uint64_t at = 0;
  // Stops when fewer bytes than a header remain, so a cut stream yields only its whole headers.
  while (at + THeader::kSize <= bytes.size()) {
    THeader h = THeader::Decode(bytes.data() + at);
    headers.push_back({at, h});
    // A deletion record has no body, whatever its size field says. Every other record is followed
    // by recordSize bytes.
    at += THeader::kSize + (h.typeCode == kTypeDeletion ? 0 : h.recordSize);
  }
  return headers;
}

// A store with something of every kind: entries in all five tables, texts
// outside the Basic Multilingual Plane and with a zero unit, tags, tree
// order, budget filters, hidden and read-only entries of another user, and
// deletion records of an entry and its texts and links.
void Populate(TestCoreDB& db) {
  // The title holds characters outside the Basic Multilingual Plane. The note is built with an
  // explicit length of 3 because a plain literal would end at the zero unit.
  const uint64_t note = db.AddNote<GeneralNote>(u"Caf\u00e9 \U0001D11E \U0001F600",
                                                std::u16string(u"a\0b", 3), {11, 12}, 5);
  db.Find<GeneralNote>(note)->SetAccess(1, 1, 7);
  db.AddNote<TransactionNote>(u"Groceries", u"", {12});
  db.AddNote<EventNote>(u"", u"only the second text");
  db.AddNote<RateNote>(u"rate");
  std::u16string longText;  // longer than the loader reads at once
  // Each of the 20001 characters takes two UTF-16 units, which gives 40002 units.
  for (int i = 0; i < 20001; ++i) longText += u"\U0001F4B0";
  db.AddNote<EventNote>(longText);
  const uint64_t gone = db.AddNote<TransactionNote>(u"gone", u"with texts", {13});

  TOwnedEntryList orders;
  auto order = std::make_unique<TSortOrder>();
  order->userId = 7;
  order->itemId = note;
  order->position = -2;
  order->expanded = 1;
  orders.push_back(std::move(order));
  db.StoreLinkedEntries(note, kTypeSortOrder, orders);

  TOwnedEntryList filters;
  for (uint8_t kind : {TBudgetFilter::kAccount, TBudgetFilter::kPayee}) {
    auto filter = std::make_unique<TBudgetFilter>();
    filter->budgetId = note;
    filter->itemId = 300 + kind;
    // One filter of each kind, with item ids 300 plus the kind. Only the account filter excludes.
    filter->exclude = kind == TBudgetFilter::kAccount;
    filter->kind = kind;
    filters.push_back(std::move(filter));
  }
  db.StoreLinkedEntries(note, kTypeBudgetFilter, filters);
  ASSERT_TRUE(db.DeleteEntry(kTableTransactions, gone, true));
}

TEST(RecordWriterTest, WritingALoadedStoreGivesTheSameBytes) {
  TestClock clock;
  TestCoreDB original;
  Populate(original);
  const std::vector<uint8_t> bytes = original.Records();
  ASSERT_EQ(original.DeletedEntries().size(), 4u);

  TestCoreDB loaded;
  TLoadReport report = loaded.Load(bytes, true);
  EXPECT_TRUE(report.Complete());
  // Each record of the stream is counted once.
  EXPECT_EQ(report.recordsRead, HeadersOf(bytes).size());
  EXPECT_EQ(loaded.Records(), bytes);
  EXPECT_EQ(loaded.TextPool(), original.TextPool());
  EXPECT_EQ(loaded.DeletedEntries(), original.DeletedEntries());
  for (uint8_t t = 0; t < kTableCount; ++t) {
    EXPECT_EQ(loaded.EntryTable(t).size(), original.EntryTable(t).size()) << int(t);
  }
  EXPECT_EQ(loaded.UndoStepCount(), 0u);  // an initial load records nothing
}

TEST(RecordWriterTest, EntriesGoByTableThenIdFollowedByTextsAndDeletions) {
  TestClock clock;
  TestCoreDB db;
  // An id above 2 to the 63rd shows that ids are ordered as unsigned values, so it comes after 5
  // in the same table.
  const uint64_t high = (1ull << 63) + 1;
  db.AddEntry(std::make_unique<GeneralNote>(), high);
  db.AddEntry(std::make_unique<TransactionNote>(), 3);
  db.AddEntry(std::make_unique<GeneralNote>(), 5);
  auto hidden = std::make_unique<RateNote>();
  // This entry is hidden by its access settings but is still written.
  hidden->SetAccess(1, 1, 7);
  db.AddEntry(std::move(hidden), 4);
  db.LogIn(5);  // the user's access rules do not apply to writing
  std::vector<uint8_t> stream;
  PutText(stream, 9, 123, u"abc");
  PutHeader(stream, 8, 50, kTypeDeletion, kTypeTransaction, 0);
  // An initial load adds the text 9 and the deletion record 8 to the entries already added.
  db.Load(stream, true);

  std::vector<uint64_t> ids;
  for (const auto& [at, h] : HeadersOf(db.Records())) ids.push_back(h.id);
  // First the two general notes by id, then the transaction, then the rate note, and after them
  // the text and then the deletion.
  EXPECT_EQ(ids, (std::vector<uint64_t>{5, high, 3, 4, 9, 8}));
}

TEST(RecordWriterTest, TextAndDeletionRecordsHaveTheirFixedForms) {
  TestClock clock;
  TestCoreDB db;
  std::vector<uint8_t> stream;
  PutText(stream, 0x0A0B, 0x0C0D, u"abc");
  PutText(stream, 0x0A0C, 1, std::u16string(1000, u'x'));
  // The 1000-unit text is later released, and releasing it leaves a deletion record whose version
  // field is kTypeText.
  PutText(stream, 0x0A0D, 1, u"");  // an empty text writes nothing
  db.Load(stream, true);
  db.NewUndoStep(kUndoDelete);
  db.ReleaseText(0x0A0C, true);
  db.AddEntry(std::make_unique<TransactionNote>(), 0x0B00);
  db.DeleteEntry(kTableTransactions, 0x0B00, true);

  const std::vector<uint8_t> bytes = db.Records();
  // A text record puts its id at 0, its stamp at 8, its type code at 24, its count of UTF-16 units
  // at 28 and its size in bytes at 32, and its units begin at 40. So "abc" takes 40 + 3 × 2 = 46
  // bytes.
  std::vector<uint8_t> abc = ByteImage(46)
                                 .U64(0, 0x0A0B)
                                 .U64(8, 0x0C0D)
                                 .U32(24, kTypeText)
                                 .U32(28, 3)
                                 .U32(32, 6)
                                 .U16(40, u'a')
                                 .U16(42, u'b')
                                 .U16(44, u'c')
                                 .Bytes();
  // The text is followed by two bodiless deletion records of 40 bytes each. The released text and
  // the empty text write nothing.
  ASSERT_EQ(bytes.size(), 46u + 40 + 40);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 46), abc);
  const auto headers = HeadersOf(bytes);
  EXPECT_EQ(headers[1].second.typeCode, kTypeDeletion);
  EXPECT_EQ(headers[1].second.version, kTypeText);
  EXPECT_EQ(headers[2].second.version, TransactionNote::kTypeCode);
  EXPECT_EQ(headers[2].second.recordSize, 0u);

  TestCoreDB longText;
  std::vector<uint8_t> one;
  PutText(one, 7, 1, std::u16string(1000, u'x'));
  longText.Load(one, true);
  const THeader h = HeadersOf(longText.Records())[0].second;
  // The version field holds the count of 1000 units, and the size is 2000 bytes, so the stream is
  // 40 + 2000 = 2040 bytes.
  EXPECT_EQ(h.version, 1000u);
  EXPECT_EQ(h.recordSize, 2000u);
  EXPECT_EQ(longText.Records().size(), 2040u);

  TestCoreDB empty;
  // An empty store writes no bytes at all.
  EXPECT_TRUE(empty.Records().empty());
}

TEST(RecordLoaderTest, RecordsAreFollowedByTheirSizeFieldsAndUnknownOnesSkipped) {
  TestClock clock;
  const uint64_t base = clock.Now();
  std::vector<uint8_t> stream;
  // Codes without a class and code 0 are passed over by their size.
  for (uint32_t code : {0u, 2u, 11u, 99u, 204u}) {
    PutHeader(stream, base + code, 1, code, 0, 3);
    stream.insert(stream.end(), {0xEE, 0xEE, 0xEE});
  }
  // A deletion record has no body whatever its size field says.
  PutHeader(stream, base + 300, 1, kTypeDeletion, kTypeTag, 99);
  // A text is read by its count and followed by its size.
  PutText(stream, base + 301, 1, u"abcd");
  // Rewrites the count field, which lies 8 body bytes plus 12 header bytes back from the end, at
  // offset 28 of the 40-byte header. The loader reads 2 units and then skips the full 8 bytes.
  EncodeU32(stream.data() + stream.size() - 8 - 12, 2);  // count 2, size stays 8
  // An entry body longer than its class reads.
  PutHeader(stream, base + 302, 1, kTypeTag, 0, 24);
  // The tag reads its id from the first eight 0xCC bytes, and the rest of the 24 bytes is skipped.
  stream.resize(stream.size() + 24, 0xCC);
  PutText(stream, base + 303, 1, u"after");
  // An older format version is converted on reading.
  PutHeader(stream, base + 304, 1, GeneralNote::kTypeCode, 0, 48);
  stream.resize(stream.size() + 48, 0);

  TestCoreDB db;
  TLoadReport report = db.Load(stream, true);
  EXPECT_FALSE(report.StoppedEarly());
  // Codes 2, 11, 99 and 204 count as skipped. The skips still leave the report incomplete.
  EXPECT_EQ(report.recordsSkipped, 4u);  // code 0 is no damage
  EXPECT_FALSE(report.Complete());
  EXPECT_EQ(TCoreDB::LastId(), base + 304);
  EXPECT_EQ(db.DeletedEntries().count(base + 300), 1u);
  EXPECT_EQ(db.Text(base + 301), u"ab");
  EXPECT_EQ(static_cast<TTag*>(db.FindEntry(base + 302, kTableLinks))->tagId,
            0xCCCCCCCCCCCCCCCCull);
  EXPECT_EQ(db.Text(base + 303), u"after");
  const GeneralNote* converted = db.Find<GeneralNote>(base + 304);
  ASSERT_NE(converted, nullptr);
  EXPECT_EQ(converted->value, GeneralNote::kConvertedValue);
  EXPECT_EQ(converted->header.version, 1u);
  EXPECT_EQ(converted->header.recordSize, 56u);
}

// The second note record and the second title text come after the first ones and are ignored. Both
// later deletion records are stored, yet neither removes anything.
TEST(RecordLoaderTest, InitialLoadKeepsTheFirstRecordOfAnIdAndRemovesNothing) {
  TestClock clock;
  TestCoreDB source;
  const uint64_t id = source.AddNote<GeneralNote>(u"first");
  std::vector<uint8_t> stream = source.Records();
  const uint64_t textId = source.Find<GeneralNote>(id)->titleId;
  PutHeader(stream, id, 1, GeneralNote::kTypeCode, 1, 56);
  stream.resize(stream.size() + 56, 0);
  PutText(stream, textId, 1, u"second");
  PutHeader(stream, id, source.Find<GeneralNote>(id)->header.stamp + 100, kTypeDeletion,
            GeneralNote::kTypeCode, 0);
  PutHeader(stream, textId, clock.Now() + 100, kTypeDeletion, kTypeText, 0);

  TestCoreDB db;
  db.Load(stream, true);
  EXPECT_EQ(db.CopyOf<GeneralNote>(id)->title, u"first");
  EXPECT_EQ(db.DeletedEntries().size(), 2u);
}

TEST(RecordLoaderTest, DamagedRecordsEndTheLoadAndTheReportSaysWhereAndWhy) {
  TestClock clock;
  const uint64_t base = clock.Now();
  struct Case {
    const char* name;
    uint32_t typeCode, version, size;
    TStop stop;
  };
  // A text's version field is its unit count. For example, 100 units need 200 bytes, but only 16
  // follow, plus the "after" record, so the text is cut.
  const Case cases[] = {
      {"unknown version", kTypeTag, 1, 16, TStop::kUnreadableRecord},
      {"size below what the class reads", kTypeTag, 0, 8, TStop::kUnreadableRecord},
      {"huge text count", kTypeText, 0xFFFFFFFF, 0, TStop::kCutText},
      {"text count past the end", kTypeText, 100, 200, TStop::kCutText},
      {"huge entry size", kTypeTag, 0, 0xFFFFFFFF, TStop::kCutRecord},
      {"huge size of an unknown class", 99, 0, 0xFFFFFFF0, TStop::kCutRecord},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> stream;
    PutText(stream, base + 1, 1, u"before");
    const uint64_t damagedAt = stream.size();
    PutHeader(stream, base + 2, 1, c.typeCode, c.version, c.size);
    stream.resize(stream.size() + 16, 0);  // some bytes, but not what the header claims
    PutText(stream, base + 3, 1, u"after");

    TestCoreDB db;
    TLoadReport report = db.Load(stream, true);
    // Every case stops at the damaged header, having read only the "before" text. The "after" text
    // is never reached, and no tag is made.
    EXPECT_EQ(report.stop, c.stop) << c.name;
    EXPECT_EQ(report.stopOffset, damagedAt) << c.name;
    EXPECT_EQ(report.stopTypeCode, c.typeCode) << c.name;
    EXPECT_EQ(report.stopVersion, c.version) << c.name;
    EXPECT_EQ(report.recordsRead, 1u) << c.name;
    EXPECT_EQ(db.Text(base + 1), u"before") << c.name;
    EXPECT_EQ(db.TextPool().Size(), 1u) << c.name;
    EXPECT_TRUE(db.EntryTable(kTableLinks).empty()) << c.name;
  }
}

TEST(RecordLoaderTest, AStreamCutAnywhereLoadsExactlyTheRecordsBeforeTheCut) {
  TestClock clock;
  TestCoreDB source;
  const uint64_t kept = source.AddNote<TransactionNote>(u"kept \U0001F600", u"", {21});
  source.AddNote<GeneralNote>(u"x");
  source.Find<TransactionNote>(kept)->SetAccess(0, 1, 3);
  const uint64_t gone = source.AddNote<GeneralNote>(u"gone");
  source.DeleteEntry(kTableGeneral, gone, true);
  const std::vector<uint8_t> bytes = source.Records();
  const auto headers = HeadersOf(bytes);

  // Tries every prefix length, from an empty stream to the whole stream.
  for (size_t cut = 0; cut <= bytes.size(); ++cut) {
    // The records that end at or before the cut.
    size_t complete = 0;
    uint64_t completeEnd = 0;
    for (size_t i = 0; i < headers.size(); ++i) {
      // A record ends where the next header starts, and the last record ends where the stream
      // ends.
      uint64_t end = i + 1 < headers.size() ? headers[i + 1].first : bytes.size();
      if (end > cut) break;
      complete = i + 1;
      completeEnd = end;
    }
    std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + cut);
    TestCoreDB db;
    TLoadReport report = db.Load(prefix, true);
    ASSERT_EQ(report.recordsRead, complete) << cut;
    // The load stops early exactly when the cut falls inside a record. At cut 0, no record is
    // complete and the load does not stop early.
    ASSERT_EQ(report.StoppedEarly(), cut != completeEnd) << cut;
    // Written again, the store gives exactly the records it took in.
    ASSERT_EQ(db.Records(), std::vector<uint8_t>(bytes.begin(), bytes.begin() + completeEnd))
        << cut;
  }
}

}  // namespace
}  // namespace dalvo
