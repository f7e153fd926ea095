// The auto-fill history of the transaction editors.
#include <utility>
#include <vector>

#include "db/model/dalvo_db.h"
#include "db/model/history_builder.h"
#include "db/model/query_filters.h"

namespace dalvo {

namespace {

// Reduces an entry to what the history builder reads: its id, date, both accounts, category and
// description text id.
THistoryCandidate CandidateOf(const TTransaction& t) {
  return {t.header.id, t.date, t.sourceAccountId, t.targetAccountId, t.categoryId, t.descriptionId};
}

// Answers the history's lookups from the live database.
class TDatabaseHistoryLookup : public IHistoryLookup {
 public:
  explicit TDatabaseHistoryLookup(TDalvoDB& db) : db_(db) {}

  std::u16string TextOf(uint64_t textId) const override { return db_.TextOf(textId); }

  bool IsCategoryWithin(uint64_t ancestorId, uint64_t categoryId) const override {
    return db_.IsCategoryWithin(ancestorId, categoryId);
  }

  // Returns false and leaves record untouched when the id is unknown, its entry has another type
  // code, or the entry is not a TCategory.
  bool DescribeCategory(uint64_t categoryId, TransactionHistory& record) const override {
    const TBaseEntry* entry = db_.GetEntry(categoryId, TCategory::kTableIndex);
    if (!entry || entry->header.typeCode != TCategory::kTypeCode) return false;
    const auto* stored = dynamic_cast<const TCategory*>(entry);
    if (!stored) return false;
    // A copy, so that loading its texts reads the user's position without
    // touching the stored category.
    TCategory category(*stored);
    category.LoadTexts(db_);
    record.categoryId = categoryId;
    record.categoryIcon = category.iconIndex;
    record.categoryPosition = static_cast<uint32_t>(category.position);
    record.categoryName = std::move(category.name);
    return true;
  }

 private:
  TDalvoDB& db_;
};

}  // namespace

// Collects every transaction and every scheduled transaction the current user may see. The builder
// then makes the history from the transactions and the templates from the schedules, with one set
// of count limit, category and account filters for both.
void TDalvoDB::GetTransactionHistory(TTransactionHistoryList& history,
                                     TTransactionHistoryList& templates, uint32_t maxCount,
                                     uint64_t categoryFilterId, uint64_t sourceAccountId,
                                     uint64_t targetAccountId) {
  std::vector<THistoryCandidate> transactions;
  // The whole table's size is an upper bound, since hidden entries are skipped, so the vector
  // never grows during the walk.
  transactions.reserve(EntryTable(kTableTransactions).size());
  ForEachVisible<TTransaction>(
      *this, [&](const TTransaction& t) { transactions.push_back(CandidateOf(t)); });
  std::vector<THistoryCandidate> schedules;
  ForEachVisible<TScheduledTransaction>(
      *this, [&](const TScheduledTransaction& s) { schedules.push_back(CandidateOf(s)); });

  // The builder keeps a reference to this local lookup, so both must live only within this call.
  const TDatabaseHistoryLookup lookup(*this);
  const TTransactionHistoryBuilder builder(
      lookup, {maxCount, categoryFilterId, sourceAccountId, targetAccountId});
  // The candidates are moved because nothing reads them afterwards. The schedules are passed as
  // they are.
  builder.BuildHistory(std::move(transactions), history);
  builder.BuildTemplates(schedules, templates);
}

}  // namespace dalvo
