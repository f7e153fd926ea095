#include "ui/calendar/calendar_filters_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "db/model/dalvo_db.h"
#include "services/process_services.h"
#include "ui/calendar/calendar_icons.h"
#include "ui/common/date_frame.h"

namespace {

using Calendar::TToolImage;
using S = TCalendarFiltersState;

const char* const kGroupNames[] = {"BtFlat", "BtCategories", "BtFamily", "BtPayee", "BtProjects"};
const char* const kStatusNames[] = {"BtFilterNone", "BtUncleared", "BtCleared", "BtReconciled"};
const char* const kEventStatusNames[] = {"BtEventFilterNone", "BtFailed", "BtInProgress",
                                         "BtCompleted"};
const char* const kCellNames[] = {"BtCell100", "BtCell200", "BtCell300", "BtCell500"};
const int kCellHeights[] = {80, 200, 300, 500};

// The tool bar's images by their numbers.
QIcon Image(int index) {
  switch (index) {
    case 2:
      return Calendar::ToolIcon(TToolImage::kList);
    case 3:
      return Calendar::ToolIcon(TToolImage::kCategories);
    case 4:
      return Calendar::ToolIcon(TToolImage::kFamily);
    case 5:
      return Calendar::ToolIcon(TToolImage::kPayee);
    case 6:
      return Calendar::ToolIcon(TToolImage::kCellHeight);
    case 7:
      return Calendar::ToolIcon(TToolImage::kView);
    case 8:
      return Calendar::ToolIcon(TToolImage::kProjects);
    case 10:
      return Calendar::ToolIcon(TToolImage::kUncleared);
    case 11:
      return Calendar::ToolIcon(TToolImage::kCleared);
    case 12:
      return Calendar::ToolIcon(TToolImage::kReconciled);
    case 13:
      return Calendar::ToolIcon(TToolImage::kFailed);
    case 14:
      return Calendar::ToolIcon(TToolImage::kInProgress);
    case 15:
      return Calendar::ToolIcon(TToolImage::kCompleted);
    default:
      return Calendar::ToolIcon(TToolImage::kFilter);
  }
}

QAction* Item(QMenu* menu, const char* name, QActionGroup* group, int image = -1) {
  QAction* action =
      image < 0 ? menu->addAction(QString()) : menu->addAction(Image(image), QString());
  action->setObjectName(QString::fromLatin1(name));
  action->setCheckable(true);
  if (group) action->setActionGroup(group);
  return action;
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

void SetTexts(QToolButton* button, const QString& text) {
  button->setText(text);
  button->setToolTip(text);
  button->setAccessibleName(text);
}

// A widget on a tool bar shows and hides through the bar's action for it.
void SetShown(QToolButton* button, bool shown) {
  auto* bar = qobject_cast<QToolBar*>(button->parentWidget());
  if (!bar) {
    button->setVisible(shown);
    return;
  }
  for (QAction* action : bar->actions()) {
    if (bar->widgetForAction(action) == button) action->setVisible(shown);
  }
}

QAction* Find(QMenu* menu, const char* name) {
  return menu->findChild<QAction*>(QString::fromLatin1(name));
}

}  // namespace

TCalendarFiltersFrame::TCalendarFiltersFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CalendarFiltersFrame1"));
  self_ = new TNoticeReceiver(this, [this](const TNotice& notice) { OnNotice(notice); });

  viewMenu_ = new QMenu(this);
  viewMenu_->setObjectName(QStringLiteral("ViewMenu"));
  auto* views = new QActionGroup(this);
  Item(viewMenu_, "BtTransactions", views);
  Item(viewMenu_, "BtEvents", views);
  viewMenu_->addSeparator()->setObjectName(QStringLiteral("N2"));
  Item(viewMenu_, "BtCashFlow", nullptr);
  Item(viewMenu_, "BtBalance", nullptr);
  viewMenu_->addSeparator()->setObjectName(QStringLiteral("N1"));
  cellHeightMenu_ = new QMenu(viewMenu_);
  cellHeightMenu_->setObjectName(QStringLiteral("CellHeightMenu"));
  QAction* cellHeight = viewMenu_->addMenu(cellHeightMenu_);
  cellHeight->setObjectName(QStringLiteral("BtCellHeight"));
  cellHeight->setIcon(Image(6));
  auto* heights = new QActionGroup(this);
  for (int i = 0; i < 4; ++i) {
    QAction* item = Item(cellHeightMenu_, kCellNames[i], heights);
    item->setText(QString::number(kCellHeights[i]));
  }

