// Logging in after an open, driven as a person would: the login dialog of a
// database with users and the password check of one without.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/users/form_password_check.h"
#include "ui/users/login.h"
#include "users_test_support.h"

using namespace window_test;
using namespace users_test;

namespace {

QString Hint(QWidget* dialog) { return FindChild<QLabel>(dialog, "LbHint")->text(); }

int StoredPosition() {
  return GetSettings().ReadInteger(QStringLiteral("LoginFrom"), QStringLiteral("User"), -100);
}

// Administrator "root", A with "Secret", B without a password; opened anew.
class LoginTest : public ::testing::Test {
 protected:
  LoginTest() : data(NewDatabase(world)) {
    dalvo::TDataBase& db = data.Database();
    db.SetUserPassword(0, u"root", u"the usual");
    a = AddUser(data.Session(), {"A", "Secret", "capital S"});
    b = AddUser(data.Session(), {"B", "", ""});
    EXPECT_TRUE(SaveAndReopen(data));
  }

  TWindowTestEnvironment world;
  TTestDatabase data;
  uint64_t a = 0;
  uint64_t b = 0;
};

}  // namespace

// The list holds the administrator first, then the users by id; the hint
// follows the choice; a password in the wrong case is refused, the field
// emptied and the dialog kept; the right one logs the user in and its
// position is kept for next time.
TEST_F(LoginTest, UserLogsInWithTheOwnPassword) {
  bool shown = false;
  WhenModal([&](QWidget* dialog) {
    shown = true;
    EXPECT_EQ(dialog->objectName(), "TFormLogin");
    auto* users = FindChild<QComboBox>(dialog, "CBUser");
    ASSERT_EQ(users->count(), 3);
    EXPECT_EQ(users->itemText(0), "Administrator");
    EXPECT_EQ(users->itemText(1), "A");
    EXPECT_EQ(users->itemText(2), "B");
    EXPECT_EQ(users->currentIndex(), 0);
    EXPECT_EQ(Hint(dialog), "the usual");
    EXPECT_EQ(dialog->focusWidget(), FindChild<QLineEdit>(dialog, "EdPassword"));
    users->setCurrentIndex(1);
    EXPECT_EQ(Hint(dialog), "capital S");

    TypeAndPressOk(dialog, "EdPassword", "secret");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(FindChild<QLineEdit>(dialog, "EdPassword")->text().isEmpty());
    const auto shownBoxes = TMessageBox::TakeShown();
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_EQ(shownBoxes[0].kind, TMessageBox::kWarning);
    EXPECT_EQ(shownBoxes[0].text, "Invalid password!");
    EXPECT_EQ(data.Session().CurrentUserId(), 0u);

    TypeAndPressOk(dialog, "EdPassword", "Secret");
  });
  EXPECT_TRUE(LoginAfterOpen(data.Session(), nullptr));
  EXPECT_TRUE(shown);
  EXPECT_EQ(data.Session().CurrentUserId(), a);
  EXPECT_EQ(data.Session().CurrentUserName(), "A");
  EXPECT_EQ(StoredPosition(), 1);
  EXPECT_TRUE(TMessageBox::TakeShown().empty());
}

// Who may pass with what: a user without a password admits any text, as the
// engine rules; an empty field is refused where a password is set.
TEST_F(LoginTest, EmptyFieldOnlyWhereNoPasswordIsSet) {
  struct Case {
    int position;
    QString typed;
    bool admitted;
  };
  const Case cases[] = {
      {0, "", false}, {0, "ROOT", false}, {0, "root", true},
      {1, "", false}, {2, "", true},      {2, "anything", true},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(data.Session().Open(data.Path()), dalvo::kStatusOk);
    GetSettings().WriteInteger(QStringLiteral("LoginFrom"), QStringLiteral("User"), c.position);
    WhenModal([&](QWidget* dialog) {
      EXPECT_EQ(FindChild<QComboBox>(dialog, "CBUser")->currentIndex(), c.position);
      TypeAndPressOk(dialog, "EdPassword", c.typed);
      if (dialog->isVisible()) PressButton(dialog, "BtCancel");
    });
    EXPECT_EQ(LoginAfterOpen(data.Session(), nullptr), c.admitted)
        << c.position << " " << c.typed.toStdString();
    TMessageBox::Reset();
  }
}

// A stored position outside the list preselects its nearest end.
TEST_F(LoginTest, StoredPositionOutsideTheListIsLimited) {
  for (const auto& [stored, expected] : {std::pair{5, 2}, std::pair{-3, 0}}) {
    GetSettings().WriteInteger(QStringLiteral("LoginFrom"), QStringLiteral("User"), stored);
    int shown = -1;
    WhenModal([&shown](QWidget* dialog) {
      shown = FindChild<QComboBox>(dialog, "CBUser")->currentIndex();
      PressButton(dialog, "BtCancel");
    });
    EXPECT_FALSE(LoginAfterOpen(data.Session(), nullptr));
    EXPECT_EQ(shown, expected);
  }
}

