// The budget query: budgets with their periods' sums taken from the
// transactions, and the transactions of one period on demand.
#include <algorithm>
#include <compare>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "db/model/dalvo_db.h"
#include "db/model/query_filters.h"

namespace dalvo {

namespace {

// Margins of the progress test: a remainder this close to 0 counts as
// reached (a savings target counts as completed up to kSavingsCompleted).
constexpr double kProgressMargin = 0.0001;
constexpr double kSavingsCompleted = 0.001;

// The include or the exclude half of a budget's filter links.
struct TBudgetFilterGroup {
  std::set<uint64_t> accounts;
  TFiltersList categories;
  TFiltersList familyMembers;
  TFiltersList payees;
  TFiltersList tags;
  TFiltersList projects;

  void Add(const TBudgetFilter& link) {
    switch (link.kind) {
      case TBudgetFilter::kAccount:
        accounts.insert(link.itemId);
        break;
      case TBudgetFilter::kCategory:
        categories.push_back(link.itemId);
        break;
      case TBudgetFilter::kFamilyMember:
        familyMembers.push_back(link.itemId);
        break;
      case TBudgetFilter::kPayee:
        payees.push_back(link.itemId);
        break;
      case TBudgetFilter::kTag:
        tags.push_back(link.itemId);
        break;
      case TBudgetFilter::kProject:
        projects.push_back(link.itemId);
        break;
      default:
        break;  // unknown kinds filter nothing
    }
  }
};

bool IsExpenseBudget(const TBudget& budget) { return budget.expenses != 0 && budget.incomes == 0; }

// The transaction query of a budget. Budgets whose queries are equal read
// the same rows, so they share one run of it.
struct TBudgetQueryKey {
  uint64_t currency = 0;
  int32_t firstDay = 0;
  int32_t lastDay = 0;
  std::set<uint64_t> accounts;
  TFiltersList categories;
  TFiltersList familyMembers;
  TFiltersList payees;
  TFiltersList projects;
  TFiltersList tags;
  bool filterFavourite = false;
  uint8_t favourite = 0;

  auto operator<=>(const TBudgetQueryKey&) const = default;

  TTransactionQuery Query() const {
    TTransactionQuery query;
    query.currency = currency;
    query.firstDay = ADate(firstDay);
    query.lastDay = ADate(lastDay);
    query.accounts = accounts;
    query.categories = categories;
    query.familyMembers = familyMembers;
    query.payees = payees;
    query.projects = projects;
    query.tags = tags;
    query.filterFavourite = filterFavourite;
    query.favourite = favourite;
    query.withoutTexts = true;
    return query;
  }
};

// What booking reads of one transaction the query returned, kept contiguous:
// each budget of a shared query walks all of them.
struct TBookingRow {
  // Lives while the rows are in use; none for a planned occurrence when the
  // rows were read for sums only.
  const TTransaction* entry;
  uint64_t id;
  double convertedAmount;  // in the budget's currency
  uint64_t sourceAccountId;
  uint64_t targetAccountId;
  uint64_t categoryId;
  uint64_t familyMemberId;
  uint64_t payeeId;
  uint64_t projectId;
  int32_t date;
  uint8_t status;
  bool loan;

  bool IsTransfer() const { return sourceAccountId != 0 && targetAccountId != 0; }
};

// The rows of a budget query, read in place. A planned occurrence lives only
// during the visit: rows read for listing keep a copy of it, rows read for
// sums only what booking reads (the copies of every occurrence up to the
// forecast's end would outweigh the rows).
class TBookingRows {
 public:
  // planned: occurrences entered up to at least the key's last day and
  // shared with other reads, or none to enter them for this read.
  void Read(TDalvoDB& db, const TBudgetQueryKey& key, bool forListing,
            const TTransactions* planned = nullptr) {
    rows_.clear();
    planned_.clear();
    db.VisitTransactions(
        key.Query(),
        [this, forListing](const TTransaction& t, double converted) {
          const TTransaction* entry = &t;
          if (t.plannedCopy != 0) entry = forListing ? &planned_.emplace_back(t) : nullptr;
          rows_.push_back({entry, t.header.id, converted, t.sourceAccountId, t.targetAccountId,
                           t.categoryId, t.familyMemberId, t.payeeId, t.projectId,
                           t.date.DayNumber(), t.status, t.loanId != 0});
        },
        planned);
  }
  const std::vector<TBookingRow>& Rows() const { return rows_; }

