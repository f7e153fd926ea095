/*
 * Builds and drives the Scheduler page's tool bar over a TSchedulerFilterState. Menu items write
 * straight into the state and call MenuClicked, which updates the kind items, stores the choices
 * while bound, redraws the icons and asks for a refresh. Init loads the state from the page's
 * section and binds the bar, Activate runs on each showing, and Done saves the switches and
 * unbinds. The filter side bar is toggled only through a posted notice handled in OnNotice, so the
 * button and the stored flag change together.
 */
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
#include "ui/common/filters_toolbar_parts.h"

using namespace FiltersToolBar;

namespace {

using S = TSchedulerFilterState;

// Anything other than active or stopped, kFilterNone included, gets the plain Filters icon.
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

}  // namespace

TSchedulerFiltersFrame::TSchedulerFiltersFrame(QWidget* parent) : TToolBarFiltersBase(parent) {
  setObjectName(QStringLiteral("SchedulerFiltersFrame1"));
  state_.section = QStringLiteral("SchedulerFiltersFrame");
  const auto menuClicked = [this] { MenuClicked(); };

  views_ = new QActionGroup(this);
  const std::pair<const char*, int> views[] = {{"BtTransactions", S::kTransactions},
                                               {"BtEvents", S::kEvents}};
  for (const auto& [name, view] : views) {
    // Each item captures its own view number, and the array order matches the View enum, so
    // CheckIndex on views_ ticks the right item.
    connect(AddCheckItem(viewMenu_, name, views_), &QAction::triggered, this, [this, view] {
      state_.view = view;
      MenuClicked();
    });
  }
  viewMenu_->addSeparator();
  incomeExpense_ =
      AddSwitchItem(viewMenu_, "BtIncomeExpense", &state_.showIncomeExpense, menuClicked);
  transfers_ = AddSwitchItem(viewMenu_, "BtTransfers", &state_.showTransfers, menuClicked);
  loans_ = AddSwitchItem(viewMenu_, "BtLoans", &state_.showLoans, menuClicked);
  eventsTasks_ = AddSwitchItem(viewMenu_, "BtEventsTasks", &state_.showEventsTasks, menuClicked);
  viewMenu_->addSeparator();
  AddCustomizeColumnsItem(BarIcon(TBarIcon::Columns));

  grouping_ = AddGroupItems(groupMenu_, GroupImage, [this](int i) {
    state_.grouping = i;
    MenuClicked();
  });

  filtersMenu_ = new QMenu(this);
  filtersMenu_->setObjectName(QStringLiteral("FiltersMenu"));
  statuses_ = AddStatusItems(filtersMenu_, {"BtFilterNone", "BtActive", "BtStopped"}, FilterImage,
                             [this](int i) {
                               state_.filter = i;
                               MenuClicked();
                             });

  view_->setIcon(BarIcon(TBarIcon::View));
  CreateTotalLabel(this);
  CreateActionsBar(this);
  filters_ = AddFiltersButton("BtFilters", filtersMenu_);
  filters_->setCheckable(true);
  // A checkable button flips its check when clicked; setting it back to the stored flag leaves it
  // unchanged until OnNotice performs the toggle and sets it again.
  connect(filters_, &QToolButton::clicked, this, [this] {
    filters_->setChecked(state_.filterPanelShown);
    PostNotice(self_, kToggleFilters);
  });
  AddActionsButton(BarIcon(TBarIcon::Actions), true);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(viewBar_);
  layout->addWidget(total_, 1);
  layout->addSpacing(24);
  layout->addWidget(actionsBar_);

  ShowChoices();
  Localize();
}

void TSchedulerFiltersFrame::Init(const TNoticeTarget& owner, const QString& section) {
  if (bound_) return;
  owner_ = owner;
  state_.Load(GetSettings(), section);
  // Load always starts with the side bar hidden, so the button starts unchecked, while the actions
  // panel starts shown.
  filters_->setChecked(false);
  actions_->setChecked(true);
  ShowChoices();
  Localize();
  bound_ = true;
}

