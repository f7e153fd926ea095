#include "ui/common/page_toolbar_base.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "services/clamp.h"
#include "services/process_services.h"
#include "services/settings_storage.h"
#include "ui/common/bar_icons.h"

namespace {

const char* const kGroupNames[] = {"BtFlat", "BtCategories", "BtFamily", "BtPayee", "BtProjects"};
const int kGroupImages[] = {2, 3, 4, 5, 8};
const char* const kStatusNames[] = {"BtFilterNone", "BtInProgress", "BtCompleted"};

QToolButton* MenuButton(QToolBar* bar, const char* name, QMenu* menu,
                        QToolButton::ToolButtonPopupMode mode) {
  auto* button = new QToolButton(bar);
  button->setObjectName(QString::fromLatin1(name));
  button->setMenu(menu);
  button->setPopupMode(mode);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setMinimumHeight(30);
  bar->addWidget(button);
  return button;
}

void SetButtonTexts(QToolButton* button, const QString& text, bool caption) {
  if (caption) button->setText(text);
  button->setToolTip(text);
  button->setAccessibleName(text);
}

}  // namespace

// --- TPageToolBarState ---

void TPageToolBarState::Read(const QString& section, const QString& groupKey) {
  const Settings::CSettingsStorage& settings = GetSettings();
  groupMode = Clamp(settings.ReadInteger(section, groupKey, kCategories), kFlat, kProjects);
  filterMode = Clamp(settings.ReadInteger(section, QStringLiteral("FilterMode"), kNoStatus),
                     kNoStatus, kCompleted);
}

int TPageToolBarState::GroupImage() const {
  return kGroupImages[Clamp(groupMode, kFlat, kProjects)];
}

int TPageToolBarState::FiltersImage() const {
  if (filterPanel) return 9;
  if (filterMode == kInProgress) return 11;
  if (filterMode == kCompleted) return 12;
  return 9;
}

// --- TPageToolBarBase ---

QIcon TPageToolBarBase::Image(int index) {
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
      return BarIcon(TBarIcon::FavoriteChecked);
    case 8:
      return BarIcon(TBarIcon::Project);
    case 10:
      return BarIcon(TBarIcon::Actions);
    case 11:
      return BarIcon(TBarIcon::InProgress);
    case 12:
      return BarIcon(TBarIcon::Completed);
    case 20:
      return BarIcon(TBarIcon::Month);
    default:
      return BarIcon(TBarIcon::Filters);
  }
}

TPageToolBarBase::TPageToolBarBase(const QString& section, const QString& groupKey, QWidget* parent)
    : QWidget(parent), section_(section), groupKey_(groupKey) {
  self_ = new TNoticeReceiver(this, [this](const TNotice& n) { OnNotice(n); });

  viewMenu_ = new QMenu(this);
  viewMenu_->setObjectName(QStringLiteral("ViewMenu"));

  groupMenu_ = new QMenu(this);
  groupMenu_->setObjectName(QStringLiteral("GroupMenu"));
  grouping_ = new QActionGroup(this);
  for (int i = 0; i < 5; ++i) {
    QAction* action = groupMenu_->addAction(Image(kGroupImages[i]), QString());
    action->setObjectName(QString::fromLatin1(kGroupNames[i]));
    action->setCheckable(true);
    action->setActionGroup(grouping_);
    connect(action, &QAction::triggered, this, [this, i] {
      state_.groupMode = i;
      ChoiceMade();
    });
  }

  filtersMenu_ = new QMenu(this);
  filtersMenu_->setObjectName(QStringLiteral("FiltersMenu"));
  status_ = new QActionGroup(this);
  const int statusImages[] = {-1, 11, 12};
  for (int i = 0; i < 3; ++i) {
    QAction* action = statusImages[i] < 0
                          ? filtersMenu_->addAction(QString())
                          : filtersMenu_->addAction(Image(statusImages[i]), QString());
    action->setObjectName(QString::fromLatin1(kStatusNames[i]));
    action->setCheckable(true);
    action->setActionGroup(status_);
    connect(action, &QAction::triggered, this, [this, i] {
      state_.filterMode = i;
      ChoiceMade();
    });
    if (i == 0) filtersMenu_->addSeparator();
  }

  viewBar_ = new QToolBar(this);
  viewBar_->setObjectName(QStringLiteral("ViewToolBar"));
  viewBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  viewBar_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  view_ = MenuButton(viewBar_, "BtView", viewMenu_, QToolButton::InstantPopup);
  view_->setIcon(Image(0));
  group_ = MenuButton(viewBar_, "BtGroup", groupMenu_, QToolButton::InstantPopup);

  actionsBar_ = new QToolBar(this);
  actionsBar_->setObjectName(QStringLiteral("ActionsToolBar"));
  actionsBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  actionsBar_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  filters_ = MenuButton(actionsBar_, "BtFilters", filtersMenu_, QToolButton::MenuButtonPopup);
  filters_->setIcon(Image(9));
  connect(filters_, &QToolButton::clicked, this, [this] { PostNotice(self_, kToggleFilters); });
  actionsBar_->addSeparator();
  actions_ = new QToolButton(actionsBar_);
  actions_->setObjectName(QStringLiteral("BtActions"));
  actions_->setCheckable(true);
  actions_->setChecked(true);
  actions_->setIcon(Image(10));
  actions_->setMinimumHeight(30);
  actions_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  actionsBar_->addWidget(actions_);
  connect(actions_, &QToolButton::toggled, this, [this](bool down) { state_.actionsShown = down; });
  connect(actions_, &QToolButton::clicked, this,
          [this] { PostNotice(owner_, Notices::kShowActions, 0, actions_->isChecked() ? 1 : 0); });

  middle_ = new QHBoxLayout();
  middle_->setContentsMargins(0, 0, 0, 0);
  middle_->setSpacing(0);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(viewBar_);
  layout->addSpacing(24);
  layout->addLayout(middle_);
  layout->addStretch(1);
  layout->addWidget(actionsBar_);

  ShowChoices();
  Localize();
}

