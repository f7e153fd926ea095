/*
 * Copies what the history needs out of the database on the UI thread, so a loader thread can read
 * it while the database changes. THistorySnapshotter walks the transaction table in time-limited
 * Steps, keeping each visible transaction that has a description and packing the description into
 * text blocks. A change of table version or user between steps starts the copy over. The last step
 * adds schedules and directory items, after which Take gives the snapshot away.
 * TSnapshotHistoryLookup then answers the builder's lookups from it, answering with empty texts
 * once stopped.
 */
#include "ui/editor/history_snapshot.h"

#include <algorithm>

#include "db/entries/account.h"
#include "db/entries/scheduled_transaction.h"
#include "db/entries/transaction.h"
#include "db/model/dalvo_db.h"

namespace {

// Each step looks at the clock after this many transactions.
constexpr int kClockEvery = 512;
// The characters of a block of descriptions.
constexpr size_t kTextBlock = size_t{1} << 15;

}  // namespace

uint64_t THistorySnapshot::AddText(std::u16string_view text) {
  // A new block opens when the text would pass the current block's capacity, so appending never
  // reallocates a block; a text longer than kTextBlock gets a block of its own length.
  if (textBlocks.empty() || textBlocks.back().size() + text.size() > textBlocks.back().capacity()) {
    textBlocks.emplace_back().reserve(std::max(kTextBlock, text.size()));
  }
  std::u16string& block = textBlocks.back();
  textPlaces.push_back({static_cast<uint32_t>(textBlocks.size() - 1),
                        static_cast<uint32_t>(block.size()), static_cast<uint32_t>(text.size())});
  block += text;
  // Numbers start at 1: the first text of 10 characters is block 0, begin 0, length 10, number 1,
  // so 0 is never issued.
  return textPlaces.size();
}

std::u16string THistorySnapshot::Text(uint64_t number) const {
  // Zero or a number past the last text reads as empty.
  if (number == 0 || number > textPlaces.size()) return std::u16string();
  const TTextPlace& place = textPlaces[number - 1];
  return textBlocks[place.block].substr(place.begin, place.length);
}

std::u16string TSnapshotHistoryLookup::TextOf(uint64_t textId) const {
  if (stopped_ && stopped_()) return std::u16string();
  return snapshot_.Text(textId);
}

bool TSnapshotHistoryLookup::IsCategoryWithin(uint64_t ancestorId, uint64_t categoryId) const {
  // Climbs the parents of categoryId until it reaches ancestorId, so a category counts as within
  // itself; an id missing from the snapshot ends the climb with false, and kMaxParentSteps ends a
  // loop of parents in damaged data.
  for (int steps = 0; categoryId != ancestorId;) {
    auto it = snapshot_.categories.find(categoryId);
    if (it == snapshot_.categories.end()) return false;
    categoryId = it->second.parentId;
    if (++steps > dalvo::TDalvoDB::kMaxParentSteps) return false;
  }
  return true;
}

bool TSnapshotHistoryLookup::DescribeCategory(uint64_t categoryId,
                                              dalvo::TransactionHistory& record) const {
  if (stopped_ && stopped_()) return false;
  auto it = snapshot_.categories.find(categoryId);
  if (it == snapshot_.categories.end()) return false;
  record.categoryId = categoryId;
  record.categoryIcon = it->second.icon;
  record.categoryPosition = it->second.position;
  record.categoryName = it->second.name;
  return true;
}

THistorySnapshotter::THistorySnapshotter(dalvo::TDalvoDB& db) : db_(db) { Restart(); }

