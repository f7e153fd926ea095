// The budget query: budgets with their periods filled from the transactions.
#include <memory>
#include <set>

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

// Computes one budget's periods: books the transactions of its span into
// them and derives planned amounts, remainders and progress.
class TBudgetCalculator {
 public:
  TBudgetCalculator(TDalvoDB& db, TBudget& budget, ADate today)
      : db_(db), budget_(budget), today_(today) {
    for (const TBudgetFilter& link : budget.filters) {
      (link.exclude == 0 ? include_ : exclude_).Add(link);
    }
  }

  void Run() {
    TTransactions transactions;
    TTransactionQuery query;
    query.result = &transactions;
    query.currency = budget_.currencyId;
    query.firstDay = budget_.earliestDay;
    query.lastDay = budget_.latestDay;
    query.accounts = include_.accounts;
    query.categories = include_.categories;
    query.familyMembers = include_.familyMembers;
    query.payees = include_.payees;
    query.projects = include_.projects;
    query.tags = include_.tags;
    query.filterFavourite = budget_.includeCustom != 0 || budget_.excludeCustom != 0;
    query.favourite = budget_.includeCustom != 0 ? 1 : 0;
    query.withoutTexts = true;
    db_.GetTransactions(query);
    Book(transactions);
    Accumulate();
  }

 private:
  bool PassedOver(TTransaction& t, IEntryStore& db) const {
    const bool uncleared = t.status == kStatusUncleared;
    if (budget_.excludeUncleared != 0 && uncleared) return true;
    if (budget_.includeUncleared != 0 && !uncleared) return true;
    if (budget_.includeUncleared == 0 && budget_.excludeUncleared == 0 && uncleared &&
        t.date <= today_) {
      return true;
    }
    const bool transfer = t.IsTransfer();
    if (budget_.includeTransfers == 0 && transfer) return true;
    if (budget_.includeLoans == 0 && t.loanId != 0) return true;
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
      t.LoadTags(db);
      for (uint64_t tagId : t.tagIds) {
        if (db_.IsCategoryInList(exclude_.tags, tagId)) return true;
      }
    }
    return false;
  }

  bool Excludes(const TFiltersList& list, uint64_t id) const {
    return !list.empty() && db_.IsCategoryInList(list, id);
  }

  static void Receive(TBudgetHistory& period, const TTransaction& t) {
    period.actual += t.convertedAmount;
    period.transactions.push_back(std::make_unique<TTransaction>(t));
  }

  // The transactions come by day, so each list's period cursor only moves
  // forward.
  void Book(TTransactions& transactions) {
    TBudgetHistoryList& history = budget_.history;
    TBudgetHistoryList& forecast = budget_.forecast;
    if (history.empty() || forecast.empty()) return;
    const ADate historyEnd = history.back().lastDay;
    const ADate forecastStart = forecast.front().firstDay;
    auto past = history.begin();
    auto coming = forecast.begin();
    for (TTransaction& t : transactions) {
      if (PassedOver(t, db_)) continue;
      const ADate day = t.date;
      if (day <= historyEnd && day <= today_) {
        while (past != history.end() && past->lastDay < day) ++past;
        if (past != history.end()) Receive(*past, t);
      }
      if (day >= forecastStart) {
        while (coming != forecast.end() && coming->lastDay < day) ++coming;
        if (coming != forecast.end()) Receive(*coming, t);
      }
    }
  }

  // Planned amounts (carried forward when the budget accumulates),
  // remainders, and each booked transaction's running progress.
  void Accumulate() {
    const double perPeriod = budget_.SignedAmount();
    double carry = perPeriod;
    double lastHistoryCarry = carry;
    for (TBudgetHistory& period : budget_.history) {
      lastHistoryCarry = carry;
      carry = Settle(period, carry, perPeriod);
    }
    // The forecast starts again with the current period.
    carry = lastHistoryCarry;
    for (TBudgetHistory& period : budget_.forecast) carry = Settle(period, carry, perPeriod);
  }

  // Returns the carry for the next period.
  double Settle(TBudgetHistory& period, double carry, double perPeriod) const {
    if (budget_.accumulate != 0) period.target = carry;
    period.remainder = period.target - period.actual;
    double running = 0.0;
    for (TEntryPtr& entry : period.transactions) {
      auto& t = static_cast<TTransaction&>(*entry);
      running += t.convertedAmount;
      t.progressShare = period.target != 0.0 ? running / period.target : 0.0;
      t.progressDifference = running - period.target;
    }
    return perPeriod + period.remainder;
  }

  TDalvoDB& db_;
  TBudget& budget_;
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

  auto keep = [&](TBudget& budget) {
    if (query.budgetId != 0 && query.budgetId != budget.header.id) return false;
    if (query.filterBudgetKind && query.expenseBudgets != IsExpenseBudget(budget)) return false;
    if (query.interval != 0 && query.interval != budget.interval) return false;
    LoadCopyTexts(budget);
    if (budget.history.empty() || budget.forecast.empty()) return false;
    if (!ids.PassesIds(budget) || !ids.PassesTags(budget)) return false;
    TBudgetCalculator(*this, budget, today).Run();
    return !query.filterProgress || IsInProgressState(budget, query.completed);
  };
  for (auto it = result.begin(); it != result.end();) {
    it = keep(*it) ? std::next(it) : result.erase(it);
  }
  return true;
}

}  // namespace dalvo