 private:
  std::vector<TBookingRow> rows_;
  TTransactions planned_;
};

// Computes one budget's periods: books the transactions of its span into
// them and derives planned amounts and remainders; or lists the
// transactions of one period with their progress.
class TBudgetCalculator {
 public:
  TBudgetCalculator(TDalvoDB& db, const TBudget& budget, ADate today)
      : db_(db), budget_(budget), today_(today) {
    for (const TBudgetFilter& link : budget.filters) {
      (link.exclude == 0 ? include_ : exclude_).Add(link);
    }
  }

  TBudgetQueryKey QueryKey() const {
    TBudgetQueryKey key;
    key.currency = budget_.currencyId;
    key.firstDay = budget_.earliestDay.DayNumber();
    key.lastDay = budget_.latestDay.DayNumber();
    key.accounts = include_.accounts;
    key.categories = include_.categories;
    key.familyMembers = include_.familyMembers;
    key.payees = include_.payees;
    key.projects = include_.projects;
    key.tags = include_.tags;
    key.filterFavourite = budget_.includeCustom != 0 || budget_.excludeCustom != 0;
    key.favourite = budget_.includeCustom != 0 ? 1 : 0;
    return key;
  }

  // What decides the actual amounts booked from the rows of the budget's
  // query: its switches, its exclude filters and its periods' days. Budgets
  // that agree on it book the same amounts.
  std::vector<int64_t> BookingKey() const {
    std::vector<int64_t> key = {budget_.excludeUncleared, budget_.includeUncleared,
                                budget_.includeTransfers, budget_.includeLoans,
                                budget_.expenses,         budget_.incomes};
    auto ids = [&key](const auto& list) {
      key.push_back(-1);  // a list's end
      for (uint64_t id : list) key.push_back(static_cast<int64_t>(id));
    };
    ids(exclude_.accounts);
    ids(exclude_.categories);
    ids(exclude_.familyMembers);
    ids(exclude_.payees);
    ids(exclude_.tags);
    ids(exclude_.projects);
    for (const TBudgetHistoryList* periods : {&budget_.history, &budget_.forecast}) {
      key.push_back(-1);
      for (const TBudgetHistory& period : *periods) {
        key.push_back(period.firstDay.DayNumber());
        key.push_back(period.lastDay.DayNumber());
      }
    }
    return key;
  }

  // The actual amounts of the budget's periods from the rows of its query,
  // history first, then the forecast.
  std::vector<double> Book(const std::vector<TBookingRow>& rows) const {
    TBudgetHistoryList history = budget_.history;
    TBudgetHistoryList forecast = budget_.forecast;
    for (TBudgetHistoryList* periods : {&history, &forecast}) {
      for (TBudgetHistory& period : *periods) period.actual = 0;
    }
    Book(rows, history, forecast, [](TBudgetHistory& period, bool, const TBookingRow& row) {
      period.actual += row.convertedAmount;
    });
    std::vector<double> actual;
    for (const TBudgetHistoryList* periods : {&history, &forecast}) {
      for (const TBudgetHistory& period : *periods) actual.push_back(period.actual);
    }
    return actual;
  }

  // Sets the actual amounts Book made, then planned amounts and remainders.
  void Settle(const std::vector<double>& actual, TBudget& budget) const {
    auto next = actual.begin();
    for (TBudgetHistoryList* periods : {&budget.history, &budget.forecast}) {
      for (TBudgetHistory& period : *periods) period.actual = *next++;
    }
    Accumulate(budget);
  }

