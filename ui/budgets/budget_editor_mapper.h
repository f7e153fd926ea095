#pragma once

// What the budget editor shows of a budget and what OK writes back, without
// widgets. The editor fills its controls from BudgetEditorValues and reads
// them back into the values before Store.

#include <QString>
#include <cstdint>
#include <vector>

#include "db/entries/adate.h"
#include "db/entries/budget.h"
#include "db/entries/currency.h"

struct BudgetEditorValues {
  bool savings = false;  // "Save" down; "Budget" down when clear
  QString amountText;
  int currencyIndex = 0;
  int interval = dalvo::kIntervalMonth;  // item of the interval list, 0 to 7
  bool hasStart = true;
  dalvo::ADate start;
  bool hasEnd = true;
  dalvo::ADate end;
  bool accumulate = false;
  int depthIndex = 4;  // depth 1 to 30 is item 0 to 29
  QString name;
  QString comment;
  bool transfers = true;
  bool loans = true;
  bool includeUncleared = false;
  bool excludeUncleared = false;
  bool includeCustom = false;
  bool excludeCustom = false;

  // Accumulating needs an interval; the depth counts only when accumulating.
  bool AccumulateEnabled() const { return interval != dalvo::kIntervalNone; }
  bool DepthEnabled() const { return accumulate; }

  // The twin boxes: checking one side's box clears the other side's;
  // clearing never touches the twin.
  void SetIncludeUncleared(bool on);
  void SetExcludeUncleared(bool on);
  void SetIncludeCustom(bool on);
  void SetExcludeCustom(bool on);
};

class BudgetEditorMapper {
 public:
  // Date pickers offer days from 1900 to 2100.
  static dalvo::ADate MinimumDate() { return dalvo::ADate(1900, 0, 1); }
  static dalvo::ADate MaximumDate() { return dalvo::ADate(2100, 11, 31); }
  static dalvo::ADate LimitDate(dalvo::ADate day);

  // A new budget: neither read-only nor hidden, owned by the logged-in
  // user, by month, in the user's default currency.
  static void PrepareNew(dalvo::TBudget& budget, uint64_t currentUserId, uint64_t defaultCurrency);

  // The currencies the editor offers: the enabled ones as the database
  // lists them, and the budget's own currency at the end when it is not
  // among them (stored currencies only: id 0 or a gone one is not added).
  static void AddOwnCurrency(std::vector<dalvo::TCurrency>& currencies,
                             const dalvo::TCurrency* own);
  // The item of the budget's currency, else 0.
  static int CurrencyIndex(const std::vector<dalvo::TCurrency>& currencies, uint64_t currencyId);

  // The values a budget shows. stored: an existing budget (its switches and
  // dates are shown); a new budget shows both dates checked on the first and
  // last day of today's month, Transfers and Loans checked. amountText is the
  // target as the editor writes it (in the budget's currency, no symbol).
  static BudgetEditorValues Show(const dalvo::TBudget& budget, bool stored, dalvo::ADate today,
                                 int currencyIndex, const QString& amountText);

  // Writes the values back (the filters and access are not its business):
  // the amount read leniently (unreadable: 0), the currency of the chosen
  // item (0 without one), the accumulate flag only with an interval, the
  // expense-sign switch always set.
  static void Store(const BudgetEditorValues& values,
                    const std::vector<dalvo::TCurrency>& currencies, double amount,
                    dalvo::TBudget& budget);

  // The first and last day of the month of a day.
  static dalvo::ADate FirstOfMonth(dalvo::ADate day);
  static dalvo::ADate LastOfMonth(dalvo::ADate day);
};
