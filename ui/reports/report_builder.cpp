/*
 * Turns a TReportRequest into a finished report. Build takes the accounts and currency from the
 * side bar, or every visible account, and queries the day balances and transactions for the range.
 * It drops transactions with Keeps, maps each one left to a row with RowOf and adds its amounts
 * period by period with AddTransaction. In the trend view it adds the running-balance row and one
 * PeriodLabel caption per period. Last it sorts the rows, and NameRows names and colours them and
 * restores their shown flags, so the legend follows the sorted order.
 */
#include "ui/reports/report_builder.h"

#include <vector>

#include "db/model/dalvo_db.h"
#include "services/calendar_names.h"
#include "services/process_services.h"

using dalvo::ADate;
using dalvo::TTransaction;

// Collects every caption the builder needs in advance, so Build reads captions only from the
// request.
TReportTexts TReportTexts::Localized() {
  TReportTexts texts;
  texts.other = GetLocalizedText(21006, QStringLiteral("Other"));
  texts.income = GetLocalizedText(1038, QStringLiteral("Income"));
  texts.expenses = GetLocalizedText(1039, QStringLiteral("Expenses"));
  texts.runningBalance = GetLocalizedText(23012, QStringLiteral("Running balance"));
  texts.cashFlow = GetLocalizedText(21029, QStringLiteral("Cash flow"));
  texts.monthNames = LocalizedMonthNames();
  return texts;
}

namespace {

bool Contains(const std::set<uint64_t>& set, uint64_t id) { return set.count(id) != 0; }

// Whether a transaction stays in the report (the keep rules, in order).
bool Keeps(const dalvo::TDalvoDB& db, const TTransaction& t, const TReportRequest& r,
           const std::set<uint64_t>& accounts) {
  // Grouped means grouping by a directory; the income-and-expenses split skips the account and
  // drill-down checks below.
  const bool grouped = r.grouping != kGroupIncomeExpense;
  const double amount = t.convertedAmount;
  if (!r.includeLoans && t.loanId != 0) return false;
  if (!r.includeTransfers && t.IsTransfer()) return false;
  // In a grouped expenses report the money must leave a chosen account (its source); in an income
  // report, checked next, it must arrive at one (its target).
  if (grouped && r.reportKind == kReportExpenses && !Contains(accounts, t.sourceAccountId))
    return false;
  if (grouped && r.reportKind == kReportIncome && !Contains(accounts, t.targetAccountId))
    return false;
  // Of the transfers only those within the chosen accounts are left; one
  // that shows a conversion gain in an expenses report (or a loss in an
  // income report) goes.
  if (grouped && t.IsTransfer() &&
      ((r.reportKind == kReportIncome && amount > 0) ||
       (r.reportKind == kReportExpenses && amount < 0)))
    return false;
  // While drilled down, only transactions whose item lies within the parent's branch stay; at the
  // top level (0) this check drops nothing.
  if (r.drillDownParent != 0 && grouped &&
      !db.IsCategoryWithin(r.drillDownParent, ReportBuilder::ItemOf(t, r.grouping)))
    return false;
  return true;
}

// The day is not padded and the month is one-based and padded to two digits: 5 March gives "5.03".
QString DayMonth(ADate day) {
  return QStringLiteral("%1.%2").arg(day.Day()).arg(day.Month() + 1, 2, 10, QLatin1Char('0'));
}

// Adds one transaction's amounts to its row.
void AddTransaction(TReportData& data, const TTransaction& t, uint64_t row, int grouping, int kind,
                    const std::set<uint64_t>& accounts) {
  const double amount = t.convertedAmount;
  const ADate day = t.date;
  // Cash flow adds the signed amount; with the income-and-expenses grouping it is counted twice,
  // once in the shared cash-flow row and once in its own income or expenses row.
  if (kind == kReportCashFlow) {
    if (grouping == kGroupIncomeExpense) data.AddAmount(kRowCashFlow, day, amount);
    data.AddAmount(row, day, amount);
    return;
  }
  // A transfer counts by its size: -40 and 40 both add 40, and 0 adds nothing.
  if (t.IsTransfer()) {
    if (amount < 0)
      data.AddAmount(row, day, -amount);
    else if (amount > 0)
      data.AddAmount(row, day, amount);
    return;
  }
  // A target outside the chosen accounts adds the negated amount, and a source outside adds it as
  // is; with both ends outside the two cancel, and with both inside nothing is added.
  if (!Contains(accounts, t.targetAccountId)) data.AddAmount(row, day, -amount);
  if (!Contains(accounts, t.sourceAccountId)) data.AddAmount(row, day, amount);
}

// Names the rows, gives the fixed ones their colours and the remembered
// shown flags, and lists them for the legend.
void NameRows(const dalvo::TDalvoDB& db, const TReportRequest& r, TReportResult& out) {
  out.legend.clear();
  for (TTrendData& row : out.data.Rows) {
    const auto* item =
        dynamic_cast<const dalvo::TCategory*>(db.GetEntry(row.Id, dalvo::kTableGeneral));
    auto fixed = [&row](const QString& name, uint32_t color) {
      row.Name = name;
      row.HasColor = 1;
      row.Color = color;
    };
    // Database entries are checked before the fixed ids; the Other row gets its caption but no
    // fixed colour.
    if (item != nullptr) {
      row.Name = QString::fromStdU16String(db.TextOf(item->nameTextId));
    } else if (row.Id == kRowCashFlow) {
      fixed(r.texts.cashFlow, ReportBuilder::kColorBalance);
    } else if (row.Id == kRowRunningBalance) {
      fixed(r.texts.runningBalance, ReportBuilder::kColorBalance);
    } else if (row.Id == kRowIncome) {
      fixed(r.texts.income, ReportBuilder::kColorIncome);
    } else if (row.Id == kRowExpenses) {
      fixed(r.texts.expenses, ReportBuilder::kColorExpenses);
    } else if (row.Id == kRowOther) {
      row.Name = r.texts.other;
    }
    // A remembered flag overrides the row's shown state; rows without one keep the default Visible
    // of 1.
    const auto state = r.legendStates.find(row.Id);
    if (state != r.legendStates.end()) row.Visible = state->second ? 1 : 0;
    out.legend.push_back({row.Name, row.Visible != 0});
  }
}

}  // namespace