  groupMenu_ = new QMenu(this);
  groupMenu_->setObjectName(QStringLiteral("GroupMenu"));
  auto* groups = new QActionGroup(this);
  const int groupImages[] = {2, 3, 4, 5, 8};
  for (int i = 0; i < 5; ++i) Item(groupMenu_, kGroupNames[i], groups, groupImages[i]);

  filtersMenu_ = new QMenu(this);
  filtersMenu_->setObjectName(QStringLiteral("FiltersMenu"));
  auto* statuses = new QActionGroup(this);
  eventFiltersMenu_ = new QMenu(this);
  eventFiltersMenu_->setObjectName(QStringLiteral("EventFiltersMenu"));
  auto* eventStatuses = new QActionGroup(this);
  for (int i = 0; i < 4; ++i) {
    Item(filtersMenu_, kStatusNames[i], statuses, i == 0 ? -1 : 9 + i);
    Item(eventFiltersMenu_, kEventStatusNames[i], eventStatuses, i == 0 ? -1 : 12 + i);
    if (i == 0) {
      filtersMenu_->addSeparator()->setObjectName(QStringLiteral("N3"));
      eventFiltersMenu_->addSeparator()->setObjectName(QStringLiteral("MenuItem2"));
    }
  }
  for (QMenu* menu : {viewMenu_, cellHeightMenu_, groupMenu_, filtersMenu_, eventFiltersMenu_}) {
    for (QAction* action : menu->actions()) {
      if (action->isCheckable())
        connect(action, &QAction::triggered, this, &TCalendarFiltersFrame::MenuClicked);
    }
  }

  viewBar_ = new QToolBar(this);
  viewBar_->setObjectName(QStringLiteral("ViewToolBar"));
  viewBar_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  view_ = MenuButton(viewBar_, "BtView", viewMenu_, QToolButton::InstantPopup);
  view_->setIcon(Image(7));
  group_ = MenuButton(viewBar_, "BtGroup", groupMenu_, QToolButton::InstantPopup);
  group_->setIcon(Image(3));

  dateFrame_ = new TDateFrame(this);
  dateFrame_->setObjectName(QStringLiteral("DateFrame1"));
  dateFrame_->setFixedWidth(250);

  filtersPanel_ = new QWidget(this);
  filtersPanel_->setObjectName(QStringLiteral("FiltersPanel"));
  filtersPanel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  filtersPanel_->installEventFilter(this);
  actionsBar_ = new QToolBar(filtersPanel_);
  actionsBar_->setObjectName(QStringLiteral("ActionsToolBar"));
  actionsBar_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  eventFilters_ =
      MenuButton(actionsBar_, "BtEventFilters", eventFiltersMenu_, QToolButton::MenuButtonPopup);
  filters_ = MenuButton(actionsBar_, "BtFilters", filtersMenu_, QToolButton::MenuButtonPopup);
  for (QToolButton* button : {eventFilters_, filters_}) {
    button->setCheckable(true);
    button->setIcon(Image(9));
    connect(button, &QToolButton::clicked, this, [this] { PostNotice(self_, kToggleFilters); });
  }
  auto* panelLayout = new QHBoxLayout(filtersPanel_);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addStretch(1);
  panelLayout->addWidget(actionsBar_);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(viewBar_);
  layout->addSpacing(24);
  layout->addWidget(dateFrame_);
  layout->addSpacing(24);
  layout->addWidget(filtersPanel_, 1);
  ShowChoices();
}

void TCalendarFiltersFrame::Init(const TNoticeTarget& owner, dalvo::TDalvoDB& database,
                                 const QString& section) {
  if (initialized_) return;
  dateFrame_->Init(self_, database, true);
  owner_ = owner;
  database_ = &database;
  state_.filterPanelOpen = false;
  state_.Load(GetSettings(), section);
  ShowChoices();
  Localize();
  initialized_ = true;
}

void TCalendarFiltersFrame::Activate() {
  shown_ = true;
  if (!initialized_) return;
  ApplyAll();
  dateFrame_->SetDateRange(database_->periodFirstDay, database_->periodLastDay);
  FiltersPanelResize();
}

