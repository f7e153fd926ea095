#include "ui/events/events_filter_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "db/model/dalvo_db.h"
#include "services/process_services.h"
#include "ui/common/bar_icons.h"
#include "ui/common/date_frame.h"

namespace {

using S = TEventsFilterState;

const char* const kGroupingNames[] = {"BtFlat", "BtCategories", "BtFamily", "BtPayee",
                                      "BtProjects"};
const char* const kStatusNames[] = {"BtEventFilterNone", "BtFailed", "BtInProgress", "BtCompleted"};

QIcon GroupImage(int grouping) {
  switch (grouping) {
    case S::kByCategory:
      return BarIcon(TBarIcon::Category);
    case S::kByFamily:
      return BarIcon(TBarIcon::Family);
    case S::kByPayee:
      return BarIcon(TBarIcon::Payee);
    case S::kByProject:
      return BarIcon(TBarIcon::Project);
    default:
      return BarIcon(TBarIcon::FlatList);
  }
}

QIcon StatusImage(int status) {
  switch (status) {
    case S::kStatusFailed:
      return BarIcon(TBarIcon::Failed);
    case S::kStatusInProgress:
      return BarIcon(TBarIcon::InProgress);
    case S::kStatusCompleted:
      return BarIcon(TBarIcon::Completed);
    default:
      return BarIcon(TBarIcon::Filters);
  }
}

QToolButton* MenuButton(QToolBar* bar, const char* name, QMenu* menu,
                        QToolButton::ToolButtonPopupMode mode) {
  auto* button = new QToolButton(bar);
  button->setObjectName(QString::fromLatin1(name));
  button->setMenu(menu);
  button->setPopupMode(mode);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  bar->addWidget(button);
  return button;
}

void SetTexts(QAbstractButton* button, const QString& text) {
  button->setText(text);
  button->setToolTip(text);
  button->setAccessibleName(text);
}

}  // namespace

