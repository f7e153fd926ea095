#include "ui/calendar/today_filters_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "db/model/dalvo_db.h"
#include "services/process_services.h"
#include "ui/calendar/calendar_icons.h"
#include "ui/common/date_frame.h"

namespace {

using Calendar::TToolImage;
using S = TTodayFiltersState;

const char* const kGroupNames[] = {"BtFlat", "BtCategories", "BtFamily", "BtPayee", "BtProjects"};
const char* const kStatusNames[] = {"BtFilterNone", "BtUncleared", "BtCleared", "BtReconciled"};
const char* const kEventStatusNames[] = {"BtEventFilterNone", "BtFailed", "BtInProgress",
                                         "BtCompleted"};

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
    case 7:
      return Calendar::ToolIcon(TToolImage::kColumns);
    case 8:
      return Calendar::ToolIcon(TToolImage::kView);
    case 9:
      return Calendar::ToolIcon(TToolImage::kAscending);
    case 10:
      return Calendar::ToolIcon(TToolImage::kDescending);
    case 12:
      return Calendar::ToolIcon(TToolImage::kActions);
    case 13:
      return Calendar::ToolIcon(TToolImage::kUncleared);
    case 14:
      return Calendar::ToolIcon(TToolImage::kCleared);
    case 15:
      return Calendar::ToolIcon(TToolImage::kReconciled);
    case 16:
      return Calendar::ToolIcon(TToolImage::kFailed);
    case 17:
      return Calendar::ToolIcon(TToolImage::kInProgress);
    case 18:
      return Calendar::ToolIcon(TToolImage::kCompleted);
    case 19:
      return Calendar::ToolIcon(TToolImage::kProjects);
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

// Unchecks every item of an exclusive group (a stored value that names none).
void UncheckGroup(QAction* member) {
  QActionGroup* group = member->actionGroup();
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (QAction* action : group->actions()) action->setChecked(false);
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
}

}  // namespace

