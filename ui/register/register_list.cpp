#include "ui/register/register_list.h"

#include <QLocale>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <vector>

#include "db/entries/parallel_runs.h"
#include "db/entries/prefetch.h"
#include "db/file/database.h"
#include "services/calendar_names.h"
#include "services/date_text.h"
#include "ui/common/group_totals.h"
#include "ui/register/register_columns.h"

using dalvo::ADate;
using VTUtils::VTNode;
using VTUtils::VTRow;

namespace {

double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

}  // namespace

void RegisterRows::ResetRow(VTRow& row) {
  row.Amount = row.Base = row.Rest = row.Quantity = row.Debit = row.Credit = row.Tax =
      row.NetAmount = 0;
  row.KeptChildren = 0;
  row.StruckOut = row.Gray = row.Planned = false;
  row.ScheduleId = 0;
  row.Period = 0;
  row.GroupText.clear();
}

TRegisterList::TRegisterList(dalvo::TDataBase& database)
    : db_(database), today_(ADate::Today()), firstDay_(today_), lastDay_(today_) {}

TRegisterList::~TRegisterList() = default;

void TRegisterList::SetDays(ADate firstDay, ADate lastDay) {
  firstDay_ = firstDay;
  lastDay_ = lastDay;
  if (firstDay_ > lastDay_) std::swap(firstDay_, lastDay_);
}

const VTUtils::TAmountFormatter& TRegisterList::Amounts(uint64_t currencyId) {
  auto& formatter = amounts_[currencyId];
  if (!formatter) formatter = std::make_unique<VTUtils::TAmountFormatter>(db_, currencyId, Formats);
  return *formatter;
}

QString TRegisterList::FormatDate(ADate day) const {
  return Settings::FormatDateText(day.ToDateTime(), Formats.ShortDateFormat, Formats);
}

void TRegisterList::ForgetFillCaches() {
  amounts_.clear();
  cells_.reset();
  entryRows_.clear();
  foundAgain_.clear();
  groupRows_.clear();
  dayBalances_.clear();
  splits_.clear();
  directoryRows_.clear();
  builtFrom_.clear();
}

// --- The three fills ---

void TRegisterList::VisibleAccountIds(std::set<uint64_t>& ids) {
  ids.clear();
  std::vector<dalvo::TAccount> accounts;
  db_.GetAccounts(accounts, false, false, 0, 0, ADate::Today());
  for (const dalvo::TAccount& account : accounts) ids.insert(account.header.id);
}

void TRegisterList::ResolveAccounts(const std::set<uint64_t>& accounts) {
  accounts_ = accounts;
  if (accounts_.empty()) {
    defaultAccount_ = 0;
    VisibleAccountIds(accounts_);
  } else {
    defaultAccount_ = *accounts_.begin();
  }
}

void TRegisterList::RunTransactionQuery(const std::set<uint64_t>& accounts,
                                        const TRegisterFilterChoice& filters) {
  dalvo::TTransactionQuery query;
  query.result = &queried_;
  query.currency = viewCurrency_;
  query.firstDay = firstDay_;
  query.lastDay = lastDay_;
  query.accounts = accounts;
  query.categories = filters.categories;
  query.familyMembers = filters.familyMembers;
  query.payees = filters.payees;
  query.projects = filters.projects;
  query.tags = filters.tags;
  query.filterFavourite = filters.favouriteOn;
  query.favourite = filters.favourite ? 1 : 0;
  query.filterStatus = filters.statusOn;
  query.status = filters.status;
  query.keepUncleared = Options.GroupByDay;
  query.order = &queriedOrder_;
  TQueryKey key{query, db_.ChangeCount(), ADate::Today(), db_.CurrentUserId()};
  if (queriedKey_ == key) return;
  queriedKey_.reset();
  db_.GetTransactions(query);
  // The query may itself enter scheduled transactions that fell due.
  key.changeCount = db_.ChangeCount();
  queriedKey_ = std::move(key);
}

