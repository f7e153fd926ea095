#include "ui/register/accounts_panel.h"

#include <set>

#include "tests/ui/directories/accounts_panel_fixture.h"

namespace {

// The pages ask the register's factory for their panel, which is the
// directories' accounts frame.
using AccountsPanel = directories_test::AccountsPanelTest;

TEST_F(AccountsPanel, ServesThePages) {
  std::unique_ptr<IAccountsPanel> panel = ::AccountsPanel::Create(session, nullptr);
  auto* frame = dynamic_cast<TAccountsFrame*>(panel->Widget());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->objectName(), "AccountsFrame1");
  panel->Init(receiver);
  panel->SetBalanceDay(false, dalvo::ADate(kToday));
  panel->SelectAccount(cash);
  std::set<uint64_t> accounts;
  uint64_t currency = 0;
  panel->GetSelectedAccounts(accounts, currency);
  EXPECT_EQ(accounts, std::set<uint64_t>{cash});
  EXPECT_EQ(currency, eur);
  panel->Done();
  delete frame;
}

}  // namespace
