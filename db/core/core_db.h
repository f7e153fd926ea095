#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/core/db_header.h"
#include "db/core/file_header.h"
#include "db/core/flat_id_map.h"
#include "db/core/link_index.h"
#include "db/core/load_report.h"
#include "db/core/record_segments.h"
#include "db/core/text_pool.h"
#include "db/core/undo_step.h"
#include "db/entries/base_entry.h"
#include "db/entries/entry_store.h"
#include "db/entries/header.h"
#include "db/entries/streams.h"

namespace dalvo {

class TLoadedSegments;
class TUser;

// Deletion records by the id of the deleted entry or text.
using TDeletedEntries = std::map<uint64_t, THeader>;
// One entry table: entries by id, ascending; the table owns them.
// The nodes come from the small-block pool, like the entries themselves.
using TEntryTable = std::map<uint64_t, TEntryPtr, std::less<uint64_t>,
                             TPoolAllocator<std::pair<const uint64_t, TEntryPtr>>>;

// The core entry store beneath the database model: five id-keyed entry
// tables, the text pool, the deletion records, the undo history, the header
// block and the five text slots. It issues ids and stamps, applies the hidden
// and read-only rules of the logged-in user, and reads and writes the header
// area and the record stream of a database file.
//
// Not thread-safe: one thread changes it (readers on other threads must work
// on a snapshot).
class TCoreDB : public IEntryStore {
 public:
  using TUndoHistoryItem = dalvo::TUndoHistoryItem;

  TCoreDB();
  ~TCoreDB() override;
  TCoreDB(const TCoreDB&) = delete;
  TCoreDB& operator=(const TCoreDB&) = delete;

  // A new, empty entry of the class of a type code, or null.
  virtual TEntryPtr CreateEntry(uint32_t typeCode) = 0;

  // --- Ids and change stamps (process-wide) ---

  // The next id: the clock with a random digit, or a jump of 3000 to 9999
  // above the last id when the clock is not ahead of it. Never 0.
  static uint64_t NewId();
  // The current change stamp: the clock without the random digit. Never 0.
  static uint64_t TimeStamp();
  // The last id issued in this process or read by the loader.
  static uint64_t LastId();
  // Raises the last id to id when it is larger; never lowers it.
  static void RaiseLastId(uint64_t id);

  // --- The store as a whole ---

  // Empties tables, pool, deletion records and undo history; the header block
  // and the last id stay.
  void Clear();
  // Files a deletion record made from an entry's header (or a text's).
  void RecordDeletion(THeader header);

  // --- Lookups ---

  bool EntryExists(uint64_t id, uint8_t tableIndex) const override;
  int FirstDayOfWeek() const override { return dbHeader.firstDayOfWeek; }
  // The stored entry, whoever is logged in; null for 0 or an absent id.
  TBaseEntry* FindEntry(uint64_t id, uint8_t tableIndex) const;
  // As FindEntry, but null for an entry hidden from the current user.
  TBaseEntry* GetEntry(uint64_t id, uint8_t tableIndex) const;
  // Appends the stored entries of a type code that the current user may see.
  bool GetEntriesOfType(uint32_t typeCode, uint8_t tableIndex, TEntryList& list) const;

  bool IsHiddenFromCurrentUser(const TBaseEntry& entry) const;
  bool IsReadOnlyForCurrentUser(const TBaseEntry& entry) const;

  // --- Changes (each recorded in the current undo step) ---

  // Files a new entry under id with stamp id; returns id, or 0 when refused
  // (id 0 or already stored, or a user entry added by anyone but the
  // administrator). The entry is the store's either way.
  uint64_t AddEntry(TEntryPtr entry, uint64_t id);
  // Replaces the stored entry of the same id and class; false when refused.
  // A user entry keeps its stored password whatever the replacement holds.
  bool UpdateEntry(TEntryPtr entry);
  bool DeleteEntry(uint8_t tableIndex, uint64_t id, bool recordDeletion);

  // --- Text pool ---

