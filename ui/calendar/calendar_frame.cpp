/*
 * Hosts a filter side bar, hidden at first, above a TCalendarGrid that draws the frame's own
 * TCalendarModel. The host calls Init, then SetMode and SetGrouping, which only store flags in the
 * model. ApplyFilters then builds a TCalendarFilters, rebuilds the model and tells the grid to lay
 * itself out again. Notices reach the frame through self_, and a kRebuild from the side bar or
 * after opening a day is passed on to the owner. A day opens through an optional process-wide hook
 * or else through a transactions or events window.
 */
#include "ui/calendar/calendar_frame.h"

#include <QVBoxLayout>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/calendar/calendar_grid.h"
#include "ui/calendar/calendar_printer.h"
#include "ui/calendar/form_events.h"
#include "ui/calendar/form_transactions.h"
#include "ui/common/frame_filters.h"

namespace {

// This function-local static is shared by every frame and is empty until SetDayOpener sets it.
TCalendarFrame::TDayOpener& DayOpener() {
  static TCalendarFrame::TDayOpener opener;
  return opener;
}

// These category kinds are handed to the side bar's Init and to SetCategoryType for the
// transactions and events views.
constexpr uint64_t kTransactionCategories = 4;
constexpr uint64_t kEventCategories = 10;

}  // namespace

void TCalendarFrame::SetDayOpener(TDayOpener opener) { DayOpener() = std::move(opener); }

