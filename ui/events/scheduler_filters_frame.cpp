#include "ui/events/scheduler_filters_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "services/process_services.h"
#include "ui/common/bar_icons.h"

namespace {

using S = TSchedulerFilterState;

const char* const kGroupingNames[] = {"BtFlat", "BtCategories", "BtFamily", "BtPayee",
                                      "BtProjects"};
const char* const kFilterNames[] = {"BtFilterNone", "BtActive", "BtStopped"};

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

QIcon FilterImage(int filter) {
  switch (filter) {
    case S::kActive:
      return BarIcon(TBarIcon::InProgress);
    case S::kStopped:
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

TSchedulerFiltersFrame::TSchedulerFiltersFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SchedulerFiltersFrame1"));
  state_.section = QStringLiteral("SchedulerFiltersFrame");
  self_ = new TNoticeReceiver(this, [this](const TNotice& n) { OnNotice(n); });

  viewMenu_ = new QMenu(this);
  viewMenu_->setObjectName(QStringLiteral("ViewMenu"));
  auto* views = new QActionGroup(this);
  transactions_ = viewMenu_->addAction(QString());
  transactions_->setObjectName(QStringLiteral("BtTransactions"));
  events_ = viewMenu_->addAction(QString());
  events_->setObjectName(QStringLiteral("BtEvents"));
  for (QAction* action : {transactions_, events_}) {
    action->setCheckable(true);
    action->setActionGroup(views);
  }
  connect(transactions_, &QAction::triggered, this, [this] {
    state_.view = S::kTransactions;
    MenuClicked();
  });
  connect(events_, &QAction::triggered, this, [this] {
    state_.view = S::kEvents;
    MenuClicked();
  });
  viewMenu_->addSeparator();
  incomeExpense_ = AddCheck(viewMenu_, "BtIncomeExpense", &state_.showIncomeExpense);
  transfers_ = AddCheck(viewMenu_, "BtTransfers", &state_.showTransfers);
  loans_ = AddCheck(viewMenu_, "BtLoans", &state_.showLoans);
  eventsTasks_ = AddCheck(viewMenu_, "BtEventsTasks", &state_.showEventsTasks);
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
  filtersMenu_->setObjectName(QStringLiteral("FiltersMenu"));
  auto* filter = new QActionGroup(this);
  for (int i = 0; i < 3; ++i) {
    QAction* action = i == 0 ? filtersMenu_->addAction(QString())
                             : filtersMenu_->addAction(FilterImage(i), QString());
    action->setObjectName(QString::fromLatin1(kFilterNames[i]));
    action->setCheckable(true);
    action->setActionGroup(filter);
    connect(action, &QAction::triggered, this, [this, i] {
      state_.filter = i;
      MenuClicked();
    });
    if (i == 0) filtersMenu_->addSeparator();
  }

  viewBar_ = new QToolBar(this);
  viewBar_->setObjectName(QStringLiteral("ViewToolBar"));
  viewBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  view_ = MenuButton(viewBar_, "BtView", viewMenu_, QToolButton::InstantPopup);
  view_->setIcon(BarIcon(TBarIcon::View));
  group_ = MenuButton(viewBar_, "BtGroup", groupMenu_, QToolButton::InstantPopup);

  total_ = new QLabel(this);
  total_->setObjectName(QStringLiteral("LbTotalAmount"));
  total_->setTextFormat(Qt::PlainText);
  total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  total_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

  actionsBar_ = new QToolBar(this);
  actionsBar_->setObjectName(QStringLiteral("ActionsToolBar"));
  actionsBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  filters_ = MenuButton(actionsBar_, "BtFilters", filtersMenu_, QToolButton::MenuButtonPopup);
  filters_->setCheckable(true);
  connect(filters_, &QToolButton::clicked, this, [this] {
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

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(viewBar_);
  layout->addWidget(total_, 1);
  layout->addSpacing(24);
  layout->addWidget(actionsBar_);

  ShowChoices();
  Localize();
}

QAction* TSchedulerFiltersFrame::AddCheck(QMenu* menu, const char* name, bool* field) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(QString::fromLatin1(name));
  action->setCheckable(true);
  connect(action, &QAction::triggered, this, [this, field](bool checked) {
    *field = checked;
    MenuClicked();
  });
  return action;
}

void TSchedulerFiltersFrame::Init(const TNoticeTarget& owner, const QString& section) {
  if (attached_) return;
  owner_ = owner;
  state_.Load(GetSettings(), section);
  filters_->setChecked(false);
  actions_->setChecked(true);
  ShowChoices();
  Localize();
  attached_ = true;
}

void TSchedulerFiltersFrame::Activate() {
  if (!attached_) return;
  UpdateViewMenu();
  state_.StoreChoices(GetSettings());
  ShowImages();
  PostNotice(owner_, Notices::kShowActions, 0, actions_->isChecked() ? 1 : 0);
}

void TSchedulerFiltersFrame::Localize() {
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
      {viewMenu_, "BtTransactions", GetLocalizedText(1011, QStringLiteral("Transactions"))},
      {viewMenu_, "BtEvents", GetLocalizedText(1110, QStringLiteral("Events and tasks"))},
      {viewMenu_, "BtIncomeExpense",
       GetLocalizedText(23003, QStringLiteral("Income and expenses"))},
      {viewMenu_, "BtTransfers", GetLocalizedText(1090, QStringLiteral("Transfers"))},
      {viewMenu_, "BtLoans", GetLocalizedText(1102, QStringLiteral("Loans"))},
      {viewMenu_, "BtEventsTasks", GetLocalizedText(1110, QStringLiteral("Events and tasks"))},
      {viewMenu_, "BtCustomizeColumns",
       GetLocalizedText(23005, QStringLiteral("Customize columns"))},
      {groupMenu_, "BtFlat", GetLocalizedText(2030, QStringLiteral("<none>"))},
      {groupMenu_, "BtCategories", GetLocalizedText(1007, QStringLiteral("Categories"))},
      {groupMenu_, "BtFamily", GetLocalizedText(7005, QStringLiteral("Family members"))},
      {groupMenu_, "BtPayee", GetLocalizedText(33004, QStringLiteral("Payee"))},
      {groupMenu_, "BtProjects", GetLocalizedText(57, QStringLiteral("Projects"))},
      {filtersMenu_, "BtFilterNone", GetLocalizedText(2030, QStringLiteral("<none>"))},
      {filtersMenu_, "BtActive", GetLocalizedText(17025, QStringLiteral("Active"))},
      {filtersMenu_, "BtStopped", GetLocalizedText(17026, QStringLiteral("Stopped"))},
  };
  for (const Text& t : texts)
    t.menu->findChild<QAction*>(QString::fromLatin1(t.name))->setText(t.text);
}

void TSchedulerFiltersFrame::SetTotalText(const QString& text) {
  total_->setText(text);
  total_->setAccessibleName(text);
}

void TSchedulerFiltersFrame::ExecuteAction(int code) {
  if (code == 7) PostNotice(self_, kToggleFilters);
}

void TSchedulerFiltersFrame::Done() {
  if (!attached_) return;
  state_.SaveSwitches(GetSettings());
  owner_.clear();
  attached_ = false;
}

void TSchedulerFiltersFrame::OnNotice(const TNotice& notice) {
  if (notice.message != kToggleFilters) return;
  state_.ToggleFilterPanel(GetSettings());
  filters_->setChecked(state_.filterPanelShown);
  if (attached_) PostNotice(owner_, Notices::kShowFilters, 0, state_.filterPanelShown ? 1 : 0);
  ShowImages();
}

void TSchedulerFiltersFrame::MenuClicked() {
  UpdateViewMenu();
  if (attached_) state_.StoreChoices(GetSettings());
  ShowImages();
  if (attached_) PostNotice(owner_, Notices::kRebuild);
}

void TSchedulerFiltersFrame::UpdateViewMenu() {
  const bool kinds = state_.KindItemsEnabled();
  for (QAction* action : {incomeExpense_, transfers_, loans_}) action->setEnabled(kinds);
  eventsTasks_->setVisible(false);
}

void TSchedulerFiltersFrame::ShowChoices() {
  transactions_->setChecked(state_.view == S::kTransactions);
  events_->setChecked(state_.view == S::kEvents);
  incomeExpense_->setChecked(state_.showIncomeExpense);
  transfers_->setChecked(state_.showTransfers);
  loans_->setChecked(state_.showLoans);
  eventsTasks_->setChecked(state_.showEventsTasks);
  for (int i = 0; i < 5; ++i) {
    groupMenu_->findChild<QAction*>(QString::fromLatin1(kGroupingNames[i]))
        ->setChecked(state_.grouping == i);
  }
  for (int i = 0; i < 3; ++i) {
    filtersMenu_->findChild<QAction*>(QString::fromLatin1(kFilterNames[i]))
        ->setChecked(state_.filter == i);
  }
  UpdateViewMenu();
  ShowImages();
}

void TSchedulerFiltersFrame::ShowImages() {
  group_->setIcon(GroupImage(state_.grouping));
  filters_->setIcon(FilterImage(state_.filterPanelShown ? S::kFilterNone : state_.filter));
}
