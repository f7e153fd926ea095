#include "ui/directories/accounts_frame.h"

#include <QFontMetrics>
#include <set>

#include "tests/ui/directories/accounts_panel_fixture.h"
#include "ui/common/row_tree_view.h"
#include "ui/directories/accounts_panel_rows.h"
#include "ui/directories/accounts_view.h"

namespace {

using VTUtils::VTNode;

using AccountsPanel = directories_test::AccountsPanelTest;

TEST_F(AccountsPanel, TheSelectionReachesThePageAndEveryPanel) {
  TAccountsFrame panel(session, nullptr);
  Bound(panel);
  // Nothing remembered: the overall row, and the page hears of it.
  EXPECT_EQ(Rebuilds(), 1);
  uint64_t currency = 0;
  std::set<uint64_t> accounts;
  panel.GetSelectedAccounts(currency, accounts);
  EXPECT_EQ(accounts, (std::set<uint64_t>{cash, card}));
  EXPECT_EQ(currency, eur);

  Click(panel, card);
  EXPECT_EQ(Rebuilds(), 1);
  panel.GetSelectedAccounts(currency, accounts);
  EXPECT_EQ(accounts, std::set<uint64_t>{card});
  EXPECT_EQ(db.accountsPanelItemId, card);

  // Another page's panel shows the same choice; a reload does not notify.
  TAccountsFrame other(session, nullptr);
  Bound(other);
  EXPECT_EQ(Rebuilds(), 0);
  EXPECT_EQ(other.Tree()->SelectedNodes().size(), 1u);
  EXPECT_EQ(other.Rows().Data(*other.Tree()->SelectedNodes()[0])->id, card);

  // Hidden accounts: a second line of the overall row, then a row.
  EXPECT_TRUE(other.Rows().HiddenPresent());
  other.SetShowHidden(true);
  EXPECT_NE(other.Rows().FindRow(stash), nullptr);
  EXPECT_EQ(Rebuilds(), 1);

  other.Done();
  Click(other, cash);
  EXPECT_EQ(Rebuilds(), 0);
}

TEST_F(AccountsPanel, ARememberedAccountThatIsGoneLeavesAllAccounts) {
  db.accountsPanelItemId = 123;
  TAccountsFrame panel(session, nullptr);
  Bound(panel);
  EXPECT_TRUE(panel.Tree()->SelectedNodes().empty());
  uint64_t currency = 0;
  std::set<uint64_t> accounts;
  panel.GetSelectedAccounts(currency, accounts);
  EXPECT_EQ(accounts, (std::set<uint64_t>{cash, card}));
}

TEST_F(AccountsPanel, EveryRowHasAHint) {
  TAccountsFrame panel(session, nullptr);
  Bound(panel);
  auto* view = static_cast<TAccountsView*>(panel.Tree());
  const QRect box = view->visualRect(view->IndexOf(panel.Rows().FindRow(card)));
  EXPECT_TRUE(view->ShowHintAt(box.center()));
  ASSERT_NE(view->HintWindow(), nullptr);
  EXPECT_TRUE(view->HintWindow()->isVisible());
  EXPECT_GE(view->HintWindow()->width(), 160);
  EXPECT_EQ(view->HintWindow()->height(), 80);
  // A reload that finds nothing changed leaves the rows, and the hint, as
  // they stand; one that refreshes the rows closes the hint, which paints a
  // row's node the refresh may delete.
  panel.Reload(false);
  EXPECT_TRUE(view->HintWindow()->isVisible());
  Booking(card, -2.5, kToday);
  panel.Reload(false);
  EXPECT_FALSE(view->HintWindow()->isVisible());
}

TEST_F(AccountsPanel, AScreenReaderHearsEachRowsBalanceAndThePanelFitsItsRows) {
  TAccountsFrame panel(session, nullptr);
  Bound(panel);
  VTUtils::TRowTreeView& view = *panel.Tree();
  const QModelIndex card = view.IndexOf(panel.Rows().FindRow(this->card));
  const TAccountNodeData& row = *panel.Rows().Data(*panel.Rows().FindRow(this->card));
  const QString spoken = card.data(Qt::AccessibleTextRole).toString();
  EXPECT_TRUE(spoken.startsWith(row.name)) << spoken.toStdString();
  EXPECT_TRUE(spoken.contains(panel.Rows().FormatAmount(row.balance, row.currencyId, true)))
      << spoken.toStdString();

  // The width that shows every row: wider than a long name and its balance.
  const QFontMetrics metrics(view.font());
  EXPECT_GT(panel.FittingWidth(), metrics.horizontalAdvance(row.name));
}

// Each rebuild of a page reloads its panel: a reload that finds every row
// as it was leaves the panel as painted; a changed balance is painted.
TEST_F(AccountsPanel, AReloadPaintsThePanelAgainOnlyWhenARowChanged) {
  TAccountsFrame panel(session, nullptr);
  Bound(panel);
  struct TPaints : QObject {
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++count;
      return QObject::eventFilter(watched, event);
    }
  } paints;
  const auto paintsOfReload = [&] {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    paints.count = 0;
    panel.SetBalanceDay(false, dalvo::ADate(kToday));
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return paints.count;
  };
  // The person picks an account; the page reads the choice, as it does on
  // the notice.
  Click(panel, cash);
  uint64_t currency = 0;
  std::set<uint64_t> accounts;
  panel.GetSelectedAccounts(currency, accounts);
  panel.Tree()->viewport()->installEventFilter(&paints);
  EXPECT_EQ(paintsOfReload(), 0);

  Booking(cash, -2.5, kToday);
  EXPECT_EQ(paintsOfReload(), 1);
  EXPECT_EQ(panel.Rows().Data(*panel.Rows().FindRow(cash))->balance, 7.5);
  EXPECT_EQ(paintsOfReload(), 0);
}

TEST_F(AccountsPanel, TheFittingWidthIsMeasuredAgainOnlyWhenTheRowsTextsChange) {
  TAccountsFrame panel(session, nullptr);
  Bound(panel);
  const int width = panel.FittingWidth();
  const int measured = panel.Measurements();
  panel.Reload(false);
  EXPECT_EQ(panel.FittingWidth(), width);
  EXPECT_EQ(panel.Measurements(), measured);

  Account(u"Savings for a long journey around the world", eur, 123456789);
  panel.Reload(false);
  EXPECT_GT(panel.FittingWidth(), width);
  EXPECT_EQ(panel.Measurements(), measured + 1);
}

}  // namespace
