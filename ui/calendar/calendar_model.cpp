/*
 * Builds the per-day cells the calendar grid draws and holds the localized texts it shows. Rebuild
 * copies the filters into the model and runs the queries the mode asks for. It hands their results
 * to BuildMonth, which widens the period to whole weeks, makes one cell per day and moves each
 * matching transaction and event into its day's cell. BuildMonth then fills in balances, texts and
 * per-group sums. Group keys, and each group's icon and name, are looked up once per build through
 * local caches. Rebuild resets the first day of the week from the database header each time,
 * before ShownRange and the weekday texts use it.
 */
#include "ui/calendar/calendar_model.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <unordered_map>

#include "db/entries/account.h"
#include "db/file/database.h"
#include "services/process_services.h"
#include "ui/calendar/calendar_texts.h"

namespace Calendar {

using dalvo::ADate;

TCalendarModel::TCalendarModel() = default;

void TCalendarModel::LocalizeTexts() {
  // Month names fill slots 7..18. Weekday names fill 0..6 through SetWeekdayTexts, where compact
  // picks short or long names.
  for (int month = 0; month < 12; ++month) texts_[size_t(kTextMonths + month)] = MonthName(month);
  texts_[kTextToday] = GetLocalizedText(24000, QStringLiteral("Today"));
  texts_[kTextNone] = GetLocalizedText(2030, QStringLiteral("<none>"));
  SetWeekdayTexts();
}

void TCalendarModel::SetFirstDayOfWeek(int day) {
  firstDayOfWeek_ = ValidFirstDayOfWeek(day);
  SetWeekdayTexts();
}

void TCalendarModel::SetWeekdayTexts() {
  for (int column = 0; column < 7; ++column) {
    // With firstDayOfWeek_ 6, column 0 shows weekday 6 and column 1 shows weekday 0.
    const int weekday = (column + firstDayOfWeek_) % 7;
    texts_[size_t(column)] = compact ? ShortDayName(weekday) : LongDayName(weekday);
  }
}

std::pair<ADate, ADate> TCalendarModel::ShownRange(ADate first, ADate last, int firstDayOfWeek) {
  if (last < first) std::swap(first, last);
  const int start = ValidFirstDayOfWeek(firstDayOfWeek);
  // back is how far first lies past the week's start; forward is how far last lies before the
  // week's last day. With start 0, first on weekday 2 moves back 2 and last on weekday 4 moves
  // forward 2. The +7 keeps each % non-negative.
  const int back = (first.DayOfWeek() - start + 7) % 7;
  const int forward = ((start + 6) % 7 - last.DayOfWeek() + 7) % 7;
  return {ADate(first.DayNumber() - back), ADate(last.DayNumber() + forward)};
}

const TCalendarCell* TCalendarModel::CellAt(int row, int column) const {
  if (row < 1 || column < 0 || column > 6) return nullptr;
  // Grid row 1 maps to cells 0..6. For example, row 2, column 3 gives index 10. An index past the
  // cells gives null.
  const size_t index = size_t(row) * 7 + size_t(column) - 7;
  return index < cells_.size() ? &cells_[index] : nullptr;
}

bool MatchesSearch(const std::u16string& text, const QString& upperSearch) {
  if (upperSearch.isEmpty()) return true;
  // The item text is upper-cased on every call; the search text is expected to be upper-cased
  // already.
  return QString::fromStdU16String(text).toUpper().contains(upperSearch);
}

void TCalendarModel::Rebuild(dalvo::TDataBase& database, const TCalendarFilters& filters) {
  // The database header sets the first day of the week on every rebuild, overriding any earlier
  // SetFirstDayOfWeek call.
  SetFirstDayOfWeek(database.DbHeader().firstDayOfWeek);
  firstDay_ = filters.firstDay;
  lastDay_ = filters.lastDay;
  // Put in order so the range checks in BuildMonth and ShownRange agree.
  if (lastDay_ < firstDay_) std::swap(firstDay_, lastDay_);
  currency_ = filters.currency;
  accounts_ = filters.accounts;
  // Upper-cased once here, so MatchesSearch only upper-cases each item text.
  searchText_ = filters.searchText.toUpper();

  dalvo::TTransactions transactions;
  dalvo::TEvents events;
  // compact always runs both queries. Otherwise each query runs only for its view, and a query
  // that does not run leaves its list empty. The event query has no account or currency filter.
  if (compact || showTransactions) {
    dalvo::TTransactionQuery query;
    query.result = &transactions;
    query.currency = currency_;
    query.firstDay = firstDay_;
    query.lastDay = lastDay_;
    query.accounts = accounts_;
    query.categories = filters.categories;
    query.familyMembers = filters.familyMembers;
    query.payees = filters.payees;
    query.projects = filters.projects;
    query.tags = filters.tags;
    query.filterFavourite = filters.filterFavourite;
    query.favourite = filters.favourite;
    query.filterStatus = filters.filterStatus;
    query.status = filters.status;
    database.GetTransactions(std::move(query));
  }
  if (compact || showEvents) {
    dalvo::TEventQuery query;
    query.result = &events;
    query.firstDay = firstDay_;
    query.lastDay = lastDay_;
    query.categories = filters.categories;
    query.familyMembers = filters.familyMembers;
    query.payees = filters.payees;
    query.projects = filters.projects;
    query.tags = filters.tags;
    query.filterPriority = filters.filterPriority;
    query.priority = filters.priority;
    query.filterStatus = filters.filterEventStatus;
    query.status = filters.eventStatus;
    database.GetEvents(std::move(query));
  }
  BuildMonth(database, std::move(transactions), std::move(events));
}

// Each enabled grouping overwrites the key, so project beats payee, payee beats family member, and
// family member beats category. With no grouping on, the key is 0.
uint64_t TCalendarModel::KeyOf(const dalvo::TDataBase& database, uint64_t category, uint64_t family,
                               uint64_t payee, uint64_t project) const {
  uint64_t key = 0;
  if (groupByCategory) key = database.GetCategoryBranch(category, 0);
  if (groupByFamilyMember) key = database.GetCategoryBranch(family, 0);
  if (groupByPayee) key = database.GetCategoryBranch(payee, 0);
  if (groupByProject) key = database.GetCategoryBranch(project, 0);
  return key;
}

const TCategoryEntry& TCalendarModel::LookOf(
    dalvo::TDataBase& database, uint64_t key,
    std::unordered_map<uint64_t, TCategoryEntry>& looks) const {
  // References into an unordered_map survive later insertions, so the returned entry stays usable
  // while more keys are added.
  const auto [found, added] = looks.try_emplace(key);
  if (!added) return found->second;
  TCategoryEntry& look = found->second;
  const dalvo::TBaseEntry* item = database.GetEntry(key, dalvo::kTableGeneral);
  const auto* category = dynamic_cast<const dalvo::TCategory*>(item);
  if (category && item->header.typeCode == dalvo::kTypeCategory) {
    dalvo::TCategory copy(*category);
    copy.LoadTexts(database);
    look.imageIndex = int32_t(copy.iconIndex);
    look.name = QString::fromStdU16String(copy.name);
  } else {
    look.name = texts_[kTextNone];
  }
  return look;
}

namespace {

QString FormatAmount(const dalvo::TDataBase& database, double amount, uint64_t currency,
                     bool withSymbol) {
  return QString::fromStdU16String(database.FormatAmount(amount, currency, withSymbol));
}

}  // namespace

void TCalendarModel::BuildMonth(dalvo::TDataBase& database, dalvo::TTransactions transactions,
                                dalvo::TEvents events) {
  // Old cells are dropped, and today_ is refreshed on each build.
  cells_.clear();
  today_ = ADate::Today();
  const auto [rangeFirst, rangeLast] = ShownRange(firstDay_, lastDay_, firstDayOfWeek_);
  const int32_t first = rangeFirst.DayNumber();
  // ShownRange widens both ends to whole weeks, e.g. 35 cells for five weeks.
  const size_t count = size_t(rangeLast.DayNumber() - first + 1);
  cells_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    TCalendarCell& cell = cells_[i];
    cell.day = ADate(first + int32_t(i));
    // Padding days before and after the chosen period keep inRange 0.
    cell.inRange = firstDay_ <= cell.day && cell.day <= lastDay_ ? 1 : 0;
    if (i == 0 || cell.day.Day() == 1)
      cell.monthText = texts_[size_t(kTextMonths + cell.day.Month())];
  }