uint64_t ReportBuilder::ItemOf(const TTransaction& t, int grouping) {
  switch (grouping) {
    case kGroupCategories:
      return t.categoryId;
    case kGroupFamily:
      return t.familyMemberId;
    case kGroupPayee:
      return t.payeeId;
    case kGroupProjects:
      return t.projectId;
    default:
      return 0;
  }
}

uint64_t ReportBuilder::RowOf(const dalvo::TDalvoDB& db, const TTransaction& t, int grouping,
                              uint64_t drillDownParent, const std::set<uint64_t>& accounts) {
  // For a directory grouping the row is the item's branch under the drill-down parent, so amounts
  // of deeper items add up in that branch's row.
  if (grouping != kGroupIncomeExpense)
    return db.GetCategoryBranch(ItemOf(t, grouping), drillDownParent);
  // Transfers are split by sign: a negative converted amount is an expense, anything else is
  // income.
  if (t.IsTransfer()) return t.convertedAmount < 0 ? kRowExpenses : kRowIncome;
  // Other remains only when both ends lie within the chosen accounts; a source outside wins over a
  // target outside because it is checked last.
  uint64_t row = kRowOther;
  if (!Contains(accounts, t.targetAccountId)) row = kRowExpenses;
  if (!Contains(accounts, t.sourceAccountId)) row = kRowIncome;
  return row;
}

QString ReportBuilder::PeriodLabel(ADate day, int graphBy, int firstDayOfWeek,
                                   const QStringList& monthNames) {
  switch (graphBy) {
    case kPeriodDay:
      return QString::number(day.Day());
    case kPeriodWeek: {
      // Steps back to the nearest first day of the week and forward to the day before it, (first +
      // 6) % 7, so a first day of 0 gives a week ending on day 6. Both loops end only for a first
      // day in 0..6, which Build ensures.
      int32_t start = day.DayNumber();
      while (ADate(start).DayOfWeek() != firstDayOfWeek) --start;
      int32_t end = day.DayNumber();
      while (ADate(end).DayOfWeek() != (firstDayOfWeek + 6) % 7) ++end;
      return DayMonth(ADate(start)) + QStringLiteral(" - ") + DayMonth(ADate(end));
    }
    case kPeriodMonth:
      // The month is zero-based; an index past the list gives an empty name instead of a failure.
      return monthNames.value(day.Month()) + QLatin1Char(' ') + QString::number(day.Year());
    case kPeriodQuarter:
      return QuarterCaption(day.Month() / 3 + 1, day.Year());
    case kPeriodYear:
      return QString::number(day.Year());
    default:
      return QString();
  }
}

