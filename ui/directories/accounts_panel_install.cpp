/*
 * Adapts TAccountsFrame to the IAccountsPanel interface the pages use, and InstallAccountsPanel
 * registers a factory that builds one adapter, with its own frame, for each call.
 */
#include "ui/directories/accounts_panel_install.h"

#include "ui/directories/accounts_frame.h"
#include "ui/register/accounts_panel.h"

namespace {

// The pages' view of the accounts panel.
class TAccountsFramePanel : public IAccountsPanel {
 public:
  TAccountsFramePanel(TSession& session, QWidget* parent)
      : frame_(new TAccountsFrame(session, parent)) {
    frame_->setObjectName(QStringLiteral("AccountsFrame1"));
  }

  QWidget* Widget() override { return frame_; }
  void Init(const TNoticeTarget& owner) override { frame_->Init(owner); }
  void Localize() override { frame_->Localize(); }
  void Done() override { frame_->Done(); }
  void SetShowHidden(bool showHidden) override { frame_->SetShowHidden(showHidden); }
  void GetSelectedAccounts(std::set<uint64_t>& ids, uint64_t& currencyId) override {
    // The interface takes the ids first, the frame the currency first.
    frame_->GetSelectedAccounts(currencyId, ids);
  }
  void SetBalanceDay(bool showHidden, dalvo::ADate day) override {
    frame_->SetBalanceDay(showHidden, day);
  }
  void SelectAccount(uint64_t accountId) override { frame_->SelectAccount(accountId); }

 private:
  TAccountsFrame* frame_;
};

}  // namespace

void InstallAccountsPanel() {
  AccountsPanel::SetFactory([](TSession& session, QWidget* parent) {
    return std::make_unique<TAccountsFramePanel>(session, parent);
  });
}