void TRegisterList::LoadTransactions(const std::set<uint64_t>& accounts, bool statusOn,
                                     ADate firstDay, ADate lastDay, uint64_t currency,
                                     uint8_t status, const TRegisterFilterChoice* filters) {
  firstDay_ = firstDay;
  lastDay_ = lastDay;
  viewCurrency_ = currency;
  ResolveAccounts(accounts);
  if (firstDay_ > lastDay_) std::swap(firstDay_, lastDay_);
  TRegisterFilterChoice query;
  query.statusOn = statusOn;
  query.status = status;
  if (filters) {
    query = *filters;
    query.accounts.clear();
  }
  searchText_ = QLocale().toUpper(query.searchText);
  // The query fills the list of the last fill again: its rows keep their
  // memory, and none is freed.
  RunTransactionQuery(accounts_, query);
  Fill(queried_, &queriedOrder_);
}

void TRegisterList::LoadScheduledTransactions(bool stateOn, bool activeOnly,
                                              const TRegisterFilterChoice* filters) {
  viewCurrency_ = db_.defaultCurrencyId;
  defaultAccount_ = 0;
  TRegisterFilterChoice query;
  if (filters) query = *filters;
  accounts_ = query.accounts;
  searchText_ = QLocale().toUpper(query.searchText);
  if (accounts_.empty()) {
    db_.GetAccountIds(accounts_, true);
  } else if (accounts_.size() == 1) {
    defaultAccount_ = *accounts_.begin();
    viewCurrency_ = db_.GetAccountCurrency(defaultAccount_);
  }
  dalvo::TTransactions result;
  dalvo::TPlannedTransactionQuery planned;
  planned.result = &result;
  planned.currency = viewCurrency_;
  planned.accounts = accounts_;
  planned.categories = query.categories;
  planned.familyMembers = query.familyMembers;
  planned.payees = query.payees;
  planned.projects = query.projects;
  planned.tags = query.tags;
  planned.filterFavourite = query.favouriteOn;
  planned.favourite = query.favourite ? 1 : 0;
  planned.filterStatus = query.statusOn;
  planned.status = query.status;
  planned.filterActivity = stateOn;
  planned.active = activeOnly;
  db_.GetPlannedTransactions(planned);
  Fill(result);
}

void TRegisterList::ShowTransactions(const dalvo::TTransactions& transactions, uint64_t currency) {
  viewCurrency_ = currency;
  VisibleAccountIds(accounts_);
  Fill(transactions);
}

// --- The fill ---

void TRegisterList::ClearRows() {
  tree_.Clear();
  queriedKey_.reset();
  incomeRow_ = expensesRow_ = transfersRow_ = loansRow_ = totalRow_ = nullptr;
  checks_.clear();
}

void TRegisterList::Fill(const dalvo::TTransactions& transactions,
                         const std::vector<const dalvo::TTransaction*>* order) {
  today_ = ADate::Today();
  ForgetFillCaches();
  cellsFill_ = {&db_,          &Options,   &Texts,        &Formats, TransactionIcons,
                CategoryIcons, &accounts_, viewCurrency_, today_,   searchText_};
  cells_ = std::make_unique<TRegisterCells>(cellsFill_);
  // A description group builds a row again inside it, reading what the
  // rows before it show: those fills build each row in order.
  cellsLater_ = !Options.GroupByDescription;
  // A refill after an edit finds most rows built from the same transaction
  // in the same context: those keep their cells (a description group reads
  // the rows before it, so those fills build every row; a search reads every
  // cell of a row as it is built; an empty list has none to keep).
  TRegisterCells::TContext context = TRegisterCells::TContext::Of(cellsFill_);
  const bool sameContext = lastContext_ == context;
  keepUnchanged_ =
      cellsLater_ && searchText_.isEmpty() && tree_.Root().HasChildren() && sameContext;
  if (!sameContext) {
    for (auto& builder : builders_) builder.reset();
  }
  lastContext_ = std::move(context);
  tree_.BeginUpdate();
  tree_.ClearKeepMarks(tree_.Root());
  const unsigned grouping = Options.Grouping();
  if (keepUnchanged_ && grouping != lastGrouping_) tree_.GatherMovableRows();
  lastGrouping_ = grouping;
  checks_.clear();
  AddGroupRows();
  std::vector<const dalvo::TTransaction*> shown;
  if (order) {
    shown = *order;
  } else {
    for (const dalvo::TTransaction& t : transactions) shown.push_back(&t);
  }
  if (!Options.ShowFutureTransactions) {
    // The transactions lie all over the heap: their days are fetched ahead.
    constexpr size_t kAhead = 8;
    size_t kept = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
      if (i + kAhead < shown.size()) dalvo::Prefetch(&shown[i + kAhead]->date);
      if (shown[i]->date <= today_) shown[kept++] = shown[i];
    }
    shown.resize(kept);
  }
  // What each row is built from, to find the rows that stay as they stand.
  std::vector<uint64_t> sources(keepUnchanged_ ? shown.size() : 0);
  if (keepUnchanged_) {
    ForRowsInThreads(shown.size(), [&](size_t i, TRegisterCells&) {
      sources[i] = TRegisterCells::SourceOf(*shown[i]);
    });
  }
  AddRowsAndCells(shown, sources);
  // The list runs by day, so a day row ends with its last balance.
  for (const auto& [node, balance] : dayBalances_) {
    TRegisterCells::SetAmountText(node->Row, RegisterColumn::kBalance, balance,
                                  Amounts(viewCurrency_).Format(balance, true));
  }
  VTUtils::SumTransactionGroups(tree_.Root(), &Amounts(viewCurrency_));
  FillTotalRow();
  tree_.DeleteUnmarkedRows(tree_.Root());
  ForgetDeletedMarks();
  tree_.DaysAscending = Options.DaysAscending;
  tree_.Sort();
  if (Options.GroupByDay) AddDayBalances();
  tree_.UpdateStripes(tree_.Root(), true);
  tree_.EndUpdate();
  ForgetFillCaches();
}

