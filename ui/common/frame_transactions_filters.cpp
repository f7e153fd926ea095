#include "ui/common/frame_transactions_filters.h"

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
#include "ui/common/bar_icons.h"
#include "ui/common/date_frame.h"

namespace {

using S = TTransactionsFiltersState;

const char* const kGroupingNames[] = {"BtFlat",  "BtCategories", "BtFamily",
                                      "BtPayee", "BtProjects",   "BtSplit"};
const char* const kStatusNames[] = {"BtFilterNone", "BtUncleared", "BtCleared", "BtReconciled"};

// The images of the tool bar by their role numbers.
QIcon ToolBarImage(int index) {
  switch (index) {
    case 0:
      return BarIcon(TBarIcon::View);
    case 1:
      return BarIcon(TBarIcon::Columns);
    case 2:
      return BarIcon(TBarIcon::FlatList);
    case 3:
      return BarIcon(TBarIcon::Category);
    case 4:
      return BarIcon(TBarIcon::Family);
    case 5:
      return BarIcon(TBarIcon::Payee);
    case 6:
      return BarIcon(TBarIcon::Split);
    case 8:
      return BarIcon(TBarIcon::Actions);
    case 9:
      return BarIcon(TBarIcon::Project);
    case 10:
      return BarIcon(TBarIcon::Uncleared);
    case 11:
      return BarIcon(TBarIcon::Cleared);
    case 12:
      return BarIcon(TBarIcon::Reconciled);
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
  bar->addWidget(button);
  return button;
}

void SetTexts(QAbstractButton* button, const QString& text) {
  button->setText(text);
  button->setToolTip(text);
  button->setAccessibleName(text);
}

}  // namespace

TFrameTransactionsFilters::TFrameTransactionsFilters(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TransactionsFilters"));
  state_.section = QStringLiteral("TransactionsFilterFrame");
  self_ = new TNoticeReceiver(this, [this](const TNotice& n) { OnNotice(n); });

  viewMenu_ = new QMenu(this);
  viewMenu_->setObjectName(QStringLiteral("ViewMenu"));
  AddCheck(viewMenu_, "BtIncomeExpense", &state_.showIncomeExpense);
  AddCheck(viewMenu_, "BtTransfers", &state_.showTransfers);
  AddCheck(viewMenu_, "BtLoans", &state_.showLoans);
  viewMenu_->addSeparator();
  AddCheck(viewMenu_, "BtTotal", &state_.showTotal);
  future_ = AddCheck(viewMenu_, "BtFutureTransactions", &state_.showFutureTransactions);
  viewMenu_->addSeparator();
  QAction* columns = viewMenu_->addAction(ToolBarImage(1), QString());
  columns->setObjectName(QStringLiteral("BtCustomizeColumns"));
  connect(columns, &QAction::triggered, this, [this] {
    if (attached_) PostNotice(owner_, Notices::kColumns);
  });

  groupMenu_ = new QMenu(this);
  groupMenu_->setObjectName(QStringLiteral("GroupMenu"));
  grouping_ = new QActionGroup(this);
  const int groupImages[] = {2, 3, 4, 5, 9, 6};
  for (int i = 0; i < 6; ++i) {
    QAction* action = groupMenu_->addAction(ToolBarImage(groupImages[i]), QString());
    action->setObjectName(QString::fromLatin1(kGroupingNames[i]));
    action->setCheckable(true);
    action->setActionGroup(grouping_);
    connect(action, &QAction::triggered, this, [this, i] {
      state_.grouping = i;
      MenuClicked();
    });
  }
  groupMenu_->addSeparator();
  AddCheck(groupMenu_, "BtGroupByName", &state_.groupNames);

  filtersMenu_ = new QMenu(this);
  filtersMenu_->setObjectName(QStringLiteral("FiltersMenu"));
  status_ = new QActionGroup(this);
  const int statusImages[] = {-1, 10, 11, 12};
  for (int i = 0; i < 4; ++i) {
    QAction* action = statusImages[i] < 0
                          ? filtersMenu_->addAction(QString())
                          : filtersMenu_->addAction(ToolBarImage(statusImages[i]), QString());
    action->setObjectName(QString::fromLatin1(kStatusNames[i]));
    action->setCheckable(true);
    action->setActionGroup(status_);
    connect(action, &QAction::triggered, this, [this, i] {
      state_.statusFilter = i;
      MenuClicked();
    });
    if (i == 0) filtersMenu_->addSeparator();
  }

  viewBar_ = new QToolBar(this);
  viewBar_->setObjectName(QStringLiteral("ViewToolBar"));
  viewBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  viewBar_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  view_ = MenuButton(viewBar_, "BtView", viewMenu_, QToolButton::InstantPopup);
  view_->setIcon(ToolBarImage(0));
  view_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  group_ = MenuButton(viewBar_, "BtGroup", groupMenu_, QToolButton::InstantPopup);
  group_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

  dateFrame_ = new TDateFrame(this);
  dateFrame_->setObjectName(QStringLiteral("DateFrame1"));
  dateFrame_->setFixedWidth(250);

  filtersPanel_ = new QWidget(this);
  filtersPanel_->setObjectName(QStringLiteral("FiltersPanel"));
  filtersPanel_->installEventFilter(this);
  // The panel takes what is left and may be narrower than its tool bar, which
  // then drops its captions.
  filtersPanel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  total_ = new QLabel(filtersPanel_);
  total_->setObjectName(QStringLiteral("LbTotalAmount"));
  total_->setTextFormat(Qt::PlainText);
  total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  total_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  actionsBar_ = new QToolBar(filtersPanel_);
  actionsBar_->setObjectName(QStringLiteral("ActionsToolBar"));
  actionsBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  actionsBar_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  filters_ = MenuButton(actionsBar_, "BtFilters", filtersMenu_, QToolButton::MenuButtonPopup);
  filters_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  connect(filters_, &QToolButton::clicked, this, [this] { PostNotice(self_, kToggleFilters); });
  actionsBar_->addSeparator();
  actions_ = new QToolButton(actionsBar_);
  actions_->setObjectName(QStringLiteral("BtActions"));
  actions_->setCheckable(true);
  actions_->setChecked(true);
  actions_->setIcon(ToolBarImage(8));
  actions_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  actionsBar_->addWidget(actions_);
  connect(actions_, &QToolButton::clicked, this, [this] {
    if (attached_) PostNotice(owner_, Notices::kShowActions, 0, actions_->isChecked() ? 1 : 0);
  });

  auto* panelLayout = new QHBoxLayout(filtersPanel_);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addWidget(total_, 1);
  panelLayout->addSpacing(24);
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

QAction* TFrameTransactionsFilters::AddCheck(QMenu* menu, const char* name, bool* field) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(QString::fromLatin1(name));
  action->setCheckable(true);
  connect(action, &QAction::triggered, this, [this, field](bool checked) {
    *field = checked;
    MenuClicked();
  });
  return action;
}

void TFrameTransactionsFilters::Init(const TNoticeTarget& owner, dalvo::TDalvoDB& database,
                                     const QString& section, bool showFuture) {
  if (attached_) return;
  state_.filterPanelShown = false;
  filters_->setCheckable(true);
  filters_->setChecked(false);
  actions_->setChecked(true);
  dateFrame_->Init(self_, database, true);
  owner_ = owner;
  database_ = &database;
  future_->setVisible(showFuture);
  state_.Load(GetSettings(), section);
  Localize();
  ShowChoices();
  attached_ = true;
}

void TFrameTransactionsFilters::Activate() {
  sharedPeriod_ = true;
  if (!attached_) return;
  dateFrame_->SetDateRange(database_->periodFirstDay, database_->periodLastDay);
  LayoutActionsBar();
  PostNotice(owner_, Notices::kLayout);
}

void TFrameTransactionsFilters::SetDateRange(dalvo::ADate first, dalvo::ADate last) {
  sharedPeriod_ = false;
  if (!attached_) return;
  dateFrame_->SetDateRange(first, last);
  LayoutActionsBar();
  PostNotice(owner_, Notices::kLayout);
}

void TFrameTransactionsFilters::Localize() {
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
      {groupMenu_, "BtSplit", GetLocalizedText(23011, QStringLiteral("Splits"))},
      {groupMenu_, "BtGroupByName", GetLocalizedText(401, QStringLiteral("Description"))},
      {viewMenu_, "BtCustomizeColumns",
       GetLocalizedText(23005, QStringLiteral("Customize columns"))},
      {viewMenu_, "BtIncomeExpense",
       GetLocalizedText(23003, QStringLiteral("Income and expenses"))},
      {viewMenu_, "BtTransfers", GetLocalizedText(1090, QStringLiteral("Transfers"))},
      {viewMenu_, "BtLoans", GetLocalizedText(1102, QStringLiteral("Loans"))},
      {viewMenu_, "BtTotal", GetLocalizedText(23007, QStringLiteral("Total"))},
      {viewMenu_, "BtFutureTransactions",
       GetLocalizedText(23035, QStringLiteral("Future transactions"))},
      {filtersMenu_, "BtFilterNone", GetLocalizedText(2030, QStringLiteral("<none>"))},
      {filtersMenu_, "BtUncleared", GetLocalizedText(2066, QStringLiteral("Uncleared"))},
      {filtersMenu_, "BtCleared", GetLocalizedText(2050, QStringLiteral("Cleared"))},
      {filtersMenu_, "BtReconciled", GetLocalizedText(2067, QStringLiteral("Reconciled"))},
  };
  for (const Text& t : texts)
    t.menu->findChild<QAction*>(QString::fromLatin1(t.name))->setText(t.text);
  dateFrame_->Localize();
  LayoutActionsBar();
}

