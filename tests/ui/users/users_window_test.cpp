// The users window and the user editor driven as a person would.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "db/file/database.h"
#include "session/session.h"
#include "ui/users/form_edit_user.h"
#include "ui/users/form_users.h"
#include "ui/users/user_form.h"
#include "ui/users/user_list_model.h"
#include "users_test_support.h"

using namespace window_test;
using namespace users_test;

namespace {

QListView* List(QWidget* window) { return FindChild<QListView>(window, "UsersList"); }

bool Enabled(QWidget* window, const char* name) {
  return FindChild<QPushButton>(window, name)->isEnabled();
}

void ClickRow(QWidget* window, int row) {
  QListView* list = List(window);
  const QRect rect = list->visualRect(list->model()->index(row, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// Runs the users window; act works in it, then it is closed.
void RunUsersWindow(TSession& session, const std::function<void(QWidget*)>& act) {
  WhenDialogShown(QStringLiteral("TFormUsers"), [&act](QWidget* window) {
    act(window);
    PressButton(window, "BtExit");
  });
  TFormUsers::Execute(nullptr, session);
}

// Presses a button of the users window with a step ready for the dialog it
// opens.
void PressWithDialog(QWidget* window, const char* button, const QString& dialog,
                     std::function<void(QWidget*)> step) {
  WhenDialogShown(dialog, std::move(step));
  PressButton(window, button);
}

const dalvo::TUser* StoredUser(dalvo::TDataBase& db, uint64_t id) {
  return dynamic_cast<const dalvo::TUser*>(db.FindEntry(id, dalvo::TUser::kTableIndex));
}

// Administrator "root" logged in; A with "Secret".
class UsersWindowTest : public ::testing::Test {
 protected:
  UsersWindowTest() : data(NewDatabase(world)), db(data.Database()) {
    db.SetUserPassword(0, u"root", u"");
    a = AddUser(data.Session(), {"A", "Secret", "capital S"});
  }

  // The ids of the user entries, by id.
  std::vector<uint64_t> UserIds() {
    std::vector<dalvo::TUser> users;
    db.GetUsers(users, false);
    std::vector<uint64_t> ids;
    for (const dalvo::TUser& user : users) ids.push_back(user.header.id);
    return ids;
  }

  TWindowTestEnvironment world;
  TTestDatabase data;
  dalvo::TDataBase& db;
  uint64_t a = 0;
};

}  // namespace

// Only the administrator gets the window.
TEST_F(UsersWindowTest, NothingForAUser) {
  ASSERT_TRUE(data.Session().Login(a, QStringLiteral("Secret")));
  TDialogWatch watch;
  TFormUsers::Execute(nullptr, data.Session());
  EXPECT_EQ(watch.Shown(), 0);
}

// The administrator adds a user with notes, icon and password (a two-line
// row; the working values of the moment stored with it), edits the notes
// (the password still verifies), deletes the user, and Undo brings it back.
// The saved file never holds the typed password.
TEST_F(UsersWindowTest, AddEditDeleteAndUndo) {
  db.accountsPanelItemId = 777;
  db.periodFirstDay = dalvo::ADate(kToday - 30);
  db.periodLastDay = dalvo::ADate(kToday - 1);
  const uint64_t currency = db.defaultCurrencyId;
  ASSERT_NE(currency, 0u);

  uint64_t added = 0;
  RunUsersWindow(data.Session(), [&](QWidget* window) {
    ASSERT_EQ(List(window)->model()->rowCount(), 1);
    EXPECT_FALSE(Enabled(window, "BtEdit"));
    EXPECT_FALSE(Enabled(window, "BtDel"));

    PressWithDialog(window, "BtAdd", "TFormEditUser", [](QWidget* editor) {
      EXPECT_EQ(editor->focusWidget(), FindChild<QLineEdit>(editor, "EdName"));
      EXPECT_FALSE(FindChild<QCheckBox>(editor, "CBNoPassword")->isVisibleTo(editor));
      QTest::keyClicks(FindChild<QLineEdit>(editor, "EdName"), "Carol & <b>Co</b>");
      FindChild<QPlainTextEdit>(editor, "EdComment")->setPlainText("Weekend shopping");
      QTest::keyClicks(FindChild<QLineEdit>(editor, "EdPassword"), "Typed Pass 5");
      FindChild<QLineEdit>(editor, "EdHint")->setText("pass five");
      WhenDialogShown(QStringLiteral("FormImagePicker"), [](QWidget* picker) {
        auto* icons = FindChild<QListWidget>(picker, "IconsList");
        ASSERT_GT(icons->count(), 2);
        icons->setCurrentRow(2);
        PressButton(picker, "BtOk");
      });
      PressButton(editor, "BtIcon");
      PressButton(editor, "BtOk");
    });
    ASSERT_EQ(List(window)->model()->rowCount(), 2);
    const QModelIndex row = List(window)->model()->index(1, 0);
    EXPECT_EQ(row.data().toString(), "Carol & <b>Co</b>");
    EXPECT_EQ(row.data(TUserListModel::kCommentRole).toString(), "Weekend shopping");
    EXPECT_NE(row.data(TUserListModel::kIconRole).toInt(), 0);
    EXPECT_GE(List(window)->sizeHintForRow(1), 36);
    added = row.data(TUserListModel::kIdRole).toULongLong();

    ClickRow(window, 1);
    EXPECT_TRUE(Enabled(window, "BtEdit"));
    PressWithDialog(window, "BtEdit", "TFormEditUser", [](QWidget* editor) {
      auto* password = FindChild<QLineEdit>(editor, "EdPassword");
      EXPECT_TRUE(password->text().isEmpty());
      EXPECT_EQ(password->placeholderText(), "(unchanged)");
      EXPECT_EQ(FindChild<QLineEdit>(editor, "EdHint")->text(), "pass five");
      FindChild<QPlainTextEdit>(editor, "EdComment")->setPlainText("Weekdays too");
      PressButton(editor, "BtOk");
    });
    EXPECT_EQ(List(window)->model()->index(1, 0).data(TUserListModel::kCommentRole).toString(),
              "Weekdays too");
    EXPECT_FALSE(Enabled(window, "BtDel"));
  });
  ASSERT_NE(added, 0u);
  const dalvo::TUser* stored = StoredUser(db, added);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->defaultCurrencyId, currency);
  EXPECT_EQ(stored->accountsPanelItemId, 777u);
  EXPECT_EQ(stored->periodFirstDay.DayNumber(), kToday - 30);
  EXPECT_EQ(stored->periodLastDay.DayNumber(), kToday - 1);
  EXPECT_EQ(stored->header.ownerId, 0u);
  EXPECT_TRUE(db.VerifyUserPassword(added, u"Typed Pass 5"));
  EXPECT_FALSE(db.VerifyUserPassword(added, u""));
  EXPECT_EQ(data.Session().CanUndo(), dalvo::kUndoEdit);

  ASSERT_EQ(data.Session().Save(), dalvo::kStatusOk);
  EXPECT_FALSE(HoldsText(FileBytes(data.Path()), QStringLiteral("Typed Pass 5")));

  RunUsersWindow(data.Session(), [](QWidget* window) {
    ClickRow(window, 1);
    AnswerMessageBoxes({QMessageBox::Yes});
    PressButton(window, "BtDel");
    EXPECT_EQ(List(window)->model()->rowCount(), 1);
    EXPECT_FALSE(Enabled(window, "BtDel"));
  });
  const auto asked = TMessageBox::TakeShown();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "Delete selected entries?");
  EXPECT_EQ(UserIds(), std::vector<uint64_t>{a});

  data.Session().Undo();
  EXPECT_EQ(UserIds(), (std::vector<uint64_t>{a, added}));
  EXPECT_TRUE(db.VerifyUserPassword(added, u"Typed Pass 5"));
}

// With an empty database password the administrator sets one before the
// first user: cancelling that adds nobody; once set, the editor opens, and
// cancelling it adds nobody either.
TEST(UsersWindow, DatabasePasswordFirst) {
  TWindowTestEnvironment world;
  TTestDatabase data = NewDatabase(world);
  dalvo::TDataBase& db = data.Database();
  bool editorShown = false;
  RunUsersWindow(data.Session(), [&](QWidget* window) {
    EXPECT_EQ(List(window)->model()->rowCount(), 0);
    PressWithDialog(window, "BtAdd", "TSetPasswordForm",
                    [](QWidget* dialog) { PressButton(dialog, "BtCancel"); });
    EXPECT_EQ(TMessageBox::TakeShown().size(), 1u);
    EXPECT_FALSE(db.HasPassword());

    WhenDialogShown(QStringLiteral("TFormEditUser"), [&editorShown](QWidget* editor) {
      editorShown = true;
      QTest::keyClicks(FindChild<QLineEdit>(editor, "EdName"), "Nobody");
      PressButton(editor, "BtCancel");
    });
    PressWithDialog(window, "BtAdd", "TSetPasswordForm", [](QWidget* dialog) {
      QTest::keyClicks(FindChild<QLineEdit>(dialog, "EdPassword"), "root");
      QTest::keyClicks(FindChild<QLineEdit>(dialog, "EdConfirm"), "root");
      PressButton(dialog, "BtOk");
    });
    EXPECT_EQ(List(window)->model()->rowCount(), 0);
  });
  EXPECT_TRUE(editorShown);
  EXPECT_TRUE(db.HasPassword());
  std::vector<dalvo::TUser> users;
  db.GetUsers(users, false);
  EXPECT_TRUE(users.empty());
}

// A user that went while the editor was open: the refusal is reported and
// 0 returned; a user that is not there opens no editor at all.
TEST_F(UsersWindowTest, RefusedStoreIsReported) {
  TFormEditUser editor(data.Session(), nullptr);
  WhenModal([&](QWidget* dialog) {
    FindChild<QLineEdit>(dialog, "EdName")->setText("Renamed");
    db.NewUndoStep(dalvo::kUndoDelete);
    ASSERT_TRUE(db.DeleteEntry(dalvo::TUser::kTableIndex, a, true));
    PressButton(dialog, "BtOk");
  });
  EXPECT_EQ(editor.Execute(a), 0u);
  const auto shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, TMessageBox::kWarning);

  TDialogWatch watch;
  EXPECT_EQ(TFormEditUser(data.Session(), nullptr).Execute(a), 0u);
  EXPECT_EQ(watch.Shown(), 0);
}
