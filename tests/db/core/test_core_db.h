#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/core/core.h"

namespace dalvo::testing {

// A test entry class with two texts, tags and one value. Format version 1 is
// current (56 bytes: classification 32, title id, note id, value); version 0
// (48 bytes) has no value and reads as kConvertedValue. Counts its live
// objects so tests see that every object is destroyed exactly once.
class TestNoteBase : public TBaseEntry, public TTaggedEntry {
 public:
  static constexpr uint32_t kVersion = 1;
  static constexpr uint32_t kRecordSize = 56;
  static constexpr uint64_t kConvertedValue = 77;
  static inline int live = 0;

  explicit TestNoteBase(uint32_t typeCode) : TBaseEntry(typeCode, kVersion, kRecordSize) { ++live; }
  TestNoteBase(const TestNoteBase& other)
      : TBaseEntry(other),
        TTaggedEntry(other),
        titleId(other.titleId),
        noteId(other.noteId),
        value(other.value),
        title(other.title),
        note(other.note) {
    ++live;
  }
  ~TestNoteBase() override { --live; }

  void StoreTexts(IEntryStore& db) override {
    titleId = db.StoreText(titleId, title);
    noteId = db.StoreText(noteId, note);
    StoreTags(header.id, db);
  }
  void ReleaseTexts(IEntryStore& db) override {
    ClearTexts();
    db.ReleaseText(titleId, true);
    db.ReleaseText(noteId, true);
    StoreTags(header.id, db);
  }
  void ClearTexts() override {
    title.clear();
    note.clear();
    tagIds.clear();
  }
  void LoadTexts(IEntryStore& db) override {
    db.GetText(titleId, title);
    db.GetText(noteId, note);
    LoadTags(header.id, db);
  }
  uint32_t WriteRecord(IOutputStream& out) const override {
    RecordImage classification(kPartSize);
    EncodeClassification(classification);
    WritePart(out, classification);
    RecordImage own(24);
    own.PutU64(0, titleId);
    own.PutU64(8, noteId);
    own.PutU64(16, value);
    return WritePart(out, own);
  }
  bool ReadRecord(IInputStream& in, uint32_t storedVersion) override {
    if (storedVersion > kVersion) return false;
    RecordImage classification(kPartSize);
    RecordImage own(storedVersion == kVersion ? 24 : 16);
    if (!ReadParts(in, {&classification, &own})) return false;
    DecodeClassification(classification);
    titleId = own.U64(0);
    noteId = own.U64(8);
    value = storedVersion == kVersion ? own.U64(16) : kConvertedValue;
    return true;
  }

  uint64_t titleId = 0;
  uint64_t noteId = 0;
  uint64_t value = 0;
  std::u16string title;
  std::u16string note;
};

// The test class under a type code, filed in a table.
template <uint32_t Code, uint8_t Table>
class TestNote : public TestNoteBase {
 public:
  static constexpr uint32_t kTypeCode = Code;
  static constexpr uint8_t kTableIndex = Table;

  TestNote() : TestNoteBase(Code) {}
  uint8_t GetTableIndex() const override { return Table; }
  TEntryPtr Clone() const override { return TEntryPtr(new TestNote(*this)); }
};

using GeneralNote = TestNote<250, kTableGeneral>;
using TransactionNote = TestNote<251, kTableTransactions>;
using EventNote = TestNote<252, kTableEvents>;
using RateNote = TestNote<253, kTableExRates>;
// Stand-ins for the classes the store treats by type code.
using TestCurrency = TestNote<kTypeCurrency, kTableGeneral>;
using TestAccount = TestNote<kTypeAccount, kTableGeneral>;
using TestAccGroup = TestNote<kTypeAccGroup, kTableGeneral>;
using TestCategory = TestNote<kTypeCategory, kTableGeneral>;
using TestUser = TestNote<kTypeUser, kTableGeneral>;

inline int LiveTestEntries() { return TestNoteBase::live; }

// The core store with the test classes and the link entries.
class TestCoreDB : public TCoreDB {
 public:
  using TCoreDB::dbHeader;
  using TCoreDB::textSlots;

