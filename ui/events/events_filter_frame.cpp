/*
 * Runs the events tool bar. The constructor builds the menus and routes each choice into state_
 * and then MenuClicked. Init binds the bar to its owner, loads state_ from the settings section
 * and shows it. MenuClicked stores the choices while bound, redraws the icons and asks for a
 * refresh. The Filters button and command 7 both post a toggle notice; ToggleFilters flips the
 * panel flag, stores, tells the host and redraws. Done saves the switch and unbinds.
 */
#include "ui/events/events_filter_frame.h"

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

using S = TEventsFilterState;

// Any value outside the three statuses, kStatusNone included, gives the plain Filters glyph;
// ShowImages relies on this while the side bar is shown.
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

}  // namespace

TEventsFilterFrame::TEventsFilterFrame(QWidget* parent) : TPeriodFiltersBase(parent, false) {
  setObjectName(QStringLiteral("EventsFilterFrame1"));
  state_.section = QStringLiteral("EventsFilterFrame");

  eventsTasks_ = AddCheckItem(viewMenu_, "BtEventsTasks");
  connect(eventsTasks_, &QAction::triggered, this, [this](bool checked) {
    state_.showEventsTasks = checked;
    MenuClicked();
  });
  viewMenu_->addSeparator();
  AddCustomizeColumnsItem(BarIcon(TBarIcon::Columns));

  grouping_ = AddGroupItems(groupMenu_, GroupImage, [this](int i) {
    state_.grouping = i;
    MenuClicked();
  });

  filtersMenu_ = new QMenu(this);
  filtersMenu_->setObjectName(QStringLiteral("EventFiltersMenu"));
  statuses_ = AddEventStatusItems(filtersMenu_, StatusImage, [this](int i) {
    state_.status = i;
    MenuClicked();
  });

  view_->setIcon(BarIcon(TBarIcon::View));
  filters_ = AddPanelFiltersButton("BtEventFilters", filtersMenu_);
  filters_->setCheckable(true);
  connect(filters_, &QToolButton::clicked, this, [this] {
    // The button shows the panel's state, which the toggle sets.
    filters_->setChecked(state_.filterPanelShown);
    // The click only posts the toggle notice to this frame itself, so the flip happens in
    // ToggleFilters, the same path ExecuteAction's code 7 takes.
    PostNotice(self_, kToggleFilters);
  });
  AddActionsButton(BarIcon(TBarIcon::Actions), true);

  ShowChoices();
  Localize();
}

void TEventsFilterFrame::Init(const TNoticeTarget& owner, dalvo::TDalvoDB& database,
                              const QString& section) {
  // A second Init is ignored while bound, so the first section and owner stay.
  if (bound_) return;
  BindPeriod(database, true);
  owner_ = owner;
  state_.Load(GetSettings(), section);
  // The side bar starts hidden, matching Load, which clears filterPanelShown.
  filters_->setChecked(false);
  actions_->setChecked(true);
  Localize();
  ShowChoices();
  bound_ = true;
}

void TEventsFilterFrame::Activate() {
  sharedPeriod_ = true;
  if (!bound_) return;
  ShowSharedPeriod();
  TellActionsShown();
  FitCaptions();
}

void TEventsFilterFrame::SetDateRange(dalvo::ADate first, dalvo::ADate last) {
  sharedPeriod_ = false;
  if (!bound_) return;
  dateFrame_->SetDateRange(first, last);
  TellActionsShown();
}

void TEventsFilterFrame::Localize() {
  LocalizeBars();
  SetItemTexts(
      {{viewMenu_, "BtEventsTasks", GetLocalizedText(1110, QStringLiteral("Events and tasks"))}});
  LocalizeEventStatusItems(filtersMenu_);
  dateFrame_->Localize();
  FitCaptions();
}

void TEventsFilterFrame::ExecuteAction(int code) {
  dateFrame_->ExecuteAction(code);
  // Every code reaches the period bar first; only 7 also posts the toggle.
  if (code == 7) PostNotice(self_, kToggleFilters);
}

void TEventsFilterFrame::Done() {
  if (!bound_) return;
  state_.SaveSwitches(GetSettings());
  Unbind();
}

void TEventsFilterFrame::ToggleFilters(const TNotice& /*notice*/) {
  state_.ToggleFilterPanel(GetSettings());
  filters_->setChecked(state_.filterPanelShown);
  TellFiltersShown(state_.filterPanelShown);
  ShowImages();
}

void TEventsFilterFrame::MenuClicked() {
  // Choices made while unbound change state_ only, not the settings.
  if (bound_) state_.StoreChoices(GetSettings());
  ShowImages();
  RequestRefresh();
}

void TEventsFilterFrame::ShowChoices() {
  CheckIndex(grouping_, state_.grouping);
  CheckIndex(statuses_, state_.status);
  eventsTasks_->setChecked(state_.showEventsTasks);
  ShowImages();
}

void TEventsFilterFrame::ShowImages() {
  group_->setIcon(GroupImage(state_.grouping));
  // While the side bar is shown the status filter does not apply, so kStatusNone gives the plain
  // glyph instead of the stored status's.
  filters_->setIcon(StatusImage(state_.filterPanelShown ? S::kStatusNone : state_.status));
}