  uint64_t StoreText(uint64_t textId, const std::u16string& text) override;
  bool GetText(uint64_t textId, std::u16string& text) const override;
  bool ReleaseText(uint64_t textId, bool recordDeletion) override;

  // --- Link entries ---

  bool GetLinkedEntries(uint64_t ownerId, uint32_t typeCode, TEntryList& list) const override;
  bool StoreLinkedEntries(uint64_t ownerId, uint32_t typeCode, TOwnedEntryList& list) override;

  // --- Undo history: the newest step and at most 50 below it ---

  void NewUndoStep(uint32_t kind);
  void Undo();
  void Redo();
  // Forgets the current step and keeps its changes.
  void DiscardUndoStep();
  // The kind Undo would take back, 0 for none; erases empty steps on the way.
  uint32_t CanUndo();
  // The kind Redo would replay, 0 for none.
  uint32_t CanRedo() const;

  // --- Database file ---

  // Writes the 1024-byte header area and leaves the stream at the data offset.
  bool WriteFileHeader(IOutputStream& out) const;
  // Fills header only on kFileCurrent or kFileNeedsUpgrade.
  static TFileHeaderStatus ReadFileHeader(IInputStream& in, TDBHeader& header, uint32_t& version);
  // Writes every entry, every non-empty text and every deletion record.
  void WriteRecords(IOutputStream& out) const;
  // Writes the records whose keys lie in [from, to), in stream order,
  // telling out where each begins. texts holds, by ascending id, at least
  // the pool's texts of that range (InIdOrder, or TextsOfRanges).
  void WriteRecordRange(IRecordSink& out, TRecordKey from, TRecordKey to,
                        const std::vector<const TTextPool::TSlot*>& texts) const;
  // The pool's texts whose keys lie in one of the ranges [from, to), which
  // are sorted and apart, by ascending id.
  std::vector<const TTextPool::TSlot*> TextsOfRanges(
      const std::vector<std::pair<TRecordKey, TRecordKey>>& ranges) const;
  // Reads records from the stream's position to its end or to the first
  // damaged record, keeping what came before; an initial load takes every
  // record as it is, otherwise records are merged by their change stamps.
  // Always true; report, when given, tells how the load ended.
  // takeUsers false passes over user entries and their deletion records (an
  // import run by a user who is not the administrator).
  bool LoadRecords(IInputStream& in, bool initialLoad, TLoadReport* report = nullptr,
                   bool takeUsers = true);
  // An initial load of a record stream inflated from body segments (their
  // sizes and where their deflated bytes lie given, keys left to find): the
  // store keeps them as its own body segments when the stream holds its
  // records as the store writes them, and true; otherwise it keeps none, and
  // the next write deflates the whole body.
  bool LoadRecordsKeepingSegments(IInputStream& in, std::vector<TRecordSegment> segments,
                                  TLoadReport* report = nullptr);

  // Turns the loaded content into a new database that keeps only the chosen
  // kinds of entry, with a new identity and no password, custom field names,
  // deletion records or undo history.
  void Reset(bool keepCurrencies, bool keepAccounts, bool keepCategories, bool keepUsers);

  // --- State, read only ---

  uint64_t CurrentUserId() const { return currentUserId; }
  const TDBHeader& DbHeader() const { return dbHeader; }
  const TTextSlots& TextSlots() const { return textSlots; }
  const TTextPool& TextPool() const { return textPool; }
  const TDeletedEntries& DeletedEntries() const { return deletedEntries; }
  const TEntryTable& EntryTable(uint8_t tableIndex) const;
  // The link entries of the link table by owner, kept in step with it.
  const TLinkIndex& LinkIndex() const { return linkIndex_; }
  // Moves on with every entry that enters or leaves the transaction table,
  // with Clear and with Reset, so a cache built from that table can tell
  // whether it is still current.
  uint64_t TransactionTableVersion() const { return transactionTableVersion_; }
  // Moves on with every account, account group, directory item, user and
  // sort order that enters or leaves its table, with Clear and with Reset,
  // so that what is built from the directories (menus, trees) can tell
  // whether it is still current. A change of the logged-in user, which
  // changes what is hidden, is not counted: CurrentUserId tells it.
  uint64_t DirectoryVersion() const { return directoryVersion_; }
  // Moves on with every entry that enters or leaves any table or is marked
  // as changed in place, with every text of the pool stored, changed or
  // released, with Clear and with Reset: what is computed from the whole
  // store can tell whether it is still current.
  uint64_t ChangeCount() const { return changeCount_; }
  // Moves on as ChangeCount does, except for the entries of the transaction
  // table: what is built from transactions and everything else (names,
  // currencies, rates, access) can tell whether the rest is still current.
  uint64_t ChangeCountOutsideTransactions() const { return changesOutsideTransactions_; }
  uint32_t CurrentUndoStep() const { return currentUndoStep; }
  size_t UndoStepCount() const { return undoHistory.size(); }
  // The compressed body kept from the last write, by segment.
  const TRecordSegments& BodySegments() const { return segments_; }

