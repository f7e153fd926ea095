/*
 * Opens the calendar's window of given transactions for one budget period, passing the spending
 * flag on as 1 or 0.
 */
#include "ui/budgets/budget_transactions_window.h"

#include "ui/calendar/form_transactions.h"

void ShowBudgetTransactions(QWidget* owner, TSession& session, const dalvo::TTransactions& list,
                            bool spending, uint64_t currencyId) {
  TFormTransactions window(session, owner);
  window.ShowList(list, spending ? 1 : 0, currencyId);
}