void TCalendarFiltersFrame::Done() {
  if (initialized_) state_.SaveSwitches(GetSettings());
  dateFrame_->Done();
  owner_.clear();
  database_ = nullptr;
  initialized_ = false;
}

void TCalendarFiltersFrame::Localize() {
  SetTexts(view_, GetLocalizedText(12010, QStringLiteral("View")));
  SetTexts(group_, GetLocalizedText(23033, QStringLiteral("Group by")));
  Find(viewMenu_, "BtTransactions")
      ->setText(GetLocalizedText(1011, QStringLiteral("Transactions")));
  Find(viewMenu_, "BtEvents")->setText(GetLocalizedText(1110, QStringLiteral("Events and tasks")));
  Find(viewMenu_, "BtCellHeight")->setText(GetLocalizedText(24004, QStringLiteral("Cell height")));
  Find(groupMenu_, "BtFlat")->setText(GetLocalizedText(2030, QStringLiteral("<none>")));
  Find(groupMenu_, "BtCategories")->setText(GetLocalizedText(1007, QStringLiteral("Categories")));
  Find(groupMenu_, "BtFamily")->setText(GetLocalizedText(7005, QStringLiteral("Family members")));
  Find(groupMenu_, "BtPayee")->setText(GetLocalizedText(33004, QStringLiteral("Payee")));
  Find(groupMenu_, "BtProjects")->setText(GetLocalizedText(57, QStringLiteral("Projects")));
  Find(viewMenu_, "BtCashFlow")->setText(GetLocalizedText(23020, QStringLiteral("Cash flow")));
  Find(viewMenu_, "BtBalance")->setText(GetLocalizedText(23012, QStringLiteral("Running balance")));
  SetTexts(filters_, GetLocalizedText(59, QStringLiteral("Filters")));
  SetTexts(eventFilters_, GetLocalizedText(59, QStringLiteral("Filters")));
  Find(filtersMenu_, "BtFilterNone")->setText(GetLocalizedText(2030, QStringLiteral("<none>")));
  Find(filtersMenu_, "BtUncleared")->setText(GetLocalizedText(2066, QStringLiteral("Uncleared")));
  Find(filtersMenu_, "BtCleared")->setText(GetLocalizedText(2050, QStringLiteral("Cleared")));
  Find(filtersMenu_, "BtReconciled")->setText(GetLocalizedText(2067, QStringLiteral("Reconciled")));
  Find(eventFiltersMenu_, "BtEventFilterNone")
      ->setText(GetLocalizedText(2030, QStringLiteral("<none>")));
  Find(eventFiltersMenu_, "BtFailed")->setText(GetLocalizedText(34006, QStringLiteral("Failed")));
  Find(eventFiltersMenu_, "BtInProgress")
      ->setText(GetLocalizedText(34007, QStringLiteral("In progress")));
  Find(eventFiltersMenu_, "BtCompleted")
      ->setText(GetLocalizedText(34005, QStringLiteral("Completed")));
  dateFrame_->Localize();
  FiltersPanelResize();
}

void TCalendarFiltersFrame::ExecuteAction(int code) {
  dateFrame_->ExecuteAction(code);
  if (code == 7) PostNotice(self_, kToggleFilters);
}

dalvo::ADate TCalendarFiltersFrame::Begin() const { return dateFrame_->Begin(); }

dalvo::ADate TCalendarFiltersFrame::End() const { return dateFrame_->End(); }

void TCalendarFiltersFrame::OnNotice(const TNotice& notice) {
  if (notice.message == kToggleFilters) {
    ToggleFilterPanel();
  } else if (notice.message == Notices::kRebuild) {
    // The period bar changed the period.
    if (shown_ && database_) {
      database_->periodFirstDay = dateFrame_->Begin();
      database_->periodLastDay = dateFrame_->End();
    }
    RequestRefresh();
  }
}

void TCalendarFiltersFrame::ToggleFilterPanel() {
  state_.filterPanelOpen = !state_.filterPanelOpen;
  filters_->setChecked(state_.filterPanelOpen);
  eventFilters_->setChecked(state_.filterPanelOpen);
  if (initialized_) PostNotice(owner_, Notices::kShowFilters, 0, state_.filterPanelOpen ? 1 : 0);
  if (initialized_) state_.ApplyFilterModes(GetSettings());
  ShowImages();
}