void TSchedulerFiltersFrame::Activate() {
  if (!bound_) return;
  UpdateViewMenu();
  state_.StoreChoices(GetSettings());
  ShowImages();
  TellActionsShown();
}

void TSchedulerFiltersFrame::Localize() {
  LocalizeBars();
  SetItemTexts({
      {viewMenu_, "BtTransactions", GetLocalizedText(1011, QStringLiteral("Transactions"))},
      {viewMenu_, "BtEvents", GetLocalizedText(1110, QStringLiteral("Events and tasks"))},
      {viewMenu_, "BtIncomeExpense",
       GetLocalizedText(23003, QStringLiteral("Income and expenses"))},
      {viewMenu_, "BtTransfers", GetLocalizedText(1090, QStringLiteral("Transfers"))},
      {viewMenu_, "BtLoans", GetLocalizedText(1102, QStringLiteral("Loans"))},
      {viewMenu_, "BtEventsTasks", GetLocalizedText(1110, QStringLiteral("Events and tasks"))},
      {filtersMenu_, "BtFilterNone", GetLocalizedText(2030, QStringLiteral("<none>"))},
      {filtersMenu_, "BtActive", GetLocalizedText(17025, QStringLiteral("Active"))},
      {filtersMenu_, "BtStopped", GetLocalizedText(17026, QStringLiteral("Stopped"))},
  });
}

void TSchedulerFiltersFrame::ExecuteAction(int code) {
  // The command goes through the same posted notice as the button, so either path toggles the side
  // bar exactly once.
  if (code == 7) PostNotice(self_, kToggleFilters);
}

void TSchedulerFiltersFrame::Done() {
  if (!bound_) return;
  // The switches are written only here; MenuClicked stores just the view, grouping and filter.
  state_.SaveSwitches(GetSettings());
  owner_.clear();
  bound_ = false;
}

void TSchedulerFiltersFrame::OnNotice(const TNotice& notice) {
  if (notice.message != kToggleFilters) return;
  // Toggling also stores the choices; the filter is written only when the side bar has just been
  // hidden.
  state_.ToggleFilterPanel(GetSettings());
  filters_->setChecked(state_.filterPanelShown);
  TellFiltersShown(state_.filterPanelShown);
  ShowImages();
}

void TSchedulerFiltersFrame::MenuClicked() {
  UpdateViewMenu();
  // Before Init or after Done the choice changes only the state in memory.
  if (bound_) state_.StoreChoices(GetSettings());
  ShowImages();
  RequestRefresh();
}

void TSchedulerFiltersFrame::UpdateViewMenu() {
  const bool kinds = state_.KindItemsEnabled();
  // The three kind switches apply only to the transactions view, so in the events view, or with no
  // view ticked, they are greyed out; the events-and-tasks switch stays hidden in every view.
  for (QAction* action : {incomeExpense_, transfers_, loans_}) action->setEnabled(kinds);
  eventsTasks_->setVisible(false);
}

void TSchedulerFiltersFrame::ShowChoices() {
  CheckIndex(views_, state_.view);
  incomeExpense_->setChecked(state_.showIncomeExpense);
  transfers_->setChecked(state_.showTransfers);
  loans_->setChecked(state_.showLoans);
  eventsTasks_->setChecked(state_.showEventsTasks);
  CheckIndex(grouping_, state_.grouping);
  CheckIndex(statuses_, state_.filter);
  UpdateViewMenu();
  ShowImages();
}

void TSchedulerFiltersFrame::ShowImages() {
  group_->setIcon(GroupImage(state_.grouping));
  // While the side bar is shown, the menu filter is not applied (IsFilterOn is false), so the
  // button shows the plain icon: with filter kActive and the bar shown, the Filters icon is used.
  filters_->setIcon(FilterImage(state_.filterPanelShown ? S::kFilterNone : state_.filter));
}