TEventsFilterFrame::TEventsFilterFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("EventsFilterFrame1"));
  state_.section = QStringLiteral("EventsFilterFrame");
  self_ = new TNoticeReceiver(this, [this](const TNotice& n) { OnNotice(n); });

  viewMenu_ = new QMenu(this);
  viewMenu_->setObjectName(QStringLiteral("ViewMenu"));
  eventsTasks_ = viewMenu_->addAction(QString());
  eventsTasks_->setObjectName(QStringLiteral("BtEventsTasks"));
  eventsTasks_->setCheckable(true);
  connect(eventsTasks_, &QAction::triggered, this, [this](bool checked) {
    state_.showEventsTasks = checked;
    MenuClicked();
  });
  viewMenu_->addSeparator();
  QAction* columns = viewMenu_->addAction(BarIcon(TBarIcon::Columns), QString());
  columns->setObjectName(QStringLiteral("BtCustomizeColumns"));
  connect(columns, &QAction::triggered, this, [this] {
    if (attached_) PostNotice(owner_, Notices::kColumns);
  });

  groupMenu_ = new QMenu(this);
  groupMenu_->setObjectName(QStringLiteral("GroupMenu"));
  auto* grouping = new QActionGroup(this);
  for (int i = 0; i < 5; ++i) {
    QAction* action = groupMenu_->addAction(GroupImage(i), QString());
    action->setObjectName(QString::fromLatin1(kGroupingNames[i]));
    action->setCheckable(true);
    action->setActionGroup(grouping);
    connect(action, &QAction::triggered, this, [this, i] {
      state_.grouping = i;
      MenuClicked();
    });
  }

  filtersMenu_ = new QMenu(this);
  filtersMenu_->setObjectName(QStringLiteral("EventFiltersMenu"));
  auto* status = new QActionGroup(this);
  for (int i = 0; i < 4; ++i) {
    QAction* action = i == 0 ? filtersMenu_->addAction(QString())
                             : filtersMenu_->addAction(StatusImage(i), QString());
    action->setObjectName(QString::fromLatin1(kStatusNames[i]));
    action->setCheckable(true);
    action->setActionGroup(status);
    connect(action, &QAction::triggered, this, [this, i] {
      state_.status = i;
      MenuClicked();
    });
    if (i == 0) filtersMenu_->addSeparator();
  }

  viewBar_ = new QToolBar(this);
  viewBar_->setObjectName(QStringLiteral("ViewToolBar"));
  viewBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  viewBar_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  view_ = MenuButton(viewBar_, "BtView", viewMenu_, QToolButton::InstantPopup);
  view_->setIcon(BarIcon(TBarIcon::View));
  group_ = MenuButton(viewBar_, "BtGroup", groupMenu_, QToolButton::InstantPopup);

  dateFrame_ = new TDateFrame(this);
  dateFrame_->setObjectName(QStringLiteral("DateFrame1"));
  dateFrame_->setFixedWidth(250);

  filtersPanel_ = new QWidget(this);
  filtersPanel_->setObjectName(QStringLiteral("FiltersPanel"));
  filtersPanel_->installEventFilter(this);
  filtersPanel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  actionsBar_ = new QToolBar(filtersPanel_);
  actionsBar_->setObjectName(QStringLiteral("ActionsToolBar"));
  actionsBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  actionsBar_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  filters_ = MenuButton(actionsBar_, "BtEventFilters", filtersMenu_, QToolButton::MenuButtonPopup);
  filters_->setCheckable(true);
  connect(filters_, &QToolButton::clicked, this, [this] {
    // The button shows the panel's state, which the toggle sets.
    filters_->setChecked(state_.filterPanelShown);
    PostNotice(self_, kToggleFilters);
  });
  actionsBar_->addSeparator();
  actions_ = new QToolButton(actionsBar_);
  actions_->setObjectName(QStringLiteral("BtActions"));
  actions_->setCheckable(true);
  actions_->setChecked(true);
  actions_->setIcon(BarIcon(TBarIcon::Actions));
  actions_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  actionsBar_->addWidget(actions_);
  connect(actions_, &QToolButton::clicked, this, [this] {
    if (attached_) PostNotice(owner_, Notices::kShowActions, 0, actions_->isChecked() ? 1 : 0);
  });

  auto* panelLayout = new QHBoxLayout(filtersPanel_);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addStretch(1);
  panelLayout->addWidget(actionsBar_);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(viewBar_);
  layout->addSpacing(24);
  layout->addWidget(dateFrame_);
  layout->addSpacing(24);
  layout->addWidget(filtersPanel_, 1);

  ShowChoices();
  Localize();
}

void TEventsFilterFrame::Init(const TNoticeTarget& owner, dalvo::TDalvoDB& database,
                              const QString& section) {
  if (attached_) return;
  dateFrame_->Init(self_, database, true);
  owner_ = owner;
  database_ = &database;
  state_.Load(GetSettings(), section);
  filters_->setChecked(false);
  actions_->setChecked(true);
  Localize();
  ShowChoices();
  attached_ = true;
}

void TEventsFilterFrame::Activate() {
  sharedPeriod_ = true;
  if (!attached_) return;
  dateFrame_->SetDateRange(database_->periodFirstDay, database_->periodLastDay);
  PostNotice(owner_, Notices::kShowActions, 0, actions_->isChecked() ? 1 : 0);
  LayoutActionsBar();
}

void TEventsFilterFrame::SetDateRange(dalvo::ADate first, dalvo::ADate last) {
  sharedPeriod_ = false;
  if (!attached_) return;
  dateFrame_->SetDateRange(first, last);
  PostNotice(owner_, Notices::kShowActions, 0, actions_->isChecked() ? 1 : 0);
}