  // Copies of the transactions booked into one period (of the history or of
  // the forecast, by position), in the query's order, each with its
  // converted amount and running progress against the period's target.
  void List(const std::vector<TBookingRow>& rows, bool history, size_t index,
            TTransactions& result) {
    const TBudgetHistoryList& periods = history ? budget_.history : budget_.forecast;
    if (index >= periods.size()) return;
    const TBudgetHistory& wanted = *std::next(periods.begin(), static_cast<std::ptrdiff_t>(index));
    Book(rows, budget_.history, budget_.forecast,
         [&](const TBudgetHistory& period, bool inHistory, const TBookingRow& row) {
           if (&period != &wanted || inHistory != history) return;
           TTransaction& copy = result.emplace_back(*row.entry);
           copy.convertedAmount = row.convertedAmount;
         });
    double running = 0.0;
    for (TTransaction& t : result) {
      running += t.convertedAmount;
      t.progressShare = wanted.target != 0.0 ? running / wanted.target : 0.0;
      t.progressDifference = running - wanted.target;
    }
  }

 private:
  bool PassedOver(const TBookingRow& t) const {
    const bool uncleared = t.status == kStatusUncleared;
    if (budget_.excludeUncleared != 0 && uncleared) return true;
    if (budget_.includeUncleared != 0 && !uncleared) return true;
    if (budget_.includeUncleared == 0 && budget_.excludeUncleared == 0 && uncleared &&
        t.date <= today_.DayNumber()) {
      return true;
    }
    const bool transfer = t.IsTransfer();
    if (budget_.includeTransfers == 0 && transfer) return true;
    if (budget_.includeLoans == 0 && t.loan) return true;
    if (budget_.expenses == 0 && !transfer && t.sourceAccountId != 0) return true;
    if (budget_.incomes == 0 && !transfer && t.targetAccountId != 0) return true;
    if (exclude_.accounts.count(t.sourceAccountId) != 0 ||
        exclude_.accounts.count(t.targetAccountId) != 0) {
      return true;
    }
    if (Excludes(exclude_.categories, t.categoryId) ||
        Excludes(exclude_.familyMembers, t.familyMemberId) ||
        Excludes(exclude_.payees, t.payeeId) || Excludes(exclude_.projects, t.projectId)) {
      return true;
    }
    if (!exclude_.tags.empty()) {
      // The tags stored for the transaction's id.
      TTaggedEntry tags;
      tags.LoadTags(t.id, db_);
      for (uint64_t tagId : tags.tagIds) {
        if (db_.IsCategoryInList(exclude_.tags, tagId)) return true;
      }
    }
    return false;
  }

  bool Excludes(const TFiltersList& list, uint64_t id) const {
    return !list.empty() && db_.IsCategoryInList(list, id);
  }

  // Hands each row that is not passed over to receive(period, inHistory,
  // row) for the history period and the forecast period it falls into. The
  // rows come by day, so each list's period cursor only moves forward.
  template <class Periods, class Receive>
  void Book(const std::vector<TBookingRow>& rows, Periods& history, Periods& forecast,
            const Receive& receive) const {
    if (history.empty() || forecast.empty()) return;
    const int32_t historyEnd = history.back().lastDay.DayNumber();
    const int32_t forecastStart = forecast.front().firstDay.DayNumber();
    const int32_t today = today_.DayNumber();
    auto past = history.begin();
    auto coming = forecast.begin();
    for (const TBookingRow& t : rows) {
      if (PassedOver(t)) continue;
      const int32_t day = t.date;
      if (day <= historyEnd && day <= today) {
        while (past != history.end() && past->lastDay.DayNumber() < day) ++past;
        if (past != history.end()) receive(*past, true, t);
      }
      if (day >= forecastStart) {
        while (coming != forecast.end() && coming->lastDay.DayNumber() < day) ++coming;
        if (coming != forecast.end()) receive(*coming, false, t);
      }
    }
  }

  // Planned amounts (carried forward when the budget accumulates) and
  // remainders.
  static void Accumulate(TBudget& budget) {
    const double perPeriod = budget.SignedAmount();
    double carry = perPeriod;
    double lastHistoryCarry = carry;
    for (TBudgetHistory& period : budget.history) {
      lastHistoryCarry = carry;
      carry = SettlePeriod(budget, period, carry, perPeriod);
    }
    // The forecast starts again with the current period.
    carry = lastHistoryCarry;
    for (TBudgetHistory& period : budget.forecast) {
      carry = SettlePeriod(budget, period, carry, perPeriod);
    }
  }

