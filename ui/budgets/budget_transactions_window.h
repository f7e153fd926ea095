#pragma once

// The window that lists the transactions of one budget period. The page
// reaches it through ShowBudgetTransactions, so the calendar area's
// transactions window (which lists any given transactions) can take its
// place once it is there: SetBudgetTransactionsWindow installs another.
// Until then a small dialog with a transaction register serves.

#include <functional>

#include "db/model/entry_lists.h"

class QWidget;
class TSession;

// Shows the transactions modally, amounts in the currency; spending is the
// negative flag of the register's progress cells.
using TBudgetTransactionsWindow =
    std::function<void(QWidget* owner, TSession& session, const dalvo::TTransactions& list,
                       bool spending, uint64_t currencyId)>;

void SetBudgetTransactionsWindow(TBudgetTransactionsWindow window);
void ShowBudgetTransactions(QWidget* owner, TSession& session, const dalvo::TTransactions& list,
                            bool spending, uint64_t currencyId);
