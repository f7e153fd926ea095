/*
 * The modal transactions window, which works in two modes. ShowFiltered binds the filters tool bar
 * and the register and keeps the accounts and the currency. Each rebuild then loads the register
 * from the tool bar's period, view, grouping and status filters. ShowList hides the tool bar and
 * shows a list given by the caller, under its own settings section; after the first fill, each
 * rebuild reads that list back from the database. givenList_ chooses the mode in Rebuild,
 * ToolBarAction and OnNotice.
 */
#include "ui/calendar/form_transactions.h"

#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/frame_transactions_filters.h"
#include "ui/common/page_view_list_notices.h"
#include "ui/register/register_tree_view.h"
#include "ui/register/transactions_frame.h"

namespace {

QString WindowTitle() { return GetLocalizedText(1011, QStringLiteral("Transactions")); }

}  // namespace

TFormTransactions::TFormTransactions(TSession& session, QWidget* owner)
    : TDayWindowBase(owner, QStringLiteral("TransactionsForm")), session_(session) {
  setObjectName(QStringLiteral("FormTransactions"));
  setMinimumSize(700, 470);
  toolBar_ = new TFrameTransactionsFilters(this);
  toolBar_->setObjectName(QStringLiteral("FrameTransactionsFilters1"));
  Layout()->addWidget(toolBar_);
  register_ = new TTransactionsFrame(session, this);
  Layout()->addWidget(register_, 1);
  // Close ends the modal loop with kCloseResult.
  connect(register_, &TTransactionsFrame::CloseClicked, this, [this] { done(kCloseResult); });
  AddToolBarShortcuts();
}

TFormTransactions::~TFormTransactions() = default;

void TFormTransactions::ShowFiltered(dalvo::ADate first, dalvo::ADate last,
                                     const std::set<uint64_t>& accounts, uint64_t currencyId) {
  Prepare(WindowTitle());
  register_->Init(Receiver(), Section(), false, true, false);
  toolBar_->Init(Receiver(), session_.Database(), Section(), false);
  toolBar_->Localize();
  register_->Localize();
  // The mode, the accounts and the currency are set before the rebuild notice is posted, so the
  // first Rebuild sees them.
  givenList_ = false;
  accounts_ = accounts;
  currencyId_ = currencyId;
  toolBar_->SetDateRange(first, last);
  PostNotice(Receiver(), Notices::kRebuild);
  exec();
}

int TFormTransactions::ShowList(const dalvo::TTransactions& transactions, uint8_t progressFlag,
                                uint64_t currencyId) {
  // A section of its own keeps the given-list window's stored settings apart from those of the
  // filtered window.
  SetSection(QStringLiteral("TransactionsForm_ExternalData"));
  Prepare(WindowTitle());
  register_->Init(Receiver(), Section(), true, false, false);
  register_->Localize();
  // Margins are set only if a layout exists.
  if (auto* layout = this->layout()) layout->setContentsMargins(8, 8, 8, 8);
  toolBar_->hide();
  givenList_ = true;
  currencyId_ = currencyId;
  transactions_ = transactions;
  progressFlag_ = progressFlag;
  PostNotice(Receiver(), Notices::kRebuild);
  // The caller receives the dialog's result, for example kCloseResult after the Close button.
  return exec();
}

QWidget* TFormTransactions::ListTree() const { return register_->TreeView(); }

// A given list has no tool bar to move or filter.
void TFormTransactions::ToolBarAction(int code) {
  if (!givenList_) toolBar_->ExecuteAction(code);
}

void TFormTransactions::OnNotice(const TNotice& notice) {
  if (notice.message == Notices::kSelectionChanged) {
    // The selection total goes to the tool bar only in filtered mode, where the bar is shown. A
    // selection change is never forwarded to the register.
    if (!givenList_) toolBar_->SetTotalText(register_->GetSelectionTotalText());
    return;
  }
  ForwardListNotice(notice, *register_, Receiver());
}