void TRegisterList::ForRowsInThreads(size_t rows,
                                     const std::function<void(size_t, TRegisterCells&)>& build) {
  const size_t threads = dalvo::ThreadsWorth(rows, kLeastRowsPerThread, kMostThreads);
  // Each thread has a builder of its own (its own caches); the rows are
  // apart, and the database is only read while the threads run. The
  // threads take the rows a few at a time as they get to them, so a thread
  // that starts late (its wake-up can take milliseconds on a busy machine)
  // or runs slower takes fewer rather than holding up the rest.
  dalvo::TItemFeed feed(kRowsPerTake);
  feed.Ready(rows);
  feed.End();
  dalvo::RunInKeptThreads(threads, [&](size_t place) { BuildTakenRows(feed, place, build); });
}

void TRegisterList::BuildTakenRows(dalvo::TItemFeed& feed, size_t place,
                                   const std::function<void(size_t, TRegisterCells&)>& build) {
  std::unique_ptr<TRegisterCells>& builder = builders_.at(place);
  if (!builder) builder = std::make_unique<TRegisterCells>(cellsFill_);
  TRegisterCells& cells = *builder;
  size_t first = 0, last = 0;
  while (feed.Take(first, last)) {
    for (size_t i = first; i < last; ++i) build(i, cells);
  }
}

