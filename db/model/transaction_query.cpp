// The transaction query behind every list of transactions.
#include <algorithm>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

#include "db/entries/parallel_runs.h"
#include "db/entries/prefetch.h"
#include "db/model/dalvo_db.h"
#include "db/model/query_filters.h"
#include "db/model/range_rows.h"
#include "db/model/summary_walk.h"

namespace dalvo {

namespace {

// Checks 1 to 8 of the record test: loan, favourite mark, status, accounts
// and the four classification ids. The tags are tested once they are loaded.
bool PassesRecordTest(const TTransactionQuery& query, const TAccountSelection& accounts,
                      const TClassificationFilter& ids, const TTransaction& t) {
  if (query.loansOnly && t.loanId == 0) return false;
  if (query.filterFavourite && t.customField2 != query.favourite) return false;
  if (query.filterStatus && t.status != query.status) return false;
  if (!accounts.Touches(t)) return false;
  return ids.PassesIds(t);
}

// The rows of a query lie all over a large heap, and each costs a few cache
// misses that wait on one another: the entry, the slots of its texts and
// links, then the characters, the list of links and the links themselves.
// Asking for what the rows a few places further on will read, one step per
// distance, lets those misses overlap instead of following one another.
constexpr size_t kAhead = 4;

// Loading the texts and tags of the rows of a list, with the fetches for the
// rows ahead of the one being loaded.
void LoadTextsAhead(TCoreDB& db, const std::vector<TTransaction*>& rows) {
  const TTextPool& pool = db.TextPool();
  const TLinkIndex& links = db.LinkIndex();
  const size_t count = rows.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + 3 * kAhead < count) {
      const TTransaction& t = *rows[i + 3 * kAhead];
      for (uint64_t id : t.TextIds()) {
        if (id != 0) pool.Prefetch(id);
      }
      links.Prefetch(t.header.id);
    }
    if (i + 2 * kAhead < count) {
      TTransaction& t = *rows[i + 2 * kAhead];
      for (uint64_t id : t.TextIds()) {
        if (id != 0) PrefetchCharacters(pool, id);
      }
      links.PrefetchList(t.header.id);
    }
    if (i + kAhead < count) links.PrefetchLinks(rows[i + kAhead]->header.id);
    rows[i]->LoadTexts(db);
  }
}

// Appends a copy of t to result, in a node taken from spare when there is
// one: its texts and tag list keep their memory, so refilling a list costs
// no allocations for rows that fit where the last rows were.
TTransaction& AppendCopy(TTransactions& result, TTransactions& spare, const TTransaction& t) {
  if (spare.empty()) return result.emplace_back(t);
  result.splice(result.end(), spare, spare.begin());
  TTransaction& copy = result.back();
  copy = t;
  return copy;
}

// What copying a query's rows needs to know. Only read while rows are
// copied, by as many threads as copy them.
struct TRowCopying {
  TCoreDB& db;
  const TTransactionQuery& query;
  const TAccountSelection& accounts;
  const TClassificationFilter& ids;
  const std::vector<TRangeRow>& rows;
  bool loadTexts;
  bool loadTags;  // without texts, when the tags filter the rows
};

// One run of rows and its copies: the rows from first to last, the balance
// before the first, and the nodes it may refill.
struct TRowRun {
  size_t first = 0;
  size_t last = 0;
  double balance = 0.0;
  TTransactions copies;
  TTransactions spare;
  // The copies in order, when the query asks for it.
  std::vector<const TTransaction*> order;
};

