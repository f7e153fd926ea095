/*
 * Lays out the Events page as a filter tool bar above the events list and routes page work to
 * them: actions go to both, printing and column changes to the list. Changes come back as notices
 * posted to self_. A rebuild notice runs Refresh, which reads the tool bar's state and hands it to
 * the list. Init is guarded, so calls after the first do nothing.
 */
#include "ui/events/events_view_frame.h"

#include <QVBoxLayout>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/events/events_filter_frame.h"
#include "ui/events/events_frame.h"
#include "ui/events/events_print.h"
#include "ui/events/events_tree_view.h"

TEventsViewFrame::TEventsViewFrame(TSession& session, QWidget* parent)
    : TPageFrame(session, parent) {
  setObjectName(QStringLiteral("EventsViewFrame1"));
  // Parented to the page, so it goes with the page; all notices of the page land in OnNotice.
  self_ = new TNoticeReceiver(this, [this](const TNotice& notice) { OnNotice(notice); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 0, 0);
  layout->setSpacing(6);
  toolBar_ = new TEventsFilterFrame(this);
  toolBar_->setContentsMargins(0, 0, 8, 0);
  layout->addWidget(toolBar_);
  list_ = new TEventsFrame(session, this);
  connect(list_, &TListFrameBase::CommandStatesChanged, this, &TPageFrame::ActionStatesChanged);
  layout->addWidget(list_, 1);
}

TEventsViewFrame::~TEventsViewFrame() = default;

void TEventsViewFrame::Init() {
  if (initialized_) return;
  toolBar_->Init(self_, Session().Database(), section_ + QStringLiteral("_View"));
  list_->Init(self_, section_, false, false, false);
  initialized_ = true;
}

void TEventsViewFrame::Activate() {
  toolBar_->Activate();
  // Posted rather than calling Refresh directly, so activation rebuilds through the same notice
  // path as every other change.
  PostNotice(self_, Notices::kRebuild);
  list_->TreeView()->setFocus();
}

void TEventsViewFrame::Refresh() {
  const TEventsFilterState& state = toolBar_->State();
  // Grouping and group-by are set before the list's Refresh, so the rebuild already uses them.
  list_->SetGrouping(state.showEventsTasks, false);
  list_->SetGroupBy(state.ByCategories(), state.ByFamilyMembers(), state.ByPayee(),
                    state.ByProjects());
  list_->Refresh(toolBar_->IsStatusFilterOn(), toolBar_->GetStatusFilter(), toolBar_->Begin(),
                 toolBar_->End());
}

void TEventsViewFrame::Done() {
  toolBar_->Done();
  list_->Done();
}

void TEventsViewFrame::Localize() {
  printTitle_ = GetLocalizedText(1048, QStringLiteral("Orvella report"));
  toolBar_->Localize();
  list_->Localize();
}

void TEventsViewFrame::OnNotice(const TNotice& notice) {
  switch (notice.message) {
    case Notices::kColumns:
      list_->CustomizeColumns();
      break;
    case Notices::kRebuild:
      Refresh();
      break;
    case Notices::kShowFilters:
      // lParam 1 shows the panel and any other value hides it; a rebuild is posted afterwards.
      list_->ShowFilterPanel(notice.lParam == 1);
      PostNotice(self_, Notices::kRebuild);
      break;
    case Notices::kShowActions:
      list_->ShowButtonsPanel(notice.lParam == 1);
      break;
    default:
      break;
  }
}

void TEventsViewFrame::ExecuteAction(int code) {
  list_->ExecuteAction(code);
  // The list acts first, then the tool bar gets the same code.
  toolBar_->ExecuteAction(code);
}

bool TEventsViewFrame::CanExecuteAction(int code) const { return list_->CanExecuteAction(code); }

void TEventsViewFrame::Print() {
  // false: the Events page prints no title line above the list.
  EventsPrinting::Print(this, printTitle_, false,
                        [this](VTUtils::IPrintCanvas& canvas, int& position, int unit) {
                          list_->Print(canvas, position, unit);
                        });
}