  // Marks the record of a stored entry that was changed in place, so that
  // the next write deflates its segment again.
  void MarkEntryChanged(uint8_t tableIndex, uint64_t id) {
    segments_.Mark({tableIndex, id});
    CountChange(tableIndex);
  }
  // The bytes of records a body segment gathers; the segments kept are
  // dropped. Tests take a few hundred bytes to have many segments.
  void SetBodySegmentSize(uint32_t bytes) {
    segments_.SetTargetSize(bytes);
    segments_.Drop();
  }
  const TUndoHistoryItem* FindUndoStep(uint32_t number) const;

 protected:
  // Called after Undo or Redo has taken back or replayed a step of the kind
  // given (fromOtherCopy: a step of what a merge took from another copy), so
  // that a layer above can rebuild what it derives from the entries.
  virtual void AfterHistoryMove(uint32_t kind, bool fromOtherCopy) {
    (void)kind;
    (void)fromOtherCopy;
  }
  // An initial load tells of the entries it stores in the transaction table,
  // in the order of the stream, so that a layer above can build what it
  // derives from that table while the entries are at hand. expected is the
  // number of transactions the stream holds.
  virtual void TransactionLoadBegins(size_t expected) { (void)expected; }
  virtual void TransactionLoaded(const TBaseEntry& entry) { (void)entry; }
  virtual void TransactionLoadEnds() {}

  // Replaces a user entry as UpdateEntry does and sets its password text to
  // passwordRecord (empty: no password). The password layer hands in the
  // record it made; nothing else may change a password.
  bool UpdateUserAndPassword(std::unique_ptr<TUser> user, const std::u16string& passwordRecord);

  // The body segments, which the file layer fills when it writes; a cache
  // of what the records are, so it may change while they do not.
  TRecordSegments& WritableBodySegments() const { return segments_; }
  // A text of the pool changes in place, under its id: what was copied of
  // it is no longer current.
  void MarkText(uint64_t id) {
    segments_.Mark({kSectionTexts, id});
    ++changeCount_;
  }
  void MarkDeletion(uint64_t id) { segments_.Mark({kSectionDeletions, id}); }
  // Marks the segments of every entry and text stored under the id of a
  // deletion record: merging the store's own records again would change
  // those (the older of the two goes), and nothing else, so a merge may pass
  // over every unchanged segment the other copy shares with this store.
  void MarkRecordsSharingDeletedIds();

  // Every entry that enters or leaves a table passes through one of these,
  // so the id index, the link index and the body segments stay in step with
  // the tables.
  void Indexed(TBaseEntry& entry) {
    const uint8_t tableIndex = entry.GetTableIndex();
    if (tableIndex >= kTableCount) return;
    segments_.Mark({tableIndex, entry.header.id});
    if (tableIndex != kTableTransactions)
      entryIndex_[tableIndex].TryEmplace(entry.header.id, &entry);
    if (tableIndex == kTableGeneral)
      generalByType_[entry.header.typeCode][entry.header.id] = &entry;
    if (tableIndex == kTableLinks) linkIndex_.Add(entry);
    if (tableIndex == kTableTransactions) ++transactionTableVersion_;
    if (IsDirectoryType(entry.header.typeCode)) ++directoryVersion_;
    CountChange(tableIndex);
  }
  void Unindexed(const TBaseEntry& entry) {
    const uint8_t tableIndex = entry.GetTableIndex();
    if (tableIndex >= kTableCount) return;
    segments_.Mark({tableIndex, entry.header.id});
    if (tableIndex != kTableTransactions) entryIndex_[tableIndex].Erase(entry.header.id);
    if (tableIndex == kTableGeneral) ForgetGeneralEntry(entry);
    if (tableIndex == kTableLinks) linkIndex_.Remove(entry);
    if (tableIndex == kTableTransactions) ++transactionTableVersion_;
    if (IsDirectoryType(entry.header.typeCode)) ++directoryVersion_;
    CountChange(tableIndex);
  }