// Copies the rows of a run that pass the filters, each with the running
// balance, and loads their texts and tags.
void CopyRun(const TRowCopying& copying, TRowRun& run) {
  const std::vector<TRangeRow>& rows = copying.rows;
  double balance = run.balance;
  std::vector<TTransaction*> stored;
  stored.reserve(run.last - run.first);
  for (size_t i = run.first; i < run.last; ++i) {
    if (i + 2 * kAhead < run.last) PrefetchWhole(*rows[i + 2 * kAhead].entry);
    const TRangeRow& row = rows[i];
    if (row.counted) balance += row.convertedAmount;
    if (!PassesRecordTest(copying.query, copying.accounts, copying.ids, *row.entry)) continue;
    TTransaction& copy = AppendCopy(run.copies, run.spare, *row.entry);
    copy.convertedAmount = row.convertedAmount;
    copy.runningBalance = balance;
    if (copying.query.order) run.order.push_back(&copy);
    // Planned occurrences came with their texts and tags.
    if (copy.plannedCopy == 0) stored.push_back(&copy);
  }
  if (copying.loadTexts) {
    LoadTextsAhead(copying.db, stored);
  } else if (copying.loadTags) {
    for (TTransaction* t : stored) t->LoadTags(copying.db);
  }
}

// A large query is copied by several threads: each row waits on a few
// cache misses, and each processor has room for only so many at once. A
// thread takes no fewer than a quarter of the least rows.
constexpr unsigned kMostCopyThreads = 4;

unsigned CopyThreads(size_t rowCount, size_t leastRows) {
  if (rowCount == 0 || rowCount < leastRows) return 1;
  const unsigned processors = std::max(std::thread::hardware_concurrency(), 1u);
  const size_t leastPerThread = std::max<size_t>(leastRows / 4, 1);
  return static_cast<unsigned>(std::max<size_t>(
      std::min<size_t>({processors, kMostCopyThreads, rowCount / leastPerThread}), 1));
}

// Copies the rows into result, the nodes of spare refilled first: in runs,
// one per thread, each run's copies then joined in order. The threads only
// read the store.
void CopyRows(const TRowCopying& copying, size_t leastRowsInThreads, double balance,
              TTransactions& result, TTransactions& spare) {
  const std::vector<TRangeRow>& rows = copying.rows;
  const unsigned threads = CopyThreads(rows.size(), leastRowsInThreads);
  std::vector<TRowRun> runs(threads);
  for (unsigned k = 0; k < threads; ++k) {
    TRowRun& run = runs[k];
    run.first = rows.size() * k / threads;
    run.last = rows.size() * (k + 1) / threads;
    run.balance = balance;
    for (size_t i = run.first; i < run.last; ++i) {
      if (rows[i].counted) balance += rows[i].convertedAmount;
    }
    // Each run refills as many spare nodes as it has rows.
    if (k + 1 == threads || spare.size() <= run.last - run.first) {
      run.spare.splice(run.spare.end(), spare);
    } else {
      auto end = spare.begin();
      std::advance(end, static_cast<std::ptrdiff_t>(run.last - run.first));
      run.spare.splice(run.spare.end(), spare, spare.begin(), end);
    }
  }
  RunInThreads(threads, [&copying, &runs](size_t k) { CopyRun(copying, runs[k]); });
  for (TRowRun& run : runs) {
    result.splice(result.end(), run.copies);
    spare.splice(spare.end(), run.spare);
    if (copying.query.order)
      copying.query.order->insert(copying.query.order->end(), run.order.begin(), run.order.end());
  }
}

}  // namespace

