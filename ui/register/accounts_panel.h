#pragma once

// What the Transactions page needs of its accounts panel, the tree of
// account groups and accounts with their balances beside the register. The
// panel is the directories area's TAccountsFrame; tests may install another
// with SetFactory.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "db/entries/adate.h"
#include "ui/common/posted_notice.h"

class TAccountsFrame;
class TSession;

class IAccountsPanel {
 public:
  virtual ~IAccountsPanel() = default;

  // The panel's widget (object name "AccountsFrame1").
  virtual QWidget* Widget() = 0;
  // Binds the panel to the page: from now on it posts Notices::kRebuild to
  // the page when its selection changes and after it rebuilt its tree.
  virtual void Init(const TNoticeTarget& owner) = 0;
  virtual void Localize() = 0;
  virtual void Done() = 0;
  // Lists hidden accounts too, or not, and rebuilds.
  virtual void SetShowHidden(bool showHidden) = 0;
  // The selected accounts (a group or "all accounts" stands for its
  // accounts; hidden ones only while shown), empty when nothing is selected;
  // their currency when they share one, else the database's default.
  virtual void GetSelectedAccounts(std::set<uint64_t>& ids, uint64_t& currencyId) = 0;
  // Balances up to the day; rebuilds when the switch changed, else refreshes.
  virtual void SetBalanceDay(bool showHidden, dalvo::ADate day) = 0;
  // Selects and focuses the account (0: "all accounts"; nothing for an id
  // no account has).
  virtual void SelectAccount(uint64_t accountId) = 0;
  // The width that shows every row's name beside its balance; 0: no wish.
  virtual int FittingWidth() const { return 0; }
};

namespace AccountsPanel {
using TFactory = std::function<std::unique_ptr<IAccountsPanel>(TSession& session, QWidget* parent)>;
// Installs another panel (a test's); an empty function restores the
// directories area's.
void SetFactory(TFactory factory);
std::unique_ptr<IAccountsPanel> Create(TSession& session, QWidget* parent);
}  // namespace AccountsPanel

// The directories area's accounts panel behind the page's interface.
class TAccountsFramePanel : public IAccountsPanel {
 public:
  TAccountsFramePanel(TSession& session, QWidget* parent);

  QWidget* Widget() override;
  void Init(const TNoticeTarget& owner) override;
  void Localize() override;
  void Done() override;
  void SetShowHidden(bool showHidden) override;
  void GetSelectedAccounts(std::set<uint64_t>& ids, uint64_t& currencyId) override;
  void SetBalanceDay(bool showHidden, dalvo::ADate day) override;
  void SelectAccount(uint64_t accountId) override;
  int FittingWidth() const override;

 private:
  TAccountsFrame* frame_;  // owned by its parent widget
};