void TEventsFilterFrame::Localize() {
  SetTexts(view_, GetLocalizedText(12010, QStringLiteral("View")));
  SetTexts(group_, GetLocalizedText(23033, QStringLiteral("Group by")));
  SetTexts(filters_, GetLocalizedText(59, QStringLiteral("Filters")));
  const QString actions = GetLocalizedText(51, QStringLiteral("Actions"));
  actions_->setToolTip(actions);
  actions_->setAccessibleName(actions);
  struct Text {
    QMenu* menu;
    const char* name;
    QString text;
  };
  const Text texts[] = {
      {groupMenu_, "BtFlat", GetLocalizedText(2030, QStringLiteral("<none>"))},
      {groupMenu_, "BtCategories", GetLocalizedText(1007, QStringLiteral("Categories"))},
      {groupMenu_, "BtFamily", GetLocalizedText(7005, QStringLiteral("Family members"))},
      {groupMenu_, "BtPayee", GetLocalizedText(33004, QStringLiteral("Payee"))},
      {groupMenu_, "BtProjects", GetLocalizedText(57, QStringLiteral("Projects"))},
      {viewMenu_, "BtCustomizeColumns",
       GetLocalizedText(23005, QStringLiteral("Customize columns"))},
      {viewMenu_, "BtEventsTasks", GetLocalizedText(1110, QStringLiteral("Events and tasks"))},
      {filtersMenu_, "BtEventFilterNone", GetLocalizedText(2030, QStringLiteral("<none>"))},
      {filtersMenu_, "BtFailed", GetLocalizedText(34006, QStringLiteral("Failed"))},
      {filtersMenu_, "BtInProgress", GetLocalizedText(34007, QStringLiteral("In progress"))},
      {filtersMenu_, "BtCompleted", GetLocalizedText(34005, QStringLiteral("Completed"))},
  };
  for (const Text& t : texts)
    t.menu->findChild<QAction*>(QString::fromLatin1(t.name))->setText(t.text);
  dateFrame_->Localize();
  LayoutActionsBar();
}

void TEventsFilterFrame::ExecuteAction(int code) {
  dateFrame_->ExecuteAction(code);
  if (code == 7) PostNotice(self_, kToggleFilters);
}

void TEventsFilterFrame::Done() {
  if (!attached_) return;
  state_.SaveSwitches(GetSettings());
  dateFrame_->Done();
  owner_.clear();
  database_ = nullptr;
  attached_ = false;
}

dalvo::ADate TEventsFilterFrame::Begin() const { return dateFrame_->Begin(); }

dalvo::ADate TEventsFilterFrame::End() const { return dateFrame_->End(); }

void TEventsFilterFrame::OnNotice(const TNotice& notice) {
  if (notice.message == kToggleFilters) {
    state_.ToggleFilterPanel(GetSettings());
    filters_->setChecked(state_.filterPanelShown);
    if (attached_) PostNotice(owner_, Notices::kShowFilters, 0, state_.filterPanelShown ? 1 : 0);
    ShowImages();
  } else if (notice.message == Notices::kRebuild) {
    if (sharedPeriod_ && database_) {
      database_->periodFirstDay = dateFrame_->Begin();
      database_->periodLastDay = dateFrame_->End();
    }
    if (attached_) PostNotice(owner_, Notices::kRebuild);
  }
}

void TEventsFilterFrame::MenuClicked() {
  if (attached_) state_.StoreChoices(GetSettings());
  ShowImages();
  if (attached_) PostNotice(owner_, Notices::kRebuild);
}

void TEventsFilterFrame::ShowChoices() {
  for (int i = 0; i < 5; ++i) {
    groupMenu_->findChild<QAction*>(QString::fromLatin1(kGroupingNames[i]))
        ->setChecked(state_.grouping == i);
  }
  for (int i = 0; i < 4; ++i) {
    filtersMenu_->findChild<QAction*>(QString::fromLatin1(kStatusNames[i]))
        ->setChecked(state_.status == i);
  }
  eventsTasks_->setChecked(state_.showEventsTasks);
  ShowImages();
}

void TEventsFilterFrame::ShowImages() {
  group_->setIcon(GroupImage(state_.grouping));
  filters_->setIcon(StatusImage(state_.filterPanelShown ? S::kStatusNone : state_.status));
}

bool TEventsFilterFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == filtersPanel_ && event->type() == QEvent::Resize) LayoutActionsBar();
  return QWidget::eventFilter(watched, event);
}

void TEventsFilterFrame::LayoutActionsBar() {
  // Captions go when the panel is narrower than the bar with them, and come
  // back only once more than 10 pixels are spare, so the bar does not flicker.
  const int panel = filtersPanel_->width();
  if (filters_->toolButtonStyle() != Qt::ToolButtonIconOnly) {
    actionsBarWidth_ = actionsBar_->sizeHint().width();
    if (panel < actionsBarWidth_) filters_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  } else if (actionsBarWidth_ < panel - 10) {
    filters_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
}
