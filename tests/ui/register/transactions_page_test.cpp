#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>

#include "tests/ui/register/frame_fixture.h"
#include "ui/common/frame_transactions_filters.h"
#include "ui/register/accounts_panel.h"
#include "ui/register/transactions_view_frame.h"

namespace register_test {
namespace {

class PageTest : public FrameTest {
 protected:
  PageTest() {
    db.periodFirstDay = dalvo::ADate(kToday - 10);
    db.periodLastDay = dalvo::ADate(kToday + 10);
    wages = Store(Tx().To(wallet, 1000).Named(u"Wages").On(kToday - 3));
    fare = Store(Tx().From(bank, 20).Named(u"Fare").On(kToday - 2));
    old = Store(Tx().From(wallet, 5).Named(u"Old").On(kToday - 30));
    page.resize(1100, 800);
  }
  ~PageTest() override {
    if (page.Register().IsBound()) page.Done();
  }

  void Open() {
    page.Init();
    page.Localize();
    page.show();
    page.Activate();
    Settle();
    Settle();
  }
  bool Listed(uint64_t id) { return Find(page.Register().List().Tree().Root(), id) != nullptr; }
  template <class T>
  T* PageControl(const char* name) {
    return page.findChild<T*>(QString::fromLatin1(name));
  }

  TTransactionsViewFrame page{data.Session()};
  uint64_t wages = 0, fare = 0, old = 0;
};

TEST_F(PageTest, ShowsThePeriodOfEveryAccountThenTheAccountChosenInTheMenu) {
  Open();
  EXPECT_TRUE(Listed(wages));
  EXPECT_TRUE(Listed(fare));
  EXPECT_FALSE(Listed(old));  // before the shared period

  auto* menu = PageControl<QMenu>("AccountsMenu");
  ASSERT_TRUE(menu);
  const QString item = QStringLiteral("Account_Item") + QString::number(wallet);
  QAction* walletItem = menu->findChild<QAction*>(item);
  ASSERT_TRUE(walletItem);
  EXPECT_EQ(walletItem->text(), "Wallet");
  walletItem->trigger();
  Settle();
  EXPECT_TRUE(Listed(wages));
  EXPECT_FALSE(Listed(fare));

  menu->findChild<QAction*>(QStringLiteral("BtAllAccounts"))->trigger();
  Settle();
  EXPECT_TRUE(Listed(fare));
}

TEST_F(PageTest, NextPeriodCommandReachesTheToolBarAndRebuilds) {
  Open();
  page.ExecuteAction(6);
  Settle();
  EXPECT_GT(page.ToolBar().Begin().DayNumber(), kToday + 10);
  EXPECT_FALSE(Listed(wages));
}

TEST_F(PageTest, AccountsPanelHidesAndTheSplitterKeepsToFourHundred) {
  Open();
  auto* button = PageControl<QToolButton>("BtAccounts");
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->isChecked());
  button->click();
  Settle();
  EXPECT_FALSE(button->isChecked());
  EXPECT_TRUE(PageControl<QWidget>("LeftPanel")->isHidden());
  EXPECT_EQ(PageControl<QWidget>("Panel1")->width(), 16);
  EXPECT_EQ(page.Register().layout()->contentsMargins().left(), 8);

  const int stored = GetSettings().AccountsPanelWidth;
  EXPECT_FALSE(page.LeftSplitterCanResize(401));
  EXPECT_EQ(GetSettings().AccountsPanelWidth, stored);
  EXPECT_TRUE(page.LeftSplitterCanResize(400));
  EXPECT_EQ(GetSettings().AccountsPanelWidth, 400);

  page.Done();
  EXPECT_EQ(GetSettings().ReadInteger(QStringLiteral("TransactionsFrame"),
                                      QStringLiteral("AccountsPanelVisible"), 1),
            0);
}

TEST_F(PageTest, SelectionTotalReachesTheToolBar) {
  Open();
  auto& view = *page.Register().TreeView();
  view.clearSelection();
  for (uint64_t id : {wages, fare}) {
    const QModelIndex index = view.IndexOf(Find(page.Register().List().Tree().Root(), id));
    view.selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  Settle();
  // 1000 EUR in, 20 USD (10 EUR) out.
  EXPECT_EQ(page.Register().GetSelectionTotalText(), "990.00");
  auto* total = page.ToolBar().findChild<QLabel*>(QStringLiteral("LbTotalAmount"));
  ASSERT_TRUE(total);
  EXPECT_TRUE(total->text().contains(QStringLiteral("990.00"))) << total->text().toStdString();
}

}  // namespace
}  // namespace register_test
