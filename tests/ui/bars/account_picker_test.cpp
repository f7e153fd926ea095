/*
 * Tests the account picker dialog and the layout of a single account line. The fixture's Run
 * queues the test's action with a zero-delay timer so it runs inside the dialog's own modal loop
 * once SelectMany opens it. The action must close the dialog, or SelectMany does not return.
 * Picker tests build accounts through the fixture's builder on its in-memory database. The layout
 * test needs no database and checks the colours, rules and positions AccountItemLayout computes
 * for rows 29 pixels high.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/ui/bars/bars_fixture.h"
#include "ui/common/account_item.h"
#include "ui/common/form_select_account.h"

namespace {

class AccountPicker : public bars_test::BarsTest {
 protected:
  // Runs the picker; `act` works on its list while it is open and closes it.
  bool Run(std::set<uint64_t>& ids, const std::function<void(QDialog&, QListWidget&)>& act) {
    TFormSelectAccount picker(nullptr, db);
    // The zero-delay timer fires only once an event loop runs, which is the picker's modal loop
    // inside SelectMany, so `act` finds the dialog open and its list filled.
    QTimer::singleShot(
        0, [&picker, &act] { act(picker, *picker.findChild<QListWidget*>("LBAccounts")); });
    // True after OK and false after Cancel, as the tests below show; `ids` is both the starting
    // selection and the result.
    return picker.SelectMany(ids);
  }
  static void Press(QDialog& form, const char* name) {
    QTest::mouseClick(form.findChild<QPushButton*>(name), Qt::LeftButton);
  }
};

TEST_F(AccountPicker, OpensWithTheChosenAccountsSelectedAndOkReturnsTheSelection) {
  const uint64_t cash = build.Account(u"Cash");
  const uint64_t bank = build.Account(u"Bank");
  build.Account(u"Card");
  std::set<uint64_t> ids{cash, bank};
  EXPECT_TRUE(Run(ids, [](QDialog& form, QListWidget& list) {
    // Only the two accounts passed in `ids` start selected; Card does not.
    EXPECT_EQ(list.selectedItems().size(), 2);
    Press(form, "BtOK");
  }));
  EXPECT_EQ(ids, (std::set<uint64_t>{cash, bank}));

  // This run starts from the set the first run left; clearing the selection and pressing OK still
  // returns true but empties `ids`.
  EXPECT_TRUE(Run(ids, [](QDialog& form, QListWidget& list) {
    list.clearSelection();
    Press(form, "BtOK");
  }));
  EXPECT_TRUE(ids.empty());
}

TEST_F(AccountPicker, IdsTheListDoesNotShowAreDroppedOnOkAndKeptOnCancel) {
  const uint64_t cash = build.Account(u"Cash");
  auto hidden = std::make_unique<dalvo::TAccount>();
  hidden->name = u"Closed";
  hidden->visible = 0;
  const uint64_t closed = build.Add(std::move(hidden));
  // An id no stored account has.
  const uint64_t elsewhere = 123456789;
  std::set<uint64_t> ids{cash, closed, elsewhere};
  // Cancel returns false and leaves `ids` exactly as passed, including the ids the list cannot
  // show.
  EXPECT_FALSE(Run(ids, [](QDialog& form, QListWidget&) { Press(form, "BtCancel"); }));
  EXPECT_EQ(ids, (std::set<uint64_t>{cash, closed, elsewhere}));
  EXPECT_TRUE(Run(ids, [](QDialog& form, QListWidget& list) {
    // Only Cash is listed: neither the account with `visible` at 0 nor the unknown id appears.
    EXPECT_EQ(list.count(), 1);
    Press(form, "BtOK");
  }));
  // OK replaces `ids` with the list's selection, so ids that were never listed are lost.
  EXPECT_EQ(ids, std::set<uint64_t>{cash});
}

TEST_F(AccountPicker, WithoutAnAccountToShowNothingOpens) {
  // No account is built in this test, so the picker has nothing to list.
  std::set<uint64_t> ids{5};
  TFormSelectAccount picker(nullptr, db);
  EXPECT_FALSE(picker.SelectMany(ids));  // would block if it opened
  EXPECT_EQ(ids, std::set<uint64_t>{5});
}

TEST(AccountItemLayout, StripesRulesAndTheGroupGutter) {
  QPalette palette;
  dalvo::TAccount plain;
  const QRect r(0, 0, 200, 29);
  auto layout = [&](int index, bool selected, bool edit, const dalvo::TAccount& a) {
    // Row n's rectangle starts at y = 29 * n, so row 2 begins at 58 and row 3 at 87.
    return AccountItemLayout(index, r.translated(0, 29 * index), selected, edit, a, palette, 24,
                             15);
  };
  EXPECT_TRUE(layout(0, false, false, plain).lines.empty());  // no rule on the first line
  EXPECT_EQ(layout(0, false, false, plain).background, QColor(Qt::white));
  const TAccountItemLayout second = layout(1, false, false, plain);
  // Row 1 gets a light grey background while row 0 is white.
  EXPECT_EQ(second.background, QColor(247, 247, 247));
  ASSERT_EQ(second.lines.size(), 1u);
  EXPECT_EQ(second.lines[0].colour, QColor(192, 192, 192));
  EXPECT_EQ(second.icon.x(), 3);
  // An ungrouped name starts at x 34, and a group head's name at 65, which is 31 further right.
  EXPECT_EQ(second.name.x(), 34);
  EXPECT_EQ(layout(1, true, false, plain).background, palette.color(QPalette::Highlight));

  dalvo::TAccount firstOfGroup;
  firstOfGroup.hasGroup = 1;
  firstOfGroup.firstOfGroup = 1;
  dalvo::TAccount inGroup;
  inGroup.hasGroup = 1;
  const TAccountItemLayout head = layout(2, false, false, firstOfGroup);
  // The gutter is 30 pixels wide and as tall as the row, at the row's top, y 58.
  EXPECT_EQ(head.gutter, QRect(0, 58, 30, 29));
  EXPECT_EQ(head.groupIcon, QPoint(3, 58 + 3));
  ASSERT_EQ(head.lines.size(), 2u);  // the divider and a dark rule over the whole width
  EXPECT_EQ(head.lines[1].from, QPoint(0, 58));
  EXPECT_EQ(head.lines[1].colour, QColor(144, 144, 144));
  EXPECT_EQ(head.name.x(), 65);
  const TAccountItemLayout member = layout(3, false, false, inGroup);
  // (-1, -1) means a group member after the first row draws no group icon.
  EXPECT_EQ(member.groupIcon, QPoint(-1, -1));
  ASSERT_EQ(member.lines.size(), 2u);  // the divider and a silver rule from the gutter on
  // Row 3 starts at y 87, and the member's rule begins at x 31, just past the 30-pixel gutter.
  EXPECT_EQ(member.lines[1].from, QPoint(31, 87));
  const TAccountItemLayout edit = layout(3, false, true, inGroup);
  EXPECT_EQ(edit.groupIcon.x(), 3);  // the edit part shows the group icon always
  EXPECT_EQ(edit.lines.size(), 1u);  // and no top rule
}

}  // namespace