  dalvo::TDayBalances balances;
  // Balances cover the whole shown range, padding days included.
  database.GetDayBalances(accounts_, currency_, rangeFirst, rangeLast, balances);

  // One ordered map per day, keyed by group key, so entries come out in key order before sorting.
  std::vector<std::map<uint64_t, TCategoryEntry>> sums(count);
  // Items share their top-level item: looked up once each.
  std::unordered_map<uint64_t, uint64_t> keys;
  auto keyOf = [&](const dalvo::TTaggedEntry& entry) {
    // KeyOf takes the last grouping that is on.
    const uint64_t item = groupByProject        ? entry.projectId
                          : groupByPayee        ? entry.payeeId
                          : groupByFamilyMember ? entry.familyMemberId
                          : groupByCategory     ? entry.categoryId
                                                : 0;
    const auto [found, added] = keys.try_emplace(item);
    if (added) {
      found->second =
          KeyOf(database, entry.categoryId, entry.familyMemberId, entry.payeeId, entry.projectId);
    }
    return found->second;
  };
  for (auto it = transactions.begin(); it != transactions.end();) {
    // next is saved before splice moves the node into the day's list. Items failing the search or
    // the range stay behind and are discarded.
    const auto next = std::next(it);
    const int64_t index = int64_t(it->date.DayNumber()) - first;
    if (MatchesSearch(it->description, searchText_) && index >= 0 && index < int64_t(count)) {
      // A transaction adds its converted amount to its group's sum.
      sums[size_t(index)][keyOf(*it)].amount += it->convertedAmount;
      dalvo::TTransactions& day = cells_[size_t(index)].transactions;
      day.splice(day.end(), transactions, it);
    }
    it = next;
  }
  for (auto it = events.begin(); it != events.end();) {
    const auto next = std::next(it);
    const int64_t index = int64_t(it->day.DayNumber()) - first;
    if (MatchesSearch(it->description, searchText_) && index >= 0 && index < int64_t(count)) {
      // An event adds one to its group's count.
      sums[size_t(index)][keyOf(*it)].count += 1;
      dalvo::TEvents& day = cells_[size_t(index)].events;
      day.splice(day.end(), events, it);
    }
    it = next;
  }

