/*
 * The modal events window. The constructor stacks the events tool bar over the list and makes the
 * list's Close button end the dialog with kCloseResult. ShowDayRange binds both parts to the
 * window's receiver and section, sets the period, posts a rebuild and runs the dialog. Each
 * Rebuild copies the grouping, the status filter and the period from the tool bar into the list.
 */
#include "ui/calendar/form_events.h"

#include <QVBoxLayout>

#include "services/process_services.h"
#include "session/session.h"
#include "ui/calendar/events_list.h"
#include "ui/common/page_view_list_notices.h"

TFormEvents::TFormEvents(TSession& session, QWidget* owner)
    : TDayWindowBase(owner, QStringLiteral("EventsForm")) {
  setObjectName(QStringLiteral("FormEvents"));
  toolBar_ = EventsToolBar::Create(session, this);
  Layout()->addWidget(toolBar_->Widget());
  list_ = EventsList::Create(session, this);
  Layout()->addWidget(list_->Widget(), 1);
  list_->SetCloseHandler([this] { done(kCloseResult); });
  AddToolBarShortcuts();
}

TFormEvents::~TFormEvents() = default;

void TFormEvents::ShowDayRange(dalvo::ADate first, dalvo::ADate last) {
  Prepare(GetLocalizedText(1110, QStringLiteral("Events and tasks")));
  // Buttons shown, a Close button, and plain rather than scheduled events.
  list_->Init(Receiver(), Section(), false, true, false);
  toolBar_->Init(Receiver(), Section() + QStringLiteral("_Settings"));
  toolBar_->Localize();
  list_->Localize();
  // The period is set before the rebuild is posted, so the first fill already uses it.
  toolBar_->SetDateRange(first, last);
  PostNotice(Receiver(), Notices::kRebuild);
  exec();
}

QWidget* TFormEvents::ListTree() const { return list_->Tree(); }

void TFormEvents::ToolBarAction(int code) { toolBar_->ExecuteAction(code); }

void TFormEvents::OnNotice(const TNotice& notice) { ForwardListNotice(notice, *list_, Receiver()); }

void TFormEvents::Rebuild() {
  // A rebuild arriving after the window has closed does nothing.
  if (IsClosed()) return;
  // Day grouping is always off in this window.
  list_->SetGrouping(toolBar_->GroupByKind(), false);
  const int grouping = toolBar_->Grouping();
  // Tool bar grouping 1 to 4 maps onto the four flags; 0 sets none of them.
  list_->SetGroupBy(grouping == 1, grouping == 2, grouping == 3, grouping == 4);
  list_->Refresh(toolBar_->IsStatusFilterOn(), uint8_t(toolBar_->GetStatusFilter()),
                 toolBar_->Begin(), toolBar_->End());
}

void TFormEvents::StoreSettings() {
  toolBar_->Done();
  list_->Done();
}
