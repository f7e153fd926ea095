/*
 * Builds the calendar tool bar on top of TDualFiltersBase and keeps its choices in a
 * TCalendarFiltersState. The constructor adds the cash-flow and running-balance check items and a
 * cell-height submenu to the view menu. Init loads the state from the owner's settings section,
 * and ShowChoices copies it into the menus. ReadMenus copies the menus' check marks back into the
 * state. Activate applies everything and writes to the shared period only once the frame is bound,
 * and Done saves the switches before unbinding.
 */
#include "ui/calendar/calendar_filters_frame.h"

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
using S = TCalendarFiltersState;

// These two arrays run in parallel: kCellNames[i] is the menu item whose text and value is
// kCellHeights[i]. The loops below use a literal 4 for their length.
const char* const kCellNames[] = {"BtCell100", "BtCell200", "BtCell300", "BtCell500"};
// These are the same four heights that TCalendarFiltersState::ValidCellHeight accepts, so a loaded
// height always matches exactly one item.
const int kCellHeights[] = {80, 200, 300, 500};

// The tool bar's images by their numbers.
QIcon Image(int index) {
  // Indexes 10..12 are the transaction status faces and 13..15 the event status faces, matching
  // FiltersImage (9 + filterMode) and EventFiltersImage (12 + eventFilterMode). For example,
  // filterMode 2 gives 11, which is kCleared. Index 9 and any unlisted index show the plain filter
  // icon.
  switch (index) {
    case 2:
      return Calendar::ToolIcon(TToolImage::kList);
    case 3:
      return Calendar::ToolIcon(TToolImage::kCategories);
    case 4:
      return Calendar::ToolIcon(TToolImage::kFamily);
    case 5:
      return Calendar::ToolIcon(TToolImage::kPayee);
    case 6:
      return Calendar::ToolIcon(TToolImage::kCellHeight);
    case 7:
      return Calendar::ToolIcon(TToolImage::kView);
    case 8:
      return Calendar::ToolIcon(TToolImage::kProjects);
    case 10:
      return Calendar::ToolIcon(TToolImage::kUncleared);
    case 11:
      return Calendar::ToolIcon(TToolImage::kCleared);
    case 12:
      return Calendar::ToolIcon(TToolImage::kReconciled);
    case 13:
      return Calendar::ToolIcon(TToolImage::kFailed);
    case 14:
      return Calendar::ToolIcon(TToolImage::kInProgress);
    case 15:
      return Calendar::ToolIcon(TToolImage::kCompleted);
    default:
      return Calendar::ToolIcon(TToolImage::kFilter);
  }
}

}  // namespace

// The {2, 3, 4, 5, 8} list matches the table in TCalendarFiltersState::GroupImage, so both map a
// grouping to the same image index.
TCalendarFiltersFrame::TCalendarFiltersFrame(QWidget* parent)
    : TDualFiltersBase(parent, false, {Image, {2, 3, 4, 5, 8}, 9, 12, 9, 3}) {
  setObjectName(QStringLiteral("CalendarFiltersFrame1"));
  layout()->setSpacing(0);

  viewMenu_->addSeparator()->setObjectName(QStringLiteral("N2"));
  for (const char* name : {"BtCashFlow", "BtBalance"}) {
    // Each strip toggle goes through MenuClicked, as the cell-height items do.
    connect(AddCheckItem(viewMenu_, name), &QAction::triggered, this, [this] { MenuClicked(); });
  }
  viewMenu_->addSeparator()->setObjectName(QStringLiteral("N1"));
  cellHeightMenu_ = new QMenu(viewMenu_);
  cellHeightMenu_->setObjectName(QStringLiteral("CellHeightMenu"));
  QAction* cellHeight = viewMenu_->addMenu(cellHeightMenu_);
  cellHeight->setObjectName(QStringLiteral("BtCellHeight"));
  cellHeight->setIcon(Image(6));
  // The four height items share this group. A QActionGroup is exclusive by default, so checking
  // one height unchecks the others.
  heights_ = new QActionGroup(this);
  for (int i = 0; i < 4; ++i) {
    QAction* item = AddCheckItem(cellHeightMenu_, kCellNames[i], heights_);
    item->setText(QString::number(kCellHeights[i]));
    connect(item, &QAction::triggered, this, [this] { MenuClicked(); });
  }

  view_->setIcon(Image(7));
  // Before Init, the menus show the state's defaults: events view, both strips on and height 80.
  ShowChoices();
}

