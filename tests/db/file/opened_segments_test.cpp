// The body segments an open keeps: the first save deflates only the
// segments whose records changed, a file of another writer is written whole
// once, a stored segment whose bytes changed in the file is deflated again,
// and a merging save reads only the parts of the copy on disk that differ
// from this database's segments. Every save here is checked against a full
// rewrite (TDataBase::SetSaveChecks, on in every DatabaseFileTest).
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/db/file/database_fixture.h"
#include "tests/db/file/segment_checks.h"
#include "tests/support/segmented_stream.h"

namespace dalvo {
namespace {

using testing::DeflatedAgain;
using testing::Every;
using testing::FullRecordStream;
using testing::ReadBytes;
using testing::SegmentBytes;
using testing::SegmentedStream;
using testing::WriteBytes;

constexpr uint32_t kSegmentSize = 1024;

// The records' offsets where the segments of db begin, but the first.
std::vector<size_t> SegmentCuts(const TDataBase& db) {
  std::vector<size_t> cuts;
  size_t at = 0;
  for (const TRecordSegment& segment : db.BodySegments().Segments()) {
    if (at != 0) cuts.push_back(at);
    at += segment.size;
  }
  return cuts;
}

// Where each record of a stream begins.
std::vector<size_t> RecordStarts(const std::vector<uint8_t>& records) {
  std::vector<size_t> starts;
  for (size_t at = 0; at + THeader::kSize <= records.size();) {
    starts.push_back(at);
    const THeader header = THeader::Decode(records.data() + at);
    at += THeader::kSize + (header.typeCode == kTypeDeletion ? 0 : header.recordSize);
  }
  return starts;
}

size_t ChangedSegments(const TDataBase& db) {
  const auto& segments = db.BodySegments().Segments();
  return static_cast<size_t>(std::count_if(segments.begin(), segments.end(),
                                           [](const TRecordSegment& s) { return s.changed; }));
}

class OpenedSegmentsTest : public testing::DatabaseFileTest {
 protected:
  void SetUp() override {
    DatabaseFileTest::SetUp();
    TDataBase db;
    ASSERT_EQ(db.Open(path), kStatusOk);
    db.SetBodySegmentSize(kSegmentSize);
    for (int i = 0; i < 60; ++i) {
      AddTransaction(db, u"groceries " + std::u16string(static_cast<size_t>(i % 7), u'x'), i);
    }
    AddPayee(db, u"Shop");
    db.NewUndoStep(kUndoDelete);
    db.DeleteEntry(kTableTransactions, AnyId(db, kTableTransactions, 3), true);
    ASSERT_EQ(db.Save(), kStatusOk);
    file = ReadBytes(path);
    records = FullRecordStream(db);
    cuts = SegmentCuts(db);
    ASSERT_GT(cuts.size(), 10u);
  }

  static bool ChangeTransaction(TDataBase& db, uint64_t id, double amount) {
    return Replace<TTransaction>(db, kTableTransactions, id,
                                 [amount](TTransaction& t) { t.amountPaid = amount; });
  }

  // A file of the same header area with another body.
  std::vector<uint8_t> WithBody(const std::vector<uint8_t>& body) const {
    std::vector<uint8_t> other(file.begin(), file.begin() + kDataOffset);
    other.insert(other.end(), body.begin(), body.end());
    return other;
  }

  // The file as saved holds db's records, and reads back to them.
  void ExpectFileHolds(const TDataBase& db) {
    EXPECT_EQ(InflatedBody(ReadBytes(path)), FullRecordStream(db));
    TDataBase reopened;
    ASSERT_EQ(reopened.Open(path), kStatusOk);
    EXPECT_EQ(FullRecordStream(reopened), FullRecordStream(db));
  }

