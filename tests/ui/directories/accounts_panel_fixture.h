#pragma once

// The accounts panel's world: three accounts in euros (Cash, Card and the
// hidden Stash), a host that records the notices the panel posts, and the
// steps of a page that binds a panel and clicks its rows.
#include <QApplication>
#include <QTest>
#include <vector>

#include "tests/ui/directories/directories_fixture.h"
#include "ui/common/posted_notice.h"
#include "ui/common/row_tree_view.h"
#include "ui/directories/accounts_frame.h"
#include "ui/directories/accounts_panel_rows.h"

namespace directories_test {

class AccountsPanelTest : public DirectoriesTest {
 protected:
  AccountsPanelTest() {
    eur = build.Currency(u"EUR", u"Euro");
    db.defaultCurrencyId = eur;
    cash = Account(u"Cash", eur, 10);
    card = Account(u"Card", eur, -4);
    stash = Account(u"Stash", eur, 7, 0, 0);
    receiver = new TNoticeReceiver(&host, [this](const TNotice& n) { notices.push_back(n); });
  }

  TAccountsFrame& Bound(TAccountsFrame& panel) {
    panel.Init(receiver);
    panel.resize(240, 400);
    panel.show();
    panel.SetBalanceDay(false, dalvo::ADate(kToday));
    return panel;
  }
  void Click(TAccountsFrame& panel, uint64_t id) {
    const VTUtils::VTNode* node = panel.Rows().FindRow(id);
    const QRect box = panel.Tree()->visualRect(panel.Tree()->IndexOf(node));
    QTest::mouseClick(panel.Tree()->viewport(), Qt::LeftButton, {}, box.center());
  }
  // The rebuild notices the page received since the last call.
  int Rebuilds() {
    QApplication::processEvents();
    int count = 0;
    for (const TNotice& n : notices) {
      if (n.message == Notices::kRebuild && n.wParam == 1 && n.lParam == 1) ++count;
    }
    notices.clear();
    return count;
  }

  uint64_t eur = 0, cash = 0, card = 0, stash = 0;
  QObject host;
  TNoticeReceiver* receiver;
  std::vector<TNotice> notices;
};

}  // namespace directories_test
