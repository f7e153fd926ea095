#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "db/entries/adate.h"
#include "db/model/entry_lists.h"

namespace dalvo {
class TDataBase;
}

// The data behind the calendar grid: one cell per day of the chosen period
// widened to whole weeks, each with the day's running balance and cash flow
// over the chosen accounts, the day's transactions and events, and the day's
// sums per top-level directory item. Every rebuild throws the cells away and
// builds them anew from at most three queries (transactions, events, day
// balances); drawing and printing only read what a rebuild left.
namespace Calendar {

// Indexes of the model's texts.
constexpr int kTextMonths = 7;  // 7..18 January..December
constexpr int kTextToday = 19;  // "Today"
constexpr int kTextNone = 20;   // "<none>"
constexpr int kTextCount = 21;

// One per-day sum of a directory item.
struct TCategoryEntry {
  int32_t imageIndex = 0;  // into the shared category icons; 0 when not found
  QString name;
  double amount = 0.0;  // transactions view: converted amounts summed
  int32_t count = 0;    // events view: number of events
};

struct TCalendarCell {
  dalvo::ADate day;
  double balance = 0.0;
  double cashFlow = 0.0;
  uint8_t hasTransactions = 0;
  uint8_t inRange = 0;
  QString cashFlowText;  // empty without transactions
  QString balanceText;   // with the currency symbol
  QString dayText;
  QString monthText;  // on the first cell and on the 1st of every month
  dalvo::TTransactions transactions;
  dalvo::TEvents events;
  std::vector<TCategoryEntry> entries;  // display order
};

// What a rebuild filters by. The hosts fill it from their tool bar or from
// the filter side bar.
struct TCalendarFilters {
  std::set<uint64_t> accounts;  // empty: every account
  uint64_t currency = 0;
  dalvo::ADate firstDay;
  dalvo::ADate lastDay;
  dalvo::TFiltersList categories;
  dalvo::TFiltersList familyMembers;
  dalvo::TFiltersList payees;
  dalvo::TFiltersList projects;
  dalvo::TFiltersList tags;
  bool filterFavourite = false;
  uint8_t favourite = 0;
  bool filterStatus = false;
  uint8_t status = 0;
  bool filterPriority = false;
  uint8_t priority = 0;
  bool filterEventStatus = false;
  uint8_t eventStatus = 0;
  QString searchText;  // compared in upper case; empty: no search
};

class TCalendarModel {
 public:
  TCalendarModel();

  // --- Mode (the hosts set it before each rebuild) ---
  bool compact = false;  // the Today page's small calendar: both queries run
  bool showTransactions = false;
  bool showEvents = false;
  bool showBalance = true;
  bool showCashFlow = true;
  int minCellHeight = 100;
  bool groupByCategory = false;
  bool groupByFamilyMember = false;
  bool groupByPayee = false;
  bool groupByProject = false;

  bool Grouped() const {
    return groupByCategory || groupByFamilyMember || groupByPayee || groupByProject;
  }

  // The weekday names in column order (short ones when compact), the month
  // names, "Today" and "<none>", in the interface language.
  void LocalizeTexts();
  // Sets the first day of the week (a damaged value counts as Monday) and
  // the weekday texts that follow from it.
  void SetFirstDayOfWeek(int day);
  int FirstDayOfWeek() const { return firstDayOfWeek_; }
  const QString& Text(int index) const { return texts_[static_cast<size_t>(index)]; }

  // Runs the queries of the view (transactions when compact or showing
  // transactions, events when compact or showing events) and builds the cells.
  void Rebuild(dalvo::TDataBase& database, const TCalendarFilters& filters);
  // Builds the cells of the period from the lists the queries returned,
  // moving each transaction and event into its day's cell.
  void BuildMonth(dalvo::TDataBase& database, dalvo::TTransactions transactions,
                  dalvo::TEvents events);

  const std::vector<TCalendarCell>& Cells() const { return cells_; }
  // Week rows plus the header row: at least 2 once built.
  int RowCount() const { return static_cast<int>(cells_.size() / 7) + 1; }
  // The cell shown in grid row r (1 and above) and column c; null for the
  // header row and beyond the cells.
  const TCalendarCell* CellAt(int row, int column) const;
  dalvo::ADate Today() const { return today_; }
  dalvo::ADate FirstDay() const { return firstDay_; }
  dalvo::ADate LastDay() const { return lastDay_; }
  uint64_t Currency() const { return currency_; }
  const std::set<uint64_t>& Accounts() const { return accounts_; }

  // The days the grid shows for a period: back to the first day of the week
  // and forward to the week's last day. A reversed period is put in order.
  static std::pair<dalvo::ADate, dalvo::ADate> ShownRange(dalvo::ADate first, dalvo::ADate last,
                                                          int firstDayOfWeek);
  // A stored first day of the week outside 0..6 counts as 0 (Monday).
  static int ValidFirstDayOfWeek(int day) { return day >= 0 && day <= 6 ? day : 0; }

 private:
  uint64_t KeyOf(const dalvo::TDataBase& database, uint64_t category, uint64_t family,
                 uint64_t payee, uint64_t project) const;
  // The icon and name of the directory item a sum is keyed by ("<none>" for
  // none), made once per build.
  const TCategoryEntry& LookOf(dalvo::TDataBase& database, uint64_t key,
                               std::unordered_map<uint64_t, TCategoryEntry>& looks) const;
  void SetWeekdayTexts();

  std::array<QString, kTextCount> texts_;
  int firstDayOfWeek_ = 0;
  std::vector<TCalendarCell> cells_;
  dalvo::ADate today_;
  std::set<uint64_t> accounts_;
  uint64_t currency_ = 0;
  dalvo::ADate firstDay_;
  dalvo::ADate lastDay_;
  QString searchText_;
};

// Whether a text contains the search text (already in upper case) in any
// letter case; an empty search keeps everything.
bool MatchesSearch(const std::u16string& text, const QString& upperSearch);

}  // namespace Calendar