TReportResult ReportBuilder::Build(dalvo::TDalvoDB& db, const TReportRequest& r) {
  TReportResult out;
  out.currency = db.defaultCurrencyId;
  // A first day of the week outside 0..6 would never be met by the week
  // caption's search.
  const int firstDayOfWeek = r.firstDayOfWeek >= 0 && r.firstDayOfWeek <= 6 ? r.firstDayOfWeek : 0;

  dalvo::TTransactionQuery query;
  std::set<uint64_t> accounts;
  if (r.sideBarShown) {
    const TReportSideFilters& f = r.sideFilters;
    accounts = f.accounts;
    query.categories = f.categories;
    query.familyMembers = f.familyMembers;
    query.payees = f.payees;
    query.projects = f.projects;
    query.tags = f.tags;
    query.filterFavourite = f.filterFavourite;
    query.favourite = f.favourite;
    query.filterStatus = f.filterStatus;
    query.status = f.status;
    // One chosen account gives its currency; one that has gone since the
    // side bar was filled leaves the user's own currency, not currency 0.
    if (accounts.size() == 1) {
      const auto* account = dynamic_cast<const dalvo::TAccount*>(
          db.GetEntry(*accounts.begin(), dalvo::kTableGeneral));
      if (account != nullptr) out.currency = account->currencyId;
    }
  }
  if (accounts.empty()) {
    std::vector<dalvo::TAccount> visible;
    db.GetAccounts(visible, false, false, 0, 0, r.today);
    for (const dalvo::TAccount& account : visible) accounts.insert(account.header.id);
  }

  out.data.PeriodKind = r.graphBy;
  out.data.LastDay = r.firstDay;
  // A reversed range is an empty report.
  if (r.lastDay < r.firstDay) return out;

  db.GetDayBalances(accounts, out.currency, r.firstDay, r.lastDay, out.dayBalances);
  query.result = &out.transactions;
  query.currency = out.currency;
  query.firstDay = r.firstDay;
  query.lastDay = r.lastDay;
  query.accounts = accounts;
  db.GetTransactions(query);
  out.transactions.remove_if([&](const TTransaction& t) { return !Keeps(db, t, r, accounts); });

  const bool statusFiltered = r.sideBarShown && r.sideFilters.filterStatus;
  for (const TTransaction& t : out.transactions) {
    const uint64_t row = RowOf(db, t, r.grouping, r.drillDownParent, accounts);
    // An uncleared transaction dated today or earlier is left out of the sums, though it stays in
    // the transaction list, unless the side bar filters by status.
    const bool counts = statusFiltered || t.status != dalvo::kStatusUncleared || t.date > r.today;
    if (counts) AddTransaction(out.data, t, row, r.grouping, r.reportKind, accounts);
  }
  // Opens the periods up to the last day, so empty trailing periods still get a column.
  out.data.ExtendTo(r.lastDay);

  if (!r.summary) {
    if (r.grouping == kGroupIncomeExpense && r.reportKind != kReportCashFlow)
      out.data.AddBalanceRow(r.firstDay, r.lastDay, out.dayBalances);
    // The same walk that opened the periods: one caption per period, made
    // from its first day within the range.
    int32_t previous = 0;
    for (int32_t d = r.firstDay.DayNumber(); d <= r.lastDay.DayNumber(); ++d) {
      const int32_t index = out.data.PeriodIndex(ADate(d));
      // A caption is added for the first day and at every change of the period index, which is
      // where WalkTo opened periods.
      if (d != r.firstDay.DayNumber() && index == previous) continue;
      out.data.Labels.append(PeriodLabel(ADate(d), r.graphBy, firstDayOfWeek, r.texts.monthNames));
      previous = index;
    }
  }
  // Sorting before naming keeps the legend items in the final row order.
  out.data.SortRows();
  NameRows(db, r, out);
  return out;
}
