#include "app/page_host.h"

namespace {

// The order in which pages are set up, translated and closed.
constexpr std::array<int, Pages::kCount> kLifeOrder = {
    Pages::kTransactions, Pages::kScheduler, Pages::kToday,   Pages::kCalendar,
    Pages::kBudget,       Pages::kLoans,     Pages::kReports, Pages::kEvents};

}  // namespace

TPageHost::TPageHost(TSession& session, const TPageFactory& factory, QWidget* parent)
    : QStackedWidget(parent), blank_(new QWidget(this)) {
  setObjectName(QStringLiteral("PageHost"));
  blank_->setObjectName(QStringLiteral("NoPage"));
  addWidget(blank_);
  static const std::array<const char*, Pages::kCount> kFrameNames = {
      "TodayViewFrame1", "TransactionsViewFrame1", "CalendarViewFrame1",  "FrameBudgetView1",
      "FrameLoansView1", "FrameReportsView1",      "SchedulerViewFrame1", "EventsViewFrame1"};
  for (int page = 0; page < Pages::kCount; ++page) {
    TPageFrame* frame = factory ? factory(page, session, this) : nullptr;
    if (frame == nullptr) continue;
    if (frame->objectName().isEmpty())
      frame->setObjectName(QString::fromLatin1(kFrameNames[static_cast<size_t>(page)]));
    pages_[static_cast<size_t>(page)] = frame;
    addWidget(frame);
    connect(frame, &TPageFrame::ActionStatesChanged, this, [this, page] {
      if (page == active_) emit ActiveActionStatesChanged();
    });
  }
  setCurrentWidget(blank_);
}

TPageFrame* TPageHost::Page(int page) const {
  if (page < 0 || page >= Pages::kCount) return nullptr;
  return pages_[static_cast<size_t>(page)];
}

void TPageHost::InitPages() {
  for (int page : kLifeOrder)
    if (TPageFrame* frame = Page(page)) frame->Init();
}

void TPageHost::LocalizePages() {
  for (int page : kLifeOrder)
    if (TPageFrame* frame = Page(page)) frame->Localize();
}

void TPageHost::DonePages() {
  for (int page : kLifeOrder)
    if (TPageFrame* frame = Page(page)) frame->Done();
}

void TPageHost::ShowPage(int page) {
  TPageFrame* frame = Page(page);
  active_ = frame != nullptr ? page : Pages::kNone;
  if (frame == nullptr) {
    setCurrentWidget(blank_);
    emit ActiveActionStatesChanged();
    return;
  }
  setCurrentWidget(frame);
  frame->Activate();
  emit ActiveActionStatesChanged();
}

void TPageHost::PrintActive() {
  if (TPageFrame* frame = Page(active_)) frame->Print();
}

void TPageHost::ExecuteActionOnActive(int code) {
  if (TPageFrame* frame = Page(active_)) frame->ExecuteAction(code);
}

bool TPageHost::CanExecuteActionOnActive(int code) const {
  const TPageFrame* frame = Page(active_);
  return frame != nullptr && frame->CanExecuteAction(code);
}