  uint32_t currentUndoStep = 0;
  std::array<TEntryTable, kTableCount> entryTables;
  TTextPool textPool;
  TDeletedEntries deletedEntries;
  std::map<uint32_t, TUndoHistoryItem> undoHistory;
  TDBHeader dbHeader;
  uint64_t currentUserId = 0;  // 0 is the administrator
  TTextSlots textSlots{};

 private:
  // Takes back the current step and records in it what replays it.
  void TakeBackCurrentStep();

  // Set while Undo takes back an import: what it removes was never in this
  // copy, so no deletion record may keep the other copy's version out, not
  // even for the texts and links of a removed entry.
  bool undoingImport_ = false;
  // The entries of each table by id, hashed, for the lookups of names, tags
  // and links that every list makes by the thousand. The transaction table
  // is left out: lists walk it through its summary, and hashing a million
  // ids would slow every open for the odd lookup.
  std::array<TFlatIdMap<TBaseEntry*>, kTableCount> entryIndex_;
  // The general table's entries by class, ascending id: lists of accounts,
  // categories or schedules would otherwise walk every entry of the table.
  std::map<uint32_t, std::map<uint64_t, TBaseEntry*>> generalByType_;
  TLinkIndex linkIndex_;
  uint64_t transactionTableVersion_ = 0;
  uint64_t directoryVersion_ = 0;
  uint64_t changeCount_ = 0;
  uint64_t changesOutsideTransactions_ = 0;
  mutable TRecordSegments segments_;

  void CountChange(uint8_t tableIndex) {
    ++changeCount_;
    if (tableIndex != kTableTransactions) ++changesOutsideTransactions_;
  }
  // Clear and Reset change every table.
  void CountChangeOfEveryTable() {
    ++changeCount_;
    ++changesOutsideTransactions_;
  }

  void ForgetGeneralEntry(const TBaseEntry& entry);
  // The kinds of entry DirectoryVersion counts.
  static bool IsDirectoryType(uint32_t typeCode) {
    return typeCode == kTypeAccount || typeCode == kTypeAccGroup || typeCode == kTypeCategory ||
           typeCode == kTypeUser || typeCode == kTypeSortOrder;
  }
  // UpdateEntry, with the new password record of a user entry when given.
  bool ReplaceEntry(TEntryPtr entry, const std::u16string* passwordRecord);

  TEntryTable* TableAt(uint8_t tableIndex);
  const TEntryTable* TableAt(uint8_t tableIndex) const;
  // The step that receives records; an empty one of kind 0 is made when the
  // current number has none.
  TUndoHistoryItem& CurrentStep();
  // The stamp a thing put back under id gets: above its deletion record.
  uint64_t StampAboveDeletion(uint64_t id) const;

  // Record loader: LoadRecords, following the segments the stream was read
  // from when kept is given.
  void ReadRecords(IInputStream& in, bool initialLoad, TLoadReport& result, bool takeUsers,
                   TLoadedSegments* kept);
  void LoadDeletion(const THeader& header, bool initialLoad);
  // Merges a text of another copy; an initial load fills the pool itself.
  void LoadText(const THeader& header, TPooledString text);
  // Takes a read entry in; false when it clashes with an entry of another class.
  bool LoadEntry(TEntryPtr entry, bool initialLoad);
};

}  // namespace dalvo
