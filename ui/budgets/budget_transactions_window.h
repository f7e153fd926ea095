#pragma once

// The window that lists the transactions of one budget period: the calendar
// area's window of given transactions (TFormTransactions), which shows them
// in the register.

#include <cstdint>

#include "db/model/entry_lists.h"

class QWidget;
class TSession;

// Shows the transactions modally, amounts in the currency; spending is the
// negative flag of the register's progress cells.
void ShowBudgetTransactions(QWidget* owner, TSession& session, const dalvo::TTransactions& list,
                            bool spending, uint64_t currencyId);
