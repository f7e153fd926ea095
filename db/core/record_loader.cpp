// Reading the record stream, as an initial load or as a merge of another copy
// of the same database.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "db/core/core_db.h"
#include "db/core/loaded_segments.h"
#include "db/entries/record_image.h"
#include "db/entries/transaction.h"

namespace dalvo {

namespace {

using TStop = TLoadReport::TStop;

// Texts are read in pieces so a large count never asks for one huge read.
constexpr uint32_t kTextChunkBytes = 1 << 12;
// The texts of an initial load go into the pool this many at a time.
constexpr size_t kTextBatch = 64;

// Reads count code units; false when the stream ends first.
bool ReadTextBody(IInputStream& in, uint64_t count, TPooledString& text) {
  text.resize(count);
  uint8_t chunk[kTextChunkBytes];
  uint64_t done = 0;
  while (done < count) {
    uint64_t units = count - done;
    if (units > kTextChunkBytes / 2) units = kTextChunkBytes / 2;
    uint32_t bytes = static_cast<uint32_t>(units * 2);
    if (in.Read(chunk, bytes) != bytes) return false;
    for (uint64_t i = 0; i < units; ++i) text[done + i] = DecodeU16(&chunk[2 * i]);
    done += units;
  }
  return true;
}

// How many texts and transactions the records from the stream's position on
// hold, read from their headers alone; the position is left where it was.
struct TRecordCounts {
  size_t texts = 0;
  size_t transactions = 0;
  size_t poolBytes = 0;  // about what their entries and texts take of the pool
};

// A node of an entry table, which the pool holds: three links and a colour,
// then the id and the pointer.
constexpr size_t kTableNodeBytes = 4 * sizeof(void*) + sizeof(TEntryTable::value_type);
// Texts this long or shorter live inside their string.
constexpr uint64_t kLongestInlineText = 15 / sizeof(char16_t);

TRecordCounts CountRecords(IInputStream& in) {
  const uint64_t start = in.GetPosition();
  TRecordCounts counts;
  uint8_t headerBytes[THeader::kSize];
  while (in.Read(headerBytes, THeader::kSize) == THeader::kSize) {
    const THeader header = THeader::Decode(headerBytes);
    if (header.typeCode == kTypeDeletion) continue;
    const uint64_t body =
        header.typeCode == kTypeText ? 2ull * header.version : uint64_t{header.recordSize};
    if (body > in.Remaining()) break;
    if (header.typeCode == kTypeText) {
      ++counts.texts;
      if (header.version > kLongestInlineText) {
        counts.poolBytes += TPoolWarmUp::BlockBytes((header.version + 1) * sizeof(char16_t));
      }
    } else if (header.typeCode == kTypeTransaction) {
      ++counts.transactions;
      counts.poolBytes += TPoolWarmUp::BlockBytes(sizeof(TTransaction)) + kTableNodeBytes;
    }
    in.SetPosition(in.GetPosition() + body);
  }
  in.SetPosition(start);
  return counts;
}

// Finds transactions by id in a table that a merge meets in ascending order:
// from one id to the next it mostly steps on rather than searching again.
class TTransactionCursor {
 public:
  explicit TTransactionCursor(const TEntryTable& table) : table_(table), at_(table.begin()) {}

  const TBaseEntry* Find(uint64_t id) {
    if (!valid_ || id < lastId_) {
      at_ = table_.lower_bound(id);
    } else {
      constexpr int kMostSteps = 8;
      for (int steps = 0; at_ != table_.end() && at_->first < id; ++steps) {
        if (steps == kMostSteps) {
          at_ = table_.lower_bound(id);
          break;
        }
        ++at_;
      }
    }
    valid_ = true;
    lastId_ = id;
    return at_ != table_.end() && at_->first == id ? at_->second.get() : nullptr;
  }
  // The table may have changed: the next search starts afresh.
  void Forget() { valid_ = false; }