void TCalendarFiltersFrame::Init(const TNoticeTarget& owner, dalvo::TDalvoDB& database,
                                 const QString& section) {
  // A second Init while bound is ignored, so the section cannot be switched without Done first.
  if (bound_) return;
  BindPeriod(database, true);
  owner_ = owner;
  // Load never reads filterPanelOpen, so the side bar always starts closed after Init.
  state_.filterPanelOpen = false;
  // The state must be loaded before ShowChoices so that the menus show the stored values rather
  // than the defaults.
  state_.Load(GetSettings(), section);
  ShowChoices();
  Localize();
  bound_ = true;
}

void TCalendarFiltersFrame::Activate() {
  // The flag is set even when not yet bound. An Activate before Init then only records it and
  // returns.
  sharedPeriod_ = true;
  if (!bound_) return;
  ApplyAll();
  ShowSharedPeriod();
  FitCaptions();
}

void TCalendarFiltersFrame::Done() {
  // The switches are saved only while bound, and before Unbind.
  if (bound_) state_.SaveSwitches(GetSettings());
  Unbind();
}

void TCalendarFiltersFrame::Localize() {
  SetItemTexts({
      {viewMenu_, "BtCellHeight", GetLocalizedText(24004, QStringLiteral("Cell height"))},
      {viewMenu_, "BtCashFlow", GetLocalizedText(23020, QStringLiteral("Cash flow"))},
      {viewMenu_, "BtBalance", GetLocalizedText(23012, QStringLiteral("Running balance"))},
  });
  LocalizeCommon();
}

void TCalendarFiltersFrame::ExecuteAction(int code) {
  dateFrame_->ExecuteAction(code);
  // Every code goes to the date frame first. Code 7 also posts kToggleFilters to this frame's own
  // receiver.
  if (code == 7) PostNotice(self_, kToggleFilters);
}

// One side bar serves both Filters buttons.
void TCalendarFiltersFrame::ToggleFilters(const TNotice& /*notice*/) {
  // Both Filters buttons mirror one flag, so their checked states never differ.
  state_.filterPanelOpen = !state_.filterPanelOpen;
  filters_->setChecked(state_.filterPanelOpen);
  eventFilters_->setChecked(state_.filterPanelOpen);
  TellFiltersShown(state_.filterPanelOpen);
  // ApplyFilterModes returns early while the panel is open. The status filters are therefore
  // stored only when it closes.
  if (bound_) state_.ApplyFilterModes(GetSettings());
  // While open, both faces fall back to image 9.
  ShowImages();
}

void TCalendarFiltersFrame::WriteChoices(Settings::CSettingsStorage& settings) const {
  // ApplyViewMode writes nothing for kViewNone, so the stored view stays as it was.
  state_.ApplyViewMode(settings);
  state_.ApplyGroupMode(settings);
  state_.ApplyFilterModes(settings);
}

// The menus' check marks into the state.
void TCalendarFiltersFrame::ReadMenus() {
  ReadCommonChoices(state_.view, state_.groupMode, state_.filterMode, state_.eventFilterMode);
  state_.showCashFlow = FindItem(viewMenu_, "BtCashFlow")->isChecked();
  state_.showBalance = FindItem(viewMenu_, "BtBalance")->isChecked();
  // If no height item is checked, cellHeight keeps its previous value. If several are checked, the
  // last one in the array wins.
  for (int i = 0; i < 4; ++i) {
    if (FindItem(cellHeightMenu_, kCellNames[i])->isChecked()) state_.cellHeight = kCellHeights[i];
  }
}

void TCalendarFiltersFrame::ShowChoices() {
  ShowCommonChoices(state_.view, state_.groupMode, state_.filterMode, state_.eventFilterMode);
  FindItem(viewMenu_, "BtCashFlow")->setChecked(state_.showCashFlow);
  FindItem(viewMenu_, "BtBalance")->setChecked(state_.showBalance);
  for (int i = 0; i < 4; ++i)
    FindItem(cellHeightMenu_, kCellNames[i])->setChecked(state_.cellHeight == kCellHeights[i]);
  ShowImages();
}

void TCalendarFiltersFrame::ShowImages() {
  group_->setIcon(Image(state_.GroupImage()));
  filters_->setIcon(Image(state_.FiltersImage()));
  eventFilters_->setIcon(Image(state_.EventFiltersImage()));
}