void TFrameTransactionsFilters::SetTotalText(const QString& text) {
  total_->setText(text);
  total_->setAccessibleName(text);
}

void TFrameTransactionsFilters::ExecuteAction(int code) {
  dateFrame_->ExecuteAction(code);
  if (code == 7) PostNotice(self_, kToggleFilters);
}

void TFrameTransactionsFilters::SaveSettings() {
  if (!attached_) return;
  state_.SaveSwitches(GetSettings());
  dateFrame_->Done();
  owner_.clear();
  database_ = nullptr;
  attached_ = false;
}

bool TFrameTransactionsFilters::ShowFutureTransactions() const {
  return !future_->isVisible() || state_.showFutureTransactions;
}

dalvo::ADate TFrameTransactionsFilters::Begin() const { return dateFrame_->Begin(); }

dalvo::ADate TFrameTransactionsFilters::End() const { return dateFrame_->End(); }

void TFrameTransactionsFilters::OnNotice(const TNotice& notice) {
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

void TFrameTransactionsFilters::MenuClicked() {
  state_.StoreChoices(GetSettings());
  ShowImages();
  if (attached_) PostNotice(owner_, Notices::kRebuild);
}

void TFrameTransactionsFilters::ShowChoices() {
  for (int i = 0; i < 6; ++i) {
    groupMenu_->findChild<QAction*>(QString::fromLatin1(kGroupingNames[i]))
        ->setChecked(state_.grouping == i);
  }
  for (int i = 0; i < 4; ++i) {
    filtersMenu_->findChild<QAction*>(QString::fromLatin1(kStatusNames[i]))
        ->setChecked(state_.statusFilter == i);
  }
  const std::pair<const char*, bool> checks[] = {
      {"BtIncomeExpense", state_.showIncomeExpense},
      {"BtTransfers", state_.showTransfers},
      {"BtLoans", state_.showLoans},
      {"BtTotal", state_.showTotal},
      {"BtFutureTransactions", state_.showFutureTransactions},
  };
  for (const auto& [name, checked] : checks) {
    viewMenu_->findChild<QAction*>(QString::fromLatin1(name))->setChecked(checked);
  }
  groupMenu_->findChild<QAction*>(QStringLiteral("BtGroupByName"))->setChecked(state_.groupNames);
  ShowImages();
}

void TFrameTransactionsFilters::ShowImages() {
  group_->setIcon(ToolBarImage(state_.GroupImage()));
  filters_->setIcon(ToolBarImage(state_.FilterImage()));
}

bool TFrameTransactionsFilters::eventFilter(QObject* watched, QEvent* event) {
  if (watched == filtersPanel_ && event->type() == QEvent::Resize) LayoutActionsBar();
  return QWidget::eventFilter(watched, event);
}

void TFrameTransactionsFilters::LayoutActionsBar() {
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