TTodayFiltersFrame::TTodayFiltersFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TodayFiltersFrame1"));
  self_ = new TNoticeReceiver(this, [this](const TNotice& notice) { OnNotice(notice); });

  viewMenu_ = new QMenu(this);
  viewMenu_->setObjectName(QStringLiteral("ViewMenu"));
  auto* views = new QActionGroup(this);
  Item(viewMenu_, "BtTransactions", views);
  Item(viewMenu_, "BtEvents", views);
  viewMenu_->addSeparator()->setObjectName(QStringLiteral("N2"));
  Item(viewMenu_, "BtAllDays", nullptr);
  dateSortMenu_ = new QMenu(viewMenu_);
  dateSortMenu_->setObjectName(QStringLiteral("DateSortMenu"));
  QAction* dateSort = viewMenu_->addMenu(dateSortMenu_);
  dateSort->setObjectName(QStringLiteral("BtDateSort"));
  auto* sorting = new QActionGroup(this);
  Item(dateSortMenu_, "BtAscending", sorting);
  Item(dateSortMenu_, "BtDescending", sorting);
  viewMenu_->addSeparator()->setObjectName(QStringLiteral("N1"));
  QAction* columns = viewMenu_->addAction(Image(7), QString());
  columns->setObjectName(QStringLiteral("BtCustomizeColumns"));
  connect(columns, &QAction::triggered, this, [this] {
    if (initialized_) PostNotice(owner_, Notices::kColumns);
  });

  groupMenu_ = new QMenu(this);
  groupMenu_->setObjectName(QStringLiteral("GroupMenu"));
  auto* groups = new QActionGroup(this);
  const int groupImages[] = {2, 3, 4, 5, 19};
  for (int i = 0; i < 5; ++i) Item(groupMenu_, kGroupNames[i], groups, groupImages[i]);

  filtersMenu_ = new QMenu(this);
  filtersMenu_->setObjectName(QStringLiteral("FiltersMenu"));
  auto* statuses = new QActionGroup(this);
  eventFiltersMenu_ = new QMenu(this);
  eventFiltersMenu_->setObjectName(QStringLiteral("EventFiltersMenu"));
  auto* eventStatuses = new QActionGroup(this);
  for (int i = 0; i < 4; ++i) {
    Item(filtersMenu_, kStatusNames[i], statuses, i == 0 ? -1 : 12 + i);
    Item(eventFiltersMenu_, kEventStatusNames[i], eventStatuses, i == 0 ? -1 : 15 + i);
    if (i == 0) {
      filtersMenu_->addSeparator()->setObjectName(QStringLiteral("N3"));
      eventFiltersMenu_->addSeparator()->setObjectName(QStringLiteral("MenuItem2"));
    }
  }
  for (QMenu* menu : {viewMenu_, dateSortMenu_, groupMenu_, filtersMenu_, eventFiltersMenu_}) {
    for (QAction* action : menu->actions()) {
      if (action->isCheckable())
        connect(action, &QAction::triggered, this, &TTodayFiltersFrame::MenuClicked);
    }
  }

  viewBar_ = new QToolBar(this);
  viewBar_->setObjectName(QStringLiteral("ViewToolBar"));
  viewBar_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  view_ = MenuButton(viewBar_, "BtView", viewMenu_, QToolButton::InstantPopup);
  view_->setIcon(Image(8));
  group_ = MenuButton(viewBar_, "BtGroup", groupMenu_, QToolButton::InstantPopup);
  group_->setIcon(Image(3));

  dateFrame_ = new TDateFrame(this);
  dateFrame_->setObjectName(QStringLiteral("DateFrame1"));
  dateFrame_->setFixedWidth(250);

  filtersPanel_ = new QWidget(this);
  filtersPanel_->setObjectName(QStringLiteral("FiltersPanel"));
  filtersPanel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  filtersPanel_->installEventFilter(this);
  total_ = new QLabel(filtersPanel_);
  total_->setObjectName(QStringLiteral("LbTotalAmount"));
  total_->setTextFormat(Qt::PlainText);
  total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  total_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  actionsBar_ = new QToolBar(filtersPanel_);
  actionsBar_->setObjectName(QStringLiteral("ActionsToolBar"));
  actionsBar_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  eventFilters_ =
      MenuButton(actionsBar_, "BtEventFilters", eventFiltersMenu_, QToolButton::MenuButtonPopup);
  filters_ = MenuButton(actionsBar_, "BtFilters", filtersMenu_, QToolButton::MenuButtonPopup);
  for (QToolButton* button : {eventFilters_, filters_}) {
    button->setCheckable(true);
    button->setIcon(Image(11));
  }
  connect(eventFilters_, &QToolButton::clicked, this,
          [this] { PostNotice(self_, kToggleFilters, 0, 0); });
  connect(filters_, &QToolButton::clicked, this,
          [this] { PostNotice(self_, kToggleFilters, 0, 1); });
  actionsBar_->addSeparator();
  actions_ = new QToolButton(actionsBar_);
  actions_->setObjectName(QStringLiteral("BtActions"));
  actions_->setCheckable(true);
  actions_->setChecked(false);
  actions_->setIcon(Image(12));
  actions_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  actionsBar_->addWidget(actions_);
  connect(actions_, &QToolButton::clicked, this, [this] {
    if (initialized_) PostNotice(owner_, Notices::kShowActions, 0, actions_->isChecked() ? 1 : 0);
  });
  auto* panelLayout = new QHBoxLayout(filtersPanel_);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addWidget(total_, 1);
  panelLayout->addSpacing(24);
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

void TTodayFiltersFrame::Init(const TNoticeTarget& owner, dalvo::TDalvoDB& database,
                              const QString& section) {
  if (initialized_) return;
  owner_ = owner;
  database_ = &database;
  state_.transactionPanelOpen = false;
  state_.eventPanelOpen = false;
  filters_->setChecked(false);
  eventFilters_->setChecked(false);
  dateFrame_->Init(self_, database, false);
  state_.Load(GetSettings(), section);
  ShowChoices();
  Localize();
  initialized_ = true;
}

