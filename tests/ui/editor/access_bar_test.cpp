/*
 * Tests the access rules and the access bar at the foot of entry editors. TAccessRules::Of turns
 * the current user, the read-only flag and the entry's owner into four switches.
 * TFrameAccessRestrictions applies them to its OK button, its owner menu and the read-only and
 * hidden actions, and ApplyTo or Rights hands the chosen flags and owner back. The last test
 * checks that installing the bar replaces the editors' access bar factory until that factory is
 * cleared.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPushButton>

#include "session/session.h"
#include "tests/ui/editor/editor_test_support.h"
#include "ui/common/access_rules.h"
#include "ui/common/entry_editor_base.h"
#include "ui/common/frame_access_restrictions.h"
#include "ui/support/window_test_support.h"

using namespace window_test;
using editor_test::AddUser;

namespace {

// User 0 is the administrator, listed first in the owner menu; 7 owns the entry in the rule table
// and 9 is anyone else.
constexpr uint64_t kAdmin = 0;
constexpr uint64_t kOwner = 7;
constexpr uint64_t kOther = 9;

// The administrator may switch the flags and move the owner, the owner may only switch flags, and
// another user may do neither; decidesOk equals the read-only flag, and OK is off only for another
// user on a read-only entry.
TEST(AccessRules, FollowTheUserTheEntryAndItsReadOnlyFlag) {
  struct Case {
    uint64_t user;
    bool readOnly;
    bool switches;
    bool owner;
    bool decidesOk;
    bool ok;
  };
  const Case cases[] = {
      {kAdmin, false, true, true, false, true},   {kAdmin, true, true, true, true, true},
      {kOwner, false, true, false, false, true},  {kOwner, true, true, false, true, true},
      {kOther, false, false, false, false, true}, {kOther, true, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "user " << c.user << " read-only " << c.readOnly);
    // kOwner is the entry's owner in every case, so only the user and the flag vary.
    const TAccessRules rights = TAccessRules::Of(c.user, c.readOnly, kOwner);
    EXPECT_EQ(rights.switchesEnabled, c.switches);
    EXPECT_EQ(rights.ownerEnabled, c.owner);
    EXPECT_EQ(rights.decidesOk, c.decidesOk);
    EXPECT_EQ(rights.okEnabled, c.ok);
  }
}

// world_ is declared before data_ because data_'s file path comes from it, and members are built
// in declaration order; bar_ is a child of dialog_ and is deleted with it.
class AccessBar : public testing::Test {
 protected:
  AccessBar() : data_(TTestDatabase::Empty(world_.FilePath(QStringLiteral("access.ovd")))) {
    dalvo::TDataBase& db = data_.Database();
    ann_ = AddUser(db, QStringLiteral("Ann"));
    bob_ = AddUser(db, QStringLiteral("Bob & Co"));
    cid_ = AddUser(db, QStringLiteral("Cid"));
    bar_ = new TFrameAccessRestrictions(&dialog_);
    // Init gets the dialog so that OK and Cancel can end it, as a later test shows.
    bar_->Init(&dialog_, db);
  }

  QAction* Item(const char* name) { return FindAction(bar_, QString::fromLatin1(name)); }
  QPushButton* Ok() { return FindChild<QPushButton>(bar_, QStringLiteral("BtOk")); }

  TWindowTestEnvironment world_;
  TTestDatabase data_;
  uint64_t ann_ = 0, bob_ = 0, cid_ = 0;
  QDialog dialog_;
  TFrameAccessRestrictions* bar_;
};

// Items follow the administrator and then the users by id, with the owner bob_ checked as item 2;
// an ampersand is doubled in action text so it shows instead of marking a shortcut.
TEST_F(AccessBar, ListsTheAdministratorThenTheUsersByIdWithTheOwnerChecked) {
  bar_->SetRights(false, true, bob_);
  const QStringList expected = {QStringLiteral("Administrator"), QStringLiteral("Ann"),
                                QStringLiteral("Bob && Co"), QStringLiteral("Cid")};
  for (int i = 0; i < expected.size(); ++i) {
    QAction* item = FindAction(bar_, QStringLiteral("UsersMenuItem_") + QString::number(i));
    ASSERT_NE(item, nullptr) << i;
    EXPECT_EQ(item->text(), expected[i]);
    EXPECT_EQ(item->isChecked(), i == 2);
    EXPECT_TRUE(item->isEnabled());
  }
  EXPECT_FALSE(Item("BtReadOnly")->isChecked());
  EXPECT_TRUE(Item("BtHidden")->isChecked());
  EXPECT_EQ(bar_->AccessMenu()->actions().size(), 3);

  // A second fill rebuilds the owner menu rather than adding to it.
  bar_->SetRights(false, false, 0);
  // Refilling with owner 0 checks the administrator and leaves a single UsersMenuItem_3.
  EXPECT_TRUE(FindAction(bar_, QStringLiteral("UsersMenuItem_0"))->isChecked());
  EXPECT_EQ(bar_->findChildren<QAction*>(QStringLiteral("UsersMenuItem_3")).size(), 1);
}

// Triggering item 3 moves the owner to Cid; once Ann is the current user the owner items are
// disabled and even a forced trigger keeps Ann, while the read-only and hidden actions stay
// enabled for her as owner.
TEST_F(AccessBar, TheAdministratorChangesTheOwnerAndOthersCannot) {
  bar_->SetRights(false, false, ann_);
  FindAction(bar_, QStringLiteral("UsersMenuItem_3"))->trigger();
  EXPECT_EQ(bar_->OwnerId(), cid_);

  data_.Database().SetCurrentUser(ann_);
  bar_->SetRights(false, false, ann_);
  QAction* cid = FindAction(bar_, QStringLiteral("UsersMenuItem_3"));
  EXPECT_FALSE(cid->isEnabled());
  cid->setEnabled(true);  // even a forced click does not move the owner
  cid->trigger();
  EXPECT_EQ(bar_->OwnerId(), ann_);
  EXPECT_TRUE(Item("BtReadOnly")->isEnabled());
  EXPECT_TRUE(Item("BtHidden")->isEnabled());
}

// For Bob on Ann's read-only entry OK is off and locked, both flag actions are disabled and
// SetOkEnabled(true) is ignored; for Ann the lock lifts and SetOkEnabled works both ways.
TEST_F(AccessBar, ReadOnlyEntryOfAnotherUserKeepsOkOffForGood) {
  data_.Database().SetCurrentUser(bob_);
  bar_->SetRights(true, false, ann_);
  EXPECT_FALSE(Ok()->isEnabled());
  EXPECT_TRUE(bar_->OkLocked());
  EXPECT_FALSE(Item("BtReadOnly")->isEnabled());
  EXPECT_FALSE(Item("BtHidden")->isEnabled());
  bar_->SetOkEnabled(true);
  EXPECT_FALSE(Ok()->isEnabled());

  // Its owner may confirm it, and a host may still turn OK off and on.
  data_.Database().SetCurrentUser(ann_);
  bar_->SetRights(true, false, ann_);
  EXPECT_TRUE(Ok()->isEnabled());
  EXPECT_FALSE(bar_->OkLocked());
  bar_->SetOkEnabled(false);
  EXPECT_FALSE(Ok()->isEnabled());
  bar_->SetOkEnabled(true);
  EXPECT_TRUE(Ok()->isEnabled());
}

// Without the read-only flag the rules do not decide OK, so the state the host set before
// SetRights stays and can be changed after it.
TEST_F(AccessBar, AnEntryThatIsNotReadOnlyLeavesOkToTheHost) {
  data_.Database().SetCurrentUser(bob_);
  bar_->SetOkEnabled(false);
  bar_->SetRights(false, false, ann_);
  EXPECT_FALSE(Ok()->isEnabled());
  bar_->SetOkEnabled(true);
  EXPECT_TRUE(Ok()->isEnabled());
}

TEST_F(AccessBar, OkAndCancelEndTheDialogAndTheChoicesReachTheEntry) {
  bar_->SetRights(false, false, 0);
  Item("BtReadOnly")->trigger();
  FindAction(bar_, QStringLiteral("UsersMenuItem_1"))->trigger();
  dalvo::TTransaction entry;
  // ApplyTo copies the chosen read-only flag, hidden flag and owner, item 1 being Ann, into the
  // entry's header.
  bar_->ApplyTo(entry);
  EXPECT_EQ(entry.header.readOnly, 1);
  EXPECT_EQ(entry.header.hidden, 0);
  EXPECT_EQ(entry.header.ownerId, ann_);

  EXPECT_TRUE(Ok()->isDefault());
  Ok()->click();
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  FindChild<QPushButton>(bar_, QStringLiteral("BtCancel"))->click();
  EXPECT_EQ(dialog_.result(), QDialog::Rejected);
  // The access button is found through its accessible name, Access rights.
  EXPECT_EQ(FindByAccessibleName(&dialog_, QStringLiteral("Access rights")),
            FindChild<QWidget>(bar_, QStringLiteral("BtAccess")));
}

// The same rules hold through the factory; SetRights takes read-only, hidden and owner in that
// order, and Rights returns what the menus chose.
TEST_F(AccessBar, InstalledItServesEveryEntryEditorUnderTheSameRules) {
  dalvo::TDataBase& db = data_.Database();
  TSession session(db);
  InstallAccessRestrictionsBar();
  QDialog host;
  TAccessBarBase* installed = EntryEditors::CreateAccessBar(session, &host);
  // The factory is cleared at once so it cannot outlive the test.
  EntryEditors::SetAccessBarFactory({});
  auto* bar = dynamic_cast<TFrameAccessRestrictions*>(installed);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(db.SetCurrentUser(bob_));
  bar->SetRights({true, false, ann_});
  EXPECT_FALSE(bar->OkButton()->isEnabled());
  bar->SetOkEnabled(true);
  EXPECT_FALSE(bar->OkButton()->isEnabled());
  ASSERT_TRUE(db.SetCurrentUser(kAdmin));
  bar->SetRights({false, false, ann_});
  FindAction(bar, QStringLiteral("BtHidden"))->trigger();
  FindAction(bar, QStringLiteral("UsersMenuItem_3"))->trigger();
  const TAccessRights chosen = bar->Rights();
  EXPECT_FALSE(chosen.readOnly);
  EXPECT_TRUE(chosen.hidden);
  EXPECT_EQ(chosen.ownerId, cid_);
  // Without the installed factory the editors get their built-in bar again.
  EXPECT_EQ(dynamic_cast<TFrameAccessRestrictions*>(EntryEditors::CreateAccessBar(session, &host)),
            nullptr);
}

}  // namespace
