/*
 * Builds the transaction register's tool bar on TPeriodFiltersBase: the View, Group by and Filters
 * menus each write into state_, and every choice goes through MenuClicked, which stores the
 * choices in the settings, redraws the button images and asks for a refresh. Init binds the bar
 * once to its owner, database and settings section and loads state_; until then Activate and
 * SetDateRange only record whether the period is shared. SaveSettings stores the switches and
 * unbinds. The filters button and command 7 both post kToggleFilters to the frame itself, which
 * ToggleFilters handles.
 */
#include "ui/common/frame_transactions_filters.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>

#include "services/process_services.h"
#include "ui/common/bar_icons.h"
#include "ui/common/date_frame.h"
#include "ui/common/filters_toolbar_parts.h"

using namespace FiltersToolBar;

namespace {

// The images of the tool bar by their role numbers.
QIcon ToolBarImage(int index) {
  // Roles 9 to 12 are the status items' images (9 plus the status index); role 7 and any unlisted
  // role fall to the Filters image.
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

}  // namespace

TFrameTransactionsFilters::TFrameTransactionsFilters(QWidget* parent)
    : TPeriodFiltersBase(parent, true) {
  setObjectName(QStringLiteral("TransactionsFilters"));
  state_.section = QStringLiteral("TransactionsFilterFrame");
  // One handler serves all switches, so each click stores, redraws and refreshes alike.
  const auto menuClicked = [this] { MenuClicked(); };

  AddSwitchItem(viewMenu_, "BtIncomeExpense", &state_.showIncomeExpense, menuClicked);
  AddSwitchItem(viewMenu_, "BtTransfers", &state_.showTransfers, menuClicked);
  AddSwitchItem(viewMenu_, "BtLoans", &state_.showLoans, menuClicked);
  viewMenu_->addSeparator();
  AddSwitchItem(viewMenu_, "BtTotal", &state_.showTotal, menuClicked);
  // The future switch is kept so Init can hide it for hosts that always show future transactions.
  future_ =
      AddSwitchItem(viewMenu_, "BtFutureTransactions", &state_.showFutureTransactions, menuClicked);
  viewMenu_->addSeparator();
  AddCustomizeColumnsItem(ToolBarImage(1));

  const auto groupChosen = [this](int i) {
    state_.grouping = i;
    MenuClicked();
  };
  grouping_ = AddGroupItems(groupMenu_, GroupImage, groupChosen);
  // The split item joins the grouping action group, so it and the grouping items exclude each
  // other; choosing it stores kBySplit like any other grouping.
  QAction* split = AddCheckItem(groupMenu_, "BtSplit", grouping_, ToolBarImage(6));
  connect(split, &QAction::triggered, this,
          [groupChosen] { groupChosen(TTransactionsFiltersState::kBySplit); });
  groupMenu_->addSeparator();
  AddSwitchItem(groupMenu_, "BtGroupByName", &state_.groupNames, menuClicked);

  filtersMenu_ = new QMenu(this);
  filtersMenu_->setObjectName(QStringLiteral("FiltersMenu"));
  statuses_ = AddTransactionStatusItems(
      filtersMenu_, [](int i) { return ToolBarImage(9 + i); },
      [this](int i) {
        state_.statusFilter = i;
        MenuClicked();
      });

  view_->setIcon(ToolBarImage(0));
  filters_ = AddPanelFiltersButton("BtFilters", filtersMenu_);
  // The click posts kToggleFilters to the frame itself, the same path command 7 takes in
  // ExecuteAction.
  connect(filters_, &QToolButton::clicked, this, [this] { PostNotice(self_, kToggleFilters); });
  AddActionsButton(ToolBarImage(8), true);

  ShowChoices();
  Localize();
}

void TFrameTransactionsFilters::Init(const TNoticeTarget& owner, dalvo::TDalvoDB& database,
                                     const QString& section, bool showFuture) {
  // A second Init is ignored, so the state loaded the first time is not loaded again over later
  // choices.
  if (bound_) return;
  // The filter side bar starts hidden on each binding, with the button made checkable and
  // unchecked to match.
  state_.filterPanelShown = false;
  filters_->setCheckable(true);
  filters_->setChecked(false);
  actions_->setChecked(true);
  BindPeriod(database, true);
  owner_ = owner;
  future_->setVisible(showFuture);
  // state_ is loaded before ShowChoices so the menus show the saved choices; bound_ is set only
  // after all of it.
  state_.Load(GetSettings(), section);
  Localize();
  ShowChoices();
  bound_ = true;
}

void TFrameTransactionsFilters::Activate() {
  // The flag is recorded even before binding; only a bound bar refreshes its period and tells the
  // owner.
  sharedPeriod_ = true;
  if (!bound_) return;
  ShowSharedPeriod();
  FitCaptions();
  PostToOwner(Notices::kLayout);
}

void TFrameTransactionsFilters::SetDateRange(dalvo::ADate first, dalvo::ADate last) {
  sharedPeriod_ = false;
  if (!bound_) return;
  dateFrame_->SetDateRange(first, last);
  FitCaptions();
  PostToOwner(Notices::kLayout);
}

void TFrameTransactionsFilters::Localize() {
  LocalizeBars();
  SetItemTexts({
      {groupMenu_, "BtSplit", GetLocalizedText(23011, QStringLiteral("Splits"))},
      {groupMenu_, "BtGroupByName", GetLocalizedText(2014, QStringLiteral("Description"))},
      {viewMenu_, "BtIncomeExpense",
       GetLocalizedText(23003, QStringLiteral("Income and expenses"))},
      {viewMenu_, "BtTransfers", GetLocalizedText(1090, QStringLiteral("Transfers"))},
      {viewMenu_, "BtLoans", GetLocalizedText(1102, QStringLiteral("Loans"))},
      {viewMenu_, "BtTotal", GetLocalizedText(23007, QStringLiteral("Total"))},
      {viewMenu_, "BtFutureTransactions",
       GetLocalizedText(23035, QStringLiteral("Future transactions"))},
  });
  LocalizeTransactionStatusItems(filtersMenu_);
  dateFrame_->Localize();
  FitCaptions();
}

void TFrameTransactionsFilters::ExecuteAction(int code) {
  // Every command goes to the period bar first; code 7 also toggles the filter side bar.
  dateFrame_->ExecuteAction(code);
  if (code == 7) PostNotice(self_, kToggleFilters);
}

void TFrameTransactionsFilters::SaveSettings() {
  if (!bound_) return;
  state_.SaveSwitches(GetSettings());
  Unbind();
}

bool TFrameTransactionsFilters::ShowFutureTransactions() const {
  // A hidden switch means future transactions are always shown, whatever the stored switch says.
  return !future_->isVisible() || state_.showFutureTransactions;
}

void TFrameTransactionsFilters::ToggleFilters(const TNotice& /*notice*/) {
  // The state flips the panel flag and stores it; the button and the owner then follow the new
  // value.
  state_.ToggleFilterPanel(GetSettings());
  filters_->setChecked(state_.filterPanelShown);
  TellFiltersShown(state_.filterPanelShown);
  ShowImages();
}

void TFrameTransactionsFilters::MenuClicked() {
  state_.StoreChoices(GetSettings());
  ShowImages();
  RequestRefresh();
}

void TFrameTransactionsFilters::ShowChoices() {
  CheckIndex(grouping_, state_.grouping);
  CheckIndex(statuses_, state_.statusFilter);
  const std::pair<const char*, bool> checks[] = {
      {"BtIncomeExpense", state_.showIncomeExpense},
      {"BtTransfers", state_.showTransfers},
      {"BtLoans", state_.showLoans},
      {"BtTotal", state_.showTotal},
      {"BtFutureTransactions", state_.showFutureTransactions},
  };
  for (const auto& [name, checked] : checks) FindItem(viewMenu_, name)->setChecked(checked);
  FindItem(groupMenu_, "BtGroupByName")->setChecked(state_.groupNames);
  ShowImages();
}

void TFrameTransactionsFilters::ShowImages() {
  group_->setIcon(ToolBarImage(state_.GroupImage()));
  filters_->setIcon(ToolBarImage(state_.FilterImage()));
}
