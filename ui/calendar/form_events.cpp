#include "ui/calendar/form_events.h"

#include <QAction>
#include <QVBoxLayout>

#include "app/session.h"
#include "services/process_services.h"
#include "ui/calendar/events_list.h"
#include "ui/calendar/list_keys.h"
#include "ui/common/interface_font.h"

namespace {

constexpr int kCloseResult = 11;

QAction* AddShortcut(QWidget* window, const char* name, const QKeySequence& keys) {
  auto* action = new QAction(window);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  window->addAction(action);
  return action;
}

}  // namespace

TFormEvents::TFormEvents(TSession& session, QWidget* owner) : QDialog(owner), session_(session) {
  setObjectName(QStringLiteral("FormEvents"));
  self_ = new TNoticeReceiver(this, [this](const TNotice& notice) { OnNotice(notice); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(8);
  toolBar_ = EventsToolBar::Create(session, this);
  layout->addWidget(toolBar_->Widget());
  list_ = EventsList::Create(session, this);
  layout->addWidget(list_->Widget(), 1);
  list_->SetCloseHandler([this] { done(kCloseResult); });
  new TListKeys(list_->Tree(), [this](int code) { list_->ExecuteAction(code); });
  connect(AddShortcut(this, "ActionPrev", QKeySequence(Qt::ALT | Qt::Key_Left)),
          &QAction::triggered, this, [this] { toolBar_->ExecuteAction(5); });
  connect(AddShortcut(this, "ActionNext", QKeySequence(Qt::ALT | Qt::Key_Right)),
          &QAction::triggered, this, [this] { toolBar_->ExecuteAction(6); });
  connect(AddShortcut(this, "ActionSearch", QKeySequence::Find), &QAction::triggered, this,
          [this] { toolBar_->ExecuteAction(7); });
}

TFormEvents::~TFormEvents() = default;

void TFormEvents::ShowDayRange(dalvo::ADate first, dalvo::ADate last) {
  ApplyInterfaceFont(this);
  setWindowTitle(GetLocalizedText(1110, QStringLiteral("Events and tasks")));
  Settings::CSettingsStorage& settings = GetSettings();
  resize(settings.ReadInteger(section_, QStringLiteral("WindowWidth"), 900),
         settings.ReadInteger(section_, QStringLiteral("WindowHeight"), 550));
  list_->Init(self_, section_, false, true, false);
  toolBar_->Init(self_, section_ + QStringLiteral("_Settings"));
  toolBar_->Localize();
  list_->Localize();
  toolBar_->SetDateRange(first, last);
  PostNotice(self_, Notices::kRebuild);
  exec();
}

void TFormEvents::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  list_->Tree()->setFocus();
}

void TFormEvents::OnNotice(const TNotice& notice) {
  switch (notice.message) {
    case Notices::kColumns:
      list_->CustomizeColumns();
      break;
    case Notices::kRebuild:
      Rebuild();
      break;
    case Notices::kShowFilters:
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

void TFormEvents::Rebuild() {
  if (closed_) return;
  list_->SetGrouping(toolBar_->GroupByKind(), false);
  const int grouping = toolBar_->Grouping();
  list_->SetGroupBy(grouping == 1, grouping == 2, grouping == 3, grouping == 4);
  list_->Refresh(toolBar_->IsStatusFilterOn(), uint8_t(toolBar_->GetStatusFilter()),
                 toolBar_->Begin(), toolBar_->End());
}

void TFormEvents::done(int result) {
  if (!closed_) {
    closed_ = true;
    if (!isMinimized()) {
      Settings::CSettingsStorage& settings = GetSettings();
      settings.WriteInteger(section_, QStringLiteral("WindowWidth"), width());
      settings.WriteInteger(section_, QStringLiteral("WindowHeight"), height());
    }
    toolBar_->Done();
    list_->Done();
  }
  QDialog::done(result);
}
