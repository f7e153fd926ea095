// The set-password rule, and the dialog driven as a person would, as a user
// and as the administrator.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "db/file/database.h"
#include "session/session.h"
#include "ui/users/form_set_password.h"
#include "ui/users/login.h"
#include "ui/users/password_change.h"
#include "users_test_support.h"

using namespace window_test;
using namespace users_test;

TEST(PasswordChange, OutcomeOfWhatWasTyped) {
  struct Case {
    TPasswordForm typed;
    TPasswordChange::TOutcome expected;
  };
  const QString hint = QStringLiteral("old hint");
  const Case cases[] = {
      {{"", "", false, hint}, TPasswordChange::kUnchanged},
      {{"", "", false, "new hint"}, TPasswordChange::kHintOnly},
      {{"Secret", "Secret", false, hint}, TPasswordChange::kNewPassword},
      // Case counts in the confirmation.
      {{"Secret", "secret", false, hint}, TPasswordChange::kMismatch},
      {{"Secret", "", false, hint}, TPasswordChange::kMismatch},
      {{"", "Secret", false, hint}, TPasswordChange::kMismatch},
      // "No password" wins over anything typed.
      {{"Secret", "other", true, hint}, TPasswordChange::kNoPassword},
      {{"", "", true, ""}, TPasswordChange::kNoPassword},
  };
  for (const Case& c : cases) {
    const TPasswordChange change(c.typed, hint);
    EXPECT_EQ(change.Outcome(), c.expected)
        << c.typed.password.toStdString() << "/" << c.typed.confirmation.toStdString();
  }
}

namespace {

QLineEdit* Field(QWidget* dialog, const char* name) { return FindChild<QLineEdit>(dialog, name); }

void TypePasswords(QWidget* dialog, const QString& password, const QString& confirmation) {
  QTest::keyClicks(Field(dialog, "EdPassword"), password);
  QTest::keyClicks(Field(dialog, "EdConfirm"), confirmation);
}

// Runs the dialog; fill acts on it once shown, then OK is pressed unless
// fill closed it; a dialog still open after that is cancelled.
bool RunDialog(TSession& session, const std::function<void(QWidget*)>& fill) {
  WhenModal([&fill](QWidget* dialog) {
    fill(dialog);
    if (dialog->isVisible()) PressButton(dialog, "BtOk");
    if (dialog->isVisible()) PressButton(dialog, "BtCancel");
  });
  return TSetPasswordForm::Execute(nullptr, session);
}

// Administrator "root"; A with "Secret", logged in.
class SetPasswordTest : public ::testing::Test {
 protected:
  SetPasswordTest() : data(NewDatabase(world)), db(data.Database()) {
    db.SetUserPassword(0, u"root", u"");
    a = AddUser(data.Session(), {"A", "Secret", "capital S"});
    EXPECT_TRUE(data.Session().Login(a, QStringLiteral("Secret")));
  }

  TWindowTestEnvironment world;
  TTestDatabase data;
  dalvo::TDataBase& db;
  uint64_t a = 0;
};

}  // namespace

