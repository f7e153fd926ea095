/*
 * Holds the page frames in a stacked widget, making each one on first request through the injected
 * factory. The started_ and localized_ flags decide whether a newly made frame is initialised and
 * translated at once, and initialised_ keeps Init and Done paired per page. active_ routes
 * printing and commands, and it filters which frame's state-change signals are passed on.
 */
#include "app/page_host.h"

#include <utility>

namespace {

// The order in which pages are set up, translated and closed.
constexpr std::array<int, Pages::kCount> kLifeOrder = {
    Pages::kTransactions, Pages::kScheduler, Pages::kToday,   Pages::kCalendar,
    Pages::kBudget,       Pages::kLoans,     Pages::kReports, Pages::kEvents};

// Default object names, indexed by page number rather than by life order.
constexpr std::array<const char*, Pages::kCount> kFrameNames = {
    "TodayViewFrame1", "TransactionsViewFrame1", "CalendarViewFrame1",  "FrameBudgetView1",
    "FrameLoansView1", "FrameReportsView1",      "SchedulerViewFrame1", "EventsViewFrame1"};

bool IsPage(int page) { return page >= 0 && page < Pages::kCount; }

}  // namespace

TPageHost::TPageHost(TSession& session, TPageFactory factory, QWidget* parent)
    : QStackedWidget(parent),
      session_(session),
      factory_(std::move(factory)),
      blank_(new QWidget(this)) {
  setObjectName(QStringLiteral("PageHost"));
  blank_->setObjectName(QStringLiteral("NoPage"));
  addWidget(blank_);
  setCurrentWidget(blank_);
}

TPageFrame* TPageHost::Made(int page) const {
  return IsPage(page) ? pages_[static_cast<size_t>(page)] : nullptr;
}

TPageFrame* TPageHost::Page(int page) {
  if (!IsPage(page)) return nullptr;
  TPageFrame*& frame = pages_[static_cast<size_t>(page)];
  // An empty factory, or one returning null, leaves the slot empty, so a later call tries again.
  if (frame == nullptr && factory_) {
    frame = factory_(page, session_, this);
    if (frame == nullptr) return nullptr;
    // A name the frame set for itself is kept.
    if (frame->objectName().isEmpty())
      frame->setObjectName(QString::fromLatin1(kFrameNames[static_cast<size_t>(page)]));
    addWidget(frame);
    // Every frame stays connected, but only the active page's signal is forwarded.
    connect(frame, &TPageFrame::ActionStatesChanged, this, [this, page] {
      if (page == active_) emit ActiveActionStatesChanged();
    });
    // Does nothing until StartPages or InitPages has run; InitPages later initialises such frames.
    BringUp(page);
  }
  return frame;
}

void TPageHost::BringUp(int page) {
  TPageFrame* frame = Made(page);
  // The initialised_ flag makes repeated calls harmless, so each frame gets Init once until
  // DonePages resets it.
  if (frame == nullptr || !started_ || initialised_[static_cast<size_t>(page)]) return;
  initialised_[static_cast<size_t>(page)] = true;
  frame->Init();
  if (localized_) frame->Localize();
}

void TPageHost::StartPages() { started_ = true; }

void TPageHost::InitPages() {
  started_ = true;
  for (int page : kLifeOrder) {
    if (Made(page) == nullptr) {
      // Page makes the frame and brings it up itself, so BringUp is needed only for frames made
      // earlier.
      Page(page);
    } else {
      BringUp(page);
    }
  }
}

void TPageHost::LocalizePages() {
  localized_ = true;
  for (int page : kLifeOrder)
    if (TPageFrame* frame = Made(page)) frame->Localize();
}

void TPageHost::DonePages() {
  for (int page : kLifeOrder) {
    TPageFrame* frame = Made(page);
    // Frames that were never initialised get no Done, keeping Init and Done paired.
    if (frame == nullptr || !initialised_[static_cast<size_t>(page)]) continue;
    initialised_[static_cast<size_t>(page)] = false;
    frame->Done();
  }
  // Frames made after this are not initialised until pages are started again; localized_ stays
  // set.
  started_ = false;
}

void TPageHost::ShowPage(int page) {
  TPageFrame* frame = Page(page);
  active_ = frame != nullptr ? page : Pages::kNone;
  if (frame == nullptr) {
    setCurrentWidget(blank_);
    // Listeners are told even when no page is shown, so command states can turn off.
    emit ActiveActionStatesChanged();
    return;
  }
  setCurrentWidget(frame);
  frame->Activate();
  emit ActiveActionStatesChanged();
}

void TPageHost::PrintActive() {
  if (TPageFrame* frame = Made(active_)) frame->Print();
}

void TPageHost::ExecuteActionOnActive(int code) {
  if (TPageFrame* frame = Made(active_)) frame->ExecuteAction(code);
}

bool TPageHost::CanExecuteActionOnActive(int code) const {
  const TPageFrame* frame = Made(active_);
  return frame != nullptr && frame->CanExecuteAction(code);
}