 private:
  const TEntryTable& table_;
  TEntryTable::const_iterator at_;
  uint64_t lastId_ = 0;
  bool valid_ = true;
};

// During a merge: whether a text or a transaction read would leave the local
// version as it is (an equal or newer stamp, no deletion record kept for the
// id), so that its body need not be read.
bool KeepsLocalVersion(const THeader& header, const TDeletedEntries& deletedEntries,
                       const TTextPool& textPool, TTransactionCursor& transactions) {
  // A deletion record kept for the id is settled by the full rules.
  if (!deletedEntries.empty() && deletedEntries.count(header.id) != 0) return false;
  if (header.typeCode == kTypeText) {
    const TPoolText* pooled = textPool.Find(header.id);
    return pooled && pooled->stamp >= header.stamp;
  }
  // A transaction in the current layout always reads once its bytes are
  // there, so passing over it hides no damage.
  if (header.typeCode == TTransaction::kTypeCode && header.version == TTransaction::kVersion &&
      header.recordSize == TTransaction::kRecordSize) {
    const TBaseEntry* stored = transactions.Find(header.id);
    return stored && stored->header.typeCode == TTransaction::kTypeCode &&
           stored->header.stamp >= header.stamp;
  }
  return false;
}

void StopAt(TLoadReport& report, TStop why, uint64_t offset, const THeader* header) {
  report.stop = why;
  report.stopOffset = offset;
  report.stopTypeCode = header ? header->typeCode : 0;
  report.stopVersion = header ? header->version : 0;
}

// Whether the store writes a record back with the header it was read with:
// the header read (raw, and decoded as read) holds in the fields the store
// sets of its own what the store writes there, and zero in the reserved
// bytes, which the store writes as zero and does not keep.
bool WritesHeaderAs(const THeader& read, const uint8_t* raw, uint32_t typeCode, uint32_t version,
                    uint32_t recordSize) {
  return read.typeCode == typeCode && read.version == version && read.recordSize == recordSize &&
         raw[THeader::kSize - 2] == 0 && raw[THeader::kSize - 1] == 0;
}

// Passes reads on and keeps a copy of every byte read, so that what an
// entry writes can be compared with what it was read from.
class TCopyingInput : public IInputStream {
 public:
  TCopyingInput(IInputStream& inner, std::vector<uint8_t>& copy) : inner_(inner), copy_(copy) {}
  uint32_t Read(void* buffer, uint32_t count) override {
    const uint32_t got = inner_.Read(buffer, count);
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    copy_.insert(copy_.end(), bytes, bytes + got);
    return got;
  }
  uint64_t GetPosition() const override { return inner_.GetPosition(); }
  bool SetPosition(uint64_t position) override { return inner_.SetPosition(position); }
  uint64_t Size() const override { return inner_.Size(); }
  bool Failed() const override { return inner_.Failed(); }

 private:
  IInputStream& inner_;
  std::vector<uint8_t>& copy_;
};

// Compares what is written with bytes given, without keeping it.
class TComparingOutput : public IOutputStream {
 public:
  explicit TComparingOutput(const std::vector<uint8_t>& expected) : expected_(expected) {}
  uint32_t Write(const void* buffer, uint32_t count) override {
    if (count > expected_.size() - at_ || std::memcmp(buffer, expected_.data() + at_, count) != 0) {
      equal_ = false;
    }
    at_ += std::min<size_t>(count, expected_.size() - at_);
    return count;
  }
  uint64_t GetPosition() const override { return at_; }
  bool SetPosition(uint64_t position) override { return position == at_; }
  uint64_t Size() const override { return at_; }
  bool Equal() const { return equal_ && at_ == expected_.size(); }

