/*
 * Keeps the report rows in step with the periods of a range. WalkTo advances day by day from
 * LastDay and opens a period, a new zero in every row, whenever PeriodIndex changes. AddAmount and
 * ExtendTo both drive it, so amounts must arrive in day order.
 */
#include "ui/reports/report_data.h"

int32_t ReportPeriodIndex(int32_t periodKind, dalvo::ADate day) {
  switch (periodKind) {
    case kPeriodDay:
      return day.DayNumber();
    case kPeriodWeek:
      // Weeks begin on Monday and are cut at 1 January, whatever the
      // user's first day of the week.
      return day.WeekOfYear();
    case kPeriodMonth:
      return day.Month();
    case kPeriodQuarter:
      return day.Month() / 3;
    case kPeriodYear:
      return day.Year();
    default:
      return 0;
  }
}

void TReportData::Reset() {
  PeriodKind = kPeriodDay;
  CurrentPeriod = -1;
  LastDay = dalvo::ADate();
  PeriodCount = 0;
  Rows.clear();
  Labels.clear();
}

int32_t TReportData::PeriodIndex(dalvo::ADate day) const {
  return ReportPeriodIndex(PeriodKind, day);
}

void TReportData::WalkTo(dalvo::ADate day) {
  for (int32_t d = LastDay.DayNumber(); d <= day.DayNumber(); ++d) {
    const int32_t index = PeriodIndex(dalvo::ADate(d));
    // LastDay itself is walked again on each call; its index equals CurrentPeriod, so no period is
    // opened twice.
    if (PeriodCount == 0 || index != CurrentPeriod) {
      ++PeriodCount;
      CurrentPeriod = index;
      for (TTrendData& row : Rows) row.Values.push_back(0.0);
    }
  }
  LastDay = day;
}

void TReportData::AddAmount(uint64_t rowId, dalvo::ADate day, double amount) {
  WalkTo(day);
  auto row = Rows.begin();
  while (row != Rows.end() && row->Id != rowId) ++row;
  if (row == Rows.end()) {
    // A row made late gets zeros for every period already opened, so all rows keep the same
    // length.
    Rows.emplace_front(rowId, static_cast<uint32_t>(PeriodCount));
    row = Rows.begin();
  }
  row->Value += amount;
  // A walk that opened no period yet (a day before LastDay on an empty
  // report) leaves nothing to add to.
  if (!row->Values.empty()) row->Values.back() += amount;
}

void TReportData::ExtendTo(dalvo::ADate day) { WalkTo(day); }

void TReportData::AddBalanceRow(dalvo::ADate first, dalvo::ADate last,
                                const dalvo::TDayBalances& balances) {
  TTrendData& row = Rows.emplace_back(kRowRunningBalance, 0);
  int32_t previous = 0;
  for (int32_t d = first.DayNumber(); d <= last.DayNumber(); ++d) {
    const int32_t index = PeriodIndex(dalvo::ADate(d));
    // Each day overwrites the period's value, so the balance of the period's last day in range
    // remains; for example, days 1 to 7 of one week leave day 7's balance.
    if (d == first.DayNumber() || index != previous) row.Values.push_back(0.0);
    previous = index;
    const auto found = balances.find(d);
    row.Values.back() = found != balances.end() ? found->second.balance : 0.0;
  }
}

void TReportData::SortRows() { Rows.sort(TrendDataOrder); }

const TTrendData* TReportData::FindRow(uint64_t rowId) const {
  for (const TTrendData& row : Rows) {
    if (row.Id == rowId) return &row;
  }
  return nullptr;
}
