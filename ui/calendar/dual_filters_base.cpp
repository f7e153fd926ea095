/*
 * Shared base of the Calendar and Today period tool bars. The constructor fills the View, Group by
 * and two status menus, and wires every choice to MenuClicked. MenuClicked has the derived bar
 * read its state from the menus, writes that state to the settings while bound, shows the Filters
 * button that fits the view and the images, and asks the host to rebuild. The two Filters buttons
 * post kToggleFilters to the bar itself, with lParam 0 for the events list and 1 for the register.
 */
#include "ui/calendar/dual_filters_base.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>

#include "services/process_services.h"
#include "ui/common/date_frame.h"
#include "ui/common/filters_toolbar_parts.h"

using namespace FiltersToolBar;

TDualFiltersBase::TDualFiltersBase(QWidget* parent, bool withTotal, const TImages& images)
    : TPeriodFiltersBase(parent, withTotal) {
  // One handler serves the helper-built groups. They pass an item index, which is ignored because
  // ReadMenus reads every menu again anyway.
  const auto clicked = [this](int) { MenuClicked(); };
  views_ = new QActionGroup(this);
  // Both view items join views_, whose index is the view number: 0 for transactions, 1 for events.
  for (const char* name : {"BtTransactions", "BtEvents"}) {
    connect(AddCheckItem(viewMenu_, name, views_), &QAction::triggered, this,
            [this] { MenuClicked(); });
  }

  // The image lambdas capture images by value, so the function pointer and the image numbers stay
  // usable after the constructor's argument is gone.
  groups_ = AddGroupItems(
      groupMenu_, [images](int i) { return images.image(images.groups[i]); }, clicked);

  filtersMenu_ = new QMenu(this);
  filtersMenu_->setObjectName(QStringLiteral("FiltersMenu"));
  statuses_ = AddTransactionStatusItems(
      filtersMenu_, [images](int i) { return images.image(images.firstStatus + i); }, clicked,
      "N3");
  eventFiltersMenu_ = new QMenu(this);
  eventFiltersMenu_->setObjectName(QStringLiteral("EventFiltersMenu"));
  eventStatuses_ = AddEventStatusItems(
      eventFiltersMenu_, [images](int i) { return images.image(images.firstEventStatus + i); },
      clicked, "MenuItem2");

  group_->setIcon(images.image(images.group));
  eventFilters_ = AddPanelFiltersButton("BtEventFilters", eventFiltersMenu_);
  filters_ = AddPanelFiltersButton("BtFilters", filtersMenu_);
  // Both Filters buttons are checkable and start with the same filters image.
  for (QToolButton* button : {eventFilters_, filters_}) {
    button->setCheckable(true);
    button->setIcon(images.image(images.filters));
  }
  connect(eventFilters_, &QToolButton::clicked, this,
          [this] { PostNotice(self_, kToggleFilters, 0, 0); });
  connect(filters_, &QToolButton::clicked, this,
          [this] { PostNotice(self_, kToggleFilters, 0, 1); });
}

void TDualFiltersBase::MenuClicked() {
  ReadMenus();
  ApplyAll();
  RequestRefresh();
}

void TDualFiltersBase::ApplyAll() {
  if (bound_) WriteChoices(GetSettings());
  ShowViewFilters(View());
  ShowImages();
}

void TDualFiltersBase::ShowViewFilters(int view) {
  // kViewNone leaves both Filters buttons shown or hidden as they were.
  if (view == kViewNone) return;
  SetShownOnBar(filters_, view == kViewTransactions);
  SetShownOnBar(eventFilters_, view == kViewEvents);
}

void TDualFiltersBase::ShowCommonChoices(int view, int group, int filter, int eventFilter) {
  // With no view, every view item is unchecked instead of checking index 2.
  if (view == kViewNone) {
    UncheckGroup(views_);
  } else {
    CheckIndex(views_, view);
  }
  CheckIndex(groups_, group);
  CheckIndex(statuses_, filter);
  CheckIndex(eventStatuses_, eventFilter);
}

void TDualFiltersBase::ReadCommonChoices(int& view, int& group, int& filter,
                                         int& eventFilter) const {
  // Each current value is passed as the fallback, so a group with nothing checked keeps it.
  view = CheckedIndex(views_, view);
  group = CheckedIndex(groups_, group);
  filter = CheckedIndex(statuses_, filter);
  eventFilter = CheckedIndex(eventStatuses_, eventFilter);
}

void TDualFiltersBase::LocalizeCommon() {
  LocalizeBars();
  SetItemTexts({
      {viewMenu_, "BtTransactions", GetLocalizedText(1011, QStringLiteral("Transactions"))},
      {viewMenu_, "BtEvents", GetLocalizedText(1110, QStringLiteral("Events and tasks"))},
  });
  LocalizeTransactionStatusItems(filtersMenu_);
  LocalizeEventStatusItems(eventFiltersMenu_);
  dateFrame_->Localize();
  // Fitting comes last because the captions' widths depend on the texts set above.
  FitCaptions();
}