  // Returns the carry for the next period.
  static double SettlePeriod(const TBudget& budget, TBudgetHistory& period, double carry,
                             double perPeriod) {
    if (budget.accumulate != 0) period.target = carry;
    period.remainder = period.target - period.actual;
    return perPeriod + period.remainder;
  }

  TDalvoDB& db_;
  const TBudget& budget_;
  ADate today_;
  TBudgetFilterGroup include_;
  TBudgetFilterGroup exclude_;
};

// Whether the current period's remainder puts the budget in the state asked
// for, "Completed" or "In progress". A remainder near 0 can be both.
bool IsInProgressState(const TBudget& budget, bool completed) {
  const double r = budget.history.back().remainder;
  if (IsExpenseBudget(budget)) return completed ? r >= -kProgressMargin : r <= -kProgressMargin;
  return completed ? r <= kSavingsCompleted : r >= kProgressMargin;
}

}  // namespace

bool TDalvoDB::GetBudgets(TBudgetQuery query) {
  if (!query.result) return true;
  const ADate today = ADate::Today();
  TBudgets& result = *query.result;
  GetBudgetList(result);
  const TClassificationFilter ids = TClassificationFilter::Of(*this, query);

  auto selected = [&](TBudget& budget) {
    if (query.budgetId != 0 && query.budgetId != budget.header.id) return false;
    if (query.filterBudgetKind && query.expenseBudgets != IsExpenseBudget(budget)) return false;
    if (query.interval != 0 && query.interval != budget.interval) return false;
    LoadCopyTexts(budget);
    if (budget.history.empty() || budget.forecast.empty()) return false;
    return ids.PassesIds(budget) && ids.PassesTags(budget);
  };
  for (auto it = result.begin(); it != result.end();) {
    it = selected(*it) ? std::next(it) : result.erase(it);
  }

  // The budgets by their transaction query: one run of each query, its rows
  // read in place, serves every budget that asks it.
  std::map<TBudgetQueryKey, std::vector<TBudget*>> byQuery;
  for (TBudget& budget : result) {
    byQuery[TBudgetCalculator(*this, budget, today).QueryKey()].push_back(&budget);
  }
  // The planned occurrences are entered once, up to the last day any query
  // asks for: each query takes those of its own days.
  int32_t lastDay = std::numeric_limits<int32_t>::min();
  for (const auto& entry : byQuery) {
    lastDay = std::max({lastDay, entry.first.firstDay, entry.first.lastDay});
  }
  TTransactions planned;
  if (!byQuery.empty()) EnterDueTransactions(ADate(lastDay), planned);
  TBookingRows rows;
  for (const auto& [key, budgets] : byQuery) {
    rows.Read(*this, key, false, &planned);
    // Budgets that book alike (often all but their target differ) are
    // booked once.
    std::map<std::vector<int64_t>, std::vector<double>> booked;
    for (TBudget* budget : budgets) {
      const TBudgetCalculator calculator(*this, *budget, today);
      auto [found, added] = booked.try_emplace(calculator.BookingKey());
      if (added) found->second = calculator.Book(rows.Rows());
      calculator.Settle(found->second, *budget);
    }
  }

  if (query.filterProgress) {
    result.remove_if(
        [&](const TBudget& budget) { return !IsInProgressState(budget, query.completed); });
  }
  return true;
}

bool TDalvoDB::GetBudgetTransactions(const TBudget& budget, bool history, size_t index,
                                     TTransactions& result) {
  result.clear();
  const TBudgetHistoryList& periods = history ? budget.history : budget.forecast;
  if (index >= periods.size()) return false;
  TBudgetCalculator calculator(*this, budget, ADate::Today());
  TBookingRows rows;
  rows.Read(*this, calculator.QueryKey(), true);
  calculator.List(rows.Rows(), history, index, result);
  return true;
}

}  // namespace dalvo
