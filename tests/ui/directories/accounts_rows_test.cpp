/*
 * Exercises the two builders of account rows over one shared book. The fixture sets up the
 * currencies, groups, accounts, bookings and a stored tree order, and Shape prints any subtree as
 * text. The panel tests check cleared balances, totals per group and overall, hidden accounts, and
 * how a selection becomes a set of accounts and a currency. The window tests check totals of
 * initial balances, the order stored by swaps, the drag and drop rules, and undoable deletes and
 * moves.
 */
#include <QStringList>

#include "tests/ui/directories/directories_fixture.h"
#include "ui/directories/accounts_panel_rows.h"
#include "ui/directories/accounts_window_rows.h"
#include "ui/directories/tree_order.h"

namespace {

using directories_test::DirectoriesTest;
using VTUtils::VTNode;

// Euro is the default currency; a dollar is worth half a euro. The Bank
// group (dollars) holds Checking (dollars) and Savings (euros); Cash (euros)
// has no group; Vault (euros) holds only the hidden account Stash.
class AccountRows : public DirectoriesTest {
 protected:
  AccountRows() {
    eur = build.Currency(u"EUR", u"Euro");
    usd = build.Currency(u"USD", u"Dollar");
    db.defaultCurrencyId = eur;
    // One dollar counts as 0.5 euro, so Checking's 120 dollars become 60 euros overall, and
    // Savings' 50 euros become 100 dollars inside the dollar group Bank.
    db.SetExchangeRate(usd, eur, 0.5);
    bank = Group(u"Bank", usd);
    vault = Group(u"Vault", eur);
    checking = Account(u"Checking", usd, 100, bank);
    savings = Account(u"Savings", eur, 50, bank);
    cash = Account(u"Cash", eur, 10);
    // Stash differs from the other accounts only by the trailing 0, and the tests below treat it
    // as hidden.
    stash = Account(u"Stash", eur, 7, vault, 0);
    Booking(checking, 20, kToday);
    // The uncleared booking is kept out of the balance and shows up only as the row's uncleared
    // amount.
    Booking(checking, -5, kToday, dalvo::kStatusUncleared);
    // This booking, dated after today, shows up as the planned change rather than in the balance,
    // even though the panel below reloads at kToday + 10.
    Booking(checking, 30, kToday + 3);
    // The order a first reload stores, so equal positions never tie.
    uint32_t position = 1;
    for (uint64_t id : {checking, savings, bank, stash, vault, cash}) {
      StoreTreeOrder(db, id, position++, false);
    }
  }

  template <class Rows>
  static QString Shape(const Rows& rows, const VTNode& node) {
    QStringList parts;
    for (int i = 0; i < node.ChildCount(); ++i) {
      const VTNode& child = node.Child(i);
      QString part = rows.Data(child)->name;
      if (child.HasChildren()) part += QLatin1Char('(') + Shape(rows, child) + QLatin1Char(')');
      parts << part;
    }
    return parts.join(QLatin1Char(','));
  }

