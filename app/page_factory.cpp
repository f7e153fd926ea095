/*
 * Creates page frames by page number from a table of function pointers. Each pointer is one
 * instance of a template that constructs a single frame type, and the table's order must match the
 * page numbers.
 */
#include "app/page_factory.h"

#include <iterator>

#include "ui/budgets/frame_budget_view.h"
#include "ui/calendar/calendar_view_frame.h"
#include "ui/calendar/today_view_frame.h"
#include "ui/common/page_frame.h"
#include "ui/events/events_view_frame.h"
#include "ui/events/scheduler_view_frame.h"
#include "ui/loans/frame_loans_view.h"
#include "ui/register/transactions_view_frame.h"
#include "ui/reports/frame_reports_view.h"

namespace {

// Each instantiation gives a plain function pointer that builds one frame type with the same
// signature.
template <class TPage>
TPageFrame* MakePage(TSession& session, QWidget* parent) {
  return new TPage(session, parent);
}

using TPageMaker = TPageFrame* (*)(TSession& session, QWidget* parent);

// By page number: Pages::kToday, kTransactions, kCalendar, kBudget, kLoans,
// kReports, kScheduler, kEvents.
constexpr TPageMaker kPageMakers[] = {
    &MakePage<TTodayViewFrame>,     &MakePage<TTransactionsViewFrame>,
    &MakePage<TCalendarViewFrame>,  &MakePage<TFrameBudgetView>,
    &MakePage<TFrameLoansView>,     &MakePage<TFrameReportsView>,
    &MakePage<TSchedulerViewFrame>, &MakePage<TEventsViewFrame>,
};
// Stops the build if a page is added to Pages without a maker, or a maker without a page.
static_assert(std::size(kPageMakers) == Pages::kCount);

}  // namespace

TPageFrame* CreatePage(int page, TSession& session, QWidget* parent) {
  // Numbers outside the table give null instead of reading past it.
  if (page < 0 || page >= Pages::kCount) return nullptr;
  return kPageMakers[page](session, parent);
}
