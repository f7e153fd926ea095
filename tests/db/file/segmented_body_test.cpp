// The record body written in segments: every write inflates, with plain
// zlib, to the record stream a full rewrite gives, whatever changed the
// records since the segments were made.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/db/file/database_fixture.h"
#include "tests/db/file/segment_checks.h"
#include "tests/db/file/writer_fixtures.h"

namespace dalvo {
namespace {

using testing::DeflatedAgain;
using testing::FullRecordStream;
using testing::kSegmentedWriterFile;
using testing::kWholeBodyWriterFile;
using testing::ReadBytes;
using testing::SegmentBytes;
using testing::WriteBytes;

// Inflates a whole zlib stream with zlib alone, as every earlier reader did;
// empty when zlib refuses it or bytes follow its end.
std::vector<uint8_t> ZlibInflate(const uint8_t* data, size_t size) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return {};
  std::vector<uint8_t> out(1 << 16);
  size_t used = 0;
  zs.next_in = const_cast<Bytef*>(data);
  zs.avail_in = static_cast<uInt>(size);
  int status = Z_OK;
  while (status == Z_OK) {
    if (used == out.size()) out.resize(out.size() * 2);
    zs.next_out = out.data() + used;
    zs.avail_out = static_cast<uInt>(out.size() - used);
    status = inflate(&zs, Z_NO_FLUSH);
    used = out.size() - zs.avail_out;
  }
  const bool whole = status == Z_STREAM_END && zs.avail_in == 0;
  inflateEnd(&zs);
  if (!whole) return {std::uint8_t{0xEE}};
  out.resize(used);
  return out;
}

std::vector<uint8_t> WrittenBody(const TDataBase& db) {
  MemoryOutputStream out;
  EXPECT_TRUE(db.WriteBody(out));
  return out.TakeBytes();
}

// The segmented body of db as it stands inflates to the full record stream.
void ExpectBodyOfFullRewrite(const TDataBase& db) {
  const std::vector<uint8_t> body = WrittenBody(db);
  ASSERT_GE(body.size(), 2u);
  EXPECT_EQ(body[0], 0x78);  // deflate, default window
  EXPECT_EQ(body[1], 0x01);  // level 1
  EXPECT_EQ(ZlibInflate(body.data(), body.size()), FullRecordStream(db));
}

using SegmentedBodyTest = testing::DatabaseFileTest;

// Random sequences of every kind of change, each followed by a check that
// the segmented body equals a full rewrite once inflated, and every save by
// a check of the file written.
TEST_F(SegmentedBodyTest, EveryWriteInflatesToTheFullRecordStreamThroughRandomChanges) {
  for (const uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_EQ(TDataBase().New(path), kStatusOk);
    std::mt19937 random(seed);
    TDataBase db;
    TDataBase other;
    ASSERT_EQ(db.Open(path), kStatusOk);
    ASSERT_EQ(other.Open(path), kStatusOk);
    // A record a segment, or a few hundred bytes: a small database has
    // dozens of segments.
    db.SetBodySegmentSize(seed == 1 ? 1 : 400 * seed);
    const uint64_t user = AddUser(db, u"Ann");
    int passwordChanges = 0;

    db.NewUndoStep(kUndoAdd);
    auto schedule = std::make_unique<TScheduledTransaction>();
    schedule->rule.kind = TScheduleRule::kEveryNDays;
    schedule->rule.interval = 3;
    schedule->rule.firstDay = ADate(env.today);
    schedule->amountPaid = 25;
    schedule->description = u"Rent";
    const uint64_t scheduleId = db.AddEntry(std::move(schedule), TDataBase::NewId());
    ASSERT_NE(scheduleId, 0u);

    const std::vector<std::pair<const char*, std::function<void(uint32_t)>>> changes = {
        {"add payee",
         [&](uint32_t r) { AddPayee(db, u"payee " + std::u16string(1 + r % 40, u'p')); }},
        {"add transaction",
         [&](uint32_t r) {
           AddTransaction(db, u"bought " + std::u16string(r % 30, u'x'), r % 100);
         }},
        {"rename payee",
         [&](uint32_t r) {
           const uint64_t id = AnyId(db, kTableGeneral, r);
           Replace<TCategory>(db, kTableGeneral, id, [&](TCategory& c) { c.name += u" renamed"; });
         }},
        {"change transaction",
         [&](uint32_t r) {
           const uint64_t id = AnyId(db, kTableTransactions, r);
           Replace<TTransaction>(db, kTableTransactions, id, [&](TTransaction& t) {
             t.amountPaid += 1;
             t.comment = r % 2 ? u"" : u"noted";
           });
         }},
        {"delete",
         [&](uint32_t r) {
           const uint8_t table = r % 2 ? kTableTransactions : kTableGeneral;
           const uint64_t id = AnyId(db, table, r / 2);
           if (id == 0 || id == user || id == scheduleId) return;
           db.NewUndoStep(kUndoDelete);
           db.DeleteEntry(table, id, true);
         }},
        {"undo",
         [&](uint32_t) {
           if (db.CanUndo() != kUndoNone) db.Undo();
         }},
        {"redo",
         [&](uint32_t) {
           if (db.CanRedo() != kUndoNone) db.Redo();
         }},
        {"save", [&](uint32_t) { EXPECT_EQ(db.Save(), kStatusOk); }},
        {"merge another writer's change",
         [&](uint32_t r) {
           ASSERT_EQ(other.Open(path), kStatusOk);
           AddPayee(other, u"from the other");
           const uint64_t id = AnyId(other, kTableTransactions, r);
           if (id != 0) {
             Replace<TTransaction>(other, kTableTransactions, id,
                                   [](TTransaction& t) { t.amountReceived += 2; });
             other.NewUndoStep(kUndoDelete);
             other.DeleteEntry(kTableTransactions, AnyId(other, kTableTransactions, r / 3), true);
           }
           Tick();
           ASSERT_EQ(other.Save(), kStatusOk);
           Tick();
           ASSERT_EQ(db.Save(), kStatusOk);
           EXPECT_TRUE(db.LastSaveMerged());
         }},
        {"load",
         [&](uint32_t) {
           ASSERT_EQ(db.Save(), kStatusOk);
           ASSERT_EQ(db.Open(path), kStatusOk);
         }},
        {"password",
         [&](uint32_t r) {
           // Hashing is slow by design: a few changes per run.
           if (++passwordChanges > 3) return;
           if (r % 2) {
             db.SetUserPassword(user, u"pw" + std::u16string(r % 5, u'1'), u"hint");
           } else {
             db.SetUserPassword(0, u"database", u"");
           }
         }},
        {"header", [&](uint32_t r) { db.SetFirstDayOfWeek(static_cast<uint8_t>(r % 7)); }},
        {"enter due occurrences",
         [&](uint32_t) {
           env.today += 4;
           TTransactions planned;
           db.EnterDueTransactions(ADate(env.today), planned);
         }},
    };

    for (int step = 0; step < 150; ++step) {
      const uint32_t r = static_cast<uint32_t>(random());
      // Now and then the whole store is reset and written under a new
      // identity; the other writer follows it.
      if (step % 70 == 69) {
        SCOPED_TRACE("reset");
        db.Reset(true, true, true, true);
        ExpectBodyOfFullRewrite(db);
        ASSERT_EQ(db.SaveAs(path), kStatusOk);
        continue;
      }
      const auto& [what, change] = changes[r % changes.size()];
      SCOPED_TRACE(std::string("step ") + std::to_string(step) + ": " + what);
      Tick();
      change(r >> 8);
      ExpectBodyOfFullRewrite(db);
      if (std::string(what) == "save" || std::string(what).rfind("merge", 0) == 0) {
        const std::vector<uint8_t> file = ReadBytes(path);
        ASSERT_GT(file.size(), kDataOffset);
        EXPECT_EQ(ZlibInflate(file.data() + kDataOffset, file.size() - kDataOffset),
                  FullRecordStream(db));
      }
      if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(db.BodySegments().Segments().size(), 10u);
  }
}

TEST_F(SegmentedBodyTest, ASaveOfOneChangeDeflatesOnlyTheSegmentsThatHoldIt) {
  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  db.SetBodySegmentSize(1024);
  for (int i = 0; i < 50; ++i) AddTransaction(db, u"groceries", i);
  ASSERT_EQ(db.Save(), kStatusOk);
  const auto before = SegmentBytes(db);
  ASSERT_GT(before.size(), 10u);

  const uint64_t changed = AnyId(db, kTableTransactions, 25);
  Tick();
  ASSERT_TRUE(Replace<TTransaction>(db, kTableTransactions, changed,
                                    [](TTransaction& t) { t.amountPaid = 1234.5; }));
  ASSERT_EQ(db.Save(), kStatusOk);
  const auto after = SegmentBytes(db);
  ASSERT_EQ(after.size(), before.size());
  // The transaction's own segment; its description text did not change.
  EXPECT_EQ(DeflatedAgain(before, after), 1u);

  TDataBase reopened;
  ASSERT_EQ(reopened.Open(path), kStatusOk);
  EXPECT_EQ(dynamic_cast<const TTransaction*>(reopened.FindEntry(changed, kTableTransactions))
                ->amountPaid,
            1234.5);
  EXPECT_EQ(FullRecordStream(reopened), FullRecordStream(db));
}

TEST_F(SegmentedBodyTest, SegmentsFollowTheirRecordsWhenTheyEmptyGrowOrAllGo) {
  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  db.SetBodySegmentSize(512);
  std::vector<uint64_t> added;
  for (int i = 0; i < 40; ++i) added.push_back(AddTransaction(db, u"t", i));
  ExpectBodyOfFullRewrite(db);
  // Every transaction goes: the segments that held only them are emptied.
  for (uint64_t id : added) {
    db.NewUndoStep(kUndoDelete);
    db.DeleteEntry(kTableTransactions, id, true);
  }
  ExpectBodyOfFullRewrite(db);
  // Many records land where one segment stood: it is cut in pieces.
  const size_t segmentsBefore = db.BodySegments().Segments().size();
  for (int i = 0; i < 40; ++i) AddTransaction(db, std::u16string(100, u'y'), i);
  ExpectBodyOfFullRewrite(db);
  EXPECT_GT(db.BodySegments().Segments().size(), segmentsBefore);
  // Nothing at all: a valid empty stream.
  db.Clear();
  ExpectBodyOfFullRewrite(db);
  EXPECT_TRUE(FullRecordStream(db).empty());
}

// The stored files of both writers hold the same content: each opens in
// the other's reader, and plain zlib reads the segmented body.
class WriterFixturesTest : public SegmentedBodyTest {
 protected:
  static std::vector<uint8_t> Bytes(const uint8_t* data, size_t size) {
    return std::vector<uint8_t>(data, data + size);
  }
  static std::vector<uint8_t> Inflated(const std::vector<uint8_t>& file) {
    return ZlibInflate(file.data() + kDataOffset, file.size() - kDataOffset);
  }

  // The content both files were made with.
  void ExpectFixtureContent(const TDataBase& db) {
    std::vector<std::u16string> payees;
    for (const auto& [id, entry] : db.EntryTable(kTableGeneral)) {
      const auto* item = dynamic_cast<const TCategory*>(entry.get());
      if (item && item->parentId == TCategory::kRootPayees) payees.push_back(NameOf(db, id));
    }
    std::sort(payees.begin(), payees.end());
    EXPECT_EQ(payees, (std::vector<std::u16string>{u"Payee A", u"Payee B", u"Payee D", u"Payee E",
                                                   u"Payee F"}));
    ASSERT_EQ(db.EntryTable(kTableTransactions).size(), 1u);
    const auto& t =
        dynamic_cast<const TTransaction&>(*db.EntryTable(kTableTransactions).begin()->second);
    EXPECT_EQ(t.amountPaid, 42.5);
    EXPECT_EQ(db.TextOf(t.descriptionId), u"Groceries");
    EXPECT_FALSE(db.DeletedEntries().empty());
    EXPECT_TRUE(db.VerifyPassword(u"secret"));
    EXPECT_EQ(db.GetPasswordHint(0), u"the usual");
  }

  const std::vector<uint8_t> whole = Bytes(kWholeBodyWriterFile, sizeof kWholeBodyWriterFile);
  const std::vector<uint8_t> segmented = Bytes(kSegmentedWriterFile, sizeof kSegmentedWriterFile);
};

TEST_F(WriterFixturesTest, AFileOfTheWholeBodyWriterOpensAndIsRewrittenToTheSameRecords) {
  WriteBytes(path, whole);
  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  ExpectFixtureContent(db);
  const std::vector<uint8_t> records = Inflated(whole);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(FullRecordStream(db), records);

  db.SetBodySegmentSize(256);
  ASSERT_EQ(db.Save(true), kStatusOk);
  EXPECT_EQ(Inflated(ReadBytes(path)), records);
  EXPECT_GT(db.BodySegments().Segments().size(), 50u);
}

TEST_F(WriterFixturesTest, AFileOfTheSegmentedWriterInflatesWithPlainZlibAndOpens) {
  // The header area is the same; the body inflates to the same records.
  EXPECT_TRUE(std::equal(whole.begin(), whole.begin() + kDataOffset, segmented.begin()));
  EXPECT_EQ(Inflated(segmented), Inflated(whole));
  EXPECT_EQ(segmented[kDataOffset], 0x78);
  EXPECT_EQ(segmented[kDataOffset + 1], 0x01);

  WriteBytes(path, segmented);
  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  EXPECT_TRUE(db.OpenReport().Complete());
  ExpectFixtureContent(db);
}

}  // namespace
}  // namespace dalvo