void TCalendarFiltersFrame::MenuClicked() {
  ReadMenus();
  ApplyAll();
  RequestRefresh();
}

void TCalendarFiltersFrame::ApplyAll() {
  if (initialized_) {
    Settings::CSettingsStorage& settings = GetSettings();
    state_.ApplyViewMode(settings);
    state_.ApplyGroupMode(settings);
    state_.ApplyFilterModes(settings);
  }
  if (state_.view != S::kViewNone) {
    SetShown(filters_, state_.view == S::kViewTransactions);
    SetShown(eventFilters_, state_.view == S::kViewEvents);
  }
  ShowImages();
}

void TCalendarFiltersFrame::RequestRefresh() {
  if (initialized_) PostNotice(owner_, Notices::kRebuild);
}

// The menus' check marks into the state.
void TCalendarFiltersFrame::ReadMenus() {
  if (Find(viewMenu_, "BtTransactions")->isChecked()) {
    state_.view = S::kViewTransactions;
  } else if (Find(viewMenu_, "BtEvents")->isChecked()) {
    state_.view = S::kViewEvents;
  }
  state_.showCashFlow = Find(viewMenu_, "BtCashFlow")->isChecked();
  state_.showBalance = Find(viewMenu_, "BtBalance")->isChecked();
  for (int i = 0; i < 4; ++i) {
    if (Find(cellHeightMenu_, kCellNames[i])->isChecked()) state_.cellHeight = kCellHeights[i];
  }
  for (int i = 0; i < 5; ++i) {
    if (Find(groupMenu_, kGroupNames[i])->isChecked()) state_.groupMode = i;
  }
  for (int i = 0; i < 4; ++i) {
    if (Find(filtersMenu_, kStatusNames[i])->isChecked()) state_.filterMode = i;
    if (Find(eventFiltersMenu_, kEventStatusNames[i])->isChecked()) state_.eventFilterMode = i;
  }
}

void TCalendarFiltersFrame::ShowChoices() {
  Find(viewMenu_, "BtTransactions")->setChecked(state_.view == S::kViewTransactions);
  Find(viewMenu_, "BtEvents")->setChecked(state_.view == S::kViewEvents);
  if (state_.view == S::kViewNone) {
    // An exclusive group keeps one check; neither view is chosen here.
    for (const char* name : {"BtTransactions", "BtEvents"}) {
      QAction* action = Find(viewMenu_, name);
      QActionGroup* group = action->actionGroup();
      group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
      action->setChecked(false);
      group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    }
  }
  Find(viewMenu_, "BtCashFlow")->setChecked(state_.showCashFlow);
  Find(viewMenu_, "BtBalance")->setChecked(state_.showBalance);
  for (int i = 0; i < 4; ++i)
    Find(cellHeightMenu_, kCellNames[i])->setChecked(state_.cellHeight == kCellHeights[i]);
  for (int i = 0; i < 5; ++i) Find(groupMenu_, kGroupNames[i])->setChecked(state_.groupMode == i);
  for (int i = 0; i < 4; ++i) {
    Find(filtersMenu_, kStatusNames[i])->setChecked(state_.filterMode == i);
    Find(eventFiltersMenu_, kEventStatusNames[i])->setChecked(state_.eventFilterMode == i);
  }
  ShowImages();
}

void TCalendarFiltersFrame::ShowImages() {
  group_->setIcon(Image(state_.GroupImage()));
  filters_->setIcon(Image(state_.FiltersImage()));
  eventFilters_->setIcon(Image(state_.EventFiltersImage()));
}

bool TCalendarFiltersFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == filtersPanel_ && event->type() == QEvent::Resize) FiltersPanelResize();
  return QWidget::eventFilter(watched, event);
}

void TCalendarFiltersFrame::FiltersPanelResize() {
  // Captions go when the panel is narrower than the bar with them, and come
  // back only once more than 10 pixels are spare, so the bar does not flicker.
  const int panel = filtersPanel_->width();
  if (filters_->toolButtonStyle() != Qt::ToolButtonIconOnly) {
    captionedWidth_ = actionsBar_->sizeHint().width();
    if (panel < captionedWidth_) {
      filters_->setToolButtonStyle(Qt::ToolButtonIconOnly);
      eventFilters_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
  } else if (panel - 10 > captionedWidth_) {
    filters_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    eventFilters_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
}
