/*
 * Tests the actions bar, which sends each user choice to its host as a kApplyAction notice
 * carrying the action code and keeps the chosen values in State. The fixture replaces the bar's
 * three dialogs, a text prompt, a single picker and a many picker, with lambdas. These lambdas
 * record what they were asked and answer from confirm, typed and picked, so no real window opens.
 * Bind must call Init with the recorder's target before any notice reaches the host, then Localize
 * and Reload to build the menus; after Done nothing is posted.
 */
#include "ui/common/frame_actions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "tests/ui/bars/bars_fixture.h"
#include "tests/ui/bars/notice_recorder.h"

namespace {

using A = TActionsState;
using bars_test::TCategory;

class ActionsBar : public bars_test::BarsTest {
 protected:
  ActionsBar() {
    bar.SetDialogs(
        [this](QWidget*, const QString& caption, QString& text) {
          promptCaption = caption;
          // A refused prompt leaves text untouched and returns false.
          if (!confirm) return false;
          text = typed;
          return true;
        },
        [this](QWidget*, uint64_t current, uint64_t type) -> uint64_t {
          pickedType = type;
          // Refusing hands back the current id unchanged.
          return confirm ? picked : current;
        },
        [this](QWidget*, std::list<uint64_t>& ids, uint64_t type) {
          pickedType = type;
          if (confirm) ids = {picked};
          return confirm;
        });
  }

  void Bind(TActionButtons buttons) {
    bar.Init(host.Target(), db, buttons);
    bar.Localize();
    bar.Reload();
    bar.resize(200, 400);
    bar.show();
  }
  static TActionButtons Register() {
    TActionButtons b;
    b.categoryRoot = 4;
    b.favorites = true;
    b.transactionStatus = true;
    b.customRename = true;
    return b;
  }
  QToolButton* Button(const char* name) { return bar.findChild<QToolButton*>(name); }
  QMenu* Menu(const char* name) { return bar.findChild<QMenu*>(name); }
  QAction* Item(const char* menu, const QString& name) {
    return Menu(menu)->findChild<QAction*>(name);
  }
  void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
  // The codes that reached the host.
  std::vector<int64_t> Codes() {
    std::vector<int64_t> codes;
    for (const TNotice& n : host.Take()) {
      EXPECT_EQ(n.message, Notices::kApplyAction);
      // Each notice is expected to carry the code in both parameters, so Codes checks that they
      // match and keeps lParam.
      EXPECT_EQ(n.wParam, static_cast<uint64_t>(n.lParam));
      codes.push_back(n.lParam);
    }
    return codes;
  }

