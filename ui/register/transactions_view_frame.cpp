/*
 * Builds the Transactions page from three parts: the accounts panel, the transactions tool bar and
 * a TTransactionsFrame. Init binds all three to the page's receiver and section. Every notice from
 * the parts arrives in OnNotice. A rebuild request runs Reload, which reads the selected accounts
 * and the tool bar state, sets the register's options and fills it. A selection notice copies the
 * register's total text into the tool bar, and other notices are forwarded.
 */
#include "ui/register/transactions_view_frame.h"

#include <QSplitter>
#include <QVBoxLayout>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/frame_transactions_filters.h"
#include "ui/common/page_view_list_notices.h"
#include "ui/common/toolbar_images.h"
#include "ui/register/accounts_panel.h"
#include "ui/register/register_tree_view.h"
#include "ui/register/transactions_frame.h"

TTransactionsViewFrame::TTransactionsViewFrame(TSession& session, QWidget* parent)
    : TAccountsPanelHost(session, parent, QStringLiteral("TransactionsFrame"), true,
                         TStoredWidth::kClamped) {
  setObjectName(QStringLiteral("TransactionsViewFrame1"));
  BuildAccountsButton(ToolbarImage(QStringLiteral("AccountsPanel")));
  toolBar_ = new TFrameTransactionsFilters(TopPanel());
  toolBar_->setObjectName(QStringLiteral("FrameTransactionsFilters1"));
  AddToolBar(toolBar_);

  QVBoxLayout* left = BuildAccountsSide(QMargins(13, 5, 0, 5));
  accounts_ = AccountsPanel::Create(session, LeftPanel());
  left->addWidget(accounts_->Widget());
  register_ = new TTransactionsFrame(session, Splitter());
  // The register's command states drive the page's action states.
  connect(register_, &TListFrameBase::CommandStatesChanged, this, &TPageFrame::ActionStatesChanged);
  AddMainPart(register_);
}

TTransactionsViewFrame::~TTransactionsViewFrame() = default;

void TTransactionsViewFrame::Init() {
  toolBar_->Init(Receiver(), Session().Database(), Section(), true);
  accounts_->Init(Receiver());
  // Bound as the main page: buttons shown, no Close button, not scheduled.
  register_->Init(Receiver(), Section(), false, false, false);
  InitAccountsPanel();
}

void TTransactionsViewFrame::Activate() {
  ReadAccountsSettings();
  toolBar_->Activate();
  accounts_->SetShowHidden(ShowHiddenAccounts());
  BuildAccountsMenu();
  PostNotice(Receiver(), Notices::kLayout);
  register_->TreeView()->setFocus();
}

void TTransactionsViewFrame::Reload() {
  std::set<uint64_t> accounts;
  uint64_t currency = 0;
  // Gives the selected accounts and the currency to show them in.
  accounts_->GetSelectedAccounts(accounts, currency);
  const TTransactionsFiltersState& state = toolBar_->State();
  // This page never groups by day.
  register_->SetViewOptions(false, state.showIncomeExpense, state.showTransfers, state.showLoans,
                            state.showTotal, toolBar_->ShowFutureTransactions());
  const int grouping = state.grouping;
  // The tool bar holds one grouping, so at most one of these five is on. Description grouping
  // comes from its own switch, state.groupNames.
  register_->SetGroupOptions(grouping == TTransactionsFiltersState::kByCategory,
                             grouping == TTransactionsFiltersState::kByFamily,
                             grouping == TTransactionsFiltersState::kByPayee,
                             grouping == TTransactionsFiltersState::kByProject,
                             grouping == TTransactionsFiltersState::kBySplit, state.groupNames);
  register_->LoadTransactions(accounts, toolBar_->IsStatusFilterOn(), toolBar_->Begin(),
                              toolBar_->End(), currency, uint8_t(toolBar_->GetStatusFilter()));
  // The account balances follow the end of the tool bar's period.
  accounts_->SetBalanceDay(ShowHiddenAccounts(), toolBar_->End());
  FitAccountsPanel([this] { return accounts_->FittingWidth(); });
}

void TTransactionsViewFrame::Done() {
  StoreAccountsPanel();
  toolBar_->SaveSettings();
  accounts_->Done();
  register_->Done();
}

void TTransactionsViewFrame::Localize() {
  LocalizeAccountsMenu();
  toolBar_->Localize();
  accounts_->Localize();
  register_->Localize();
}

void TTransactionsViewFrame::OnNotice(const TNotice& notice) {
  switch (notice.message) {
    case Notices::kSelectionChanged:
      toolBar_->SetTotalText(register_->GetSelectionTotalText());
      break;
    case Notices::kRebuild:
      // Every rebuild request, from any part, goes through the same Reload.
      Reload();
      break;
    default:
      ForwardListNotice(notice, *register_, Receiver());
      break;
  }
}

void TTransactionsViewFrame::ExecuteAction(int code) {
  register_->ExecuteAction(code);
  toolBar_->ExecuteAction(code);
}

bool TTransactionsViewFrame::CanExecuteAction(int code) const {
  return register_->CanExecuteAction(code);
}

void TTransactionsViewFrame::Print() {
  PrintPage([this](QPainter&, VTUtils::IPrintCanvas& canvas, int& position, int unit) {
    register_->Print(canvas, position, unit);
  });
}

void TTransactionsViewFrame::SelectAccount(uint64_t accountId) {
  accounts_->SelectAccount(accountId);
}

void TTransactionsViewFrame::ShowHiddenAccountsChanged() {
  // Recomputes the balances with the new hidden-accounts setting, without refilling the register.
  accounts_->SetBalanceDay(ShowHiddenAccounts(), toolBar_->End());
}
