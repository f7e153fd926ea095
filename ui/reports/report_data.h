#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <list>
#include <vector>

#include "db/entries/adate.h"
#include "db/model/queries.h"

// The row ids that name no directory item. Entry ids come from the id
// generator and never take these values.
enum ReportRowId : uint64_t {
  kRowOther = 0,  // amounts without an item of the chosen directory
  kRowExpenses = 1,
  kRowIncome = 2,
  kRowRunningBalance = 3,
  kRowCashFlow = 4,
};

// How a report's range is cut into periods (the "Graph by" choice).
enum TReportPeriodKind : int32_t {
  kPeriodDay = 0,
  kPeriodWeek = 1,
  kPeriodMonth = 2,
  kPeriodQuarter = 3,
  kPeriodYear = 4,
};

// The period index of a day for a period kind: the day number, the week of
// the year, the month, the quarter or the year; 0 for any other kind, which
// makes the whole range one period.
int32_t ReportPeriodIndex(int32_t periodKind, dalvo::ADate day);

// One report row: a side of income and expenses, a directory item, the
// running balance or the cash flow, with its total and one amount per period.
struct TTrendData {
  TTrendData(uint64_t id, uint32_t periods) : Id(id), Values(periods, 0.0) {}

  double Value = 0.0;  // the sum of every amount added to the row
  QString Name;        // caption in the legend and the chart (plain text)
  uint64_t Id = 0;
  uint8_t Visible = 1;   // 0: hidden from the chart, kept in the legend
  uint8_t HasColor = 0;  // 1: Color is the row's own colour
  uint32_t Color = 0;    // 0xRRGGBB, read only while HasColor is set
  std::vector<double> Values;
};

// Rows with the larger total first; equal totals keep their order.
inline bool TrendDataOrder(const TTrendData& a, const TTrendData& b) { return a.Value > b.Value; }

// The rows and periods of one report. Amounts come in day order, from the
// range's first day (set in LastDay before the first one) on; each new
// period appends a 0 to every row, so the rows always grow together.
class TReportData {
 public:
  TReportData() = default;

  // Every field back to its initial value; rows and labels are dropped.
  void Reset();
  // The period index of a day for PeriodKind; a period begins wherever the
  // index changes from one day to the next.
  int32_t PeriodIndex(dalvo::ADate day) const;
  // Opens the periods up to the day and adds the amount to the row, which
  // is made (at the front, with zeros for the periods before) when missing.
  void AddAmount(uint64_t rowId, dalvo::ADate day, double amount);
  // Opens the periods up to the day.
  void ExtendTo(dalvo::ADate day);
  // Appends the running-balance row: per period the balance at the end of
  // its last day within [first, last]; a day missing from the map reads 0.
  void AddBalanceRow(dalvo::ADate first, dalvo::ADate last, const dalvo::TDayBalances& balances);
  // Orders the rows by TrendDataOrder (a stable sort).
  void SortRows();

  // The row of an id, or null.
  const TTrendData* FindRow(uint64_t rowId) const;

  int32_t PeriodKind = kPeriodDay;
  int32_t CurrentPeriod = -1;  // index of the period opened last, -1 while none is
  dalvo::ADate LastDay;        // the last day the split into periods has reached
  int32_t PeriodCount = 0;
  std::list<TTrendData> Rows;
  QStringList Labels;  // one caption per period for a trend chart

 private:
  void WalkTo(dalvo::ADate day);
};