  // The icon and name of each directory item the sums name.
  std::unordered_map<uint64_t, TCategoryEntry> looks;
  for (size_t i = 0; i < count; ++i) {
    TCalendarCell& cell = cells_[i];
    const dalvo::TDayBalanceData& data = balances[cell.day.DayNumber()];
    cell.balance = data.balance;
    cell.cashFlow = data.cashFlow;
    cell.hasTransactions = data.hasTransactions;
    if (cell.hasTransactions) {
      const QString amount = FormatAmount(database, cell.cashFlow, currency_, false);
      // A positive cash flow gets an explicit plus; without transactions cashFlowText stays empty.
      cell.cashFlowText = cell.cashFlow > 0 ? QStringLiteral("+") + amount : amount;
    }
    cell.balanceText = FormatAmount(database, cell.balance, currency_, true);
    cell.dayText = QString::number(cell.day.Day());
    for (const auto& [key, sum] : sums[i]) {
      TCategoryEntry entry = sum;
      const TCategoryEntry& look = LookOf(database, key, looks);
      entry.imageIndex = look.imageIndex;
      entry.name = look.name;
      cell.entries.push_back(std::move(entry));
    }
    // Largest absolute amount first. stable_sort keeps key order among equal amounts, as in the
    // events view, where every amount is 0.
    std::stable_sort(cell.entries.begin(), cell.entries.end(),
                     [](const TCategoryEntry& a, const TCategoryEntry& b) {
                       return std::fabs(a.amount) > std::fabs(b.amount);
                     });
  }
}

}  // namespace Calendar
