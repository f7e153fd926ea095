#include "ui/register/accounts_panel.h"

#include <set>

#include "tests/ui/directories/directories_fixture.h"
#include "ui/directories/accounts_frame.h"

namespace {

using directories_test::DirectoriesTest;

// The pages ask the register's factory for their panel, which is the
// directories' accounts frame.
class AccountsPanel : public DirectoriesTest {
 protected:
  AccountsPanel() {
    eur = build.Currency(u"EUR", u"Euro");
    db.defaultCurrencyId = eur;
    cash = Account(u"Cash", eur, 10);
    Account(u"Card", eur, -4);
    Account(u"Stash", eur, 7, 0, 0);  // hidden
    receiver = new TNoticeReceiver(&host, [](const TNotice&) {});
  }

  uint64_t eur = 0, cash = 0;
  QObject host;
  TNoticeReceiver* receiver;
};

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