double TDalvoDB::CollectRange(TTransactionQuery& query, TTransactions& planned,
                              std::vector<TRangeRow>& rows, const TTransactions* entered) {
  if (query.lastDay < query.firstDay) std::swap(query.firstDay, query.lastDay);
  if (query.accounts.empty()) GetAccountIds(query.accounts, true);
  const ADate today = ADate::Today();
  if (entered == nullptr) EnterDueTransactions(query.lastDay, planned);

  const TAccountSelection accounts(*this, query.accounts, query.currency);
  double balance = accounts.InitialBalance();

  // One walk over the stored transactions: rows before the range only add to
  // the opening balance and are never copied (unless kept as uncleared).
  rows.clear();
  auto take = [&](const TTransaction& t) {
    if (t.date > query.lastDay) return;
    const double converted = accounts.ConvertedAmount(t);
    const bool counted = IsCounted(t, today);
    if (t.date < query.firstDay) {
      if (counted) balance += converted;
      const bool keep = query.keepUncleared && t.status == kStatusUncleared && t.date <= today;
      if (!keep) return;
    }
    rows.push_back({&t, t.header.id, converted, t.date.DayNumber(), counted});
  };
  // The stored ones come from the compact summary, in the same order and with
  // the same arithmetic as take.
  const TTransactionSummary& summary = TransactionSummary();
  TSummaryWalk walk(summary, accounts);
  const int32_t todayNumber = today.DayNumber();
  balance = walk.Walk(
      *this,
      {query.firstDay.DayNumber(), query.lastDay.DayNumber(), todayNumber, query.keepUncleared},
      balance);
  const TTransactions& occurrences = entered != nullptr ? *entered : planned;
  rows.reserve(static_cast<size_t>(walk.end() - walk.begin()) + occurrences.size());
  for (uint32_t i : walk) {
    const TSummaryRow& row = summary.Rows()[i];
    const bool counted = row.status != kStatusUncleared || row.date > todayNumber;
    rows.push_back({summary.Entry(i), summary.Id(i), walk.Converted(i), row.date, counted});
  }
  for (const TTransaction& p : occurrences) take(p);
  return balance;
}

bool TDalvoDB::GetTransactions(TTransactionQuery query) {
  if (!query.result) return true;
  TTransactions& result = *query.result;
  if (query.order) query.order->clear();
  TTransactions spare;
  spare.splice(spare.end(), result);
  TTransactions planned;
  // The buffers are the last query's; taken out while in use.
  TRangeRows rangeRows = std::move(rangeRows_);
  std::vector<TRangeRow>& rows = rangeRows.Rows();
  const double balance = CollectRange(query, planned, rows);
  rangeRows.SortByDay();

  // The running balance follows the selected accounts, including the rows
  // that the filters then leave out.
  const TAccountSelection accounts(*this, query.accounts, query.currency);
  const TClassificationFilter ids = TClassificationFilter::Of(*this, query);
  const TRowCopying copying{
      *this, query, accounts, ids, rows, !query.withoutTexts, ids.FiltersTags()};
  CopyRows(copying, leastRowsInThreads_, balance, result, spare);
  rangeRows_ = std::move(rangeRows);

  if (ids.FiltersTags()) {
    if (query.order) {
      std::erase_if(*query.order, [&ids](const TTransaction* t) { return !ids.PassesTags(*t); });
    }
    for (auto it = result.begin(); it != result.end();) {
      if (!ids.PassesTags(*it)) {
        it = result.erase(it);
        continue;
      }
      ++it;
    }
  }
  return true;
}

void TDalvoDB::VisitTransactions(TTransactionQuery query, const TTransactionVisit& visit,
                                 const TTransactions* entered) {
  TTransactions planned;
  TRangeRows rangeRows = std::move(rangeRows_);
  std::vector<TRangeRow>& rows = rangeRows.Rows();
  CollectRange(query, planned, rows, entered);
  rangeRows.SortByDay();
  const TAccountSelection accounts(*this, query.accounts, query.currency);
  const TClassificationFilter ids = TClassificationFilter::Of(*this, query);
  // The tags of a stored row, read from the links; planned occurrences carry
  // theirs.
  TTaggedEntry tags;
  for (const TRangeRow& row : rows) {
    const TTransaction& t = *row.entry;
    if (!PassesRecordTest(query, accounts, ids, t)) continue;
    if (ids.FiltersTags()) {
      if (t.plannedCopy == 0) {
        tags.LoadTags(row.id, *this);
        if (!ids.PassesTags(tags)) continue;
      } else if (!ids.PassesTags(t)) {
        continue;
      }
    }
    visit(t, row.convertedAmount);
  }
  rangeRows_ = std::move(rangeRows);
}

ADate TDalvoDB::GetFirstTransactionDay() {
  const ADate today = ADate::Today();
  ADate first = today;
  ForEachVisible<TTransaction>(*this, [&first](const TTransaction& t) {
    if (t.date < first) first = t.date;
  });
  return first;
}

}  // namespace dalvo
