/*
 * The Today page's tool bar, built on TDualFiltersBase with its own View menu items (all days, a
 * date sorting submenu, the column chooser) and an Actions button. Menu state and
 * TTodayFiltersState are kept in step both ways: ReadMenus copies the checked items into the
 * state, ShowChoices puts the state back into the menus, and ShowImages picks each button's icon
 * from numbers the state derives. Init binds the frame to an owner, the database's period and a
 * settings section and must come before Activate, which does nothing until then; Done saves two
 * switches and unbinds.
 */
#include "ui/calendar/today_filters_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include "services/process_services.h"
#include "ui/calendar/calendar_icons.h"
#include "ui/common/date_frame.h"
#include "ui/common/filters_toolbar_parts.h"

using namespace FiltersToolBar;

namespace {

using Calendar::TToolImage;
using S = TTodayFiltersState;

// The tool bar's images by their numbers.
QIcon Image(int index) {
  // The numbers are the ones TTodayFiltersState's image methods return; 11 and any number not
  // listed here fall to the plain filter image, so an open side bar or an unset status shows that
  // image.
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

}  // namespace

TTodayFiltersFrame::TTodayFiltersFrame(QWidget* parent)
    : TDualFiltersBase(parent, true, {Image, {2, 3, 4, 5, 19}, 12, 15, 11, 3}) {
  setObjectName(QStringLiteral("TodayFiltersFrame1"));
  layout()->setSpacing(0);
  // Every period change is the shared period from the start.
  sharedPeriod_ = true;

  viewMenu_->addSeparator()->setObjectName(QStringLiteral("N2"));
  // Each new item reports its clicks through MenuClicked, the same path the base's own choices
  // take.
  connect(AddCheckItem(viewMenu_, "BtAllDays"), &QAction::triggered, this,
          [this] { MenuClicked(); });
  dateSortMenu_ = new QMenu(viewMenu_);
  dateSortMenu_->setObjectName(QStringLiteral("DateSortMenu"));
  QAction* dateSort = viewMenu_->addMenu(dateSortMenu_);
  dateSort->setObjectName(QStringLiteral("BtDateSort"));
  // The action group holds the two sort items, so that checking one clears the other.
  sorting_ = new QActionGroup(this);
  for (const char* name : {"BtAscending", "BtDescending"}) {
    connect(AddCheckItem(dateSortMenu_, name, sorting_), &QAction::triggered, this,
            [this] { MenuClicked(); });
  }
  viewMenu_->addSeparator()->setObjectName(QStringLiteral("N1"));
  AddCustomizeColumnsItem(Image(7));

  view_->setIcon(Image(8));
  AddActionsButton(Image(12), false);
  // Runs with the default state, so the menus show something sensible before Init loads the stored
  // choices.
  ShowChoices();
}

void TTodayFiltersFrame::Init(const TNoticeTarget& owner, dalvo::TDalvoDB& database,
                              const QString& section) {
  // A second Init before Done is ignored, which keeps the owner and section of the first binding.
  if (bound_) return;
  owner_ = owner;
  // Both side bars start closed at every binding, whatever they were before, because Load reads no
  // panel flags.
  state_.transactionPanelOpen = false;
  state_.eventPanelOpen = false;
  filters_->setChecked(false);
  eventFilters_->setChecked(false);
  BindPeriod(database, false);
  state_.Load(GetSettings(), section);
  ShowChoices();
  Localize();
  // Set last, so the ShowChoices and Localize calls above send no notices to the owner.
  bound_ = true;
}

void TTodayFiltersFrame::Activate() {
  if (!bound_) return;
  // Reapplies the choices and the shared period, then tells the owner whether Actions is down; the
  // header states this notice goes out at every Activate.
  ApplyAll();
  ShowSharedPeriod();
  FitCaptions();
  TellActionsShown();
}

void TTodayFiltersFrame::Done() {
  // Only "AllDays" and "DateSorting" are written here; the other keys are written through
  // WriteChoices as they change. Unbind runs even if Init never did.
  if (bound_) state_.SaveSwitches(GetSettings());
  Unbind();
}

void TTodayFiltersFrame::Localize() {
  // Items are found by object name, so these names must match those given in the constructor.
  SetItemTexts({
      {viewMenu_, "BtAllDays", GetLocalizedText(32007, QStringLiteral("All days"))},
      {viewMenu_, "BtDateSort", GetLocalizedText(32008, QStringLiteral("Date sorting"))},
      {dateSortMenu_, "BtAscending", GetLocalizedText(32009, QStringLiteral("Ascending"))},
      {dateSortMenu_, "BtDescending", GetLocalizedText(32010, QStringLiteral("Descending"))},
  });
  // The base's own items (view, group, filters and so on) get their texts here.
  LocalizeCommon();
}

void TTodayFiltersFrame::ExecuteAction(int code) { dateFrame_->ExecuteAction(code); }

// lParam 0: the events list's side bar; otherwise the register's.
void TTodayFiltersFrame::ToggleFilters(const TNotice& notice) {
  // Any nonzero lParam counts as the register's side bar, for example 1 or 7 alike.
  const int tag = notice.lParam == 0 ? 0 : 1;
  state_.TogglePanel(tag);
  const bool open = tag == 0 ? state_.eventPanelOpen : state_.transactionPanelOpen;
  (tag == 0 ? eventFilters_ : filters_)->setChecked(open);
  if (bound_) {
    TellFiltersShown(open);
    // Written only while bound; ApplyFilterModes skips a mode whose side bar is open, so opening
    // the register's side bar leaves "FilterMode" as last stored.
    state_.ApplyFilterModes(GetSettings());
  }
  // Runs even when unbound so the button icon follows the toggle; an open side bar always shows
  // image 11.
  ShowImages();
}

void TTodayFiltersFrame::WriteChoices(Settings::CSettingsStorage& settings) const {
  // "ViewMode" is left alone while the view is kViewNone.
  state_.ApplyViewMode(settings);
  state_.ApplyGroupMode(settings);
  state_.ApplyFilterModes(settings);
}

void TTodayFiltersFrame::ReadMenus() {
  ReadCommonChoices(state_.view, state_.groupMode, state_.filterMode, state_.eventFilterMode);
  state_.allDays = FindItem(viewMenu_, "BtAllDays")->isChecked();
  // If neither sort item is checked, the previous sorting value is kept.
  if (FindItem(dateSortMenu_, "BtAscending")->isChecked()) {
    state_.sorting = S::kAscending;
  } else if (FindItem(dateSortMenu_, "BtDescending")->isChecked()) {
    state_.sorting = S::kDescending;
  }
}

void TTodayFiltersFrame::ShowChoices() {
  ShowCommonChoices(state_.view, state_.groupMode, state_.filterMode, state_.eventFilterMode);
  FindItem(viewMenu_, "BtAllDays")->setChecked(state_.allDays);
  // A stored "DateSorting" such as 5 loads as kSortingNone and leaves both items unchecked; the
  // sort icon then shows descending, since DateSortImage gives 9 only for ascending.
  if (state_.sorting == S::kSortingNone) {
    UncheckGroup(sorting_);
  } else {
    FindItem(dateSortMenu_, "BtAscending")->setChecked(state_.sorting == S::kAscending);
    FindItem(dateSortMenu_, "BtDescending")->setChecked(state_.sorting == S::kDescending);
  }
  ShowImages();
}

void TTodayFiltersFrame::ShowImages() {
  // For example group mode 2 gives image 4 (family); a closed register side bar with filter mode 2
  // gives 14 (cleared); event filter mode 3 gives 18 (completed).
  group_->setIcon(Image(state_.GroupImage()));
  FindItem(viewMenu_, "BtDateSort")->setIcon(Image(state_.DateSortImage()));
  filters_->setIcon(Image(state_.FiltersImage()));
  eventFilters_->setIcon(Image(state_.EventFiltersImage()));
}