void THistorySnapshotter::Restart() {
  // restarts_ starts at -1, so the constructor's call leaves it at 0 and only the restarts caused
  // by changes are counted.
  ++restarts_;
  version_ = db_.TransactionTableVersion();
  user_ = db_.CurrentUserId();
  const dalvo::TEntryTable& table = db_.EntryTable(dalvo::kTableTransactions);
  next_ = table.begin();
  snapshot_ = std::make_unique<THistorySnapshot>();
  // Room for every transaction at once, for the same reason as the blocks
  // of texts; what is not written to is never touched. The texts' places
  // have room for the schedules' too: the last step adds them, and growing
  // the places there would copy those of every transaction in one turn.
  dalvo::TEntryList schedules;
  db_.GetEntriesOfType(dalvo::TScheduledTransaction::kTypeCode,
                       dalvo::TScheduledTransaction::kTableIndex, schedules);
  // table.size() counts every entry of the table, an upper bound on the transactions kept.
  snapshot_->transactions.reserve(table.size());
  snapshot_->textPlaces.reserve(table.size() + schedules.size());
  done_ = false;
}

bool THistorySnapshotter::Step(std::chrono::steady_clock::duration budget) {
  if (done_) return true;
  // The table changed since the last step: what was copied may be gone, and
  // the kept position may be too.
  if (db_.TransactionTableVersion() != version_ || db_.CurrentUserId() != user_) Restart();

  const auto deadline = std::chrono::steady_clock::now() + budget;
  const dalvo::TEntryTable& table = db_.EntryTable(dalvo::kTableTransactions);
  const dalvo::TTextPool& pool = db_.TextPool();
  int counted = 0;
  for (; next_ != table.end(); ++next_) {
    // The clock is read only every kClockEvery entries, so each step handles at least 511 entries
    // before it can stop and may overrun its budget by about as many.
    if (++counted == kClockEvery) {
      counted = 0;
      // next_ still points at the entry not yet handled, and the next Step resumes there.
      if (std::chrono::steady_clock::now() >= deadline) return false;
    }
    const dalvo::TBaseEntry& entry = *next_->second;
    if (entry.header.typeCode != dalvo::TTransaction::kTypeCode) continue;
    if (db_.IsHiddenFromCurrentUser(entry)) continue;
    const auto& t = static_cast<const dalvo::TTransaction&>(entry);
    const dalvo::TPoolText* text = pool.Find(t.descriptionId);
    // The history passes over entries without a description.
    if (text == nullptr || text->text.empty()) continue;
    snapshot_->transactions.push_back({t.header.id, t.date, t.sourceAccountId, t.targetAccountId,
                                       t.categoryId, snapshot_->AddText(text->text)});
  }
  // Schedules and directory items are copied outside the budget, in the same step that ends the
  // table.
  Finish();
  return true;
}

void THistorySnapshotter::Finish() {
  const dalvo::TTextPool& pool = db_.TextPool();
  dalvo::TEntryList found;
  db_.GetEntriesOfType(dalvo::TScheduledTransaction::kTypeCode,
                       dalvo::TScheduledTransaction::kTableIndex, found);
  for (const dalvo::TBaseEntry* entry : found) {
    const auto* s = dynamic_cast<const dalvo::TScheduledTransaction*>(entry);
    if (s == nullptr) continue;
    const dalvo::TPoolText* text = pool.Find(s->descriptionId);
    if (text == nullptr || text->text.empty()) continue;
    snapshot_->schedules.push_back({s->header.id, s->date, s->sourceAccountId, s->targetAccountId,
                                    s->categoryId, snapshot_->AddText(text->text)});
  }
  found.clear();
  db_.GetEntriesOfType(dalvo::TCategory::kTypeCode, dalvo::TCategory::kTableIndex, found);
  for (const dalvo::TBaseEntry* entry : found) {
    const auto* stored = dynamic_cast<const dalvo::TCategory*>(entry);
    if (stored == nullptr) continue;
    // A copy: loading its texts reads the user's position.
    dalvo::TCategory category(*stored);
    category.LoadTexts(db_);
    // Items are stored by id, so a repeated id keeps the last one read.
    snapshot_->categories[category.header.id] = {category.parentId, category.iconIndex,
                                                 static_cast<uint32_t>(category.position),
                                                 std::move(category.name)};
  }
  done_ = true;
}

std::unique_ptr<THistorySnapshot> THistorySnapshotter::Take() {
  // After a Take, snapshot_ is empty, so a second Take answers null, and Step keeps answering true
  // without copying again.
  if (!done_) return nullptr;
  return std::move(snapshot_);
}