// The fields open empty with the hint shown; a new password replaces the
// old one in one undo step, and the next login needs it.
TEST_F(SetPasswordTest, UserSetsANewPassword) {
  EXPECT_TRUE(RunDialog(data.Session(), [](QWidget* dialog) {
    EXPECT_TRUE(Field(dialog, "EdPassword")->text().isEmpty());
    EXPECT_TRUE(Field(dialog, "EdConfirm")->text().isEmpty());
    EXPECT_EQ(Field(dialog, "EdPassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Field(dialog, "EdPassword")->placeholderText(), "(unchanged)");
    EXPECT_EQ(Field(dialog, "EdHint")->text(), "capital S");
    EXPECT_EQ(dialog->focusWidget(), Field(dialog, "EdPassword"));
    TypePasswords(dialog, "Next 1", "Next 1");
  }));
  EXPECT_TRUE(db.VerifyUserPassword(a, u"Next 1"));
  EXPECT_FALSE(db.VerifyUserPassword(a, u"Secret"));
  EXPECT_EQ(data.Session().CanUndo(), dalvo::kUndoEdit);

  ASSERT_TRUE(SaveAndReopen(data));
  WhenModal([](QWidget* dialog) {
    FindChild<QWidget>(dialog, "CBUser")->setProperty("currentIndex", 1);
    TypeAndPressOk(dialog, "EdPassword", "Secret");
    EXPECT_TRUE(dialog->isVisible());
    TypeAndPressOk(dialog, "EdPassword", "Next 1");
  });
  EXPECT_TRUE(LoginAfterOpen(data.Session(), nullptr));
  EXPECT_EQ(data.Session().CurrentUserId(), a);
}

// Both fields empty keep the password with a new hint; "No password"
// removes it; Undo brings back each step in turn.
TEST_F(SetPasswordTest, HintOnlyThenNoPasswordThenUndo) {
  EXPECT_TRUE(RunDialog(data.Session(),
                        [](QWidget* dialog) { Field(dialog, "EdHint")->setText("a new hint"); }));
  EXPECT_TRUE(db.VerifyUserPassword(a, u"Secret"));
  EXPECT_FALSE(db.VerifyUserPassword(a, u""));
  EXPECT_EQ(db.GetPasswordHint(a), u"a new hint");

  EXPECT_TRUE(RunDialog(data.Session(), [](QWidget* dialog) {
    QTest::keyClicks(Field(dialog, "EdPassword"), "ignored");
    FindChild<QCheckBox>(dialog, "CBNoPassword")->click();
    EXPECT_FALSE(Field(dialog, "EdPassword")->isEnabled());
  }));
  EXPECT_FALSE(db.HasUserPassword(a));
  EXPECT_TRUE(db.VerifyUserPassword(a, u""));

  data.Session().Undo();
  EXPECT_TRUE(db.HasUserPassword(a));
  EXPECT_TRUE(db.VerifyUserPassword(a, u"Secret"));
  EXPECT_EQ(db.GetPasswordHint(a), u"a new hint");
  data.Session().Undo();
  EXPECT_EQ(db.GetPasswordHint(a), u"capital S");
  EXPECT_TRUE(db.VerifyUserPassword(a, u"Secret"));
}

// OK without any change stores nothing and leaves nothing to undo.
TEST_F(SetPasswordTest, NothingTypedStoresNothing) {
  EXPECT_TRUE(RunDialog(data.Session(), [](QWidget*) {}));
  EXPECT_TRUE(db.VerifyUserPassword(a, u"Secret"));
  EXPECT_EQ(data.Session().CanUndo(), dalvo::kUndoNone);
}

// A confirmation that differs only in case is refused with the message and
// the dialog stays with the texts as typed; nothing is stored.
TEST_F(SetPasswordTest, MismatchIsRefused) {
  EXPECT_FALSE(RunDialog(data.Session(), [](QWidget* dialog) {
    TypePasswords(dialog, "Abc", "abc");
    PressButton(dialog, "BtOk");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Field(dialog, "EdConfirm")->text(), "abc");
    PressButton(dialog, "BtCancel");
  }));
  const auto shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Password and Confirm not equal!");
  EXPECT_TRUE(db.VerifyUserPassword(a, u"Secret"));
  EXPECT_EQ(data.Session().CanUndo(), dalvo::kUndoNone);
}

// The administrator of a file that kept its password in the clear sets a
// new one: it is not undoable, the saved file holds neither password in any
// form, and the next open asks for the new one.
TEST(SetDatabasePassword, ReplacesALegacyPasswordForGood) {
  TWindowTestEnvironment world;
  TTestDatabase data = NewDatabase(world);
  ASSERT_EQ(data.Session().Save(), dalvo::kStatusOk);
  data.Session().Close(true);
  ASSERT_TRUE(PutStoredPassword(data.Path(), u"PwLegacy7"));
  ASSERT_TRUE(HoldsText(FileBytes(data.Path()), QStringLiteral("PwLegacy7")));
  ASSERT_EQ(data.Session().Open(data.Path()), dalvo::kStatusOk);
  WhenModal([](QWidget* dialog) { TypeAndPressOk(dialog, "EdPassword", "PwLegacy7"); });
  ASSERT_TRUE(LoginAfterOpen(data.Session(), nullptr));

  EXPECT_TRUE(RunDialog(data.Session(), [](QWidget* dialog) {
    EXPECT_EQ(Field(dialog, "EdPassword")->placeholderText(), "(unchanged)");
    TypePasswords(dialog, "Fresh-Pass 9", "Fresh-Pass 9");
    Field(dialog, "EdHint")->setText("fresh");
  }));
  EXPECT_EQ(data.Session().CanUndo(), dalvo::kUndoNone);
  ASSERT_EQ(data.Session().Save(), dalvo::kStatusOk);
  const QByteArray bytes = FileBytes(data.Path());
  EXPECT_FALSE(HoldsText(bytes, QStringLiteral("PwLegacy7")));
  EXPECT_FALSE(HoldsText(bytes, QStringLiteral("Fresh-Pass 9")));

  ASSERT_EQ(data.Session().Open(data.Path()), dalvo::kStatusOk);
  WhenModal([](QWidget* dialog) {
    TypeAndPressOk(dialog, "EdPassword", "PwLegacy7");
    EXPECT_TRUE(dialog->isVisible());
    TypeAndPressOk(dialog, "EdPassword", "Fresh-Pass 9");
  });
  EXPECT_TRUE(LoginAfterOpen(data.Session(), nullptr));

  // "No password": the next open asks nothing.
  EXPECT_TRUE(RunDialog(data.Session(), [](QWidget* dialog) {
    FindChild<QCheckBox>(dialog, "CBNoPassword")->click();
  }));
  ASSERT_TRUE(SaveAndReopen(data));
  EXPECT_FALSE(data.Database().HasPassword());
  EXPECT_EQ(data.Database().GetPasswordHint(0), u"fresh");
}
