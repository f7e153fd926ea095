/*
 * Creates the accounts panel of the Transactions page: a factory installed with SetFactory is
 * tried first, and the wrapper around the directories area's TAccountsFrame is the fallback. The
 * wrapper passes each interface call on to its frame.
 */
#include "ui/register/accounts_panel.h"

#include "ui/directories/accounts_frame.h"

namespace {

AccountsPanel::TFactory& Factory() {
  // A function-local static is built at its first use, whatever order other statics are
  // initialised in.
  static AccountsPanel::TFactory factory;
  return factory;
}

}  // namespace

void AccountsPanel::SetFactory(TFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<IAccountsPanel> AccountsPanel::Create(TSession& session, QWidget* parent) {
  if (Factory()) {
    // A factory that gives back null also falls back to the frame panel.
    if (auto panel = Factory()(session, parent)) return panel;
  }
  return std::make_unique<TAccountsFramePanel>(session, parent);
}

TAccountsFramePanel::TAccountsFramePanel(TSession& session, QWidget* parent)
    : frame_(new TAccountsFrame(session, parent)) {
  frame_->setObjectName(QStringLiteral("AccountsFrame1"));
}

QWidget* TAccountsFramePanel::Widget() { return frame_; }

void TAccountsFramePanel::Init(const TNoticeTarget& owner) { frame_->Init(owner); }

void TAccountsFramePanel::Localize() { frame_->Localize(); }

void TAccountsFramePanel::Done() { frame_->Done(); }

void TAccountsFramePanel::SetShowHidden(bool showHidden) { frame_->SetShowHidden(showHidden); }

void TAccountsFramePanel::GetSelectedAccounts(std::set<uint64_t>& ids, uint64_t& currencyId) {
  // The frame takes the currency first and the ids second, the reverse of the interface's order.
  frame_->GetSelectedAccounts(currencyId, ids);
}

void TAccountsFramePanel::SetBalanceDay(bool showHidden, dalvo::ADate day) {
  frame_->SetBalanceDay(showHidden, day);
}

void TAccountsFramePanel::SelectAccount(uint64_t accountId) { frame_->SelectAccount(accountId); }

int TAccountsFramePanel::FittingWidth() const { return frame_->FittingWidth(); }
