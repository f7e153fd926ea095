// The users' logic apart from the windows: the login step, the row layout
// of the lists, the button column and the user editor's mapping.
#include <gtest/gtest.h>

#include <climits>

#include "db/entries/user.h"
#include "ui/users/login_rule.h"
#include "ui/users/user_form.h"
#include "ui/users/user_row_layout.h"

TEST(LoginRule, AsksWhatTheDatabaseNeeds) {
  EXPECT_EQ(LoginStepFor(0, false), TLoginStep::kAdministratorAtOnce);
  EXPECT_EQ(LoginStepFor(0, true), TLoginStep::kAskDatabasePassword);
  // With a single user entry the list holds two: the dialog runs, whatever
  // the database password.
  EXPECT_EQ(LoginStepFor(1, false), TLoginStep::kLoginDialog);
  EXPECT_EQ(LoginStepFor(3, true), TLoginStep::kLoginDialog);
}

TEST(LoginRule, StoredPositionIsLimitedToTheList) {
  struct Case {
    int32_t stored;
    size_t size;
    int expected;
  };
  for (const Case& c : {Case{5, 3, 2}, Case{-1, 3, 0}, Case{1, 3, 1}, Case{INT32_MIN, 2, 0},
                        Case{INT32_MAX, 2, 1}, Case{4, 0, 0}}) {
    EXPECT_EQ(LoginListPosition(c.stored, c.size), c.expected) << c.stored << " of " << c.size;
  }
}

TEST(UserRows, LayoutOfIconAndLines) {
  const QSize icon(24, 24);
  // Without an icon the text starts 4 pixels in; one line is centred.
  TUserRowLayout plain = LayoutUserRow(QRect(0, 100, 300, 26), icon, 16, false, false);
  EXPECT_TRUE(plain.icon.isEmpty());
  EXPECT_EQ(plain.textLeft, 4);
  EXPECT_EQ(plain.nameTop, 105);
  EXPECT_EQ(plain.commentTop, -1);
  // With an icon, centred at the left, the text follows 10 pixels after it;
  // a comment puts the name in the upper half and itself in the lower.
  TUserRowLayout twoLines = LayoutUserRow(QRect(10, 36, 300, 36), icon, 15, true, true);
  EXPECT_EQ(twoLines.icon, QRect(14, 42, 24, 24));
  EXPECT_EQ(twoLines.textLeft, 44);
  EXPECT_EQ(twoLines.nameTop, 36 + 1 + 1);
  EXPECT_EQ(twoLines.commentTop, 36 + 1 + 18 - 1);
  // Odd heights halve toward zero.
  TUserRowLayout odd = LayoutUserRow(QRect(0, 0, 100, 37), icon, 20, false, true);
  EXPECT_EQ(odd.nameTop, -1 + 1);
  EXPECT_EQ(odd.commentTop, -1 + 18 - 1);
}

TEST(UserRows, ColoursAlternateAndMarkTheSelection) {
  EXPECT_EQ(UserRowColours(0, false).background, QColor(Qt::white));
  EXPECT_EQ(UserRowColours(1, false).background, QColor(240, 240, 240));
  EXPECT_EQ(UserRowColours(1, false).line, QColor(224, 224, 224));
  EXPECT_EQ(UserRowColours(1, false).comment, QColor(68, 68, 68));
  const TUserRowColours selected = UserRowColours(1, true);
  EXPECT_EQ(selected.background, QColor(102, 167, 232));
  EXPECT_EQ(selected.line, QColor(96, 144, 229));
  EXPECT_EQ(selected.name, QColor(Qt::white));
  EXPECT_EQ(selected.comment, QColor(Qt::white));
}

TEST(UserRows, HeightsFollowTheFont) {
  EXPECT_EQ(UsersRowHeight(14), 36);
  EXPECT_EQ(UsersRowHeight(20), 44);
  EXPECT_EQ(LoginItemHeight(14), 26);
  EXPECT_EQ(LoginItemHeight(24), 30);
}

TEST(UsersButtons, ColumnWidthFromTheCaptions) {
  EXPECT_EQ(UsersButtonsWidth({20, 30, 40, 35}), 102);
  EXPECT_EQ(UsersButtonsWidth({60, 30}), 112);
  EXPECT_EQ(UsersButtonsWidth({300, 30}), 250);
}

// The editor's fields go into the entry it copied; the header, the stored
// password's text id and the working values stay as loaded.
TEST(UserForm, FieldsReplaceOnlyWhatTheEditorShows) {
  dalvo::TUser user;
  user.header.id = 7;
  user.header.stamp = 1234;
  user.header.ownerId = 0;
  user.passwordTextId = 99;
  user.defaultCurrencyId = 3;
  user.accountsPanelItemId = 5;
  user.name = u"Old";
  user.comment = u"old notes";
  user.hint = u"old hint";
  user.iconIndex = 4;

  TUserFields fields = TUserForm::FieldsOf(user);
  EXPECT_EQ(fields.name, "Old");
  EXPECT_EQ(fields.comment, "old notes");
  EXPECT_EQ(fields.hint, "old hint");
  EXPECT_EQ(fields.icon, 4);
  EXPECT_TRUE(fields.newPassword.isEmpty());

  fields.name = QStringLiteral("New & <b>bold</b>");
  fields.comment = QStringLiteral("line 1\nline 2");
  fields.hint = QString();
  fields.icon = -2;
  TUserForm::ApplyTo(fields, user);
  EXPECT_EQ(user.name, u"New & <b>bold</b>");
  EXPECT_EQ(user.comment, u"line 1\nline 2");
  EXPECT_EQ(user.hint, u"");
  EXPECT_EQ(user.iconIndex, 0u);
  EXPECT_EQ(user.header.id, 7u);
  EXPECT_EQ(user.header.stamp, 1234u);
  EXPECT_EQ(user.passwordTextId, 99u);
  EXPECT_EQ(user.defaultCurrencyId, 3u);
  EXPECT_EQ(user.accountsPanelItemId, 5u);
}

TEST(UserForm, PasswordStepOfWhatWasTyped) {
  struct Case {
    QString typed;
    bool noPassword;
    TUserForm::TPasswordStep expected;
  };
  for (const Case& c :
       {Case{"", false, TUserForm::kKeepPassword}, Case{"New", false, TUserForm::kSetPassword},
        Case{" ", false, TUserForm::kSetPassword}, Case{"New", true, TUserForm::kClearPassword},
        Case{"", true, TUserForm::kClearPassword}}) {
    TUserFields fields;
    fields.newPassword = c.typed;
    fields.noPassword = c.noPassword;
    EXPECT_EQ(TUserForm::PasswordStep(fields), c.expected) << c.typed.toStdString();
  }
}