  TEntryPtr CreateEntry(uint32_t typeCode) override {
    switch (typeCode) {
      case GeneralNote::kTypeCode:
        return std::make_unique<GeneralNote>();
      case TransactionNote::kTypeCode:
        return std::make_unique<TransactionNote>();
      case EventNote::kTypeCode:
        return std::make_unique<EventNote>();
      case RateNote::kTypeCode:
        return std::make_unique<RateNote>();
      case kTypeCurrency:
        return std::make_unique<TestCurrency>();
      case kTypeAccount:
        return std::make_unique<TestAccount>();
      case kTypeAccGroup:
        return std::make_unique<TestAccGroup>();
      case kTypeCategory:
        return std::make_unique<TestCategory>();
      case kTypeUser:
        return std::make_unique<TestUser>();
      default:
        return CreateEntryOfType(typeCode);
    }
  }
  void GetSortOrder(uint64_t, int32_t&, uint8_t&) const override {}

  void LogIn(uint64_t userId) { currentUserId = userId; }

  // Adds a note under a fresh id and returns the id.
  template <class Note>
  uint64_t AddNote(std::u16string title, std::u16string note = u"", std::vector<uint64_t> tags = {},
                   uint64_t value = 0) {
    auto entry = std::make_unique<Note>();
    entry->title = std::move(title);
    entry->note = std::move(note);
    entry->tagIds = std::move(tags);
    entry->value = value;
    return AddEntry(std::move(entry), NewId());
  }

  // A copy of a stored entry of a known class, texts loaded.
  template <class Entry>
  std::unique_ptr<Entry> CopyOf(uint64_t id) {
    TBaseEntry* stored = FindEntry(id, Entry::kTableIndex);
    if (!stored) return nullptr;
    std::unique_ptr<Entry> copy(static_cast<Entry*>(stored->Clone().release()));
    copy->LoadTexts(*this);
    return copy;
  }

  template <class Entry>
  Entry* Find(uint64_t id) const {
    return static_cast<Entry*>(FindEntry(id, Entry::kTableIndex));
  }

  std::u16string Text(uint64_t id) const {
    std::u16string text;
    GetText(id, text);
    return text;
  }

  std::vector<uint8_t> Records() const {
    MemoryOutputStream out;
    WriteRecords(out);
    return out.Bytes();
  }

  TLoadReport Load(const std::vector<uint8_t>& bytes, bool initialLoad) {
    MemoryInputStream in(bytes);
    TLoadReport report;
    LoadRecords(in, initialLoad, &report);
    return report;
  }
};

// A fixed clock bound for the test's lifetime, set ahead of every id issued in
// the process so far: new ids are then clock values and stamps predictable.
class TestClock {
 public:
  TestClock() : scope_(env) {
    env.seconds = static_cast<int64_t>(TCoreDB::LastId() / 10000) + 1000;
    env.milliseconds = 0;
  }
  // The current stamp.
  uint64_t Now() const { return ClockValue(env.seconds, env.milliseconds); }
  void AdvanceSeconds(int64_t seconds) { env.seconds += seconds; }

  FixedEnvironment env;

 private:
  ScopedEnvironment scope_;
};

// A record header for hand-built streams.
inline void PutHeader(std::vector<uint8_t>& bytes, uint64_t id, uint64_t stamp, uint32_t typeCode,
                      uint32_t version, uint32_t recordSize, uint64_t ownerId = 0) {
  THeader h;
  h.id = id;
  h.stamp = stamp;
  h.ownerId = ownerId;
  h.typeCode = typeCode;
  h.version = version;
  h.recordSize = recordSize;
  uint8_t raw[THeader::kSize];
  h.Encode(raw);
  bytes.insert(bytes.end(), raw, raw + THeader::kSize);
}

// A text record for hand-built streams.
inline void PutText(std::vector<uint8_t>& bytes, uint64_t id, uint64_t stamp,
                    const std::u16string& text) {
  PutHeader(bytes, id, stamp, kTypeText, static_cast<uint32_t>(text.size()),
            static_cast<uint32_t>(2 * text.size()));
  for (char16_t unit : text) {
    bytes.push_back(static_cast<uint8_t>(unit));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
}

}  // namespace dalvo::testing
