/*
 * Keeps the list pages' grouping and status-filter choices and shows them on the tool bar's menus
 * and buttons. TPageToolBarState holds the choices and maps them to image numbers.
 * TPageToolBarBase builds the widgets and reads the choices from the settings in Init. It writes
 * them back on every choice, then asks the page to refresh. Filter side-bar toggles reach the tool
 * bar as a notice it posts to itself. Derived tool bars add their own parts through the virtual
 * hooks.
 */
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
#include "ui/common/filters_toolbar_parts.h"

using namespace FiltersToolBar;

namespace {

// Maps group modes 0 to 4 to image numbers; mode 3 (payee) shows image 5.
const int kGroupImages[] = {2, 3, 4, 5, 8};

}  // namespace

// --- TPageToolBarState ---

void TPageToolBarState::Read(const QString& section, const QString& groupKey) {
  const Settings::CSettingsStorage& settings = GetSettings();
  // Clamps out-of-range stored values to the nearest end: a stored 7 reads as kProjects and -1 as
  // kFlat. A missing key gives kCategories.
  groupMode = Clamp(settings.ReadInteger(section, groupKey, kCategories), kFlat, kProjects);
  filterMode = Clamp(settings.ReadInteger(section, QStringLiteral("FilterMode"), kNoStatus),
                     kNoStatus, kCompleted);
}

int TPageToolBarState::GroupImage() const {
  return kGroupImages[Clamp(groupMode, kFlat, kProjects)];
}

int TPageToolBarState::FiltersImage() const {
  // While the side bar shows, the status filter does not apply, so the plain filters image is used
  // whatever the status is.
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
    // Image 9 and every unlisted number, such as 7, fall through to the Filters icon.
    default:
      return BarIcon(TBarIcon::Filters);
  }
}

TPageToolBarBase::TPageToolBarBase(const QString& section, const QString& groupKey, QWidget* parent)
    : TToolBarFiltersBase(parent), section_(section), groupKey_(groupKey) {
  // Item i stands for group mode i, so the item order must match the Group enum; ShowChoices
  // indexes the items by mode.
  grouping_ = AddGroupItems(
      groupMenu_, [](int i) { return Image(kGroupImages[i]); },
      [this](int i) {
        state_.groupMode = i;
        ChoiceMade();
      });

  filtersMenu_ = new QMenu(this);
  filtersMenu_->setObjectName(QStringLiteral("FiltersMenu"));
  status_ = AddStatusItems(
      filtersMenu_, {"BtFilterNone", "BtInProgress", "BtCompleted"},
      [](int i) { return Image(10 + i); },
      [this](int i) {
        state_.filterMode = i;
        ChoiceMade();
      });

  viewBar_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  view_->setIcon(Image(0));

  CreateActionsBar(this)->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  filters_ = AddFiltersButton("BtFilters", filtersMenu_);
  filters_->setIcon(Image(9));
  // Posting delays the toggle until the click has finished; ExecuteAction(7) takes the same path.
  connect(filters_, &QToolButton::clicked, this, [this] { PostNotice(self_, kToggleFilters); });
  AddActionsButton(Image(10), true);
  // Only records the button state; Activate hands it to the page through TellActionsShown.
  connect(actions_, &QToolButton::toggled, this, [this](bool down) { state_.actionsShown = down; });
  for (QToolButton* button : {view_, group_, filters_, actions_}) button->setMinimumHeight(30);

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

  // Checks the default choices until Init reads the settings.
  ShowChoices();
  Localize();
}

TPageToolBarBase::~TPageToolBarBase() = default;

QAction* TPageToolBarBase::AddViewCheck(const char* name) {
  QAction* action = AddCheckItem(viewMenu_, name);
  connect(action, &QAction::triggered, this, [this] { ChoiceMade(); });
  return action;
}

void TPageToolBarBase::AddCustomizeColumnsItem() {
  TToolBarFiltersBase::AddCustomizeColumnsItem(Image(1));
  Localize();
}

void TPageToolBarBase::ColumnsChosen() {
  // Before Init there is no owner, unless the derived tool bar accepts the early notice.
  if (bound_ || ColumnsBeforeBinding()) PostNotice(owner_, Notices::kColumns);
}

void TPageToolBarBase::Init(const TNoticeTarget& owner, const QString& section) {
  // A second Init before SaveSettings keeps the first owner and section.
  if (bound_) return;
  owner_ = owner;
  section_ = section;
  // Must run before ShowChoices, which indexes the menu items by these clamped modes.
  state_.Read(section_, groupKey_);
  ReadOwnSettings();
  ShowChoices();
  Localize();
  // Both updates also write the settings, so clamped values are stored back at once.
  UpdateGroupButton();
  UpdateFiltersButton();
  bound_ = true;
}

void TPageToolBarBase::Activate() {
  if (!bound_) return;
  OnActivate();
  TellActionsShown();
}

void TPageToolBarBase::SaveSettings() {
  SaveOwnSettings();
  // Clearing bound_ lets a later Init bind the tool bar again.
  owner_ = nullptr;
  bound_ = false;
}

void TPageToolBarBase::Localize() {
  LocalizeBars(true);
  SetItemTexts({
      {filtersMenu_, "BtFilterNone", GetLocalizedText(2030, QStringLiteral("<none>"))},
      {filtersMenu_, "BtInProgress", GetLocalizedText(34007, QStringLiteral("In progress"))},
      {filtersMenu_, "BtCompleted", GetLocalizedText(34005, QStringLiteral("Completed"))},
  });
  LocalizeOwn();
}

void TPageToolBarBase::ExecuteAction(int code) {
  if (code == 7) {
    PostNotice(self_, kToggleFilters);
    return;
  }
  ExecuteOwnAction(code);
}

void TPageToolBarBase::UpdateGroupButton() {
  groupImage_ = state_.GroupImage();
  group_->setIcon(Image(groupImage_));
  GetSettings().WriteInteger(section_, groupKey_, state_.groupMode);
}

void TPageToolBarBase::UpdateFiltersButton() {
  filtersImage_ = state_.FiltersImage();
  filters_->setIcon(Image(filtersImage_));
  // While the side bar shows, filterMode stays unwritten, so the stored status is the one that
  // applied last.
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
  // The button becomes checkable on its first toggle, so its checked state follows the side bar
  // from then on.
  filters_->setCheckable(true);
  filters_->setChecked(state_.filterPanel);
  TellFiltersShown(state_.filterPanel);
  UpdateFiltersButton();
}

void TPageToolBarBase::ShowChoices() {
  // at() needs both modes inside the item ranges; Read and the menu callbacks keep them there.
  grouping_->actions().at(state_.groupMode)->setChecked(true);
  status_->actions().at(state_.filterMode)->setChecked(true);
}
