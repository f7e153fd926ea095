#pragma once

#include <QString>
#include <QStringList>

// The switches a host sets on its register before each fill (all off until
// set), and the one it gives when it binds the register.
struct TRegisterOptions {
  // What the rows are grouped under and which rows there are.
  bool GroupByDay = false;         // day rows, "Awaiting approval", day balances
  bool ShowIncomeExpense = false;  // separate Income and Expenses rows
  bool ShowTransfers = false;      // a Transfers row
  bool ShowLoans = false;          // a Loans row
  bool ShowTotal = false;          // a totals row
  bool ShowFutureTransactions = false;

  // The list's own options.
  bool ShowAllDays = false;  // with GroupByDay, a row for every day of the range
  bool ProgressColumn = false;
  bool ProgressCellFlag = false;  // the look of progress beyond 100 %
  bool CheckBoxes = false;        // reconciliation marks
  bool RemainderColumn = false;   // with ProgressColumn
  bool DaysAscending = false;

  // Directory rows and the other parent rows of a transaction.
  bool GroupByCategory = false;
  bool GroupByFamilyMember = false;
  bool GroupByPayee = false;
  bool GroupByProject = false;
  bool GroupBySplit = false;  // parts under their split; no directory rows
  bool GroupByDescription = false;

  // The register lists scheduled transactions (the scheduler page).
  bool ScheduledMode = false;

  // Day rows or fixed group rows stand at the top level.
  bool Grouped() const { return GroupByDay || ShowIncomeExpense || ShowTransfers || ShowLoans; }
  // The switches that decide under which row each row stands, as bits.
  unsigned Grouping() const {
    const bool switches[] = {GroupByDay,      ShowIncomeExpense,   ShowTransfers, ShowLoans,
                             GroupByCategory, GroupByFamilyMember, GroupByPayee,  GroupByProject,
                             GroupBySplit,    GroupByDescription};
    unsigned bits = 0;
    for (const bool on : switches) bits = bits << 1 | unsigned(on);
    return bits;
  }
};

// The texts the register keeps from its last translation.
struct TRegisterTexts {
  QString IncomeAndExpenses;
  QString Income;
  QString Expenses;
  QString Transfers;
  QString Loans;
  QString Total;
  QString Administrator;
  QString AwaitingApproval;
  QString Page;
  QString Split;

  // The texts of the interface language.
  static TRegisterTexts Localized();
  bool operator==(const TRegisterTexts&) const = default;
};