  bars_test::NoticeRecorder host;
  TFrameActions bar;
  bool confirm = false;
  QString typed;
  QString promptCaption;
  uint64_t picked = 0;
  uint64_t pickedType = 0;
};

TEST_F(ActionsBar, StartsCollapsedAndSplitButtonsActOnTheirChoice) {
  Bind(Register());
  // The bar starts collapsed, with only the show button visible; clicking it reveals the rest, and
  // hide then takes its place.
  EXPECT_TRUE(Button("BtShow")->isVisible());
  EXPECT_FALSE(Button("BtCategorize")->isVisible());
  Click("BtShow");
  EXPECT_TRUE(Button("BtCategorize")->isVisible());
  EXPECT_TRUE(Button("BtFavorites")->isVisible());
  EXPECT_FALSE(Button("BtPriority")->isVisible());  // not offered by the register
  EXPECT_TRUE(Button("BtHide")->isVisible());
  EXPECT_FALSE(Button("BtShow")->isVisible());

  Click("BtFavorites");
  Click("BtTransactionStatus");
  EXPECT_EQ(Codes(), (std::vector<int64_t>{A::kFavorite, A::kTransactionStatus}));
  EXPECT_TRUE(bar.State().FavoriteChecked());
  // One click on the status face applies status 1, while choosing Reconciled from its menu applies
  // status 2.
  EXPECT_EQ(bar.State().TransactionStatus(), 1);
  Item("TransactionStatusMenu", "BtReconciled")->trigger();
  EXPECT_EQ(Codes(), std::vector<int64_t>{A::kTransactionStatus});
  EXPECT_EQ(bar.State().TransactionStatus(), 2);
}

TEST_F(ActionsBar, CategorizeOpensTheModeMenuThenTheDirectoryOfTheMode) {
  Bind(Register());
  Click("BtShow");
  Click("BtCategorize");
  EXPECT_TRUE(Menu("CategorizeMenu")->isVisible());
  // The open popup is closed first; triggering Payee then opens that mode's directory menu, headed
  // by a none item and a select item, and the face takes the mode's name.
  Menu("CategorizeMenu")->close();
  Item("CategorizeMenu", "BtPayee")->trigger();
  EXPECT_TRUE(Menu("CategoriesMenu")->isVisible());
  const QList<QAction*> items = Menu("CategoriesMenu")->actions();
  ASSERT_GE(items.size(), 2);
  EXPECT_EQ(items[0]->text(), "<none>");
  EXPECT_EQ(items[1]->text(), "Select Payee...");
  EXPECT_EQ(Button("BtCategorize")->text(), "Payee");
}

TEST_F(ActionsBar, TagsModeSendsExactlyTheChosenTagOrNone) {
  const uint64_t urgent = Entry(u"Urgent", TCategory::kRootTags);
  Entry(u"Later", TCategory::kRootTags);
  Bind(Register());
  Item("CategorizeMenu", "BtTags")->trigger();
  // Choosing one tag sets exactly that id, and the clear item empties the list; both choices send
  // kTags.
  Item("CategoriesMenu", "CatMenu_Item" + QString::number(urgent))->trigger();
  EXPECT_EQ(bar.State().TagIds, std::list<uint64_t>{urgent});
  Item("CategoriesMenu", "BtClearCat")->trigger();
  EXPECT_TRUE(bar.State().TagIds.empty());
  EXPECT_EQ(Codes(), (std::vector<int64_t>{A::kTags, A::kTags}));
}

TEST_F(ActionsBar, SelectCategoryRunsThePickerOfTheHostsDirectory) {
  TActionButtons budgets;
  budgets.categoryRoot = 9;
  Bind(budgets);
  Item("CategorizeMenu", "BtCategory")->trigger();
  // The cancelled picker still received root 9 and nothing was sent; the item is present again
  // afterwards, so a confirmed run can follow.
  Item("CategoriesMenu", "CatMenu_Root9")->trigger();  // cancelled
  EXPECT_EQ(pickedType, 9u);
  EXPECT_EQ(Codes(), std::vector<int64_t>{});
  ASSERT_NE(Item("CategoriesMenu", "CatMenu_Root9"), nullptr);  // built again
  confirm = true;
  picked = Entry(u"Holidays", 9);
  Item("CategoriesMenu", "CatMenu_Root9")->trigger();
  EXPECT_EQ(Codes(), std::vector<int64_t>{A::kCategory});
  EXPECT_EQ(bar.State().CategoryId, picked);
}

TEST_F(ActionsBar, RenameCutsLongFieldNamesOnTheButtonAndSendsAnEmptyText) {
  // A 30-character field name is the prompt's caption in full but is shortened with an ellipsis on
  // the button.
  db.SetCustomFieldName(2, std::u16string(30, u'x'));
  Bind(Register());
  Item("RenameMenu", "BtCustom2")->trigger();  // cancelled prompt
  EXPECT_EQ(promptCaption, QString(30, u'x'));
  const QString shown = Button("BtRename")->text();
  EXPECT_TRUE(shown.endsWith("...")) << shown.toStdString();
  EXPECT_LT(shown.size(), 30);
  EXPECT_EQ(Codes(), std::vector<int64_t>{});
  confirm = true;
  // A face click reuses the last chosen rename field; typed is still empty, so the applied text is
  // empty.
  Click("BtRename");
  EXPECT_EQ(Codes(), std::vector<int64_t>{A::kRenameCustom2});
  EXPECT_EQ(bar.State().RenameText, "");
}

TEST_F(ActionsBar, OwnerOnlyForTheAdministratorAndOnlyAnExistingUser) {
  const uint64_t ann = User(u"Ann");
  const uint64_t bob = User(u"Bob");
  Bind(Register());
  Item("AccessMenu", "BtOwner")->trigger();
  EXPECT_TRUE(Menu("OwnerMenu")->isVisible());
  Menu("OwnerMenu")->close();
  Item("OwnerMenu", "UsersMenuItem_" + QString::number(ann))->trigger();
  EXPECT_EQ(Codes(), std::vector<int64_t>{A::kOwner});
  EXPECT_EQ(bar.State().OwnerId, ann);
  // Once Bob is deleted, his leftover menu item posts nothing and the owner stays Ann.
  ASSERT_TRUE(db.DeleteEntry(dalvo::TUser::kTableIndex, bob, true));
  Item("OwnerMenu", "UsersMenuItem_" + QString::number(bob))->trigger();
  EXPECT_EQ(Codes(), std::vector<int64_t>{});
  EXPECT_EQ(bar.State().OwnerId, ann);

  // With Ann as the current user the owner item is hidden, and triggering a user item posts
  // nothing.
  db.SetCurrentUser(ann);
  bar.Reload();
  EXPECT_FALSE(Item("AccessMenu", "BtOwner")->isVisible());
  Item("OwnerMenu", "UsersMenuItem_0")->trigger();
  EXPECT_EQ(Codes(), std::vector<int64_t>{});
}

TEST_F(ActionsBar, UnboundTheBarPostsNothing) {
  // Before Init the favorites item changes nothing; after Done, clicks change neither the host nor
  // the favorite state.
  Item("FavoritesMenu", "BtFavoritesUnchecked")->trigger();
  Bind(Register());
  bar.Done();
  Click("BtShow");
  Click("BtFavorites");
  EXPECT_EQ(Codes(), std::vector<int64_t>{});
  EXPECT_FALSE(bar.State().FavoriteChecked());
}

}  // namespace
