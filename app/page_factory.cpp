#include "app/page_factory.h"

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

TPageFrame* CreateTodayPage(TSession& session, QWidget* parent) {
  return new TTodayViewFrame(session, parent);
}

//

TPageFrame* CreateTransactionsPage(TSession& session, QWidget* parent) {
  return new TTransactionsViewFrame(session, parent);
}

//

TPageFrame* CreateCalendarPage(TSession& session, QWidget* parent) {
  return new TCalendarViewFrame(session, parent);
}

//

TPageFrame* CreateBudgetPage(TSession& session, QWidget* parent) {
  return new TFrameBudgetView(session, parent);
}

//

TPageFrame* CreateLoansPage(TSession& session, QWidget* parent) {
  return new TFrameLoansView(session, parent);
}

//

TPageFrame* CreateReportsPage(TSession& session, QWidget* parent) {
  return new TFrameReportsView(session, parent);
}

//

TPageFrame* CreateSchedulerPage(TSession& session, QWidget* parent) {
  return new TSchedulerViewFrame(session, parent);
}

//

TPageFrame* CreateEventsPage(TSession& session, QWidget* parent) {
  return new TEventsViewFrame(session, parent);
}

}  // namespace

TPageFrame* CreatePage(int page, TSession& session, QWidget* parent) {
  switch (page) {
    case Pages::kToday:
      return CreateTodayPage(session, parent);
    case Pages::kTransactions:
      return CreateTransactionsPage(session, parent);
    case Pages::kCalendar:
      return CreateCalendarPage(session, parent);
    case Pages::kBudget:
      return CreateBudgetPage(session, parent);
    case Pages::kLoans:
      return CreateLoansPage(session, parent);
    case Pages::kReports:
      return CreateReportsPage(session, parent);
    case Pages::kScheduler:
      return CreateSchedulerPage(session, parent);
    case Pages::kEvents:
      return CreateEventsPage(session, parent);
    default:
      return nullptr;
  }
}