void TFormTransactions::Rebuild() {
  if (IsClosed()) return;
  if (givenList_) {
    // The first fill shows the list as given; later ones follow a change.
    if (filled_) RereadList();
    filled_ = true;
    // A given list always gets the same fixed view, group and list options. Only the third list
    // option depends on progressFlag_ being nonzero.
    register_->SetViewOptions(false, false, false, false, true, true);
    register_->SetGroupOptions(false, false, false, false, false, false);
    register_->SetListOptions(false, true, progressFlag_ != 0, false, true, false);
    register_->ShowTransactions(transactions_, currencyId_);
    return;
  }
  const TTransactionsFiltersState& state = toolBar_->State();
  register_->SetViewOptions(false, state.showIncomeExpense, state.showTransfers, state.showLoans,
                            state.showTotal, true);
  const int grouping = state.grouping;
  // The grouping value becomes one flag among five, split included. The last argument passes the
  // state's groupNames.
  register_->SetGroupOptions(grouping == TTransactionsFiltersState::kByCategory,
                             grouping == TTransactionsFiltersState::kByFamily,
                             grouping == TTransactionsFiltersState::kByPayee,
                             grouping == TTransactionsFiltersState::kByProject,
                             grouping == TTransactionsFiltersState::kBySplit, state.groupNames);
  // The register queries its own data from the kept accounts and currency and the tool bar's
  // period and status filter.
  register_->LoadTransactions(accounts_, toolBar_->IsStatusFilterOn(), toolBar_->Begin(),
                              toolBar_->End(), currencyId_, uint8_t(toolBar_->GetStatusFilter()));
}

// The list the caller gave is a snapshot; after a change through the
// register its stored transactions are read again by id: gone ones leave,
// changed ones take their new values (converted anew by one query over the
// days they now have), and nothing is added. Planned copies stay as given.
void TFormTransactions::RereadList() {
  dalvo::TDataBase& database = session_.Database();
  // Holds the current date of each non-planned transaction still stored, by id. An id whose entry
  // is missing, or is not a transaction, is left out and so removed below.
  std::map<uint64_t, dalvo::ADate> stored;
  for (const dalvo::TTransaction& t : transactions_) {
    if (t.plannedCopy) continue;
    const dalvo::TBaseEntry* entry = database.GetEntry(t.header.id, dalvo::kTableTransactions);
    if (const auto* now = dynamic_cast<const dalvo::TTransaction*>(entry))
      stored[t.header.id] = now->date;
  }
  std::map<uint64_t, dalvo::TTransaction> fresh;
  if (!stored.empty()) {
    dalvo::ADate first = stored.begin()->second;
    dalvo::ADate last = first;
    // The map is ordered by id, not by date, so the dates are scanned for the range. For example,
    // current dates of the 3rd, 10th and 7th give one query over the 3rd to the 10th.
    for (const auto& [id, day] : stored) {
      first = std::min(first, day);
      last = std::max(last, day);
    }
    dalvo::TTransactions found;
    dalvo::TTransactionQuery query;
    query.result = &found;
    query.currency = currencyId_;
    query.firstDay = first;
    query.lastDay = last;
    database.GetTransactions(std::move(query));
    for (dalvo::TTransaction& t : found) {
      // The query can return other transactions in the range. Only non-planned ones whose id was
      // in the list are kept; for a repeated id, emplace keeps the first.
      if (!t.plannedCopy && stored.count(t.header.id)) fresh.emplace(t.header.id, std::move(t));
    }
  }
  // Planned copies pass through untouched. Every other item is replaced by its fresh copy or
  // erased, and the list keeps its order.
  for (auto it = transactions_.begin(); it != transactions_.end();) {
    if (it->plannedCopy) {
      ++it;
      continue;
    }
    auto found = fresh.find(it->header.id);
    if (found == fresh.end()) {
      it = transactions_.erase(it);
    } else {
      *it = found->second;
      ++it;
    }
  }
}

void TFormTransactions::StoreSettings() {
  // Stores the tool bar's and the register's settings when the window's settings are stored.
  toolBar_->SaveSettings();
  register_->Done();
}