  uint64_t eur = 0, usd = 0, bank = 0, vault = 0, checking = 0, savings = 0, cash = 0, stash = 0;
};

TEST_F(AccountRows, PanelSumsClearedBalancesIntoGroupsAndTheOverallRow) {
  TAccountsPanelRows panel(db);
  panel.Reload(false, dalvo::ADate(kToday + 10));
  EXPECT_EQ(Shape(panel, panel.Rows().Root()), "Overall balance(Bank(Checking,Savings),Cash)");

  const TAccountNodeData& account = *panel.Data(*panel.FindRow(checking));
  EXPECT_DOUBLE_EQ(account.balance, 120);  // the uncleared booking left out
  EXPECT_DOUBLE_EQ(account.uncleared, -5);
  EXPECT_DOUBLE_EQ(account.plannedChange, 30);
  EXPECT_TRUE(account.underGroup);
  const TAccountNodeData& group = *panel.Data(*panel.FindRow(bank));
  // The group sums in its own currency: Checking's 120 dollars plus Savings' 50 euros at 2 dollars
  // each gives 220.
  EXPECT_DOUBLE_EQ(group.balance, 120 + 50 * 2);  // in dollars
  EXPECT_DOUBLE_EQ(group.uncleared, -5);
  const TAccountNodeData& overall = *panel.Data(*panel.FindRow(0));
  EXPECT_EQ(overall.currencyId, eur);
  EXPECT_DOUBLE_EQ(overall.balance, 60 + 50 + 10);
  // The planned 30 dollars become 15 euros in the overall row.
  EXPECT_DOUBLE_EQ(overall.plannedChange, 15);
  EXPECT_TRUE(panel.HiddenPresent());
  EXPECT_EQ(overall.comment, "Hidden accounts");
  EXPECT_DOUBLE_EQ(overall.hiddenBalance, 7);
  EXPECT_EQ(panel.FindRow(vault), nullptr);  // only hidden accounts: no row

  const TAccountsPanelRows::THint hint = panel.Hint(account);
  EXPECT_EQ(hint.converted, QString::fromStdU16String(db.FormatAmount(60, eur, true)));
  EXPECT_EQ(hint.change, "+30.00");
  EXPECT_EQ(hint.uncleared, "-5.00");
  // The positive change is green and the negative uncleared amount is red.
  EXPECT_EQ(hint.changeColour, 0x004400u);
  EXPECT_EQ(hint.unclearedColour, 0x990000u);

  // Showing hidden accounts gives Vault its row and moves Stash's 7 from the comment line into the
  // overall balance, which becomes 120 + 7.
  panel.Reload(true, dalvo::ADate(kToday + 10));
  EXPECT_EQ(Shape(panel, panel.Rows().Root()),
            "Overall balance(Bank(Checking,Savings),Vault(Stash),Cash)");
  EXPECT_FALSE(panel.HiddenPresent());
  EXPECT_TRUE(panel.Data(*panel.FindRow(0))->comment.isEmpty());
  EXPECT_DOUBLE_EQ(panel.Data(*panel.FindRow(0))->balance, 127);
}

TEST_F(AccountRows, PanelSelectionGivesAccountsAndTheCurrencyOfTheirTotals) {
  TAccountsPanelRows panel(db);
  panel.Reload(false, dalvo::ADate(kToday));
  auto rows = [&](std::initializer_list<uint64_t> ids) {
    std::vector<VTNode*> nodes;
    for (uint64_t id : ids) nodes.push_back(panel.FindRow(id));
    return nodes;
  };
  const std::set<uint64_t> shown{checking, savings, cash};
  struct Case {
    std::vector<VTNode*> selected;
    std::set<uint64_t> accounts;
    uint64_t currency;
  } cases[] = {
      {{}, shown, eur},
      {rows({0}), shown, eur},
      {rows({0, checking}), shown, eur},
      {rows({checking}), {checking}, usd},
      {rows({savings, cash}), {savings, cash}, eur},
      {rows({checking, cash}), {checking, cash}, eur},
      {rows({bank}), {checking, savings}, usd},
  };
  for (const Case& c : cases) {
    const TAccountsPanelRows::TSelection got = panel.SelectedAccounts(c.selected, nullptr);
    EXPECT_EQ(got.accounts, c.accounts);
    EXPECT_EQ(got.currencyId, c.currency);
  }

  panel.Reload(true, dalvo::ADate(kToday));
  // The second argument is the row to remember: it is written both to the settings and to the
  // database, and after the next reload ShouldSelect matches only that row.
  const auto group = panel.SelectedAccounts({panel.FindRow(vault)}, panel.FindRow(vault));
  EXPECT_EQ(group.accounts, std::set<uint64_t>{stash});
  EXPECT_EQ(GetSettings().SelectedAccountItems, std::set<uint64_t>{vault});
  EXPECT_EQ(db.accountsPanelItemId, vault);
  panel.Reload(true, dalvo::ADate(kToday));
  EXPECT_TRUE(panel.ShouldSelect(*panel.FindRow(vault)));
  EXPECT_FALSE(panel.ShouldSelect(*panel.FindRow(0)));
}

TEST_F(AccountRows, PositionsSortUnsignedAndAmountsTurnMaroonBelowHalfAThousandth) {
  StoreTreeOrder(db, cash, 3, false);
  // 4294967295 would be -1 if read as signed. Bank sorting after Cash at 3 shows that positions
  // compare unsigned. The true flag shows up below as Bank being expanded.
  StoreTreeOrder(db, bank, 4294967295u, true);
  TAccountsPanelRows panel(db);
  panel.Reload(false, dalvo::ADate(kToday));
  EXPECT_EQ(Shape(panel, panel.Rows().Root()), "Overall balance(Cash,Bank(Checking,Savings))");
  EXPECT_TRUE(panel.ShouldExpand(*panel.FindRow(bank)));
  EXPECT_TRUE(panel.ShouldExpand(*panel.FindRow(0)));

  // The cut-off lies between -0.0004 and -0.0006, so an amount that rounds to zero in a thousandth
  // still gets the dark green colour.
  EXPECT_EQ(TAccountsPanelRows::AmountColour(-0.0004), 0x003300u);
  EXPECT_EQ(TAccountsPanelRows::AmountColour(-0.0006), 0x800000u);
}

TEST_F(AccountRows, WindowTotalsInitialBalancesAndStoresTheOrderTheUserMakes) {
  TAccountsWindowRows window(db);
  const size_t links = db.EntryTable(dalvo::kTableLinks).size();
  window.Reload();
  EXPECT_EQ(Shape(window, window.Rows().Root()), "Bank(Checking,Savings),Vault(Stash),Cash");
  // Unlike the panel, the window adds up only initial balances, ignoring the bookings: 100 dollars
  // plus 50 euros at 2 dollars each.
  EXPECT_DOUBLE_EQ(window.Data(*window.FindRow(bank))->balance, 100 + 50 * 2);
  EXPECT_FALSE(window.Data(*window.FindRow(stash))->visible);
  // On the first reload all six rows count as added, yet the links table keeps its size: reading
  // the tree stores no order.
  EXPECT_EQ(window.AddedRows().size(), 6u);
  EXPECT_EQ(db.EntryTable(dalvo::kTableLinks).size(), links) << "looking stored an order";

  const VTNode* first = window.FindRow(bank);
  EXPECT_FALSE(window.ButtonStates(first).up);
  EXPECT_TRUE(window.ButtonStates(first).down);
  EXPECT_FALSE(window.ButtonStates(nullptr).edit);
  // Moving Cash up by one trades places with Vault, its sibling above, and the two swap their
  // stored positions, 6 and 5.
  EXPECT_TRUE(window.SwapWithSibling(*window.FindRow(cash), -1, nullptr));
  EXPECT_EQ(StoredPosition(checking), 1);
  EXPECT_EQ(StoredPosition(bank), 3);
  EXPECT_EQ(StoredPosition(cash), 5);
  EXPECT_EQ(StoredPosition(vault), 6);
  window.Reload();
  EXPECT_EQ(Shape(window, window.Rows().Root()), "Bank(Checking,Savings),Cash,Vault(Stash)");
  EXPECT_TRUE(window.AddedRows().empty());

  EXPECT_FALSE(window.CanDrag(window.FindRow(bank)));
  EXPECT_TRUE(window.CanDrag(window.FindRow(cash)));
  EXPECT_FALSE(window.CanDrop(window.FindRow(checking)));
  EXPECT_TRUE(window.CanDrop(window.FindRow(vault)));
  // Only groups take drops. A null target means the top level, reported as group 0.
  EXPECT_EQ(window.DropGroup(window.FindRow(vault)), vault);
  EXPECT_EQ(window.DropGroup(nullptr), 0u);
}

TEST_F(AccountRows, DeletingAGroupKeepsItsAccountsAndMovesAreUndone) {
  TAccountsWindowRows window(db);
  window.Reload();
  EXPECT_TRUE(TAccountsWindowRows::DeleteRow(session, *window.Data(*window.FindRow(bank))));
  window.Reload();
  // Deleting a group keeps its accounts and lifts them to the top level.
  EXPECT_EQ(Shape(window, window.Rows().Root()), "Checking,Savings,Vault(Stash),Cash");
  EXPECT_EQ(session.CanUndo(), uint32_t(dalvo::kUndoDelete));
  session.Undo();

  EXPECT_TRUE(TAccountsWindowRows::MoveAccount(session, cash, bank));
  window.Reload();
  EXPECT_EQ(Shape(window, window.Rows().Root()), "Bank(Checking,Savings,Cash),Vault(Stash)");
  session.Undo();
  window.Reload();
  EXPECT_EQ(window.FindRow(cash)->Parent(), &window.Rows().Root());
  // A group cannot be moved as if it were an account.
  EXPECT_FALSE(TAccountsWindowRows::MoveAccount(session, bank, 0));
}

}  // namespace