 private:
  const std::vector<uint8_t>& expected_;
  size_t at_ = 0;
  bool equal_ = true;
};

// Whether entry, read from the record of header (raw, and decoded) and
// body, is written back to the same bytes.
bool WritesEntryAs(const TBaseEntry& entry, const THeader& header, const uint8_t* raw,
                   const std::vector<uint8_t>& body) {
  if (!WritesHeaderAs(header, raw, entry.header.typeCode, entry.header.version,
                      entry.header.recordSize)) {
    return false;
  }
  TComparingOutput written(body);
  entry.WriteRecord(written);
  return written.Equal();
}

}  // namespace

bool TCoreDB::LoadRecords(IInputStream& in, bool initialLoad, TLoadReport* report, bool takeUsers) {
  TLoadReport unused;
  ReadRecords(in, initialLoad, report ? *report : unused, takeUsers, nullptr);
  return true;
}

bool TCoreDB::LoadRecordsKeepingSegments(IInputStream& in, std::vector<TRecordSegment> segments,
                                         TLoadReport* report) {
  TLoadReport unused;
  TLoadReport& result = report ? *report : unused;
  const uint64_t start = in.GetPosition();
  TLoadedSegments kept(std::move(segments), segments_.TargetSize());
  ReadRecords(in, true, result, true, &kept);
  if (!kept.Finish(in.GetPosition() - start, result.Complete())) return false;
  segments_.Segments() = kept.Take();
  return true;
}

void TCoreDB::ReadRecords(IInputStream& in, bool initialLoad, TLoadReport& result, bool takeUsers,
                          TLoadedSegments* kept) {
  result = TLoadReport{};
  // An initial load fills the store without marking what it takes: the body
  // is deflated afresh at the next write, unless the segments it was read
  // from are kept.
  if (initialLoad) segments_.Drop();
  // What a merge takes is the other copy's, which taking the step back must
  // not delete there.
  if (!initialLoad) CurrentStep().fromOtherCopy = true;
  // A file's texts fill the pool in one go: room for all of them is made
  // once rather than the pool growing, and moving every text, step by step.
  // The pages of the blocks its transactions and texts are about to take
  // are taken from the system meanwhile, by other threads.
  std::optional<TPoolWarmUp> warmUp;
  if (initialLoad) {
    const TRecordCounts counts = CountRecords(in);
    warmUp.emplace(counts.poolBytes);
    textPool.Reserve(textPool.Size() + counts.texts);
    TransactionLoadBegins(counts.transactions);
  }
  std::vector<std::pair<uint64_t, TPoolText>> pendingTexts;
  TTransactionCursor transactions(entryTables[kTableTransactions]);
  // The body bytes of the entry being read, when segments are followed.
  std::vector<uint8_t> body;
  const uint64_t streamStart = in.GetPosition();

  for (;;) {
    const uint64_t recordStart = in.GetPosition();
    uint8_t headerBytes[THeader::kSize];
    uint32_t got = in.Read(headerBytes, THeader::kSize);
    if (got < THeader::kSize) {
      if (got != 0) StopAt(result, TStop::kCutHeader, recordStart, nullptr);
      break;
    }
    THeader header = THeader::Decode(headerBytes);
    RaiseLastId(header.id);
    const uint64_t bodyStart = in.GetPosition();

    if (header.typeCode == kTypeDeletion) {
      // No body: the next header follows directly.
      if (header.id == 0) {
        ++result.recordsSkipped;
        if (kept) kept->PassedOver();
      } else if (!takeUsers && header.version == kTypeUser) {
        ++result.usersPassedOver;
      } else {
        LoadDeletion(header, initialLoad);
        ++result.recordsRead;
        if (kept) {
          kept->Record(recordStart - streamStart, {kSectionDeletions, header.id},
                       WritesHeaderAs(header, headerBytes, kTypeDeletion, header.version, 0));
        }
      }
      continue;
    }
    // Sizes and counts are checked against what the stream still holds
    // before anything is allocated for them.
    if (header.typeCode == kTypeText && 2ull * header.version > in.Remaining()) {
      StopAt(result, TStop::kCutText, recordStart, &header);
      break;
    }
    if (header.recordSize > in.Remaining()) {
      StopAt(result, TStop::kCutRecord, recordStart, &header);
      break;
    }

    if (!initialLoad && header.id != 0 &&
        KeepsLocalVersion(header, deletedEntries, textPool, transactions)) {
      // The local version stays whatever the body holds: it is not read.
      ++result.recordsRead;
      in.SetPosition(bodyStart + header.recordSize);
      continue;
    }
    transactions.Forget();

    if (header.typeCode == 0) {
      // A record without content: passed over by its size.
      if (kept) kept->PassedOver();
    } else if (header.typeCode == kTypeText) {
      TPooledString text;
      if (!ReadTextBody(in, header.version, text)) {
        StopAt(result, TStop::kCutText, recordStart, &header);
        break;
      }
      if (header.id == 0) {
        ++result.recordsSkipped;
        if (kept) kept->PassedOver();
      } else if (initialLoad) {
        // An empty text is not written back.
        if (kept) {
          kept->Record(recordStart - streamStart, {kSectionTexts, header.id},
                       !text.empty() && header.ownerId == 0 && header.hidden == 0 &&
                           header.readOnly == 0 &&
                           WritesHeaderAs(header, headerBytes, kTypeText, header.version,
                                          header.version * 2));
        }
        pendingTexts.emplace_back(header.id, TPoolText{header.stamp, std::move(text)});
        if (pendingTexts.size() == kTextBatch) textPool.TryEmplaceAll(pendingTexts);
        ++result.recordsRead;
      } else {
        LoadText(header, std::move(text));
        ++result.recordsRead;
      }
    } else {
      TEntryPtr entry = CreateEntry(header.typeCode);
      if (!entry || entry->GetTableIndex() >= kTableCount) {
        ++result.recordsSkipped;
        if (kept) kept->PassedOver();
      } else {
        // A class that cannot read the body, or that reads past the size the
        // record declares, has met a damaged record: stop before it.
        body.clear();
        TCopyingInput copying(in, body);
        IInputStream& source = kept ? static_cast<IInputStream&>(copying) : in;
        bool readable = entry->ReadRecord(source, header.version) &&
                        in.GetPosition() - bodyStart <= header.recordSize;
        if (!readable) {
          StopAt(result, TStop::kUnreadableRecord, recordStart, &header);
          break;
        }
        if (header.id == 0) {
          ++result.recordsSkipped;
          if (kept) kept->PassedOver();
        } else if (!takeUsers && header.typeCode == kTypeUser) {
          ++result.usersPassedOver;
        } else {
          entry->header.id = header.id;
          entry->header.stamp = header.stamp;
          entry->header.ownerId = header.ownerId;
          entry->header.hidden = header.hidden;
          entry->header.readOnly = header.readOnly;
          ++result.recordsRead;
          if (kept) {
            kept->Record(recordStart - streamStart, {entry->GetTableIndex(), header.id},
                         WritesEntryAs(*entry, header, headerBytes, body));
          }
          if (!LoadEntry(std::move(entry), initialLoad)) ++result.classConflicts;
        }
      }
    }
    in.SetPosition(bodyStart + header.recordSize);
  }
  textPool.TryEmplaceAll(pendingTexts);
  if (initialLoad) TransactionLoadEnds();
}

void TCoreDB::LoadDeletion(const THeader& header, bool initialLoad) {
  THeader deletion = header;
  deletion.recordSize = 0;
  auto [kept, isNew] = deletedEntries.try_emplace(deletion.id, deletion);
  if (!isNew || initialLoad) return;
  MarkDeletion(deletion.id);

  if (deletion.version == kTypeText) {
    TPoolText* pooled = textPool.Find(deletion.id);
    if (pooled && pooled->stamp < deletion.stamp) {
      CurrentStep().savedTexts.push_back({deletion.id, pooled->stamp, std::move(pooled->text)});
      textPool.Erase(deletion.id);
      MarkText(deletion.id);
    }
    return;
  }
  TEntryPtr probe = CreateEntry(deletion.version);
  if (!probe) return;
  TEntryTable* table = TableAt(probe->GetTableIndex());
  if (!table) return;
  auto stored = table->find(deletion.id);
  // Only an entry of the deleted class is removed; the entry's texts leave
  // the pool through their own deletion records.
  if (stored != table->end() && stored->second->header.typeCode == deletion.version &&
      stored->second->header.stamp < deletion.stamp) {
    Unindexed(*stored->second);
    CurrentStep().savedEntries.push_back(std::move(stored->second));
    table->erase(stored);
  }
}

void TCoreDB::LoadText(const THeader& header, TPooledString text) {
  auto deletion = deletedEntries.find(header.id);
  TPoolText* pooled = textPool.Find(header.id);
  if (deletion != deletedEntries.end()) {
    if (deletion->second.stamp > header.stamp) {
      // Deleted later than this version was written: stays deleted.
      if (pooled) {
        CurrentStep().savedTexts.push_back({header.id, pooled->stamp, std::move(pooled->text)});
        textPool.Erase(header.id);
        MarkText(header.id);
      }
      return;
    }
    deletedEntries.erase(deletion);
    MarkDeletion(header.id);
  }
  if (!pooled) {
    textPool.TryEmplace(header.id, TPoolText{header.stamp, std::move(text)});
    CurrentStep().createdTexts.push_back(header.id);
    MarkText(header.id);
  } else if (pooled->stamp < header.stamp) {
    TPoolText& local = *pooled;
    CurrentStep().savedTexts.push_back({header.id, local.stamp, std::move(local.text)});
    local = TPoolText{header.stamp, std::move(text)};
    MarkText(header.id);
  }
}

bool TCoreDB::LoadEntry(TEntryPtr entry, bool initialLoad) {
  const uint8_t tableIndex = entry->GetTableIndex();
  TEntryTable& table = entryTables[tableIndex];
  const uint64_t id = entry->header.id;
  if (initialLoad) {
    // A file lists each table by ascending id: the end is the place to look.
    const size_t countBefore = table.size();
    auto placed = table.try_emplace(table.end(), id, std::move(entry));
    if (table.size() != countBefore) {
      Indexed(*placed->second);
      if (tableIndex == kTableTransactions) TransactionLoaded(*placed->second);
    }
    return true;
  }
  auto stored = table.find(id);
  // An entry of another class under the same id is never replaced.
  if (stored != table.end() && stored->second->header.typeCode != entry->header.typeCode) {
    return false;
  }
  auto deletion = deletedEntries.find(id);
  if (deletion != deletedEntries.end()) {
    if (deletion->second.stamp > entry->header.stamp) {
      if (stored != table.end()) {
        Unindexed(*stored->second);
        CurrentStep().savedEntries.push_back(std::move(stored->second));
        table.erase(stored);
      }
      return true;
    }
    deletedEntries.erase(deletion);
    MarkDeletion(id);
  }
  if (stored == table.end()) {
    Indexed(*entry);
    table.emplace(id, std::move(entry));
    CurrentStep().addedEntries.push_back({tableIndex, id});
  } else if (stored->second->header.stamp < entry->header.stamp) {
    Unindexed(*stored->second);
    Indexed(*entry);
    CurrentStep().savedEntries.push_back(std::move(stored->second));
    stored->second = std::move(entry);
  }
  return true;
}

}  // namespace dalvo