  std::vector<uint8_t> file;     // as saved, in segments of kSegmentSize
  std::vector<uint8_t> records;  // its record stream
  std::vector<size_t> cuts;      // where its segments begin in it
};

TEST_F(OpenedSegmentsTest, TheFirstSaveAfterAnOpenDeflatesOnlyTheSegmentOfTheChange) {
  TDataBase db;
  db.SetBodySegmentSize(kSegmentSize);
  ASSERT_EQ(db.Open(path), kStatusOk);
  EXPECT_EQ(SegmentCuts(db), cuts);
  for (const TRecordSegment& segment : db.BodySegments().Segments()) {
    EXPECT_TRUE(segment.stored);
    EXPECT_FALSE(segment.changed);
    EXPECT_TRUE(segment.deflated.empty());
  }
  const auto before = SegmentBytes(db);

  Tick();
  ASSERT_TRUE(ChangeTransaction(db, AnyId(db, kTableTransactions, 30), 1234.5));
  ASSERT_EQ(db.Save(), kStatusOk);
  const auto after = SegmentBytes(db);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(DeflatedAgain(before, after), 1u);
  ExpectFileHolds(db);
  EXPECT_EQ(db.SaveCheckFailures(), 0u);
}

// Files that another writer made, or that hold their records otherwise than
// this database writes them: what the open keeps of their segments, and the
// first save writes a file that holds the records.
TEST_F(OpenedSegmentsTest, WhatAnOpenKeepsOfTheSegmentsOfOtherFiles) {
  // A transaction's record with a byte set in the padding after its date:
  // read the same, written back with a zero there.
  std::vector<uint8_t> padded = records;
  size_t paddedSegment = 0;
  for (size_t start : RecordStarts(records)) {
    const THeader header = THeader::Decode(records.data() + start);
    if (header.typeCode != kTypeTransaction || start < records.size() / 2) continue;
    padded[start + THeader::kSize + TTaggedEntry::kPartSize + 84] = 1;
    paddedSegment =
        static_cast<size_t>(std::upper_bound(cuts.begin(), cuts.end(), start) - cuts.begin());
    break;
  }
  ASSERT_NE(padded, records);
  // Two segments in the wrong order.
  std::vector<uint8_t> swapped(records.begin() + static_cast<std::ptrdiff_t>(cuts[0]),
                               records.begin() + static_cast<std::ptrdiff_t>(cuts[1]));
  swapped.insert(swapped.end(), records.begin(),
                 records.begin() + static_cast<std::ptrdiff_t>(cuts[0]));
  swapped.insert(swapped.end(), records.begin() + static_cast<std::ptrdiff_t>(cuts[1]),
                 records.end());
  std::vector<size_t> swappedCuts = cuts;
  swappedCuts[0] = cuts[1] - cuts[0];
  // Cuts every 700 bytes, mostly inside records.
  const std::vector<size_t> everyFew = Every(700, records.size());
  // A segment for every record.
  std::vector<size_t> everyRecord = RecordStarts(records);
  everyRecord.erase(everyRecord.begin());

  // A segment with a record that begins past the size the database makes
  // its segments is deflated again.
  enum TKept { kNone, kAll, kOneChanged, kMostChanged };
  MemoryOutputStream oneStream;
  ASSERT_TRUE(CompressBody(records, oneStream));
  struct TCase {
    const char* name;
    std::vector<uint8_t> bytes;
    uint32_t segmentSize;  // of the database that opens it
    TKept kept;
  };
  const TCase cases[] = {
      {"as this program wrote it", file, kSegmentSize, kAll},
      {"the same body remade", WithBody(SegmentedStream(records, cuts)), kSegmentSize, kAll},
      {"one zlib stream", WithBody(oneStream.Bytes()), kSegmentSize, kNone},
      {"one segment", WithBody(SegmentedStream(records, {})), kSegmentSize, kMostChanged},
      {"flushes that keep the window", WithBody(SegmentedStream(records, cuts, 1, Z_SYNC_FLUSH)),
       kSegmentSize, kNone},
      {"cuts inside records", WithBody(SegmentedStream(records, everyFew)), kSegmentSize, kNone},
      {"keys out of order", WithBody(SegmentedStream(swapped, swappedCuts)), kSegmentSize, kNone},
      {"segments larger than this database makes", file, kSegmentSize / 4, kMostChanged},
      {"segments far smaller than this database makes",
       WithBody(SegmentedStream(records, everyRecord)), kSegmentSize * 64, kNone},
      {"a record written back otherwise", WithBody(SegmentedStream(padded, cuts)), kSegmentSize,
       kOneChanged},
      {"an older format version", AsVersion(file, 430), kSegmentSize, kNone},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(path, c.bytes);
    TDataBase db;
    db.SetBodySegmentSize(c.segmentSize);
    const TFileStatus opened = db.Open(path);
    ASSERT_TRUE(opened == kStatusOk || opened == kStatusUpgraded);
    EXPECT_TRUE(db.OpenReport().Complete());
    const size_t count = db.BodySegments().Segments().size();
    switch (c.kept) {
      case kNone:
        EXPECT_EQ(count, 0u);
        break;
      case kAll:
        EXPECT_EQ(count, cuts.size() + 1);
        EXPECT_EQ(ChangedSegments(db), 0u);
        break;
      case kMostChanged:
        EXPECT_GT(count, 0u);
        EXPECT_GT(ChangedSegments(db) * 2, count);
        break;
      case kOneChanged:
        EXPECT_EQ(count, cuts.size() + 1);
        EXPECT_EQ(ChangedSegments(db), 1u);
        EXPECT_TRUE(db.BodySegments().Segments()[paddedSegment].changed);
        break;
    }
    Tick();
    ASSERT_TRUE(ChangeTransaction(db, AnyId(db, kTableTransactions, 7), 77));
    ASSERT_EQ(db.Save(), kStatusOk);
    ExpectFileHolds(db);
    EXPECT_EQ(db.SaveCheckFailures(), 0u);
  }
}

// Nothing read back from the file is trusted: a stored segment whose bytes
// changed there, or that is gone, is deflated again from the records.
TEST_F(OpenedSegmentsTest, AStoredSegmentWhoseBytesChangedInTheFileIsDeflatedAgain) {
  for (const bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "the file cut short" : "a byte changed");
    WriteBytes(path, file);
    TDataBase db;
    db.SetBodySegmentSize(kSegmentSize);
    ASSERT_EQ(db.Open(path), kStatusOk);
    const TRecordSegment& third = db.BodySegments().Segments()[3];
    ASSERT_TRUE(third.stored);
    // In place: the file the database holds open is the one changed.
    {
      std::fstream inPlace(path, std::ios::in | std::ios::out | std::ios::binary);
      if (cut) {
        std::filesystem::resize_file(path, third.offset + third.length / 2);
      } else {
        inPlace.seekp(static_cast<std::streamoff>(third.offset + third.length / 2));
        inPlace.put(static_cast<char>(file[third.offset + third.length / 2] ^ 0x5A));
      }
    }
    // Written over the file without reading it: the bytes come from the
    // segments alone.
    ASSERT_EQ(db.Save(true), kStatusOk);
    EXPECT_EQ(ReadBytes(path), file);
    ExpectFileHolds(db);
  }
}

TEST_F(OpenedSegmentsTest, AMergingSaveReadsOnlyWhatDiffersFromItsSegments) {
  TDataBase db, other;
  db.SetBodySegmentSize(kSegmentSize);
  other.SetBodySegmentSize(kSegmentSize);
  ASSERT_EQ(db.Open(path), kStatusOk);
  ASSERT_EQ(other.Open(path), kStatusOk);
  const size_t segments = db.BodySegments().Segments().size();
  // A body written elsewhere than into a file leaves the segments where
  // they lie.
  MemoryOutputStream elsewhere;
  ASSERT_TRUE(db.WriteBody(elsewhere));

  Tick();
  const uint64_t theirs = AnyId(other, kTableTransactions, 40);
  ASSERT_TRUE(ChangeTransaction(other, theirs, 4040));
  const uint64_t payee = AddPayee(other, u"From the other");
  ASSERT_EQ(other.Save(), kStatusOk);
  Tick();
  const uint64_t ours = AnyId(db, kTableTransactions, 10);
  ASSERT_TRUE(ChangeTransaction(db, ours, 1010));
  ASSERT_EQ(db.Save(), kStatusOk);
  ASSERT_TRUE(db.LastSaveMerged());
  // The segments of the payee, of the other's transaction and of its text
  // differ on disk; the one of this change is shared, but changed here.
  EXPECT_GE(db.LastMergePassedOver(), segments - 4);
  EXPECT_NE(db.FindEntry(payee, kTableGeneral), nullptr);
  EXPECT_EQ(dynamic_cast<const TTransaction*>(db.FindEntry(theirs, kTableTransactions))->amountPaid,
            4040);
  EXPECT_EQ(dynamic_cast<const TTransaction*>(db.FindEntry(ours, kTableTransactions))->amountPaid,
            1010);
  ExpectFileHolds(db);
  EXPECT_EQ(db.SaveCheckFailures(), 0u);

  // The merge is one step: undone, the other's changes go; the next save
  // merges the file again.
  db.Undo();
  EXPECT_EQ(db.FindEntry(payee, kTableGeneral), nullptr);
  EXPECT_EQ(db.CanUndo(), kUndoEdit);
  ASSERT_EQ(db.Save(), kStatusOk);
  EXPECT_EQ(db.SaveCheckFailures(), 0u);
}

// A copy on disk whose segments this database does not share goes the full
// way, as does damage: the outcome is the merge of the whole copy.
TEST_F(OpenedSegmentsTest, ACopyOnDiskOfAnotherLayoutOrDamagedIsReadWhole) {
  struct TCase {
    const char* name;
    uint32_t otherSegmentSize;
    bool damage;
    TFileStatus status;
  };
  const TCase cases[] = {
      {"another segment size", kSegmentSize * 4, false, kStatusOk},
      {"a byte of a shared segment changed", kSegmentSize, true, kStatusInvalidFile},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(path, file);
    TDataBase db, other;
    db.SetBodySegmentSize(kSegmentSize);
    ASSERT_EQ(db.Open(path), kStatusOk);
    ASSERT_EQ(other.Open(path), kStatusOk);
    other.SetBodySegmentSize(c.otherSegmentSize);
    Tick();
    const uint64_t payee = AddPayee(other, u"From the other");
    ASSERT_EQ(other.Save(), kStatusOk);
    if (c.damage) {
      std::vector<uint8_t> damaged = ReadBytes(path);
      const TRecordSegment& shared = db.BodySegments().Segments()[2];
      damaged[shared.offset + shared.length / 2] ^= 0x5A;
      WriteBytes(path, damaged);
    }
    const std::vector<uint8_t> before = FullRecordStream(db);
    Tick();
    EXPECT_EQ(db.Save(), c.status);
    EXPECT_EQ(db.LastMergePassedOver(), 0u);
    if (c.status == kStatusOk) {
      EXPECT_NE(db.FindEntry(payee, kTableGeneral), nullptr);
      ExpectFileHolds(db);
    } else {
      EXPECT_EQ(FullRecordStream(db), before);
    }
    EXPECT_EQ(db.SaveCheckFailures(), 0u);
  }
}

// Two database objects on one file, as two running copies of the program
// hold it, through random sequences of opens, changes, undo and redo (also
// of merges and after saves), merges and saves. Every save is checked: its
// body against a full rewrite, a merge in parts against a merge of the
// whole copy on disk.
TEST_F(OpenedSegmentsTest, TwoWritersThroughRandomSequencesSaveWhatAFullRewriteWould) {
  for (const uint32_t seed : {11u, 12u, 13u, 14u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    WriteBytes(path, file);
    std::mt19937 random(seed);
    TDataBase writers[2];
    for (TDataBase& writer : writers) {
      writer.SetBodySegmentSize(kSegmentSize);
      ASSERT_EQ(writer.Open(path), kStatusOk);
    }
    size_t passedOver = 0;
    const std::vector<std::pair<const char*, std::function<void(TDataBase&, uint32_t)>>> steps = {
        {"add transaction",
         [](TDataBase& db, uint32_t r) {
           AddTransaction(db, u"new " + std::u16string(r % 20, u'n'), r % 50);
         }},
        {"change transaction",
         [](TDataBase& db, uint32_t r) {
           ChangeTransaction(db, AnyId(db, kTableTransactions, r), r % 1000);
         }},
        {"delete transaction",
         [](TDataBase& db, uint32_t r) {
           db.NewUndoStep(kUndoDelete);
           db.DeleteEntry(kTableTransactions, AnyId(db, kTableTransactions, r), true);
         }},
        {"add payee",
         [](TDataBase& db, uint32_t r) { AddPayee(db, u"payee " + std::u16string(r % 9, u'p')); }},
        {"undo",
         [](TDataBase& db, uint32_t) {
           if (db.CanUndo() != kUndoNone) db.Undo();
         }},
        {"redo",
         [](TDataBase& db, uint32_t) {
           if (db.CanRedo() != kUndoNone) db.Redo();
         }},
        {"save",
         [&](TDataBase& db, uint32_t) {
           EXPECT_EQ(db.Save(), kStatusOk);
           passedOver += db.LastMergePassedOver();
         }},
        {"save and undo the merge",
         [&](TDataBase& db, uint32_t) {
           EXPECT_EQ(db.Save(), kStatusOk);
           if (db.LastSaveMerged() && db.CanUndo() == kUndoImport) db.Undo();
         }},
        {"open again",
         [this](TDataBase& db, uint32_t) {
           ASSERT_EQ(db.Save(), kStatusOk);
           ASSERT_EQ(db.Open(path), kStatusOk);
         }},
    };
    for (int step = 0; step < 150; ++step) {
      const uint32_t r = static_cast<uint32_t>(random());
      TDataBase& db = writers[r % 2];
      const auto& [what, run] = steps[(r >> 1) % steps.size()];
      SCOPED_TRACE(std::string("step ") + std::to_string(step) + " by " + std::to_string(r % 2) +
                   ": " + what);
      Tick();
      run(db, r >> 8);
      if (::testing::Test::HasFailure()) return;
    }
    for (TDataBase& writer : writers) {
      Tick();
      ASSERT_EQ(writer.Save(), kStatusOk);
      EXPECT_EQ(writer.SaveCheckFailures(), 0u);
    }
    ExpectFileHolds(writers[1]);
    EXPECT_GT(passedOver, 0u);
  }
}

}  // namespace
}  // namespace dalvo
