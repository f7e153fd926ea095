/*
 * Hosts the Scheduler page: a tool bar above two lists, the scheduled-transactions register and
 * the events list, only one of them visible. The page's receiver self_ is given to the tool bar
 * and both lists as their owner; their notices end in OnNotice, and a rebuild ends in Refresh,
 * which reads the tool bar's state, swaps the visible list and reloads it. Activate, Refresh and
 * Done do nothing until Init has run, and Done resets the flag so Init can bind again.
 */
#include "ui/events/scheduler_view_frame.h"

#include <QVBoxLayout>
#include <vector>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/events/events_frame.h"
#include "ui/events/events_print.h"
#include "ui/events/events_tree_view.h"
#include "ui/events/scheduler_filters_frame.h"
#include "ui/register/register_tree_view.h"
#include "ui/register/transactions_frame.h"

TSchedulerViewFrame::TSchedulerViewFrame(TSession& session, QWidget* parent)
    : TPageFrame(session, parent) {
  setObjectName(QStringLiteral("SchedulerViewFrame1"));
  self_ = new TNoticeReceiver(this, [this](const TNotice& notice) { OnNotice(notice); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 0, 0);
  layout->setSpacing(6);
  toolBar_ = new TSchedulerFiltersFrame(this);
  toolBar_->setContentsMargins(0, 0, 8, 0);
  layout->addWidget(toolBar_);
  transactions_ = new TTransactionsFrame(session, this);
  events_ = new TEventsFrame(session, this);
  // Either list's command-state change is passed on as the page's own, so the page's action states
  // follow whichever list reports a change.
  for (TListFrameBase* list :
       {static_cast<TListFrameBase*>(transactions_), static_cast<TListFrameBase*>(events_)}) {
    connect(list, &TListFrameBase::CommandStatesChanged, this, &TPageFrame::ActionStatesChanged);
  }
  // The register is the visible list until the first Refresh applies the chosen view.
  events_->hide();
  layout->addWidget(transactions_, 1);
  layout->addWidget(events_, 1);
}

TSchedulerViewFrame::~TSchedulerViewFrame() = default;

bool TSchedulerViewFrame::ShowsTransactions() const {
  return toolBar_->State().ShowsTransactions();
}

void TSchedulerViewFrame::Init() {
  if (initialized_) return;
  // The tool bar is bound first, so its state is loaded before any Refresh; each section is the
  // page's name plus a suffix, for example "SchedulerView_Filters".
  toolBar_->Init(self_, section_ + QStringLiteral("_Filters"));
  transactions_->Init(self_, section_ + QStringLiteral("_Transactions"), false, false, true);
  events_->Init(self_, section_ + QStringLiteral("_Events"), false, false, true);
  transactions_->SetListOptions(false, false, false, false, false, false);
  events_->SetDayOptions(false, false);
  initialized_ = true;
  Localize();
}

void TSchedulerViewFrame::Activate() {
  if (!initialized_) return;
  toolBar_->Activate();
  // The rebuild is posted rather than called; Refresh runs from OnNotice when the notice arrives.
  PostNotice(self_, Notices::kRebuild);
  // Focus follows the tool bar's view, though the list swap itself happens later in Refresh.
  if (ShowsTransactions()) {
    transactions_->TreeView()->setFocus();
  } else {
    events_->TreeView()->setFocus();
  }
}

void TSchedulerViewFrame::Refresh() {
  if (!initialized_) return;
  // Asked for the side effect: the due occurrences of every scheduled
  // transaction are entered first, so the schedules show their next dates.
  std::vector<dalvo::TAccount> accounts;
  Session().Database().GetAccounts(accounts, false, true, 0, 0, dalvo::ADate::Today());
  const TSchedulerFilterState& state = toolBar_->State();
  // A view of kNoView also takes the events branch, since only kTransactions counts as showing
  // transactions.
  if (ShowsTransactions()) {
    events_->hide();
    transactions_->show();
    transactions_->SetViewOptions(false, state.showIncomeExpense, state.showTransfers,
                                  state.showLoans, false, true);
    transactions_->SetGroupOptions(state.ByCategories(), state.ByFamilyMembers(), state.ByPayee(),
                                   state.ByProjects(), false, false);
    // The filter counts as on only while the side bar is hidden and a filter other than none is
    // chosen.
    transactions_->LoadScheduledTransactions(toolBar_->IsFilterOn(), toolBar_->IsActiveFilter());
  } else {
    transactions_->hide();
    events_->show();
    events_->SetGrouping(true, false);
    events_->SetGroupBy(state.ByCategories(), state.ByFamilyMembers(), state.ByPayee(),
                        state.ByProjects());
    events_->RefreshScheduled(toolBar_->IsFilterOn(), toolBar_->IsActiveFilter());
  }
  // The shown list may be the other one now.
  emit ActionStatesChanged();
}

void TSchedulerViewFrame::Done() {
  if (!initialized_) return;
  toolBar_->Done();
  transactions_->Done();
  events_->Done();
  initialized_ = false;
}

void TSchedulerViewFrame::Localize() {
  printTitle_ = GetLocalizedText(1048, QStringLiteral("Orvella report"));
  toolBar_->Localize();
  transactions_->Localize();
  events_->Localize();
}

void TSchedulerViewFrame::OnNotice(const TNotice& notice) {
  switch (notice.message) {
    case Notices::kColumns:
      if (ShowsTransactions()) {
        transactions_->CustomizeColumns();
      } else {
        events_->CustomizeColumns();
      }
      break;
    case Notices::kSelectionChanged:
      // The total always comes from the register, whichever list is shown.
      toolBar_->SetTotalText(transactions_->GetSelectionTotalText());
      break;
    case Notices::kRebuild:
      Refresh();
      break;
    case Notices::kShowFilters:
      if (ShowsTransactions()) {
        transactions_->ShowFilterPanel(notice.lParam == 1);
      } else {
        events_->ShowFilterPanel(notice.lParam == 1);
      }
      // Showing or hiding the side bar changes whether the menu filter applies, so the shown list
      // is rebuilt.
      PostNotice(self_, Notices::kRebuild);
      break;
    case Notices::kShowActions:
      // Both lists get the setting, so switching views keeps the buttons panel in step.
      transactions_->ShowButtonsPanel(notice.lParam == 1);
      events_->ShowButtonsPanel(notice.lParam == 1);
      break;
    default:
      break;
  }
}

bool TSchedulerViewFrame::CanExecuteAction(int code) const {
  // Command states are answered by the visible list only.
  if (ShowsTransactions()) return transactions_->CanExecuteAction(code);
  return events_->CanExecuteAction(code);
}

void TSchedulerViewFrame::ExecuteAction(int code) {
  // The tool bar sees every code first, though only command 7 does anything there; the shown list
  // then gets the same code.
  toolBar_->ExecuteAction(code);
  if (ShowsTransactions()) {
    transactions_->ExecuteAction(code);
  } else {
    events_->ExecuteAction(code);
  }
}

void TSchedulerViewFrame::Print() {
  EventsPrinting::Print(this, printTitle_, true,
                        [this](VTUtils::IPrintCanvas& canvas, int& position, int unit) {
                          // The view is checked while printing, so the output follows the list
                          // shown at that moment.
                          if (ShowsTransactions()) {
                            transactions_->Print(canvas, position, unit);
                          } else {
                            events_->Print(canvas, position, unit);
                          }
                        });
}