TCalendarFrame::TCalendarFrame(TSession& session, QWidget* parent)
    : QWidget(parent), session_(session) {
  setObjectName(QStringLiteral("CalendarFrame1"));
  // The side bar gets self_ in Init, so its notices arrive at OnNotice.
  self_ = new TNoticeReceiver(this, [this](const TNotice& notice) { OnNotice(notice); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  filterPanel_ = new QWidget(this);
  filterPanel_->setObjectName(QStringLiteral("FilterPanel"));
  auto* panel = new QVBoxLayout(filterPanel_);
  panel->setContentsMargins(0, 0, 0, 6);
  filters_ = new TFrameFilters(filterPanel_);
  filters_->setObjectName(QStringLiteral("FrameFilters1"));
  panel->addWidget(filters_);
  filterPanel_->hide();
  layout->addWidget(filterPanel_);
  // The grid keeps a reference to model_ and reads it when painting, so the model must be rebuilt
  // before ModelRebuilt is called.
  grid_ = new TCalendarGrid(model_, session.Database(), this);
  layout->addWidget(grid_, 1);
  // A double click on a week row becomes OpenCurrentDay.
  connect(grid_, &TCalendarGrid::DayDoubleClicked, this, &TCalendarFrame::OpenCurrentDay);
}

TCalendarFrame::~TCalendarFrame() = default;

void TCalendarFrame::Init(const TNoticeTarget& owner, const QString& section, bool compact) {
  if (initialized_) return;
  // Hiding the panel again means a rebind starts with the side bar closed.
  filterPanel_->hide();
  owner_ = owner;
  section_ = section;
  model_.compact = compact;
  TFilterButtons buttons;
  buttons.favorites = true;
  buttons.transactionStatus = true;
  // The side bar's settings live in their own section, for example "CalendarView_Filters".
  filters_->Init(self_, session_.Database(), section_ + QStringLiteral("_Filters"),
                 kTransactionCategories, buttons);
  initialized_ = true;
}

void TCalendarFrame::Localize() {
  // Before Init, Localize does nothing.
  if (!initialized_) return;
  QFont font = grid_->font();
  font.setPointSize(GetSettings().FontSize);
  grid_->setFont(font);
  grid_->setAccessibleName(GetLocalizedText(1093, QStringLiteral("Calendar")));
  model_.LocalizeTexts();
  // The model takes its week start from the database header on each Localize.
  model_.SetFirstDayOfWeek(session_.Database().DbHeader().firstDayOfWeek);
  filters_->Localize();
  grid_->viewport()->update();
}

// Nothing is redrawn here. The flags take effect at the next ApplyFilters.
void TCalendarFrame::SetMode(bool showTransactions, bool showEvents, bool showBalance,
                             bool showCashFlow, int minCellHeight) {
  model_.showTransactions = showTransactions;
  model_.showEvents = showEvents;
  model_.showBalance = showBalance;
  model_.showCashFlow = showCashFlow;
  model_.minCellHeight = minCellHeight;
}

void TCalendarFrame::SetGrouping(bool byCategory, bool byFamily, bool byPayee, bool byProject) {
  model_.groupByCategory = byCategory;
  model_.groupByFamilyMember = byFamily;
  model_.groupByPayee = byPayee;
  model_.groupByProject = byProject;
}

bool TCalendarFrame::FilterPanelVisible() const { return !filterPanel_->isHidden(); }

void TCalendarFrame::ApplyFilters(const std::set<uint64_t>& accounts, bool statusFilterOn,
                                  dalvo::ADate first, dalvo::ADate last, uint64_t currency,
                                  uint8_t status, bool eventFilterOn, uint8_t eventStatus) {
  if (!initialized_) return;
  // The side bar's category type follows the view on every rebuild.
  if (model_.showTransactions) {
    filters_->SetCategoryType(true, false, kTransactionCategories, true, false);
  } else {
    filters_->SetCategoryType(false, true, kEventCategories, false, true);
  }
  Calendar::TCalendarFilters filters;
  filters.accounts = accounts;
  filters.currency = currency;
  filters.firstDay = first;
  filters.lastDay = last;
  filters.filterStatus = statusFilterOn;
  filters.status = status;
  filters.filterEventStatus = eventFilterOn;
  filters.eventStatus = eventStatus;
  // While the side bar is visible, its status and event status replace the values passed in, and
  // its categories, members, payees, projects, tags, favourites, priority and search are added.
  // Otherwise those fields keep the struct's defaults.
  if (FilterPanelVisible()) {
    using Kind = TFrameFilters::FilterKind;
    filters_->GetCategoryFilter(filters.categories);
    filters_->GetFamilyFilter(filters.familyMembers);
    filters_->GetPayeeFilter(filters.payees);
    filters_->GetProjectFilter(filters.projects);
    filters_->GetTagFilter(filters.tags);
    filters.filterFavourite = filters_->IsFilterOn(Kind::kFavorites);
    filters.favourite = filters_->FavoritesChecked() ? 1 : 0;
    filters.filterStatus = filters_->IsFilterOn(Kind::kTransactionStatus);
    filters.status = uint8_t(filters_->GetTransactionStatusFilter());
    filters.filterPriority = filters_->IsFilterOn(Kind::kPriority);
    filters.priority = uint8_t(filters_->GetPriorityFilter());
    filters.filterEventStatus = filters_->IsFilterOn(Kind::kEventStatus);
    filters.eventStatus = uint8_t(filters_->GetEventStatusFilter());
    // The search text is passed upper-cased.
    filters.searchText = filters_->GetSearchText().toUpper();
  }
  setCursor(Qt::WaitCursor);
  model_.Rebuild(session_.Database(), filters);
  unsetCursor();
  // The grid is laid out after the rebuild because the row count may have changed.
  grid_->ModelRebuilt();
}

void TCalendarFrame::Done() {
  filters_->Done();
  // Clearing initialized_ makes RequestRefresh and ApplyFilters no-ops until the next Init.
  owner_ = nullptr;
  initialized_ = false;
}

void TCalendarFrame::ShowFilterPanel(bool show) {
  filterPanel_->setVisible(show);
  if (show) {
    // The side bar is reloaded each time it is shown, and the search box, if it is found, takes
    // focus.
    filters_->Reload();
    if (QWidget* search = filters_->findChild<QWidget*>(QStringLiteral("EdSearch")))
      search->setFocus();
  }
}

void TCalendarFrame::ExecuteAction(int code) {
  if (code == 3) OpenCurrentDay();
}

void TCalendarFrame::RequestRefresh() {
  if (initialized_) PostNotice(owner_, Notices::kRebuild);
}

void TCalendarFrame::OnNotice(const TNotice& notice) {
  // A kRebuild posted by the side bar is passed on to the owner.
  if (notice.message == Notices::kRebuild) RequestRefresh();
}

void TCalendarFrame::OpenCurrentDay() {
  // The current cell comes from the grid. A null cell or a day outside the range opens nothing.
  const Calendar::TCalendarCell* cell = model_.CellAt(grid_->CurrentRow(), grid_->CurrentColumn());
  if (!cell || !cell->inRange) return;
  OpenDay(*cell);
  // The rebuild request goes through self_ and OnNotice to the owner.
  PostNotice(self_, Notices::kRebuild);
}

void TCalendarFrame::OpenDay(const Calendar::TCalendarCell& cell) {
  // A set hook replaces both windows completely.
  if (DayOpener()) {
    DayOpener()(*this, cell);
    return;
  }
  if (model_.showTransactions) {
    TFormTransactions window(session_, this);
    // The range is a single day, from cell.day to cell.day.
    window.ShowFiltered(cell.day, cell.day, model_.Accounts(), model_.Currency());
  } else {
    TFormEvents window(session_, this);
    window.ShowDayRange(cell.day, cell.day);
  }
}

void TCalendarFrame::Print(QPainter& painter, VTUtils::IPrintCanvas& canvas, int& position,
                           int unit) {
  // The printer uses the same model and the frame's font.
  Calendar::TCalendarPrinter printer{model_, session_.Database(), font()};
  printer.Print(painter, canvas, position, unit);
}