void TTodayFiltersFrame::Activate() {
  if (!initialized_) return;
  ApplyAll();
  dateFrame_->SetDateRange(database_->periodFirstDay, database_->periodLastDay);
  FiltersPanelResize();
  PostNotice(owner_, Notices::kShowActions, 0, actions_->isChecked() ? 1 : 0);
}

void TTodayFiltersFrame::Done() {
  if (initialized_) state_.SaveSwitches(GetSettings());
  dateFrame_->Done();
  owner_.clear();
  database_ = nullptr;
  initialized_ = false;
}

void TTodayFiltersFrame::Localize() {
  SetTexts(view_, GetLocalizedText(12010, QStringLiteral("View")));
  SetTexts(group_, GetLocalizedText(23033, QStringLiteral("Group by")));
  SetTexts(filters_, GetLocalizedText(59, QStringLiteral("Filters")));
  SetTexts(eventFilters_, GetLocalizedText(59, QStringLiteral("Filters")));
  const QString actions = GetLocalizedText(51, QStringLiteral("Actions"));
  actions_->setToolTip(actions);
  actions_->setAccessibleName(actions);
  Find(viewMenu_, "BtTransactions")
      ->setText(GetLocalizedText(1011, QStringLiteral("Transactions")));
  Find(viewMenu_, "BtEvents")->setText(GetLocalizedText(1110, QStringLiteral("Events and tasks")));
  Find(viewMenu_, "BtAllDays")->setText(GetLocalizedText(32007, QStringLiteral("All days")));
  Find(viewMenu_, "BtDateSort")->setText(GetLocalizedText(32008, QStringLiteral("Date sorting")));
  Find(dateSortMenu_, "BtAscending")->setText(GetLocalizedText(32009, QStringLiteral("Ascending")));
  Find(dateSortMenu_, "BtDescending")
      ->setText(GetLocalizedText(32010, QStringLiteral("Descending")));
  Find(viewMenu_, "BtCustomizeColumns")
      ->setText(GetLocalizedText(23005, QStringLiteral("Customize columns")));
  Find(groupMenu_, "BtFlat")->setText(GetLocalizedText(2030, QStringLiteral("<none>")));
  Find(groupMenu_, "BtCategories")->setText(GetLocalizedText(1007, QStringLiteral("Categories")));
  Find(groupMenu_, "BtFamily")->setText(GetLocalizedText(7005, QStringLiteral("Family members")));
  Find(groupMenu_, "BtPayee")->setText(GetLocalizedText(33004, QStringLiteral("Payee")));
  Find(groupMenu_, "BtProjects")->setText(GetLocalizedText(57, QStringLiteral("Projects")));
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

void TTodayFiltersFrame::ExecuteAction(int code) { dateFrame_->ExecuteAction(code); }

void TTodayFiltersFrame::SetTotalText(const QString& text) {
  total_->setText(text);
  total_->setAccessibleName(text);
}

dalvo::ADate TTodayFiltersFrame::Begin() const { return dateFrame_->Begin(); }

dalvo::ADate TTodayFiltersFrame::End() const { return dateFrame_->End(); }

void TTodayFiltersFrame::OnNotice(const TNotice& notice) {
  if (notice.message == kToggleFilters) {
    const int tag = notice.lParam == 0 ? 0 : 1;
    state_.TogglePanel(tag);
    const bool open = tag == 0 ? state_.eventPanelOpen : state_.transactionPanelOpen;
    (tag == 0 ? eventFilters_ : filters_)->setChecked(open);
    if (initialized_) {
      PostNotice(owner_, Notices::kShowFilters, 0, open ? 1 : 0);
      state_.ApplyFilterModes(GetSettings());
    }
    ShowImages();
  } else if (notice.message == Notices::kRebuild) {
    // The period bar changed the period: every page shows it from now on.
    if (database_) {
      database_->periodFirstDay = dateFrame_->Begin();
      database_->periodLastDay = dateFrame_->End();
    }
    RequestRefresh();
  }
}

void TTodayFiltersFrame::MenuClicked() {
  ReadMenus();
  ApplyAll();
  RequestRefresh();
}

void TTodayFiltersFrame::ApplyAll() {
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

void TTodayFiltersFrame::RequestRefresh() {
  if (initialized_) PostNotice(owner_, Notices::kRebuild);
}

void TTodayFiltersFrame::ReadMenus() {
  if (Find(viewMenu_, "BtTransactions")->isChecked()) {
    state_.view = S::kViewTransactions;
  } else if (Find(viewMenu_, "BtEvents")->isChecked()) {
    state_.view = S::kViewEvents;
  }
  state_.allDays = Find(viewMenu_, "BtAllDays")->isChecked();
  if (Find(dateSortMenu_, "BtAscending")->isChecked()) {
    state_.sorting = S::kAscending;
  } else if (Find(dateSortMenu_, "BtDescending")->isChecked()) {
    state_.sorting = S::kDescending;
  }
  for (int i = 0; i < 5; ++i) {
    if (Find(groupMenu_, kGroupNames[i])->isChecked()) state_.groupMode = i;
  }
  for (int i = 0; i < 4; ++i) {
    if (Find(filtersMenu_, kStatusNames[i])->isChecked()) state_.filterMode = i;
    if (Find(eventFiltersMenu_, kEventStatusNames[i])->isChecked()) state_.eventFilterMode = i;
  }
}

void TTodayFiltersFrame::ShowChoices() {
  if (state_.view == S::kViewNone) {
    UncheckGroup(Find(viewMenu_, "BtTransactions"));
  } else {
    Find(viewMenu_, "BtTransactions")->setChecked(state_.view == S::kViewTransactions);
    Find(viewMenu_, "BtEvents")->setChecked(state_.view == S::kViewEvents);
  }
  Find(viewMenu_, "BtAllDays")->setChecked(state_.allDays);
  if (state_.sorting == S::kSortingNone) {
    UncheckGroup(Find(dateSortMenu_, "BtAscending"));
  } else {
    Find(dateSortMenu_, "BtAscending")->setChecked(state_.sorting == S::kAscending);
    Find(dateSortMenu_, "BtDescending")->setChecked(state_.sorting == S::kDescending);
  }
  for (int i = 0; i < 5; ++i) Find(groupMenu_, kGroupNames[i])->setChecked(state_.groupMode == i);
  for (int i = 0; i < 4; ++i) {
    Find(filtersMenu_, kStatusNames[i])->setChecked(state_.filterMode == i);
    Find(eventFiltersMenu_, kEventStatusNames[i])->setChecked(state_.eventFilterMode == i);
  }
  ShowImages();
}

void TTodayFiltersFrame::ShowImages() {
  group_->setIcon(Image(state_.GroupImage()));
  Find(viewMenu_, "BtDateSort")->setIcon(Image(state_.DateSortImage()));
  filters_->setIcon(Image(state_.FiltersImage()));
  eventFilters_->setIcon(Image(state_.EventFiltersImage()));
}

bool TTodayFiltersFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == filtersPanel_ && event->type() == QEvent::Resize) FiltersPanelResize();
  return QWidget::eventFilter(watched, event);
}

void TTodayFiltersFrame::FiltersPanelResize() {
  const int panel = filtersPanel_->width();
  if (filters_->toolButtonStyle() != Qt::ToolButtonIconOnly) {
    captionedWidth_ = actionsBar_->sizeHint().width();
    if (captionedWidth_ > panel) {
      filters_->setToolButtonStyle(Qt::ToolButtonIconOnly);
      eventFilters_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
  } else if (panel - 10 > captionedWidth_) {
    filters_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    eventFilters_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
}