TPageToolBarBase::~TPageToolBarBase() = default;

QAction* TPageToolBarBase::AddViewCheck(const char* name) {
  QAction* action = viewMenu_->addAction(QString());
  action->setObjectName(QString::fromLatin1(name));
  action->setCheckable(true);
  connect(action, &QAction::triggered, this, [this] { ChoiceMade(); });
  return action;
}

void TPageToolBarBase::AddCustomizeColumnsItem() {
  customizeColumns_ = viewMenu_->addAction(Image(1), QString());
  customizeColumns_->setObjectName(QStringLiteral("BtCustomizeColumns"));
  connect(customizeColumns_, &QAction::triggered, this, [this] {
    if (bound_ || ColumnsBeforeBinding()) PostNotice(owner_, Notices::kColumns);
  });
  Localize();
}

void TPageToolBarBase::Init(const TNoticeTarget& owner, const QString& section) {
  if (bound_) return;
  owner_ = owner;
  section_ = section;
  state_.Read(section_, groupKey_);
  ReadOwnSettings();
  ShowChoices();
  Localize();
  UpdateGroupButton();
  UpdateFiltersButton();
  bound_ = true;
}

void TPageToolBarBase::Activate() {
  if (!bound_) return;
  OnActivate();
  PostNotice(owner_, Notices::kShowActions, 0, actions_->isChecked() ? 1 : 0);
}

void TPageToolBarBase::SaveSettings() {
  SaveOwnSettings();
  owner_ = nullptr;
  bound_ = false;
}

void TPageToolBarBase::Localize() {
  SetButtonTexts(view_, GetLocalizedText(12010, QStringLiteral("View")), false);
  SetButtonTexts(group_, GetLocalizedText(23033, QStringLiteral("Group by")), true);
  SetButtonTexts(filters_, GetLocalizedText(59, QStringLiteral("Filters")), true);
  SetButtonTexts(actions_, GetLocalizedText(51, QStringLiteral("Actions")), false);
  const QString groupTexts[] = {
      GetLocalizedText(2030, QStringLiteral("<none>")),
      GetLocalizedText(1007, QStringLiteral("Categories")),
      GetLocalizedText(7005, QStringLiteral("Family members")),
      GetLocalizedText(33004, QStringLiteral("Payee")),
      GetLocalizedText(57, QStringLiteral("Projects")),
  };
  const QList<QAction*> groups = grouping_->actions();
  for (int i = 0; i < groups.size(); ++i) groups[i]->setText(groupTexts[i]);
  const QString statusTexts[] = {
      GetLocalizedText(2030, QStringLiteral("<none>")),
      GetLocalizedText(34007, QStringLiteral("In progress")),
      GetLocalizedText(34005, QStringLiteral("Completed")),
  };
  const QList<QAction*> statuses = status_->actions();
  for (int i = 0; i < statuses.size(); ++i) statuses[i]->setText(statusTexts[i]);
  if (customizeColumns_ != nullptr) {
    customizeColumns_->setText(GetLocalizedText(23005, QStringLiteral("Customize columns")));
  }
  LocalizeOwn();
}

void TPageToolBarBase::ExecuteAction(int code) {
  if (code == 7) {
    PostNotice(self_, kToggleFilters);
    return;
  }
  ExecuteOwnAction(code);
}

void TPageToolBarBase::RequestRefresh() {
  if (bound_) PostNotice(owner_, Notices::kRebuild);
}

void TPageToolBarBase::UpdateGroupButton() {
  groupImage_ = state_.GroupImage();
  group_->setIcon(Image(groupImage_));
  GetSettings().WriteInteger(section_, groupKey_, state_.groupMode);
}

void TPageToolBarBase::UpdateFiltersButton() {
  filtersImage_ = state_.FiltersImage();
  filters_->setIcon(Image(filtersImage_));
  if (!state_.filterPanel) {
    GetSettings().WriteInteger(section_, QStringLiteral("FilterMode"), state_.filterMode);
  }
}

void TPageToolBarBase::ChoiceMade() {
  UpdateGroupButton();
  UpdateFiltersButton();
  RequestRefresh();
}

void TPageToolBarBase::OnNotice(const TNotice& notice) {
  if (notice.message == kToggleFilters) {
    ToggleFilterPanel();
  } else if (notice.message == Notices::kRebuild) {
    RequestRefresh();
  }
}

void TPageToolBarBase::ToggleFilterPanel() {
  state_.filterPanel = !state_.filterPanel;
  filters_->setCheckable(true);
  filters_->setChecked(state_.filterPanel);
  PostNotice(owner_, Notices::kShowFilters, 0, state_.filterPanel ? 1 : 0);
  UpdateFiltersButton();
}

void TPageToolBarBase::ShowChoices() {
  grouping_->actions().at(state_.groupMode)->setChecked(true);
  status_->actions().at(state_.filterMode)->setChecked(true);
}