void TRegisterList::AddRowsAndCells(const std::vector<const dalvo::TTransaction*>& shown,
                                    const std::vector<uint64_t>& sources) {
  // The transactions lie all over the heap: the one a few rows on is fetched
  // while this one is added.
  constexpr size_t kEntryAhead = 8;
  const auto addRow = [&](size_t i) {
    if (i + kEntryAhead < shown.size()) dalvo::PrefetchWhole(*shown[i + kEntryAhead]);
    AddTransactionRow(*shown[i], sources.empty() ? 0 : sources[i]);
  };
  const size_t threads = dalvo::ThreadsWorth(shown.size(), kLeastRowsFed, kMostThreads);
  // Rows are built beside the adding only when most are built: a refill
  // keeps most rows as they stand. A search clears the keep mark of the rows
  // it misses as their cells are built, and this thread reads the marks of
  // the rows it finds.
  if (!cellsLater_ || keepUnchanged_ || !searchText_.isEmpty() || threads < 2) {
    // Rows kept as they stand may have moved to new parents (a grouping
    // switched): those a few rows ahead are fetched meanwhile.
    constexpr size_t kRowAhead = 8, kSlotAhead = 16;
    for (size_t i = 0; i < shown.size(); ++i) {
      if (keepUnchanged_ && i + kSlotAhead < shown.size())
        tree_.FetchMovableSlot(shown[i + kSlotAhead]->header.id);
      if (keepUnchanged_ && i + kRowAhead < shown.size())
        tree_.FetchMovableRow(shown[i + kRowAhead]->header.id);
      addRow(i);
    }
    FillEntryRows();
    return;
  }
  // This thread adds the rows while the others build the cells of those
  // added so far: the two take about as long. The rows' nodes keep their
  // place, and the list of entry rows is made long enough never to move.
  entryRows_.reserve(shown.size());
  // Read through its own pointer: the list's length, which this thread
  // changes, shares a line with its start.
  const TEntryRow* const entries = entryRows_.data();
  {
    const QScopedValueRollback<bool> feeding(feeding_, true);
    dalvo::TItemFeed feed(kRowsPerTake);
    dalvo::RunFedByCaller(threads, [&](size_t index) {
      if (index == 0) {
        // The builders wait for rows until the feed ends, whatever happens.
        struct TEnd {
          dalvo::TItemFeed& feed;
          ~TEnd() { feed.End(); }
        } end{feed};
        for (size_t i = 0; i < shown.size(); ++i) {
          addRow(i);
          feed.Ready(entryRows_.size());
        }
        return;
      }
      BuildTakenRows(feed, index, [entries](size_t i, TRegisterCells& cells) {
        BuildEntryRow(entries[i], cells);
      });
    });
  }
  entryRows_.clear();
  // A row found twice is built again from the later transaction, as the
  // rows built one after the other are.
  for (const auto& [parent, t] : foundAgain_) AddEntryRow(*parent, *t, 0);
  foundAgain_.clear();
  FillEntryRows();
}

void TRegisterList::BuildEntryRow(const TEntryRow& entry, TRegisterCells& cells) {
  cells.Fill(*entry.row, *entry.t);
  entry.row->Source = entry.source != 0 ? entry.source : TRegisterCells::SourceOf(*entry.t);
}

void TRegisterList::FillEntryRows() {
  ForRowsInThreads(entryRows_.size(), [this](size_t i, TRegisterCells& cells) {
    BuildEntryRow(entryRows_[i], cells);
  });
  entryRows_.clear();
}

VTNode& TRegisterList::GroupRow(uint64_t key, int32_t groupKind, uint32_t icon, const QString& name,
                                bool hasIcon) {
  // Found once per fill: the transactions of a day find their row again.
  VTNode*& found = groupRows_[key];
  if (found) return *found;
  VTNode& node = tree_.FindOrAddRow(tree_.Root(), key, VTUtils::rkGroup);
  found = &node;
  RegisterRows::ResetRow(node.Row);
  node.Row.GroupKind = groupKind;
  if (hasIcon) {
    VTUtils::SetNameCell(node.Row, TransactionIcons, icon, name);
  } else if (!node.Row.Cells.empty() && node.Row.Cells.front().Visible) {
    node.Row.Cells.front().Text = name;
  }
  return node;
}

VTNode& TRegisterList::DayRow(ADate day) {
  // Keys of day rows are day numbers; a day before 1970 keeps its bits.
  const auto key = static_cast<uint64_t>(static_cast<int64_t>(day.DayNumber()));
  if (const auto found = groupRows_.find(key); found != groupRows_.end()) return *found->second;
  VTNode& node = GroupRow(key, VTUtils::gkPeriod, RegisterRows::kDayIcon,
                          DayOfMonthCaption(day.Month(), day.Day()));
  node.Row.Period = day.DayNumber();
  return node;
}

void TRegisterList::AddGroupRows() {
  using namespace RegisterRows;
  incomeRow_ = expensesRow_ = transfersRow_ = loansRow_ = totalRow_ = nullptr;
  if (Options.GroupByDay) {
    if (Options.ShowAllDays) {
      for (int32_t d = firstDay_.DayNumber(); d <= lastDay_.DayNumber(); ++d) DayRow(ADate(d));
    }
  } else {
    if (Options.ShowIncomeExpense) {
      incomeRow_ = &GroupRow(kIncomeKey, VTUtils::gkFirstFixed, kIncomeIcon, Texts.Income);
      expensesRow_ = &GroupRow(kExpensesKey, VTUtils::gkSecondFixed, kExpenseIcon, Texts.Expenses);
    } else if (Options.ShowTransfers || Options.ShowLoans) {
      incomeRow_ = &GroupRow(kIncomeKey, VTUtils::gkIncomeAndExpenses, kIncomeAndExpensesIcon,
                             Texts.IncomeAndExpenses);
      expensesRow_ = incomeRow_;
    }
    if (Options.ShowTransfers)
      transfersRow_ =
          &GroupRow(kTransfersKey, VTUtils::gkTransfers, kTransferIcon, Texts.Transfers);
    if (Options.ShowLoans)
      loansRow_ = &GroupRow(kLoansKey, VTUtils::gkLoans, kLoansIcon, Texts.Loans);
  }
  if (Options.ShowTotal) totalRow_ = &GroupRow(kTotalKey, VTUtils::gkTotal, 0, Texts.Total, false);
}

