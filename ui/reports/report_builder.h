#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "db/entries/adate.h"
#include "db/model/entry_lists.h"
#include "db/model/queries.h"
#include "ui/reports/report_data.h"

namespace dalvo {
class TDalvoDB;
}

// What a report groups its rows by.
enum TReportGrouping : int {
  kGroupIncomeExpense = 0,
  kGroupCategories = 1,
  kGroupFamily = 2,
  kGroupPayee = 3,
  kGroupProjects = 4,
};

// Which side a report measures.
enum TReportKind : int {
  kReportIncome = 0,
  kReportExpenses = 1,
  kReportCashFlow = 2,
};

// The choices of the filter side bar; they count only while it is shown.
struct TReportSideFilters {
  std::set<uint64_t> accounts;  // empty: every account the user sees
  dalvo::TFiltersList categories;
  dalvo::TFiltersList familyMembers;
  dalvo::TFiltersList payees;
  dalvo::TFiltersList projects;
  dalvo::TFiltersList tags;
  bool filterFavourite = false;
  uint8_t favourite = 0;  // 1 marked, 0 unmarked
  bool filterStatus = false;
  uint8_t status = 0;  // 0 uncleared, 1 cleared, 2 reconciled
};

// The captions of the fixed rows and the month names of the period labels,
// in the interface language.
struct TReportTexts {
  QString other;
  QString income;
  QString expenses;
  QString runningBalance;
  QString cashFlow;
  QStringList monthNames;  // 12, January first

  // The texts of the localisation kit.
  static TReportTexts Localized();
};

// Everything that decides a report: the tool bar's choices, the period, the
// side bar (while shown), the drill-down level, the rows the user unticked,
// and the calendar facts that tests fix.
struct TReportRequest {
  int grouping = kGroupCategories;
  int reportKind = kReportExpenses;
  bool includeTransfers = true;
  bool includeLoans = true;
  bool summary = true;  // false: the trend view
  int graphBy = kPeriodDay;
  dalvo::ADate firstDay;
  dalvo::ADate lastDay;
  bool sideBarShown = false;
  TReportSideFilters sideFilters;
  uint64_t drillDownParent = 0;           // 0: the top level of the directory
  std::map<uint64_t, bool> legendStates;  // remembered shown flags by row id
  int firstDayOfWeek = 0;                 // 0 Monday to 6 Sunday, for week captions
  dalvo::ADate today;
  TReportTexts texts;
};

// One item of the legend list: row i of the report's data.
struct TLegendItem {
  QString name;
  bool checked = true;
};

// A finished report.
struct TReportResult {
  uint64_t currency = 0;              // what every amount is converted into
  dalvo::TTransactions transactions;  // what the report lists and measures
  TReportData data;                   // rows sorted, named, coloured
  dalvo::TDayBalances dayBalances;    // behind the running-balance row
  std::vector<TLegendItem> legend;    // one item per row, in row order
};

// Gathers a report from the database: queries the transactions and the day
// balances, keeps what the report is about, splits the amounts into rows and
// periods, names and colours the rows and restores their shown flags.
class ReportBuilder {
 public:
  static TReportResult Build(dalvo::TDalvoDB& db, const TReportRequest& request);

  // The caption of the period that begins on the day: the day of the month,
  // the whole week (by the first day of the week) that holds it as
  // "d.MM - d.MM", "March 2025", "Q1 2025" or "2025".
  static QString PeriodLabel(dalvo::ADate day, int graphBy, int firstDayOfWeek,
                             const QStringList& monthNames);

  // The row of a transaction: a side of income and expenses, or the item of
  // the grouping's directory just below the drill-down parent.
  static uint64_t RowOf(const dalvo::TDalvoDB& db, const dalvo::TTransaction& t, int grouping,
                        uint64_t drillDownParent, const std::set<uint64_t>& accounts);

  // The item of a transaction for a grouping (0 without one).
  static uint64_t ItemOf(const dalvo::TTransaction& t, int grouping);

  // The fixed colours of the rows that have one.
  static constexpr uint32_t kColorExpenses = 0xED561B;
  static constexpr uint32_t kColorIncome = 0x50B432;
  static constexpr uint32_t kColorBalance = 0x058DC7;
};