// Cancel logs nobody in; the caller closes without saving, and the file on
// disk stays as it was, byte for byte.
TEST_F(LoginTest, CancelLeavesTheFileAsItWas) {
  const QByteArray before = FileBytes(data.Path());
  ASSERT_FALSE(before.isEmpty());
  WhenModal([](QWidget* dialog) {
    FindChild<QComboBox>(dialog, "CBUser")->setCurrentIndex(1);
    TypeAndPressOk(dialog, "EdPassword", "wrong");
    PressButton(dialog, "BtCancel");
  });
  EXPECT_FALSE(LoginAfterOpen(data.Session(), nullptr));
  EXPECT_EQ(data.Session().CurrentUserId(), 0u);
  data.Session().Close(true);
  EXPECT_EQ(FileBytes(data.Path()), before);
}

namespace {

class PasswordCheckTest : public ::testing::Test {
 protected:
  PasswordCheckTest() : data(NewDatabase(world)) {}

  TWindowTestEnvironment world;
  TTestDatabase data;
};

}  // namespace

// Without users and without a password nothing is asked and the
// administrator is in.
TEST_F(PasswordCheckTest, NoPasswordNoDialog) {
  ASSERT_TRUE(SaveAndReopen(data));
  TDialogWatch watch;
  EXPECT_TRUE(LoginAfterOpen(data.Session(), nullptr));
  EXPECT_EQ(watch.Shown(), 0);
  EXPECT_EQ(data.Session().CurrentUserId(), 0u);
}

// Without users the database password is asked with its hint; the wrong
// case is refused and the dialog kept, the right one logs the administrator in.
TEST_F(PasswordCheckTest, AsksTheDatabasePasswordWithItsHint) {
  data.Database().SetUserPassword(0, u"Pw", u"two letters");
  ASSERT_TRUE(SaveAndReopen(data));
  WhenModal([](QWidget* dialog) {
    EXPECT_EQ(dialog->objectName(), "TFormPasswordCheck");
    EXPECT_EQ(Hint(dialog), "two letters");
    TypeAndPressOk(dialog, "EdPassword", "pw");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(FindChild<QLineEdit>(dialog, "EdPassword")->text().isEmpty());
    TypeAndPressOk(dialog, "EdPassword", "Pw");
  });
  EXPECT_TRUE(LoginAfterOpen(data.Session(), nullptr));
  const auto shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Invalid password!");
  EXPECT_EQ(data.Session().CurrentUserId(), 0u);
}

// A file that keeps its password in the clear (older files do) opens with
// it; one whose record is of an unknown scheme admits nothing, and the
// person can only cancel.
TEST_F(PasswordCheckTest, StoredPasswordsOfOlderOrUnknownForm) {
  ASSERT_EQ(data.Session().Save(), dalvo::kStatusOk);
  data.Session().Close(true);
  ASSERT_TRUE(PutStoredPassword(data.Path(), u"PwLegacy7"));
  ASSERT_EQ(data.Session().Open(data.Path()), dalvo::kStatusOk);
  WhenModal([](QWidget* dialog) {
    TypeAndPressOk(dialog, "EdPassword", "pwlegacy7");
    TypeAndPressOk(dialog, "EdPassword", "PwLegacy7");
  });
  EXPECT_TRUE(LoginAfterOpen(data.Session(), nullptr));
  data.Session().Close(true);

  const std::u16string unknown{u'\xFFFF', u'\x7FFF', u'\x4001', u'\x4002'};
  ASSERT_TRUE(PutStoredPassword(data.Path(), unknown));
  ASSERT_EQ(data.Session().Open(data.Path()), dalvo::kStatusOk);
  // Not even the record itself, typed as a legacy password would be.
  const QString record = QString::fromStdU16String(unknown);
  WhenModal([&record](QWidget* dialog) {
    for (const QString& typed : {QString(), QStringLiteral("PwLegacy7"), record}) {
      FindChild<QLineEdit>(dialog, "EdPassword")->setText(typed);
      PressButton(dialog, "BtOk");
      EXPECT_TRUE(dialog->isVisible());
    }
    PressButton(dialog, "BtCancel");
  });
  EXPECT_FALSE(LoginAfterOpen(data.Session(), nullptr));
}

// The prompt for another file's password starts empty whatever it is given,
// hands back any text typed, an empty one too, and leaves the text as it was
// when cancelled.
TEST_F(PasswordCheckTest, AskingCollectsWithoutChecking) {
  for (const QString& typed : {QStringLiteral("Other file's"), QString()}) {
    QString password = QStringLiteral("kept");
    WhenModal([&typed](QWidget* dialog) {
      EXPECT_TRUE(FindChild<QLineEdit>(dialog, "EdPassword")->text().isEmpty());
      TypeAndPressOk(dialog, "EdPassword", typed);
    });
    EXPECT_TRUE(TFormPasswordCheck::AskOtherPassword(nullptr, password));
    EXPECT_EQ(password, typed);
  }
  QString password = QStringLiteral("kept");
  WhenModal([](QWidget* dialog) {
    QTest::keyClicks(FindChild<QLineEdit>(dialog, "EdPassword"), "typed");
    PressButton(dialog, "BtCancel");
  });
  EXPECT_FALSE(TFormPasswordCheck::AskOtherPassword(nullptr, password));
  EXPECT_EQ(password, "kept");
}