void TRegisterList::FillTotalRow() {
  if (!totalRow_) return;
  double amount = 0, quantity = 0, debit = 0, credit = 0;
  const VTNode& root = tree_.Root();
  for (int i = 0; i < root.ChildCount(); ++i) {
    const VTNode& child = root.Child(i);
    if (&child == totalRow_ || !child.Row.Keep || child.Row.StruckOut) continue;
    amount += Finite(child.Row.Amount);
    quantity += Finite(child.Row.Quantity);
    debit += Finite(child.Row.Debit);
    credit += Finite(child.Row.Credit);
  }
  const VTUtils::TAmountFormatter& view = Amounts(viewCurrency_);
  VTRow& row = totalRow_->Row;
  TRegisterCells::SetAmountText(row, RegisterColumn::kAmount, amount, view.Format(amount, true));
  TRegisterCells::SetAmountText(row, RegisterColumn::kQuantity, quantity,
                                view.FormatQuantity(quantity));
  TRegisterCells::SetAmountText(row, RegisterColumn::kDebit, debit, view.Format(debit, true));
  TRegisterCells::SetAmountText(row, RegisterColumn::kCredit, credit, view.Format(credit, true));
}

void TRegisterList::AddDayBalances() {
  VTNode& root = tree_.Root();
  bool childless = false;
  for (int i = 0; i < root.ChildCount() && !childless; ++i) {
    const VTRow& row = root.Child(i).Row;
    childless = row.GroupKind == VTUtils::gkPeriod && !root.Child(i).HasChildren();
  }
  if (!childless) return;
  dalvo::TDayBalances balances;
  db_.GetDayBalances(accounts_, viewCurrency_, firstDay_, lastDay_, balances);
  const VTUtils::TAmountFormatter& view = Amounts(viewCurrency_);
  for (int i = 0; i < root.ChildCount(); ++i) {
    VTNode& node = root.Child(i);
    if (node.Row.GroupKind != VTUtils::gkPeriod || node.HasChildren()) continue;
    const auto found = balances.find(node.Row.Period);
    const double balance = found != balances.end() ? found->second.balance : 0.0;
    TRegisterCells::SetAmountText(node.Row, RegisterColumn::kBalance, balance,
                                  view.Format(balance, true));
    node.Row.Gray = true;
  }
}

// --- Reconciliation marks ---

bool TRegisterList::HasCheckBox(const VTNode& node) const {
  const auto found = checks_.find(&node);
  return found != checks_.end() && found->second.box;
}

bool TRegisterList::IsChecked(const VTNode& node) const {
  const auto found = checks_.find(&node);
  return found != checks_.end() && found->second.checked;
}

void TRegisterList::SetChecked(const VTNode& node, bool checked) {
  checks_[&node].checked = checked;
}

void TRegisterList::SetCheckBox(const VTNode& node, bool checked) {
  checks_[&node] = TMark{true, checked};
}

void TRegisterList::ForgetDeletedMarks() {
  if (checks_.empty()) return;
  // Marks of rows the fill deleted again (a search miss, an empty split row).
  std::unordered_map<const VTNode*, TMark> kept;
  std::vector<const VTNode*> stack{&tree_.Root()};
  while (!stack.empty()) {
    const VTNode* node = stack.back();
    stack.pop_back();
    if (const auto found = checks_.find(node); found != checks_.end()) kept.insert(*found);
    for (int i = 0; i < node->ChildCount(); ++i) stack.push_back(&node->Child(i));
  }
  checks_ = std::move(kept);
}
