/*
 * Builds the Calendar page. The accounts panel sits on the left of a splitter, the calendar tool
 * bar on top, and the calendar frame in a grid panel on the right. Init binds the tool bar, the
 * grid and the accounts panel to the page's receiver and to sections derived from Section().
 * Children post Notices::kRebuild, and OnNotice answers with RefreshData. RefreshData reads the
 * chosen accounts and currency and the tool bar's look, grouping, period and status filters,
 * pushes them into the calendar frame, and then updates the accounts panel's balance day and
 * width.
 */
#include "ui/calendar/calendar_view_frame.h"

#include <QSplitter>
#include <QVBoxLayout>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/calendar/calendar_filters_frame.h"
#include "ui/calendar/calendar_frame.h"
#include "ui/calendar/calendar_grid.h"
#include "ui/calendar/calendar_icons.h"
#include "ui/register/accounts_panel.h"

namespace {

// Smallest width of the grid panel in pixels, so a wide stored accounts panel cannot squeeze the
// grid out of view.
constexpr int kMinGridWidth = 280;

}  // namespace

TCalendarViewFrame::TCalendarViewFrame(TSession& session, QWidget* parent)
    : TAccountsPanelHost(session, parent, QStringLiteral("CalendarView"), false,
                         TStoredWidth::kAsStored) {
  setObjectName(QStringLiteral("CalendarViewFrame1"));
  BuildAccountsButton(Calendar::ToolIcon(Calendar::TToolImage::kPanel));
  toolBar_ = new TCalendarFiltersFrame(TopPanel());
  AddToolBar(toolBar_);

  QVBoxLayout* left = BuildAccountsSide(QMargins(8, 0, 0, 8));
  accounts_ = AccountsPanel::Create(session, LeftPanel());
  left->addWidget(accounts_->Widget());
  gridPanel_ = new QWidget(Splitter());
  gridPanel_->setObjectName(QStringLiteral("GridPanel"));
  // However wide a stored accounts panel, the grid stays in view.
  gridPanel_->setMinimumWidth(kMinGridWidth);
  auto* grid = new QVBoxLayout(gridPanel_);
  grid->setContentsMargins(8, 0, 8, 8);
  calendar_ = new TCalendarFrame(session, gridPanel_);
  grid->addWidget(calendar_);
  AddMainPart(gridPanel_);
}

TCalendarViewFrame::~TCalendarViewFrame() = default;

void TCalendarViewFrame::Init() {
  // Each child gets its own settings section built from the page's section, for example Section()
  // + "_Filters".
  toolBar_->Init(Receiver(), Session().Database(), Section() + QStringLiteral("_Filters"));
  calendar_->Init(Receiver(), Section() + QStringLiteral("_Calendar"), false);
  accounts_->Init(Receiver());
  InitAccountsPanel();
}

void TCalendarViewFrame::Activate() {
  // A stored width is applied as it is; the splitter keeps the grid in view.
  ReadAccountsSettings();
  toolBar_->Activate();
  accounts_->SetShowHidden(ShowHiddenAccounts());
  BuildAccountsMenu();
  // The layout request goes through the notice queue, like the rebuilds, before the grid takes the
  // focus.
  PostNotice(Receiver(), Notices::kLayout);
  calendar_->Grid().setFocus();
}

void TCalendarViewFrame::Done() {
  StoreAccountsPanel();
  accounts_->Done();
  toolBar_->Done();
  calendar_->Done();
}

void TCalendarViewFrame::Localize() {
  LocalizeAccountsMenu();
  toolBar_->Localize();
  calendar_->Localize();
  accounts_->Localize();
}

void TCalendarViewFrame::OnNotice(const TNotice& notice) {
  switch (notice.message) {
    case Notices::kRebuild:
      RefreshData();
      break;
    case Notices::kShowFilters:
      ShowFilterPanel(notice.lParam == 1);
      break;
    default:
      break;
  }
}

void TCalendarViewFrame::RefreshData() {
  std::set<uint64_t> accounts;
  uint64_t currency = 0;
  // Fills the chosen account ids and the currency in which the grid's sums are shown.
  accounts_->GetSelectedAccounts(accounts, currency);
  // The look and the grouping are passed to the calendar frame before ApplyFilters gives it the
  // accounts, the period and the status filters.
  calendar_->SetMode(toolBar_->ShowsTransactions(), toolBar_->ShowsEvents(),
                     toolBar_->State().showBalance, toolBar_->State().showCashFlow,
                     toolBar_->GetCellHeight());
  const int group = toolBar_->State().groupMode;
  // The tool bar's single group mode becomes four flags with at most one set. A mode matching none
  // of the four, such as no grouping, leaves all four false.
  calendar_->SetGrouping(
      group == TCalendarFiltersState::kByCategory, group == TCalendarFiltersState::kByFamily,
      group == TCalendarFiltersState::kByPayee, group == TCalendarFiltersState::kByProject);
  calendar_->ApplyFilters(accounts, toolBar_->IsStatusFilterOn(), toolBar_->Begin(),
                          toolBar_->End(), currency, uint8_t(toolBar_->GetStatusFilter()),
                          toolBar_->IsEventStatusFilterOn(),
                          uint8_t(toolBar_->GetEventStatusFilter()));
  // The panel's balances are taken on the period's last day. The panel's width is fitted
  // afterwards through a callback that asks it for its fitting width.
  accounts_->SetBalanceDay(ShowHiddenAccounts(), toolBar_->End());
  FitAccountsPanel([this] { return accounts_->FittingWidth(); });
}

void TCalendarViewFrame::ShowFilterPanel(bool show) {
  calendar_->ShowFilterPanel(show);
  // Showing or hiding the side bar also posts a rebuild, so the grid is refilled through OnNotice.
  PostNotice(Receiver(), Notices::kRebuild);
}

void TCalendarViewFrame::ExecuteAction(int code) {
  // The same code goes to both the grid and the tool bar, and each acts only on the codes it
  // knows.
  calendar_->ExecuteAction(code);
  toolBar_->ExecuteAction(code);
}

void TCalendarViewFrame::Print() {
  // The painter, the canvas, the running vertical position (by reference) and the unit go straight
  // to the calendar frame's Print.
  PrintPage([this](QPainter& painter, VTUtils::IPrintCanvas& canvas, int& position, int unit) {
    calendar_->Print(painter, canvas, position, unit);
  });
}

void TCalendarViewFrame::SelectAccount(uint64_t accountId) { accounts_->SelectAccount(accountId); }

// Changing the hidden-accounts choice only recomputes the panel's balances at the period's end;
// the grid is not rebuilt here.
void TCalendarViewFrame::ShowHiddenAccountsChanged() {
  accounts_->SetBalanceDay(ShowHiddenAccounts(), toolBar_->End());
}
